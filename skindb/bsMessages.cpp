// Skinned message dialog: layout of label, icon, check box and buttons; modal run through the seam.
#include "bsMessages.h"

#include "TImageList.h"
#include "bsDataSkinControls.h"
#include "bsDefaultLook.h"
#include "bsSkinButton.h"
#include "bsSkinCheckRadioBox.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"
#include "bsSkinLink.h"
#include "bsSkinStdLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QUrl>

namespace {

// The width of every button, whatever its caption. It also sets the step between buttons in
// AddButtons and the row width in ButtonRowWidth.
constexpr int ButtonWidth = 70;
constexpr int ButtonGap = 10;

// Gives each button kind its widget object name and the resource-string key for its caption.
// ButtonTexts is indexed directly by the kind's enum value, so its entries must follow the
// TMsgDlgBtn order.
struct TButtonText {
    const char* Name;
    const char* Key;
};

// Indexed by TMsgDlgBtn; modal results and default captions are the platform's (Dialogs.h).
constexpr TButtonText ButtonTexts[] = {
    {"Yes", "MSG_BTN_YES"},           {"No", "MSG_BTN_NO"},       {"OK", "MSG_BTN_OK"},
    {"Cancel", "MSG_BTN_CANCEL"},     {"Abort", "MSG_BTN_ABORT"}, {"Retry", "MSG_BTN_RETRY"},
    {"Ignore", "MSG_BTN_IGNORE"},     {"All", "MSG_BTN_ALL"},     {"NoToAll", "MSG_BTN_NOTOALL"},
    {"YesToAll", "MSG_BTN_YESTOALL"}, {"Help", "MSG_BTN_HELP"},   {"Close", "MSG_BTN_CLOSE"},
};

// Gives the resource key of a dialog type's caption, or a null string for mtCustom. CaptionOf
// handles mtCustom before calling this.
QString CaptionKey(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("MSG_CAP_WARNING");
    case mtError:
        return QStringLiteral("MSG_CAP_ERROR");
    case mtInformation:
        return QStringLiteral("MSG_CAP_INFORMATION");
    case mtConfirmation:
        return QStringLiteral("MSG_CAP_CONFIRM");
    case mtCustom:
        break;
    }
    return QString();
}

// Gives the style's standard message-box icon for the type at 32×32, the size AddPicture assumes
// for system icons. mtCustom and any other value give a null pixmap.
QPixmap SystemIcon(TMsgDlgType type)
{
    QStyle::StandardPixmap kind;
    switch (type) {
    case mtWarning:
        kind = QStyle::SP_MessageBoxWarning;
        break;
    case mtError:
        kind = QStyle::SP_MessageBoxCritical;
        break;
    case mtInformation:
        kind = QStyle::SP_MessageBoxInformation;
        break;
    case mtConfirmation:
        kind = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        return QPixmap();
    }
    return QApplication::style()->standardIcon(kind).pixmap(32, 32);
}

// The default button: OK when asked for, else Yes, else Retry. The cancel button: Cancel, else No,
// else OK.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons)
{
    // Examples: {Yes, No} gives Yes. {Abort, Retry, Ignore} gives Retry. {Abort, Ignore} also
    // gives Retry, which is not among the buttons, so no button is marked default and AddButtons
    // focuses the first one.
    return buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
}

TMsgDlgBtn CancelButtonOf(TMsgDlgButtons buttons)
{
    // Examples: {Yes, No} gives No. {Abort, Retry, Ignore} gives OK, which is absent, so no button
    // takes Escape and it reaches TbsMessageForm::keyPressEvent instead.
    return buttons.Contains(mbCancel) ? mbCancel : buttons.Contains(mbNo) ? mbNo : mbOK;
}

int ButtonRowWidth(TMsgDlgButtons buttons)
{
    const int n = buttons.Count();
    // The gap is counted between buttons only: three buttons give 3 × 80 − 10 = 230. An empty set
    // gives 0 rather than −10.
    return n == 0 ? 0 : n * (ButtonWidth + ButtonGap) - ButtonGap;
}

} // namespace

