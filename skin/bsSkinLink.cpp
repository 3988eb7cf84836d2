// The skin link, and the relay that hands a window's skin messages to its linked surfaces.
#include "bsSkinLink.h"

#include "SkinMessage.h"
#include "bsRecordPainting.h"

#include <QCoreApplication>
#include <QWidget>

void TbsSkinLink::SetSkinData(TbsSkinData* AValue)
{
    FSD = AValue;
    // Setting the index to -1 keeps Index() at -1 until Lookup runs against the new repository,
    // which TbsSkinSurface::SetSkinData relies on when it reads whether a record was linked
    // before.
    FIndex = -1;
}

void TbsSkinLink::SetSkinDataName(const QString& AValue)
{
    FSkinDataName = AValue;
    FIndex = -1;
}

int TbsSkinLink::Lookup()
{
    FIndex = Usable() ? FSD->GetControlIndex(FSkinDataName) : -1;
    return FIndex;
}

const TbsDataSkinControl* TbsSkinLink::Control() const
{
    // A negative index, a destroyed or empty repository, or an index past the end of CtrlList all
    // give the default look.
    if (FIndex < 0 || !Usable() || size_t(FIndex) >= FSD->CtrlList.size())
        return nullptr;
    const TbsDataSkinControl* record = FSD->CtrlList[size_t(FIndex)].get();
    // The name check catches a reload that moved records without a new Lookup: if index 3 now
    // holds a record with another name, nullptr is returned.
    return record && record->IDName == FSkinDataName ? record : nullptr;
}

const TbsDataSkinControl* TbsSkinLink::ControlNamed(const QString& AName) const
{
    if (!Usable())
        return nullptr;
    const int index = FSD->GetControlIndex(AName);
    // Looked up afresh on each call; the cached FIndex belongs only to FSkinDataName.
    return index < 0 ? nullptr : FSD->CtrlList[size_t(index)].get();
}

QImage TbsSkinLink::Picture(int AIndex, qreal ARatio) const
{
    return ActivePictureImage(FSD.data(), AIndex, ARatio);
}

bool TbsSkinLink::PaintPart(const TRect& ALook, QImage& B, int AW, int AH, bool DrawClient,
                            qreal ARatio) const
{
    const auto* record = Typed<TbsDataSkinCustomControl>();
    // The picture is checked at ratio 1, so a record without a 1x picture fails even where a
    // scaled one exists.
    if (!record || Picture(record->PictureIndex).isNull() || ALook.IsEmpty())
        return false;
    QImage part;
    PaintControlPart(FSD.data(), *record, ALook, part, AW, AH, DrawClient, ARatio);
    if (part.isNull())
        return false;
    // B is replaced only when the part actually painted, so a failed paint leaves the caller's
    // image as it was.
    B = std::move(part);
    return true;
}

QRegion TbsSkinLink::MaskRegion(int AW, int AH) const
{
    const auto* record = Typed<TbsDataSkinCustomControl>();
    return record ? ControlRegion(FSD.data(), *record, AW, AH) : QRegion();
}

namespace {

void CollectSurfaces(QWidget* AWidget, QList<QPointer<QWidget>>& ASurfaces)
{
    // A cross cast from QWidget to the surface interface; the widget is collected before its
    // children, which gives the depth-first order the relay promises.
    if (dynamic_cast<TbsSkinSurface*>(AWidget))
        ASurfaces.append(AWidget);
    for (QObject* child : AWidget->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows are skipped because they receive the message themselves and relay it on
        // their own.
        if (widget && !widget->isWindow())
            CollectSurfaces(widget, ASurfaces);
    }
}

// Watches the skin messages arriving at windows; the window then relays them before it handles
// them itself.
class TbsSkinChangeRelay : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int type = int(event->type());
        // The filter always returns false, so the window still handles the message after its
        // surfaces have been told.
        if (type < smBeforeSkinChange || type > smAfterSkinChange || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const TbsSkinMessageEvent* message = TbsSkinMessageEvent::From(event);
        // Only top-level windows relay, so no surface is told twice.
        if (message && window->isWindow())
            RelaySkinChange(window, type, reinterpret_cast<const TbsSkinData*>(message->WParam));
        return false;
    }
};

void InstallSkinChangeRelay()
{
    // Parented to the application, so the filter lives as long as the application does.
    QCoreApplication::instance()->installEventFilter(new TbsSkinChangeRelay(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallSkinChangeRelay)

void TbsSkinSurface::SetSkinData(TbsSkinData* AValue)
{
    // Read before the setter, which resets the index to -1.
    const bool hadObject = SkinLink().Index() != -1;
    SkinLink().SetSkinData(AValue);
    // Example: moving from a loaded repository to an empty one gives hadObject true, so
    // ChangeSkinData drops the old record's look at once.
    if (hadObject || SkinLink().Usable())
        ChangeSkinData();
}

void TbsSkinSurface::SetSkinDataName(const QString& AValue)
{
    const bool hadObject = SkinLink().Index() != -1;
    SkinLink().SetSkinDataName(AValue);
    if (hadObject || SkinLink().Usable())
        ChangeSkinData();
}

void TbsSkinSurface::SetDefaultFont(const QFont& AFont)
{
    FDefaultFont = AFont;
    DefaultLookFontChanged();
}

void TbsSkinSurface::SetUseSkinFont(bool AValue)
{
    FUseSkinFont = AValue;
    if (SkinLink().Usable())
        ChangeSkinData();
    else
        DefaultLookFontChanged();
}

void RelaySkinChange(QWidget* AWindow, int AMsg, const TbsSkinData* ARepository)
{
    if (!AWindow || AMsg < smBeforeSkinChange || AMsg > smAfterSkinChange)
        return;
    QList<QPointer<QWidget>> surfaces;
    CollectSurfaces(AWindow, surfaces);
    for (const QPointer<QWidget>& widget : std::as_const(surfaces)) {
        // The QPointer skips a widget destroyed by an earlier surface's handler during this loop.
        auto* surface = widget ? dynamic_cast<TbsSkinSurface*>(widget.data()) : nullptr;
        if (!surface || !surface->SkinLink().Uses(ARepository))
            continue;
        if (AMsg == smBeforeSkinChange)
            surface->BeforeChangeSkinData();
        else if (AMsg == smSkinChange)
            surface->ChangeSkinData();
        else
            surface->AfterChangeSkinData();
    }
}

QFont SkinRecordFont(const QString& AName, int AHeight, TFontStyles AStyle)
{
    QFont font(AName);
    const int height = AHeight < 0 ? -AHeight : AHeight;
    // A height of -12 becomes 12, 0 becomes 13, and 5000 is capped at 1000.
    font.setPixelSize(height > 0 ? std::min(height, 1000) : 13);
    font.setBold(AStyle.testFlag(fsBold));
    font.setItalic(AStyle.testFlag(fsItalic));
    font.setUnderline(AStyle.testFlag(fsUnderline));
    font.setStrikeOut(AStyle.testFlag(fsStrikeOut));
    return font;
}
