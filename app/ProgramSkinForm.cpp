// The program's frame and skin repository settings, the same in every skinned window.
#include "ProgramSkinForm.h"

#include "TForm.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"
#include "bsSkinLink.h"

TbsSkinForm* AttachProgramSkinForm(TForm* AForm, TbsSkinData* ASkinData)
{
    // Made with AForm as its parent widget and all four frame buttons; callers may narrow the
    // buttons afterwards, as the first-run window does.
    auto* form = new TbsSkinForm(AForm);
    form->setObjectName(QStringLiteral("bsSkinForm1"));
    form->SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biRollUp);
    form->UseSkinFontInCaption = true;
    form->UseSkinFontInMenu = true;
    form->DefCaptionFont = SkinRecordFont(QStringLiteral("Tahoma"), 13, fsBold);
    form->DefCaptionFontColor = clBtnText;
    // Inactive captions keep the bold Tahoma 13 font and change only to the button-shadow colour.
    form->DefInActiveCaptionFont = form->DefCaptionFont;
    form->DefInActiveCaptionFontColor = clBtnShadow;
    form->MenusFont = SkinRecordFont(QStringLiteral("Tahoma"), 13, {});
    form->DefMenuItemHeight = 20;
    form->Magnetic = false;
    form->MagneticSize = 5;
    form->SetAlphaBlendValue(200);
    form->SetAlphaBlend(false);
    form->SetSkinData(ASkinData);
    return form;
}

void SetUpProgramSkinData(TbsSkinData& ASkinData)
{
    // The first-run window calls this before LoadSkinChoice, so these settings are in place before
    // any skin is loaded into the repository.
    ASkinData.SetSkinIndex(0);
    ASkinData.SetSkinnableForm(true);
    ASkinData.SetEnableSkinEffects(true);
    ASkinData.SetShowButtonGlowFrames(true);
    ASkinData.SetShowCaptionButtonGlowFrames(true);
    ASkinData.SetShowLayeredBorders(true);
    ASkinData.SetAeroBlurEnabled(true);
    ASkinData.SetAnimationForAllWindows(false);
    ASkinData.SetDlgTreeViewDrawSkin(true);
    ASkinData.SetDlgTreeViewItemSkinDataName(QStringLiteral("listbox"));
    ASkinData.SetDlgListViewDrawSkin(true);
    ASkinData.SetDlgListViewItemSkinDataName(QStringLiteral("listbox"));
}