// --- the dialog window ---------------------------------------------------------------------------

TbsMessageForm::TbsMessageForm(QWidget* AOwner, int X, int Y) : TModalForm(AOwner)
{
    setObjectName(QStringLiteral("bsMessageForm"));
    setWindowFlag(Qt::Dialog);
    // The skinned frame is a child of the form, so it goes away with the form.
    BSF = new TbsSkinForm(this);
    // A dialog border: no edge sizes it, and neither the caption nor its menu maximizes it.
    BSF->SetBorderStyle(bsDialog);
    BSF->SetBorderIcons(biSystemMenu | biRollUp);
    BSF->SetHideCaptionButtons(true);
    // TRequest's default X of −10001 fails this test, so calls without a position open centred.
    if (X >= -10000)
        SetShowPos(X, Y);
}

void TbsMessageForm::SetShowPos(int X, int Y)
{
    // The flag and point are kept, not just applied, because showEvent moves the window again
    // after the base class centres it.
    FPositioned = true;
    FShowPos = QPoint(X, Y);
    move(FShowPos);
}

void TbsMessageForm::HelpButtonClick()
{
    // The help file is treated as a local path and handed to the desktop's default handler.
    // HelpContext plays no part here.
    if (!HelpFile.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFile));
}

void TbsMessageForm::showEvent(QShowEvent* event)
{
    // The window base centres every window when it first appears; a placed dialog goes back.
    TModalForm::showEvent(event);
    // The order matters: calling the base first and moving afterwards keeps its centring from
    // overriding the chosen place.
    if (FPositioned)
        move(FShowPos);
}

// Escape with no cancel button among the buttons (an empty button set) closes the dialog; with
// one, the cancel button takes it before it gets here.
void TbsMessageForm::keyPressEvent(QKeyEvent* event)
{
    // Shift+Escape is not treated as cancel; it goes to the base handler.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & Qt::ShiftModifier)) {
        Done(mrCancel);
        return;
    }
    TModalForm::keyPressEvent(event);
}

// --- the component -------------------------------------------------------------------------------

TbsSkinMessage::TbsSkinMessage(QObject* owner)
    : QObject(owner), DefaultFont(DefaultControlFont()), DefaultButtonFont(DefaultControlFont())
{
}

int TbsSkinMessage::ButtonHeight() const
{
    // A missing or empty control repository keeps the default height of 25.
    if (!CtrlSkinData || CtrlSkinData->Empty())
        return 25;
    const int index = CtrlSkinData->GetControlIndex(ButtonSkinDataName);
    if (index < 0)
        return 25;
    // dynamic_cast gives null when the named control is not a button control, and that also leads
    // to 25.
    auto* button = dynamic_cast<const TbsDataSkinButtonControl*>(CtrlSkinData->CtrlList[size_t(index)].get());
    // A skin is untrusted: a button picture without height keeps the default height.
    const qint64 height = button ? button->SkinRect.Height() : 0;
    // Only heights from 1 to 1000 are accepted; anything else, including a zero-height picture,
    // gives 25.
    return height > 0 && height <= 1000 ? int(height) : 25;
}

// A key the skin's list lacks (an empty text) falls back too: a blank button or caption would tell
// the operator nothing.
QString TbsSkinMessage::ResourceString(const QString& key, const QString& fallback) const
{
    // Without a control repository or its resource-string list, the fallback is used as is.
    if (!CtrlSkinData || !CtrlSkinData->ResourceStrData())
        return fallback;
    const QString text = CtrlSkinData->ResourceStrData()->GetResStr(key);
    return text.isEmpty() ? fallback : text;
}

