// The skinned frame every window of the program but the add-department dialog carries, and the
// settings of the skin repository it links to.
#pragma once

class TForm;
class TbsSkinData;
class TbsSkinForm;

// Attaches bsSkinForm1 to AForm with the program's frame settings, linked to ASkinData.
TbsSkinForm* AttachProgramSkinForm(TForm* AForm, TbsSkinData* ASkinData);

// Gives a skin repository the program's settings: skinned frames with effects, glow frames and
// layered borders, and the skin's own look in the system dialogs' trees and lists.
void SetUpProgramSkinData(TbsSkinData& ASkinData);
