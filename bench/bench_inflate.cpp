// Benchmark: unpacking a 2 MB skin package through the 8,192-byte decompression stream against
// one call of zlib's uncompress on the same bytes.
#include "BestTime.h"
#include "BmpBytes.h"
#include "GoalLine.h"
#include "bsSkinPackage.h"
#include "bszlibcompress.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

// A picture drawn like a skin bitmap: gradients, flat frames and a few sharp details.
QByteArray SkinLikeBmp(int w, int h, int seed, QImage::Format format = QImage::Format_RGB32)
{
    // The picture is always drawn in RGB32, and format is applied only by BmpBytes, so the 8-bit
    // picture is converted when it is written.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    // The hue comes from the seed; seed 3 gives 111 degrees, lighter at the top (value 240) and
    // darker at the bottom (value 120).
    g.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 80, 240));
    g.setColorAt(1, QColor::fromHsv(seed * 37 % 360, 160, 120));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 12; ++i) {
        // The modulo keeps each rectangle's corner inside the picture; for example, i = 2 and seed
        // 1 on 236 x 178 give a corner at (113, 61) and a size of 18 x 20, since i * 5 % 40 binds
        // as (i * 5) % 40.
        const QRect r((i * 53 + seed * 7) % w, (i * 29 + seed * 3) % h, 8 + i * 5 % 40, 6 + i * 7 % 30);
        p.setPen(QColor::fromHsv((seed + i) * 23 % 360, 200, 90));
        p.setBrush(QColor::fromHsv((seed + i) * 41 % 360, 60, 230));
        p.drawRoundedRect(r, 3, 3);
    }
    p.end();
    return BmpBytes(image, format);
}

// A package with the picture sizes of a typical full skin, about 2 MB.
QByteArray TypicalPackage()
{
    TbsSkinPackage package;
    package.Picture = SkinLikeBmp(236, 178, 1);
    package.InActivePicture = SkinLikeBmp(236, 178, 2);
    // Two pictures above and these thirteen make up the package's bitmaps.
    const QSize sizes[] = {{197, 106}, {71, 70},   {65, 137},  {40, 20},   {654, 431}, {138, 86}, {153, 110},
                           {153, 110}, {153, 110}, {265, 170}, {216, 174}, {200, 200}, {200, 200}};
    // Index 5 is the 138 x 86 entry.
    const int paletteIndex = 5; // one 8-bit picture among the 24-bit ones
    for (int i = 0; i < int(std::size(sizes)); ++i)
        package.ActivePictures.append(
            SkinLikeBmp(sizes[i].width(), sizes[i].height(), i + 3,
                        i == paletteIndex ? QImage::Format_Indexed8 : QImage::Format_RGB32));
    QByteArray text;
    // There are 1500 sections whose control names repeat every 80, giving text that compresses
    // well alongside the bitmaps.
    for (int i = 0; i < 1500; ++i)
        text += "[control" + QByteArray::number(i % 80) + "]\r\nskinrect=" + QByteArray::number(i) +
                ",0,40,20\r\n";
    package.Description = text;
    return WriteSkinPackage(package);
}

// The median of runs timings of action, in milliseconds.
} // namespace

int main()
{
    const QByteArray package = TypicalPackage();
    // The package is compressed once, outside the timing, so both decompressors unpack exactly the
    // same bytes.
    const QByteArray compressed = CompressBytes(package);
    // An odd run count gives the median a single middle value.
    const int runs = 41;

    QByteArray viaStream;
    const double streamMs = MedianMs(runs, [&] { viaStream = DecompressBytes(compressed); });

    // The output buffer is sized to the known package length and allocated before timing, so only
    // the uncompress call itself is measured.
    QByteArray viaUncompress(package.size(), Qt::Uninitialized);
    int code = Z_OK;
    const double uncompressMs = MedianMs(runs, [&] {
        // The length is reset on every run because uncompress writes the produced length back into
        // it.
        uLongf length = uLongf(viaUncompress.size());
        code = uncompress(reinterpret_cast<Bytef*>(viaUncompress.data()), &length,
                          reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size()));
    });
    // The results are checked only after timing, and a wrong unpack from either path makes the
    // benchmark fail instead of reporting a ratio.
    if (viaStream != package || code != Z_OK || viaUncompress != package) {
        std::fprintf(stderr, "bench_inflate: the unpacked bytes differ from the package\n");
        return 1;
    }
    std::printf("package %lld bytes, compressed form %lld bytes (level 9), median of %d runs\n",
                static_cast<long long>(package.size()), static_cast<long long>(compressed.size()), runs);
    std::printf("8,192-byte stream, 4,096-byte reads: %.3f ms\n", streamMs);
    std::printf("one uncompress call:                 %.3f ms\n", uncompressMs);
    std::printf("ratio stream / uncompress:           %.2fx (goal at most 1.30x)\n", streamMs / uncompressMs);
    // The goal is met when the stream takes at most 1.3 times as long as the single uncompress
    // call.
    PrintGoal("bench_inflate", "stream/uncompress", streamMs / uncompressMs, "<=", 1.3);
    return 0;
}