TbsSkinMessage::TRequest TbsSkinMessage::Request(const QString& Msg, TMsgDlgType DlgType,
                                                 TMsgDlgButtons Buttons, int HelpCtx)
{
    // The request starts with a null caption (the caption comes from the type), no position
    // (centred), the check box allowed and no explicit default button.
    TRequest request;
    request.Msg = Msg;
    request.DlgType = DlgType;
    request.Buttons = Buttons;
    request.HelpCtx = HelpCtx;
    return request;
}

TbsSkinMessage::TRequest TbsSkinMessage::Custom(const QString& Msg, const QString& ACaption,
                                                const TImageList* AImages, int AImageIndex,
                                                TMsgDlgButtons Buttons, int HelpCtx)
{
    TRequest request = Request(Msg, mtCustom, Buttons, HelpCtx);
    // A null ACaption becomes an empty but non-null string. CaptionOf then shows it as given,
    // instead of a caption taken from the type.
    request.Caption = ACaption.isNull() ? QStringLiteral("") : ACaption;
    request.CustomPicture = true;
    request.Images = AImages;
    request.ImageIndex = AImageIndex;
    return request;
}

TbsSkinMessage::TRequest& TbsSkinMessage::At(TRequest& request, int X, int Y, bool asksShowPos)
{
    // Returns the same request so that WithDefault can be chained onto it. asksShowPos decides
    // whether Execute lets OnSetShowPos adjust the point.
    request.X = X;
    request.Y = Y;
    request.AsksShowPos = asksShowPos;
    return request;
}

TbsSkinMessage::TRequest& TbsSkinMessage::WithDefault(TRequest& request, TMsgDlgBtn DefaultButton)
{
    // Overrides the choice DefaultButtonOf would make from the button set.
    request.HasDefaultButton = true;
    request.DefaultButton = DefaultButton;
    return request;
}

TModalResult TbsSkinMessage::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                        int HelpCtx)
{
    return Execute(Request(Msg, DlgType, Buttons, HelpCtx));
}

TModalResult TbsSkinMessage::MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                        int HelpCtx, TMsgDlgBtn DefaultButton)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    return Execute(WithDefault(request, DefaultButton));
}

TModalResult TbsSkinMessage::MessageDlgPos(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                           int HelpCtx, int X, int Y)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    return Execute(At(request, X, Y));
}

TModalResult TbsSkinMessage::MessageDlgPos(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                           int HelpCtx, int X, int Y, TMsgDlgBtn DefaultButton)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    // Both helpers change the same local request in place before Execute reads it.
    return Execute(WithDefault(At(request, X, Y), DefaultButton));
}

TModalResult TbsSkinMessage::MessageDlgHelp(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                            int HelpCtx, const QString& HelpFileName)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    request.HelpFile = HelpFileName;
    return Execute(request);
}

TModalResult TbsSkinMessage::MessageDlg2(const QString& Msg, const QString& ACaption, TMsgDlgType DlgType,
                                         TMsgDlgButtons Buttons, int HelpCtx)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    request.Caption = ACaption.isNull() ? QStringLiteral("") : ACaption;
    return Execute(request);
}

TModalResult TbsSkinMessage::MessageDlgHelp2(const QString& Msg, const QString& ACaption, TMsgDlgType DlgType,
                                             TMsgDlgButtons Buttons, int HelpCtx, const QString& HelpFileName)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    request.Caption = ACaption.isNull() ? QStringLiteral("") : ACaption;
    request.HelpFile = HelpFileName;
    return Execute(request);
}

TModalResult TbsSkinMessage::CustomMessageDlg(const QString& Msg, const QString& ACaption,
                                              const TImageList* AImages, int AImageIndex,
                                              TMsgDlgButtons Buttons, int HelpCtx)
{
    return Execute(Custom(Msg, ACaption, AImages, AImageIndex, Buttons, HelpCtx));
}

TModalResult TbsSkinMessage::CustomMessageDlg(const QString& Msg, const QString& ACaption,
                                              const TImageList* AImages, int AImageIndex,
                                              TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton)
{
    TRequest request = Custom(Msg, ACaption, AImages, AImageIndex, Buttons, HelpCtx);
    return Execute(WithDefault(request, DefaultButton));
}

