// Choosing the drawn scale for a device pixel ratio, and mapping 1x picture parts to device pixels.
#include "bsScaledPictures.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(SkinScaleForRatio, TakesTheNearestScaleAtOrAboveTheRatio)
{
    struct Case {
        qreal ratio;
        double scale;
    };
    const QList<double> scales{1.5, 2.0};
    const Case cases[] = {{0.75, 1},        {1, 1},    {1.25, 1.5}, {1.5, 1.5},
                          {1.5000001, 1.5}, {1.75, 2}, {2, 2},      {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(SkinScaleForRatio(c.ratio, scales), c.scale);
    }
    EXPECT_EQ(SkinScaleForRatio(2, {}), 1.0);
}

TEST(DevicePartRect, ScalesEdgesSoThatNeighboursShareThem)
{
    struct Case {
        const char* name;
        QRect logical;
        double scale;
        QRect device;
    };
    const Case cases[] = {
        {"1x is itself", QRect(1, 24, 234, 153), 1, QRect(1, 24, 234, 153)},
        {"2x doubles", QRect(1, 2, 29, 22), 2, QRect(2, 4, 58, 44)},
        {"1.5 rounds each edge half to even", QRect(1, 2, 29, 22), 1.5, QRect(2, 3, 43, 33)},
        {"1.5 next to it starts where it ends", QRect(30, 2, 29, 22), 1.5, QRect(45, 3, 43, 33)},
        {"an empty part stays empty", QRect(3, 3, 0, 5), 1.5, QRect(4, 4, 0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DevicePartRect(c.logical, c.scale), c.device);
    }
}

TEST(DevicePartGeometry, MeasuresWhatLiesRightAndBelowTheClientFromThePicturesEdges)
{
    // The program's frame: picture 236 x 178, client (1, 24) to (235, 177), corners at 10 and 30.
    const TbsPartGeometry frame{QPoint(10, 30), QPoint(226, 30), QPoint(10, 168), QPoint(226, 168),
                                QRect(QPoint(1, 24), QPoint(234, 176))};
    const QSize picture(236, 178);
    EXPECT_EQ(DevicePartGeometry(frame, picture, 1), frame);
    const TbsPartGeometry two{QPoint(20, 60), QPoint(452, 60), QPoint(20, 336), QPoint(452, 336),
                              QRect(QPoint(2, 48), QPoint(469, 353))};
    EXPECT_EQ(DevicePartGeometry(frame, picture, 2), two);
    // At 1.5 the picture is 354 x 267: the one-pixel border is 2 device pixels on every side,
    // where rounding the bottom edge (265.5) alone would leave it 1.
    const TbsPartGeometry oneAndAHalf{QPoint(15, 45), QPoint(339, 45), QPoint(15, 252), QPoint(339, 252),
                                      QRect(QPoint(2, 36), QPoint(351, 264))};
    EXPECT_EQ(DevicePartGeometry(frame, picture, 1.5), oneAndAHalf);
}

TEST(DrawPicturePart, TakesTheDevicePixelsOfAScaledPicture)
{
    // A picture drawn at 2 whose every device pixel is its own colour.
    QImage picture(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 30, 7));
    const QImage devicePixels = picture;
    picture.setDevicePixelRatio(2);
    EXPECT_EQ(LogicalPictureRect(picture), QRect(0, 0, 4, 4));
    QImage target(12, 12, QImage::Format_RGB32);
    target.fill(Qt::black);
    target.setDevicePixelRatio(2);
    {
        QPainter p(&target);
        // Logical part (1, 1, 3, 3) reaches past the picture: only its 3 x 3 inside is read.
        DrawPicturePart(p, QPoint(2, 1), picture, QRect(1, 1, 4, 4));
    }
    target.setDevicePixelRatio(1);
    EXPECT_EQ(target.copy(4, 2, 6, 6), devicePixels.copy(2, 2, 6, 6));
    EXPECT_EQ(target.pixel(10, 2), qRgb(0, 0, 0));
}
