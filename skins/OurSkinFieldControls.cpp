// The fields and lists of the controls picture: edits, the memo, spin edits, combo boxes, list
// boxes, the grid and the tree view.
#include "OurSkinBuilderDetail.h"

#include <QPainter>
#include <utility>

namespace OurSkinBuilderDetail {

namespace {

// The built-in button keys that edits and combo boxes share.
template <class T> void SetFieldButton(T& r, const TFieldButtonLooks& looks)
{
    r.ButtonRect = looks.Normal;
    r.ActiveButtonRect = looks.Active;
    r.DownButtonRect = looks.Down;
    r.UnEnabledButtonRect = looks.Disabled;
}

} // namespace

// Edits: the pinned frames; a built-in button of the box in four states.
void TBuilder::BuildEdits()
{
    const TFieldButtonLooks button = DrawFieldButtons(17, 15, TGlyph::Grip);
    for (const auto& [name, withButton] :
         {std::pair{"edit", false}, std::pair{"buttonedit", true}, std::pair{"statusedit", false},
          std::pair{"statusbuttonedit", true}}) {
        auto* r = Ctrl<TbsDataSkinEditControl>(name);
        SetFieldFrame(*r, FEdit, FEditActive, P(51, 11), TRect{S(2), S(2), S(55), S(17)});
        SetFieldFonts(*r);
        if (withButton)
            SetFieldButton(*r, button);
    }
}

// A field's built-in button, each look placed and drawn in turn: normal, hot, pressed, disabled.
TFieldButtonLooks TBuilder::DrawFieldButtons(int w, int h, TGlyph glyph)
{
    QPainter& p = *FPainter;
    TRect looks[4];
    for (int i = 0; i < 4; ++i) {
        looks[i] = Place(w, h);
        p.fillRect(Q(looks[i]), C.FieldBg);
        if (i == 1 || i == 2)
            FillRounded(p, Q(looks[i]), S(2), i == 1 ? C.AccentTintHot : C.AccentTint);
        DrawGlyph(p, Q(looks[i]), glyph, S(8), Line(), i == 3 ? C.TextDisabled : C.Glyph);
    }
    return {looks[0], looks[1], looks[2], looks[3]};
}

// The frame keys of an edit-like record: its two frames in the controls picture, stretched between
// the left point and rt, around the client rectangle.
template <class T>
void TBuilder::SetFieldFrame(T& r, const TRect& normal, const TRect& active, TPoint rt,
                             const TRect& client) const
{
    r.PictureIndex = 4;
    r.SkinRect = normal;
    r.ActiveSkinRect = active;
    r.LTPoint = P(4, 10);
    r.RTPoint = rt;
    r.ClRect = client;
    r.StretchEffect = true;
}

template <class T> void TBuilder::SetFieldFonts(T& r) const
{
    r.FontColor = Col(C.Text);
    r.ActiveFontColor = Col(C.Text);
    r.DisabledFontColor = Col(C.FieldTextDisabled);
}

// The memo: a field frame of its own, stretched from every side.
void TBuilder::BuildMemo()
{
    const TRect memo = Place(40, 40), memoActive = Place(40, 40);
    DrawField(memo, false);
    DrawField(memoActive, true);
    auto* r = Ctrl<TbsDataSkinMemoControl>("memo");
    SetNine(*r, memo, 4, 2);
    r->ActiveSkinRect = memoActive;
    SetFieldFonts(*r);
    r->BGColor = Col(C.FieldBg);
    r->ActiveBGColor = Col(C.FieldBg);
}

// Spin edits: the edit frames with two arrow buttons.
void TBuilder::BuildSpinEdits()
{
    const TPressLooks up = DrawArrowButtons(15, 8, TGlyph::ChevronUp);
    const TPressLooks down = DrawArrowButtons(15, 8, TGlyph::ChevronDown);
    for (const char* name : {"spinedit", "statusspinedit"}) {
        auto* r = Ctrl<TbsDataSkinSpinEditControl>(name);
        SetFieldFrame(*r, FEdit, FEditActive, P(51, 11), TRect{S(2), S(2), S(55), S(17)});
        SetFieldFonts(*r);
        SetLooks(r->UpButtonRect, r->ActiveUpButtonRect, r->DownUpButtonRect, up);
        SetLooks(r->DownButtonRect, r->ActiveDownButtonRect, r->DownDownButtonRect, down);
    }
}

// Combo box: an edit-like frame, the item field and the drop-down button.
void TBuilder::BuildComboBoxes()
{
    QPainter& p = *FPainter;
    const TRect combo = Place(57, 20), comboActive = Place(57, 20);
    DrawField(combo, false);
    DrawField(comboActive, true);
    const TFieldButtonLooks button = DrawFieldButtons(17, 16, TGlyph::ChevronDown);
    const TRect item = Place(20, 16), itemFocus = Place(20, 16);
    p.fillRect(Q(item), C.FieldBg);
    p.fillRect(Q(itemFocus), C.FieldBg);
    FillRounded(p, Q(itemFocus), S(2), C.AccentTint);
    for (const char* name : {"combobox", "captioncombobox", "statuscombobox"}) {
        auto* r = Ctrl<TbsDataSkinComboBox>(name);
        SetFieldFrame(*r, combo, comboActive, P(51, 10), TRect{S(2), S(2), S(55), S(18)});
        r->SItemRect = item;
        r->ActiveItemRect = item;
        r->FocusItemRect = itemFocus;
        r->ItemLeftOffset = S(3);
        r->ItemRightOffset = S(3);
        r->ItemTextRect = TRect{S(3), 0, S(17), S(16)};
        r->FontColor = Col(C.Text);
        r->FocusFontColor = Col(C.Text);
        r->ActiveFontColor = Col(C.Text);
        SetFieldButton(*r, button);
        r->ListBoxName = QStringLiteral("listbox");
        r->ItemStretchEffect = true;
        r->FocusItemStretchEffect = true;
    }
}

// List boxes: frame, 20-pixel item faces, caption bar and its buttons; and the check marks of check
// list boxes, which panels and check boxes show too.
void TBuilder::BuildListBoxes()
{
    DrawListParts();
    FCheckImages = PlaceCheckLooks();
    // Two places beyond the eight looks stay empty: the parts placed after them keep their places.
    Place(13, 13);
    Place(13, 13);
    DrawCheckLooks(FCheckImages, false);
    SetListBox(*Ctrl<TbsDataSkinListBox>("listbox"), false);
    SetListBox(*Ctrl<TbsDataSkinListBox>("captionlistbox"), true);
    for (const auto& [name, caption] :
         {std::pair{"checklistbox", false}, std::pair{"captionchecklistbox", true}}) {
        auto* r = Ctrl<TbsDataSkinCheckListBox>(name);
        SetListBox(*r, caption);
        r->ItemCheckRect = TRect{S(4), S(3), S(17), S(16)};
        r->ItemTextRect = TRect{S(22), 0, S(35), S(20)};
        r->CheckImageRect = FCheckImages.Check;
        r->UnCheckImageRect = FCheckImages.UnCheck;
    }
}

void TBuilder::DrawListParts()
{
    QPainter& p = *FPainter;
    const int l = Line();
    FListFrame = Place(59, 52);
    DrawField(FListFrame, false);
    FListItems = TItemLooks{Place(40, 20), Place(40, 20), Place(40, 20)};
    p.fillRect(Q(FListItems.Normal), C.FieldBg);
    p.fillRect(Q(FListItems.Hot), C.FieldBg);
    FillRounded(p, Q(FListItems.Hot), S(3), C.AccentTintHot);
    p.fillRect(Q(FListItems.Focus), C.FieldBg);
    FillRounded(p, Q(FListItems.Focus), S(3), C.AccentTint);
    FListCaption = Place(59, 72);
    DrawField(FListCaption, false);
    p.fillRect(QRect(FListCaption.Left + l, FListCaption.Top + l, S(59) - 2 * l, S(20) - l), C.HeaderBg);
    p.fillRect(QRect(FListCaption.Left + l, FListCaption.Top + S(20), S(59) - 2 * l, l), C.Divider);
    FListUp = DrawArrowButtons(14, 14, TGlyph::ChevronUp);
    FListDown = DrawArrowButtons(14, 14, TGlyph::ChevronDown);
    FListCheck = DrawArrowButtons(14, 14, TGlyph::Check);
}

// The keys of a list box, with a caption bar and its buttons or without.
void TBuilder::SetListBox(TbsDataSkinListBox& r, bool caption) const
{
    SetNine(r, caption ? FListCaption : FListFrame, 3, 2);
    r.ClRect = TRect{S(2), S(2), S(57), S(50)};
    if (caption) {
        const int w = S(59);
        r.LTPoint = {S(3), S(24)};
        r.RTPoint = {w - S(3), S(24)};
        r.ClRect = TRect{S(2), S(22), w - S(2), S(70)};
        r.LBPoint = {S(3), S(69)};
        r.RBPoint = {w - S(3), S(69)};
        r.CaptionRect = TRect{S(2), S(1), w - S(2), S(20)};
        r.CaptionFontStyle = fsBold;
        r.CaptionFontColor = Col(C.Text);
        r.ButtonsArea = TRect{w - S(46), S(3), w - S(3), S(17)};
    }
    r.SItemRect = FListItems.Normal;
    r.ActiveItemRect = FListItems.Hot;
    r.FocusItemRect = FListItems.Focus;
    r.ItemLeftOffset = S(4);
    r.ItemRightOffset = S(4);
    r.ItemTextRect = TRect{S(5), 0, S(35), S(20)};
    r.FontColor = Col(C.Text);
    r.ActiveFontColor = Col(C.Text);
    r.FocusFontColor = Col(C.Text);
    SetLooks(r.UpButtonRect, r.ActiveUpButtonRect, r.DownUpButtonRect, FListUp);
    SetLooks(r.DownButtonRect, r.ActiveDownButtonRect, r.DownDownButtonRect, FListDown);
    SetLooks(r.CheckButtonRect, r.ActiveCheckButtonRect, r.DownCheckButtonRect, FListCheck);
}

// Grid: header cell, selected and focused cells, 19 pixels high.
void TBuilder::BuildGrid()
{
    QPainter& p = *FPainter;
    const int l = Line();
    const TRect fixedCell = Place(40, 19), selectCell = Place(40, 19), focusCell = Place(40, 19);
    const QRect q = Q(fixedCell);
    p.fillRect(q, C.HeaderBg);
    p.fillRect(QRect(q.left(), q.bottom() - l + 1, q.width(), l), C.Border);
    p.fillRect(QRect(q.right() - l + 1, q.top(), l, q.height()), C.Divider);
    p.fillRect(Q(selectCell), C.AccentTint);
    p.fillRect(Q(focusCell), C.AccentTint);
    DrawOutline(p, Q(focusCell), l, C.Accent);
    auto* r = Ctrl<TbsDataSkinGridControl>("grid");
    r->PictureIndex = 4;
    r->FixedCellRect = fixedCell;
    r->SelectCellRect = selectCell;
    r->FocusCellRect = focusCell;
    r->FixedCellLeftOffset = S(2);
    r->FixedCellRightOffset = S(2);
    r->FixedCellTextRect = TRect{S(4), 0, S(36), S(19)};
    r->CellLeftOffset = S(2);
    r->CellRightOffset = S(2);
    r->CellTextRect = TRect{S(4), 0, S(36), S(19)};
    r->LinesColor = Col(C.Divider);
    r->BGColor = Col(C.FieldBg);
    r->FontColor = Col(C.Text);
    r->SelectFontColor = Col(C.Text);
    r->FocusFontColor = Col(C.Text);
    r->FixedFontColor = Col(C.Text);
    r->FixedFontStyle = fsBold;
    r->CellStretchEffect = true;
    r->FixedCellStretchEffect = true;
}

// The tree view's expand and collapse boxes.
void TBuilder::BuildTreeView()
{
    QPainter& p = *FPainter;
    const TRect expand = Place(9, 9), collapse = Place(9, 9);
    for (const auto& [r, glyph] : {std::pair{expand, TGlyph::Plus}, std::pair{collapse, TGlyph::Minus}}) {
        p.fillRect(Q(r), C.FieldBg);
        DrawFace(p, Q(r), S(2), Line(), C.Border, C.FieldBg, C.FieldBg);
        DrawGlyph(p, Q(r), glyph, S(4), Line(), C.Glyph);
    }
    auto* r = Ctrl<TbsDataSkinTreeView>("treeview");
    r->FontColor = Col(C.Text);
    r->BGColor = Col(C.FieldBg);
    r->PictureIndex = 4;
    r->ExpandImageRect = expand;
    r->NoExpandImageRect = collapse;
}

} // namespace OurSkinBuilderDetail