TModalResult TbsSkinMessage::CustomMessageDlgPos(const QString& Msg, const QString& ACaption,
                                                 const TImageList* AImages, int AImageIndex,
                                                 TMsgDlgButtons Buttons, int HelpCtx, int X, int Y)
{
    TRequest request = Custom(Msg, ACaption, AImages, AImageIndex, Buttons, HelpCtx);
    return Execute(At(request, X, Y));
}

TModalResult TbsSkinMessage::CustomMessageDlgPos(const QString& Msg, const QString& ACaption,
                                                 const TImageList* AImages, int AImageIndex,
                                                 TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                                                 TMsgDlgBtn DefaultButton)
{
    TRequest request = Custom(Msg, ACaption, AImages, AImageIndex, Buttons, HelpCtx);
    return Execute(WithDefault(At(request, X, Y), DefaultButton));
}

TModalResult TbsSkinMessage::CustomMessageDlgHelp(const QString& Msg, const QString& ACaption,
                                                  const TImageList* AImages, int AImageIndex,
                                                  TMsgDlgButtons Buttons, int HelpCtx,
                                                  const QString& HelpFileName)
{
    TRequest request = Custom(Msg, ACaption, AImages, AImageIndex, Buttons, HelpCtx);
    request.HelpFile = HelpFileName;
    return Execute(request);
}

TModalResult TbsSkinMessage::WideMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                            int HelpCtx)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    // The wide variants never show the "do not show again" box, even when ShowAgainFlag is set.
    request.CheckBox = false;
    return Execute(request);
}

TModalResult TbsSkinMessage::WideMessageDlgPos(const QString& Msg, TMsgDlgType DlgType,
                                               TMsgDlgButtons Buttons, int HelpCtx, int X, int Y)
{
    TRequest request = Request(Msg, DlgType, Buttons, HelpCtx);
    request.CheckBox = false;
    // false keeps OnSetShowPos from moving this dialog; it opens exactly at (X, Y).
    return Execute(At(request, X, Y, false));
}

// --- building and showing ------------------------------------------------------------------------

QString TbsSkinMessage::CaptionOf(const TRequest& r) const
{
    // Order of precedence: an explicit caption (even an empty one), then mtCustom's platform
    // caption, then the resource text for the type with the platform caption as fallback.
    if (!r.Caption.isNull())
        return r.Caption;
    if (r.DlgType == mtCustom)
        return DefaultDialogCaption(mtCustom);
    return ResourceString(CaptionKey(r.DlgType), DefaultDialogCaption(r.DlgType));
}

// The type's system icon at the left, level with the middle of the text (not above 10); a custom
// dialog shows its list picture instead, when the index names one.
void TbsSkinMessage::AddPicture(TbsMessageForm& form, const TRequest& r) const
{
    // Centres a 32-pixel picture on the label's middle. Example: label y = 15 and height 20 give
    // 15 + 10 − 16 = 9. A system icon is pushed down to 10; a custom picture stays at 9 and keeps
    // its own list size.
    const int top = form.Message->y() + form.Message->height() / 2 - 16;
    QPixmap picture;
    QSize size(32, 32);
    if (r.CustomPicture) {
        // An absent list or an index outside it leaves the dialog without a picture, and
        // form.Image stays null.
        if (!r.Images || !r.Images->ValidIndex(r.ImageIndex))
            return;
        picture = r.Images->Picture(r.ImageIndex);
        size = QSize(r.Images->Width(), r.Images->Height());
    } else if (r.DlgType != mtCustom) {
        picture = SystemIcon(r.DlgType);
    } else {
        return;
    }
    // The label is parented to the client widget, so the form owns it and deletes it with the
    // form.
    form.Image = new QLabel(form.ClientWidget());
    form.Image->setObjectName(QStringLiteral("Image"));
    form.Image->setAttribute(Qt::WA_TranslucentBackground);
    form.Image->setPixmap(picture);
    form.Image->setGeometry(5, r.CustomPicture ? top : std::max(10, top), size.width(), size.height());
}

