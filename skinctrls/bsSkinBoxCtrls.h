// The skinned text controls and boxes: edits, memo, combo box and tree view.
#pragma once

#include "bsSkinComboBox.h"
#include "bsSkinEdit.h"
#include "bsSkinListBox.h"
#include "bsSkinMemo.h"
#include "bsSkinTreeView.h"
