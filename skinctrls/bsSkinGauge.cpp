// Skinned progress bar: track, progress piece and the default look.
#include "bsSkinGauge.h"

#include "bsDataSkinFurtherControls.h"
#include "bsDefaultLook.h"
#include "bsPaintParts.h"

#include <QPainter>

TbsSkinGauge::TbsSkinGauge(QWidget* parent) : TbsSkinCustomControl(parent)
{
    FLink.SetSkinDataName(QStringLiteral("gauge"));
    setFocusPolicy(Qt::NoFocus);
    // QWidget::resize sets the default size of 150x16 directly.
    QWidget::resize(150, 16);
}

void TbsSkinGauge::SetValue(qint64 value)
{
    // The filled width is taken before the change so that Changed repaints only when it differs;
    // with a full width of 146 and a maximum of 100, values 10 and 10.5 worth of progress both
    // fill 14 pixels.
    const int before = ProgressRect().width();
    FValue = std::clamp<qint64>(value, 0, FMaxValue);
    Changed(before);
}

void TbsSkinGauge::SetMaxValue(qint64 value)
{
    const int before = ProgressRect().width();
    // A maximum of at least 1 keeps ProgressRect from dividing by zero, and the value is cut down
    // to fit.
    FMaxValue = std::max<qint64>(value, 1);
    FValue = std::min(FValue, FMaxValue);
    Changed(before);
}

void TbsSkinGauge::Changed(int filledBefore)
{
    if (ProgressRect().width() != filledBefore)
        update();
}

// In the skin look the area keeps the picture's distances to the track's edges: a 100x20 track
// with a 92x14 area at (4,3) gives (4,3) sized 192x24 on a 200x30 control.
QRect TbsSkinGauge::FullArea() const
{
    const auto* record = FLink.Typed<TbsDataSkinGaugeControl>();
    if (!record || SkinIndex() < 0)
        return rect().adjusted(2, 2, -2, -2);
    const QRect area = ExactRect(record->ProgressArea);
    const QRect track = ExactRect(record->SkinRect);
    return QRect(area.left(), area.top(), width() - (track.width() - area.width()),
                 height() - (track.height() - area.height()));
}

QRect TbsSkinGauge::ProgressRect() const
{
    const QRect full = FullArea();
    // The share is computed in double, so large qint64 values do not overflow, and it is
    // truncated: 146 * 10 / 100 = 14.6 fills 14 pixels.
    const int filled = int(double(full.width()) * double(FValue) / double(FMaxValue));
    return QRect(full.left(), full.top(), std::max(filled, 0), full.height());
}

void TbsSkinGauge::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    painter.fillRect(LogicalPictureRect(B), SysWindow());
    painter.fillRect(0, 0, width(), 1, SysBtnShadow());
    painter.fillRect(0, 0, 1, height(), SysBtnShadow());
    painter.fillRect(0, height() - 1, width(), 1, SysBtnHighlight());
    painter.fillRect(width() - 1, 0, 1, height(), SysBtnHighlight());
    painter.fillRect(ProgressRect(), SysHighlight());
}

void TbsSkinGauge::DrawSkinImage(QImage& B)
{
    const auto* record = FLink.Typed<TbsDataSkinGaugeControl>();
    if (!record)
        return;
    DrawSkinPart(B, record->SkinRect);
    const QRect done = ProgressRect();
    const QImage picture = FLink.Picture(record->PictureIndex, PaintRatio());
    if (done.width() <= 0 || picture.isNull())
        return;
    // The piece's rounded ends stay whole; only its middle is stretched.
    const QRect piece = ExactRect(record->ProgressRect);
    // The ends shrink on a short bar: with 10 pixels done and both offsets 6, begin and end become
    // 5 each and the stretched middle is empty.
    const int begin = std::min(record->BeginOffset, done.width() / 2);
    const int end = std::min(record->EndOffset, done.width() - begin);
    QPainter painter(&B);
    DrawPicturePart(painter, QRect(done.left(), done.top(), begin, done.height()), picture,
                    QRect(piece.left(), piece.top(), begin, piece.height()));
    DrawPicturePart(
        painter, QRect(done.left() + begin, done.top(), done.width() - begin - end, done.height()), picture,
        QRect(piece.left() + record->BeginOffset, piece.top(),
              piece.width() - record->BeginOffset - record->EndOffset, piece.height()));
    // The end is taken from the piece's last columns, so its right edge stays whole.
    DrawPicturePart(painter, QRect(done.right() + 1 - end, done.top(), end, done.height()), picture,
                    QRect(piece.right() + 1 - end, piece.top(), end, piece.height()));
}