// The "do not show again" box above the buttons; the client grows to hold it and its caption.
void TbsSkinMessage::AddCheckBox(TbsMessageForm& form, QSize& client) const
{
    // Adds room for the 30-pixel box plus spacing above the button row.
    client.rheight() += 40;
    auto* box = new TbsSkinCheckRadioBox(form.ClientWidget());
    form.DisplayCheckBox = box;
    box->setObjectName(QStringLiteral("checkbox"));
    box->SetDefaultHeight(30);
    // The box shows the inverse of ShowAgainFlagValue; Execute inverts it back when the dialog
    // ends.
    box->SetChecked(!ShowAgainFlagValue);
    box->SetDefaultFont(DefaultFont);
    box->SetUseSkinFont(UseSkinFont);
    box->SetSkinData(CtrlSkinData);
    box->SetCaption(ResourceString(QStringLiteral("MSG_CAP_SHOWFLAG"),
                                   QStringLiteral("Do not display this message again")));
    // Measured with the box's caption font, which may be the skin's font rather than DefaultFont.
    const int textWidth = QFontMetrics(box->CaptionFont()).horizontalAdvance(box->Caption());
    client.setWidth(std::max(client.width(), textWidth + 60));
    // Example: button height 25 and label height 20 give a client height of 95 + 40 = 135. The box
    // sits at y = 60 and ends at 90, 10 pixels above the buttons at y = 100.
    box->setGeometry(5, client.height() - ButtonHeight() - 50, textWidth + 55, 30);
}

// One skinned button per requested kind, in kind order, centred in a row at the bottom.
void TbsSkinMessage::AddButtons(TbsMessageForm& form, const TRequest& r, QSize client) const
{
    const int height = ButtonHeight();
    // An explicit default from WithDefault wins over the one derived from the set.
    const TMsgDlgBtn defaultButton = r.HasDefaultButton ? r.DefaultButton : DefaultButtonOf(r.Buttons);
    const TMsgDlgBtn cancelButton = CancelButtonOf(r.Buttons);
    // Centres the row: a client 290 wide with two buttons (row width 150) starts at x = 70.
    int x = (client.width() - ButtonRowWidth(r.Buttons)) / 2;
    // Leaves a 10-pixel margin below the buttons.
    const int y = client.height() - height - 10;
    TbsSkinButton* active = nullptr;
    // Members() yields the kinds in enum order, so buttons appear in that order whatever order the
    // caller had in mind.
    for (TMsgDlgBtn kind : r.Buttons.Members()) {
        auto* button = new TbsSkinButton(form.ClientWidget());
        button->setObjectName(QString::fromLatin1(ButtonTexts[kind].Name));
        button->SetCaption(
            ResourceString(QString::fromLatin1(ButtonTexts[kind].Key), DefaultButtonCaption(kind)));
        button->SetModalResult(ModalResultOf(kind));
        button->SetDefault(kind == defaultButton);
        button->SetCancel(kind == cancelButton);
        button->SetDefaultHeight(height);
        button->setGeometry(x, y, ButtonWidth, height);
        button->SetDefaultFont(DefaultButtonFont);
        button->SetUseSkinFont(UseSkinFont);
        button->SetSkinDataName(ButtonSkinDataName);
        button->SetSkinData(CtrlSkinData);
        // The dialog is a window of its own, not a QDialog: a button's modal result ends it here.
        const TModalResult result = ModalResultOf(kind);
        // form is captured by reference; it lives on Execute's stack until RunModal returns. Help
        // opens the help file and then also ends the dialog with Help's modal result.
        button->OnClick = [&form, kind, result] {
            if (kind == mbHelp)
                form.HelpButtonClick();
            form.Done(result);
        };
        // Keeps the first button unless the default one appears later.
        if (!active || kind == defaultButton)
            active = button;
        x += ButtonWidth + ButtonGap;
    }
    // The default button has the focus, so that Enter presses it; without one among the buttons
    // the first one has.
    if (active)
        active->setFocus();
}

TModalResult TbsSkinMessage::Execute(const TRequest& r)
{
    // The form lives on the stack with no parent; leaving Execute destroys it along with every
    // child control.
    TbsMessageForm form(nullptr, r.X, r.Y);
    // The frame is skinned from SkinData, while the label, buttons, check box and strings use
    // CtrlSkinData.
    form.BSF->SetAlphaBlendValue(AlphaBlendValue);
    form.BSF->SetAlphaBlend(AlphaBlend);
    form.BSF->SetSkinData(SkinData);
    // Computed once, so the window title and the seam's descriptor always match.
    const QString caption = CaptionOf(r);
    form.SetCaption(caption);

    form.Message = new TbsSkinStdLabel(form.ClientWidget());
    form.Message->setObjectName(QStringLiteral("Message"));
    form.Message->setFont(DefaultFont);
    form.Message->SetDefaultFont(DefaultFont);
    form.Message->SetUseSkinFont(UseSkinFont);
    form.Message->SetSkinDataName(MessageLabelSkinDataName);
    form.Message->SetSkinData(CtrlSkinData);
    // The label starts at x = 50, leaving room for a 32-pixel picture placed at x = 5.
    form.Message->move(50, 15);
    form.Message->SetCaption(r.Msg);
    // AddPicture must follow SetCaption, because it reads the label's final height.
    AddPicture(form, r);

    const int labelRight = form.Message->x() + form.Message->width();
    // Example: a label 200 wide ends at x = 250, and two buttons need 150, so the client is 40 +
    // 250 = 290 wide. With label height 20 and button height 25, it is 25 + 20 + 50 = 95 high.
    QSize client(40 + std::max(ButtonRowWidth(r.Buttons), labelRight),
                 ButtonHeight() + form.Message->height() + 50);
    // The box needs both the component setting and a request that allows it.
    if (ShowAgainFlag && r.CheckBox)
        AddCheckBox(form, client);

    // The window, frame included, stays within the frame's width limits.
    const int frameWidth = form.FrameMargins().left() + form.FrameMargins().right();
    // Compares the whole window width, client plus frame margins, against the skinned frame's
    // limits.
    const int windowWidth = client.width() + frameWidth;
    if (windowWidth > form.BSF->GetMaxWidth())
        client.setWidth(form.BSF->GetMaxWidth() - frameWidth);
    else if (windowWidth < form.BSF->GetMinWidth())
        client.setWidth(form.BSF->GetMinWidth() - frameWidth);
    // The client size is fixed before AddButtons, which centres the row in the clamped width it is
    // passed.
    form.SetClientSize(client.width(), client.height());
    AddButtons(form, r, client);

    // The help context is only stored on the form here.
    form.HelpContext = r.HelpCtx;
    form.HelpFile = r.HelpFile;
    // The handler sees the final window size and may change X and Y in place; the result becomes
    // the show position.
    if (r.X >= -10000 && r.AsksShowPos && OnSetShowPos) {
        int X = form.ShowPos().x(), Y = form.ShowPos().y();
        OnSetShowPos(X, Y, form.width(), form.height());
        form.SetShowPos(X, Y);
    }

    // The check box's answer is kept also when showing the dialog fails.
    const auto writeBack = qScopeGuard([&] {
        // The scope guard runs when Execute leaves by any path, including an exception from
        // RunModal. A ticked box stores false.
        if (form.DisplayCheckBox)
            ShowAgainFlagValue = !form.DisplayCheckBox->Checked();
    });
    // The seam runs the form modally, given the dialog kind, caption, message, type and buttons,
    // and its modal result is returned unchanged.
    return Dialogs().RunModal(form, {TDialogKind::SkinMessage, caption, r.Msg, r.DlgType, r.Buttons});
}
