// Pixel tests of the picture-part primitives: framed parts, strips, borders, client pieces, masks.
#include "PictureText.h"
#include "skin/bsPaintParts.h"
#include "skin/bsPixelCopy.h"

#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

using PictureText::Painted;
using PictureText::Picture;
using PictureText::RegionText;
using PictureText::Rows;
using PictureText::Text;

namespace {

// A 5 x 5 part at (1, 1) of a picture ringed with 'Z', so that any read outside the part shows.
const QImage& FramePicture()
{
    // Built on first call and shared by every test. Each character becomes one pixel, and Text
    // reads the pixels back as the same characters, so an expected image can be written as rows of
    // letters.
    static const QImage picture = Picture({
        "ZZZZZZZ",
        "Zabcdez",
        "ZfghijZ",
        "ZklmnoZ",
        "ZpqrstZ",
        "ZuvwxyZ",
        "ZZZZZZZ",
    });
    return picture;
}
// The part covers only the letters 'a' to 'y'. Any 'Z' in a result means something was read
// outside it.
const QRect kPart(1, 1, 5, 5);

// One-pixel corners, three-pixel edge middles, a 3 x 3 client.
const TbsPartGeometry kNine{{1, 1}, {4, 1}, {1, 4}, {4, 4}, QRect(1, 1, 3, 3)};

// One parameterised case: the target size AW x AH, whether edges and client are stretched, and the
// expected rows.
struct FramedCase {
    const char* name;
    int AW, AH;
    bool stretch; // edges and client stretched (bsstFull) instead of tiled
    Rows expected;
};

// The lambda at the instantiation names each test after its case's name.
class FramedPart : public ::testing::TestWithParam<FramedCase> {};

TEST_P(FramedPart, PaintsNinePieces)
{
    const FramedCase& c = GetParam();
    QImage B;
    // One flag drives all four edges. It is also passed as the stretch-effect argument with
    // bsstFull, so a stretched case stretches its client as well.
    const TbsEdgeStretch stretch{c.stretch, c.stretch, c.stretch, c.stretch};
    // kNine describes the 5 x 5 source part, and ResizedPartGeometry gives the same pieces laid
    // out at AW x AH. In tiled_larger, the corners stay one pixel and the middle "bcd" is repeated
    // over 8 - 2 = 6 columns, giving "abcdbcde".
    PaintFramedPart(kNine, ResizedPartGeometry(kNine, kPart.size(), c.AW, c.AH), B, FramePicture(), kPart,
                    c.AW, c.AH, true, stretch, c.stretch, bsstFull);
    EXPECT_EQ(Text(B), c.expected);
}

// Stretched rows sample pixel d from d x 3 / middle length: the 5 middle rows map 0, 0, 1, 1, 2,
// giving rows f, f, k, k, p. Below the corners' size, only corner pixels survive; a 3-wide target
// keeps a 1-column middle that takes the tile's first column 'b'.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FramedPart,
    ::testing::Values(
        FramedCase{"tiled_larger",
                   8,
                   7,
                   false,
                   {"abcdbcde", "fghighij", "klmnlmno", "pqrsqrst", "fghighij", "klmnlmno", "uvwxvwxy"}},
        FramedCase{"stretched_larger",
                   8,
                   7,
                   true,
                   {"abbccdde", "fgghhiij", "fgghhiij", "kllmmnno", "kllmmnno", "pqqrrsst", "uvvwwxxy"}},
        FramedCase{"own_size", 5, 5, false, {"abcde", "fghij", "klmno", "pqrst", "uvwxy"}},
        FramedCase{"smaller_cuts_tiles", 3, 3, false, {"abe", "fgj", "uvy"}},
        FramedCase{"smaller_than_corners", 2, 2, false, {"ae", "uy"}},
        FramedCase{"smaller_than_corners_stretched", 2, 2, true, {"ae", "uy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Even when nothing is drawn, B is resized to AW x AH, and its pixels read back as '.'.
TEST(FramedPartSafety, SizesTheImageAndDrawsNothingWithoutAPart)
{
    QImage B;
    TbsPartGeometry flat = kNine;
    // Moving the right-bottom point onto the left-top point's x leaves no part to draw.
    flat.RBPoint.setX(flat.LTPoint.x());
    PaintFramedPart(flat, flat, B, FramePicture(), kPart, 4, 3, true, {}, false, bsstFull);
    EXPECT_EQ(Text(B), (Rows{"....", "....", "...."}));

    // A null picture still resizes B, here to 2 x 1.
    PaintFramedPart(kNine, kNine, B, QImage(), kPart, 2, 1, true, {}, false, bsstFull);
    EXPECT_EQ(Text(B), (Rows{".."}));
}

// Only the resulting size is checked. The test passes if painting finishes with points at INT_MIN
// and INT_MAX and a client far larger than the 7 x 7 picture.
TEST(FramedPartSafety, HostileGeometryStaysInsideThePicture)
{
    const TbsPartGeometry wild{
        {INT_MIN, 3}, {INT_MAX, -7}, {-40, INT_MAX}, {99, 99}, QRect(-5, -5, 400, 400)};
    // The parts lie wholly outside the picture, across its edges, and with a right edge next to
    // INT_MAX.
    const QRect parts[] = {QRect(100, 100, 5, 5), QRect(-3, -3, 20, 20), QRect(INT_MAX - 4, 0, 4, 4)};
    for (const QRect& part : parts) {
        QImage B;
        PaintFramedPart(wild, ResizedPartGeometry(wild, part.size(), 9, 9), B, FramePicture(), part, 9, 9,
                        true, {}, false, bsstHorz);
        EXPECT_EQ(B.size(), QSize(9, 9));
        // B is reused at its existing size. This call runs the opposite flags: every edge
        // stretched, stretch effect on, and bsstVert.
        PaintFramedPart(kNine, kNine, B, FramePicture(), part, 9, 9, true, {true, true, true, true}, true,
                        bsstVert);
        EXPECT_EQ(B.size(), QSize(9, 9));
    }
}

TEST(FramedPartSafety, EmptyMiddlesDrawNothingInsteadOfDividingByZero)
{
    // Corner points that meet leave edge middles of length 0; an empty client is tiled too.
    const TbsPartGeometry meeting{{2, 1}, {2, 1}, {2, 4}, {3, 4}, QRect(1, 1, 0, 3)};
    // The resized geometry still has zero-length middles. Only the size is checked, so the test
    // passes as long as painting finishes.
    QImage B;
    PaintFramedPart(meeting, ResizedPartGeometry(meeting, kPart.size(), 7, 5), B, FramePicture(), kPart, 7, 5,
                    true, {}, false, bsstFull);
    EXPECT_EQ(B.size(), QSize(7, 5));
}

TEST(FramedPartSafety, TilesStartingLeftOfAndAboveTheImageKeepTheirPhase)
{
    // Only the client is drawn: a 3 x 3 tile laid from (-4, -3), so (0, 0) takes tile pixel (1, 0).
    const TbsPartGeometry dest{{}, {}, {}, {}, QRect(-4, -3, 10, 9)};
    QImage B;
    // The source client is "ghi/lmn/qrs". Column 0 is 4 pixels right of the tile start and 4 mod 3
    // = 1, giving 'h'. Row 0 is 3 pixels down and 3 mod 3 = 0, giving the row "ghi". Together
    // these produce "highig".
    PaintFramedPart(kNine, dest, B, FramePicture(), kPart, 6, 6, true, {}, false, bsstFull);
    EXPECT_EQ(Text(B), (Rows{"highig", "mnlmnl", "rsqrsq", "highig", "mnlmnl", "rsqrsq"}));
}

// B is sized and cleared beforehand, so '.' marks every pixel the call leaves unwritten.
TEST(StretchedPart, StretchesEveryBandOfTheClientRectangle)
{
    QImage B(8, 7, QImage::Format_RGB32);
    B.fill(0);
    // With true the client band is stretched as well, giving the same picture as stretched_larger.
    PaintStretchedPart(B, FramePicture(), kPart, true, QRect(1, 1, 3, 3));
    EXPECT_EQ(Text(B),
              (Rows{"abbccdde", "fgghhiij", "fgghhiij", "kllmmnno", "kllmmnno", "pqqrrsst", "uvvwwxxy"}));

    B.fill(0);
    // With false only the frame bands are written. The 6 x 5 interior keeps its cleared '.'.
    PaintStretchedPart(B, FramePicture(), kPart, false, QRect(1, 1, 3, 3));
    EXPECT_EQ(Text(B),
              (Rows{"abbccdde", "f......j", "f......j", "k......o", "k......o", "p......t", "uvvwwxxy"}));
}

TEST(ClientStretch, HorizontalAndVerticalRepeatScaledPieces)
{
    // Client piece "ghi/lmn/qrs" into a 6 x 5 client: bsstHorz scales it to 3 x 5 and repeats it
    // rightwards; bsstVert scales it to 6 x 3 and repeats it downwards, cut at the client's edge.
    const auto paint = [](TbsStretchType type) {
        QImage B;
        // In the resized geometry the client spans columns 1 to 6 and rows 1 to 5 of the 8 x 7
        // image; the loop below cuts out exactly that area.
        PaintFramedPart(kNine, ResizedPartGeometry(kNine, kPart.size(), 8, 7), B, FramePicture(), kPart, 8, 7,
                        true, {}, true, type);
        Rows client;
        for (int y = 1; y < 6; ++y)
            client.push_back(Text(B)[size_t(y)].substr(1, 6));
        return client;
    };
    // Scaling 3 rows to 5 takes rows d x 3 / 5, which is 0, 0, 1, 1, 2, giving g, g, l, l, q. The
    // 6 columns are then two copies of "ghi".
    EXPECT_EQ(paint(bsstHorz), (Rows{"ghighi", "ghighi", "lmnlmn", "lmnlmn", "qrsqrs"}));
    EXPECT_EQ(paint(bsstVert), (Rows{"gghhii", "llmmnn", "qqrrss", "gghhii", "llmmnn"}));
}

// piece is the source rectangle in the picture and D the destination. Every case paints into a 6 x
// 3 B.
struct ClientPartCase {
    const char* name;
    QRect piece, D;
    TbsStretchType type;
    bool stretchEffect;
    Rows expected;
};

TEST(ClientPart, TilesFromTheOriginOrStretchesIntoD)
{
    const QImage picture = Picture({"abcde", "fghij"});
    // Without stretch effect, the piece is tiled from B's (0, 0) over an area of D's size. A piece
    // reaching past the picture keeps its full width as the tile period but writes only its inside
    // pixels. That is why a 4-wide piece reading only "de" yields "de..de".
    const ClientPartCase cases[] = {
        {"tiles of 2 cut to a width of 5",
         QRect(0, 0, 2, 1),
         QRect(0, 0, 5, 2),
         bsstFull,
         false,
         {"ababa.", "ababa.", "......"}},
        {"tiles start at the origin, not at D",
         QRect(1, 0, 2, 2),
         QRect(3, 1, 3, 1),
         bsstFull,
         false,
         {"bcb...", "......", "......"}},
        {"full stretch into D",
         QRect(1, 0, 2, 1),
         QRect(1, 1, 4, 2),
         bsstFull,
         true,
         {"......", ".bbcc.", ".bbcc."}},
        {"horizontal copies run past D",
         QRect(0, 0, 2, 2),
         QRect(0, 0, 3, 3),
         bsstHorz,
         true,
         {"abab..", "abab..", "fgfg.."}},
        {"empty D draws nothing",
         QRect(0, 0, 2, 2),
         QRect(2, 2, 0, 4),
         bsstFull,
         true,
         {"......", "......", "......"}},
        {"piece outside the picture",
         QRect(9, 9, 2, 2),
         QRect(0, 0, 6, 3),
         bsstFull,
         false,
         {"......", "......", "......"}},
        {"piece half outside the picture",
         QRect(3, 0, 4, 1),
         QRect(0, 0, 6, 1),
         bsstFull,
         false,
         {"de..de", "......", "......"}},
    };
    for (const ClientPartCase& c : cases) {
        QImage B;
        // B starts null, and every case comes back 6 x 3. '.' marks pixels the call did not write.
        PaintClientPart(c.piece, c.D, B, c.type, c.stretchEffect, 6, 3, QRect(0, 0, 5, 2), picture);
        EXPECT_EQ(Text(B), c.expected) << c.name;
    }
}

// lo and ro are the widths of the two ends, and length is the strip's painted length.
struct StripCase {
    const char* name;
    int lo, ro, length;
    bool stretch;
    std::string expected;
};

// The strips are checked along their length: a one-row part for PaintHStrip and the same letters
// as a one-column part for PaintVStrip.
std::string Strip(bool horizontal, const StripCase& c, const std::string& part)
{
    QImage B;
    if (horizontal) {
        // The part is the first 5 pixels of a longer row. "abcdeXY" puts 'X' and 'Y' just outside
        // it, so reading past the part shows up as a capital letter.
        PaintHStrip(c.lo, c.ro, B, c.stretch, c.length, QRect(0, 0, 5, 1), Picture({part}));
        // A null B reads as the empty string, which the zero-length case relies on.
        return B.isNull() ? std::string() : Text(B).front();
    }
    Rows column;
    for (char ch : part)
        column.push_back(std::string(1, ch));
    PaintVStrip(c.lo, c.ro, B, c.stretch, c.length, QRect(0, 0, 1, 5), Picture(column));
    // Joining the one-character rows lets a vertical strip be compared as one string, like a
    // horizontal one.
    std::string text;
    for (const std::string& row : Text(B))
        text += row;
    return text;
}

// A stretched row takes destination pixel d from source pixel d x width div length, whatever the
// length of its runs (runs of up to 4, 8 and 16 pixels and longer ones are written differently),
// and writes nothing beside its rectangle.
TEST(StretchedRow, SamplesByPixelReplicationForEveryRunLength)
{
    const std::string source = "abcde";
    for (int length : {3, 5, 7, 19, 23, 38, 41, 79, 90}) {
        SCOPED_TRACE(length);
        // The row is 3 pixels longer than the target. Column 0 and the last two columns stay 'Z'
        // only if nothing is written outside QRect(1, 0, length, 1).
        QImage B = Picture({std::string(size_t(length) + 3, 'Z')});
        bsPixels::CopyPixels(B, QRect(1, 0, length, 1), Picture({source}), QRect(0, 0, 5, 1));
        std::string expected = "Z";
        // For length 7, d x 5 / 7 gives source pixels 0, 0, 1, 2, 2, 3, 4, so the expected row is
        // "Z" + "aabccde" + "ZZ".
        for (int d = 0; d < length; ++d)
            expected += source[size_t(d * 5 / length)];
        EXPECT_EQ(Text(B).front(), expected + "ZZ");
    }
}

TEST(HStrip, CutsTilesAndClampsItsEnds)
{
    // With ends of 2 and 3 the middle is 0 wide; it is painted as one column 'c', giving "ab" +
    // "c" + "cde". Negative ends become 0, so the whole part tiles: "abcde" followed by "a".
    const StripCase cases[] = {
        {"tiled", 1, 1, 8, false, "abcdbcde"},
        {"stretched", 1, 1, 7, true, "abbccde"},
        {"narrower than its ends", 2, 2, 3, false, "ade"},
        {"zero middle counts as one column", 2, 3, 6, false, "abccde"},
        {"ends wider than the part are clamped", 4, 4, 7, false, "abcdeee"},
        {"left end past the part reads its last column", 9, 0, 7, false, "abcdeee"},
        {"negative ends are none", -3, -1, 6, false, "abcdea"},
    };
    for (const StripCase& c : cases)
        EXPECT_EQ(Strip(true, c, "abcdeXY"), c.expected) << c.name;
}

TEST(VStrip, CutsTilesAndDrawsNoEmptyMiddle)
{
    // Unlike PaintHStrip, a zero middle leaves its pixels unwritten ('.'), and clamped ends leave
    // a gap as well. A length of 0 gives a null B.
    const StripCase cases[] = {
        {"tiled", 1, 1, 8, false, "abcdbcde"},
        {"stretched", 1, 1, 7, true, "abbccde"},
        {"zero middle draws none", 2, 3, 6, false, "ab.cde"},
        {"ends wider than the part are clamped", 4, 4, 7, false, "abcd..e"},
        {"zero length", 1, 1, 0, false, ""},
    };
    for (const StripCase& c : cases)
        EXPECT_EQ(Strip(false, c, "abcdeXY"), c.expected) << c.name;
}

TEST(HStrip, ButtonRecordPaintedSeventyFiveWide)
{
    // The default button: a 20-pixel face with ends of 4 and 5 and an 11-pixel middle.
    const std::string face = "ABCDefghijklmnoVWXYZ";
    QImage B;
    PaintHStrip(4, 5, B, false, 75, QRect(0, 0, 20, 1), Picture({face}));
    // 75 - 4 - 5 = 66 pixels of middle, which is exactly six copies of the 11-pixel "efghijklmno".
    std::string expected = "ABCD";
    for (int i = 0; i < 6; ++i)
        expected += "efghijklmno";
    expected += "VWXYZ";
    EXPECT_EQ(Text(B).front(), expected);
}

TEST(FrameBorders, TileFromZeroAndCopyEnds)
{
    // The same borders object is filled twice. The second call replaces each image.
    TbsFrameBorders borders;
    const TbsPartGeometry resized = ResizedPartGeometry(kNine, kPart.size(), 8, 7);
    PaintFrameBorders(kNine, resized, borders, FramePicture(), kPart, 8, 7, {});
    // The top border's middle takes its tile phase from the border's x = 0, not from the middle's
    // start. Column 1 therefore reads tile offset 1 ('c'), giving "cdbcdb" between the corners.
    EXPECT_EQ(Text(borders.Top), (Rows{"acdbcdbe"}));
    EXPECT_EQ(Text(borders.Bottom), (Rows{"uwxvwxvy"}));
    EXPECT_EQ(Text(borders.Left), (Rows{"f", "k", "p", "f", "k"}));
    EXPECT_EQ(Text(borders.Right), (Rows{"j", "o", "t", "j", "o"}));

    // Stretched edges sample rather than tile: "bcd" over 6 columns gives "bbccdd", and the sides'
    // 3 rows over 5 give f, f, k, k, p.
    PaintFrameBorders(kNine, resized, borders, FramePicture(), kPart, 8, 7, {true, true, true, true});
    EXPECT_EQ(Text(borders.Top), (Rows{"abbccdde"}));
    EXPECT_EQ(Text(borders.Left), (Rows{"f", "f", "k", "k", "p"}));
    EXPECT_EQ(Text(borders.Right), (Rows{"j", "j", "o", "o", "t"}));
}

TEST(FrameBorders, TallerTopAndMissingBorders)
{
    // A window whose client starts lower takes more rows of the picture into its top border, and
    // one too short for a middle gets no side borders.
    TbsPartGeometry resized = ResizedPartGeometry(kNine, kPart.size(), 5, 5);
    // The client now starts at row 2, so the top border is two rows high.
    resized.ClRect.setTop(2);
    TbsFrameBorders borders;
    // A stale image placed in Left must be cleared by the call.
    borders.Left = QImage(3, 3, QImage::Format_RGB32);
    // At a height of 2 the two-row top fills the whole window. Bottom, Left and Right all come
    // back null.
    PaintFrameBorders(kNine, resized, borders, FramePicture(), kPart, 5, 2, {});
    EXPECT_EQ(Text(borders.Top), (Rows{"acdbe", "fhigj"}));
    EXPECT_TRUE(borders.Bottom.isNull());
    EXPECT_TRUE(borders.Left.isNull());
    EXPECT_TRUE(borders.Right.isNull());
}

// A mask picture from '#' (black, inside) and '.' (white) rows.
QImage Mask(const Rows& rows)
{
    // The width comes from the first row; every row is expected to be that long. Pixels are opaque
    // black (0xFF000000) for '#' and opaque white otherwise.
    QImage mask(int(rows.front().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, rows[size_t(y)][size_t(x)] == '#' ? 0xFF000000 : 0xFFFFFFFF);
    return mask;
}

TEST(MaskRegion, RunsOfBlackPixels)
{
    // Rects holds one rectangle for each horizontal run of black pixels in a row, and Bound is the
    // rectangle around them. The last two arguments shift both.
    const TbsRegionData data = MaskToRegionData(Mask({"##.#"}), 0, 0);
    EXPECT_EQ(data.Bound, QRect(0, 0, 4, 1));
    EXPECT_EQ(data.Rects, (QList<QRect>{QRect(0, 0, 2, 1), QRect(3, 0, 1, 1)}));
    const TbsRegionData moved = MaskToRegionData(Mask({"##.#"}), 10, 5);
    EXPECT_EQ(moved.Bound, QRect(10, 5, 4, 1));
    EXPECT_EQ(moved.Rects, (QList<QRect>{QRect(10, 5, 2, 1), QRect(13, 5, 1, 1)}));
    // A null mask gives no rectangles.
    EXPECT_TRUE(MaskToRegionData(QImage(), 0, 0).Rects.isEmpty());

    // Only pure black counts: a pixel of (0, 0, 1) is outside.
    QImage nearBlack = Mask({"##"});
    // Changing only the blue channel by 1 takes the pixel out of the region.
    nearBlack.setPixel(1, 0, 0xFF000001);
    EXPECT_EQ(RegionText(MaskToRegion(nearBlack), 2, 1), (Rows{"#."}));
}

TEST(MaskRegion, RegionIsExactlyTheMaskPixels)
{
    const Rows pattern{".##..#", "######", "#....#", "......", "#.#.#."};
    // RegionText is asked for one more column and row than the mask, so any region spilling past
    // the mask would show a '#' there.
    EXPECT_EQ(RegionText(MaskToRegion(Mask(pattern)), 7, 6),
              (Rows{".##..#.", "######.", "#....#.", ".......", "#.#.#..", "......."}));
    EXPECT_TRUE(MaskToRegion(QImage()).isEmpty());
}

TEST(MaskRegion, FramedMaskTilesTheOutlineFromTheNewCorner)
{
    const QImage mask = Mask({".#.#.", "#####", "#####", "#####", ".###."});
    // Row 0 ".#.#." keeps its corner '.' at 0 and 7. Its middle "#.#" tiles over 6 columns as
    // "#.##.#", giving ".#.##.#.". The ninth column and the eighth row show nothing lies beyond 8
    // x 7.
    const QRegion region = FramedMaskRegion(kNine, ResizedPartGeometry(kNine, {5, 5}, 8, 7), mask, 8, 7);
    EXPECT_EQ(RegionText(region, 9, 8), (Rows{".#.##.#..", "########.", "########.", "########.", "########.",
                                              "########.", ".######..", "........."}));
    // Corner points crossing at the new size give no region.
    EXPECT_TRUE(FramedMaskRegion(kNine, ResizedPartGeometry(kNine, {5, 5}, 1, 7), mask, 1, 7).isEmpty());
}

TEST(MaskRegion, ControlRegionByResizeMode)
{
    const QImage strip = Mask({".###.", "#####", ".###."});
    // Only the left-top and right-top points are set, which PartResizeMode treats as a horizontal
    // strip (mode 2).
    const TbsPartGeometry part{{1, 1}, {4, 1}, {}, {}, QRect(1, 1, 3, 1)};
    TbsPartGeometry resized;
    resized.ClRect = QRect(1, 1, 6, 1);
    EXPECT_EQ(PartResizeMode(QRect(0, 0, 5, 3), part), 2);
    // Mode 2 keeps the 1-pixel ends and tiles the middle "###" across 6 columns. Mode 0 copies the
    // 5 x 3 mask unchanged, and -1 gives an empty region.
    EXPECT_EQ(RegionText(ControlMaskRegion(2, part, resized, strip, {5, 3}, 8, 3), 8, 3),
              (Rows{".######.", "########", ".######."}));
    EXPECT_EQ(RegionText(ControlMaskRegion(0, part, resized, strip, {5, 3}, 8, 3), 8, 3),
              (Rows{".###....", "#####...", ".###...."}));
    EXPECT_TRUE(ControlMaskRegion(-1, part, resized, strip, {5, 3}, 8, 3).isEmpty());
}

TEST(ResizeMode, FollowsTheCornerPoints)
{
    struct Case {
        const char* name;
        QRect skin;
        TbsPartGeometry g;
        int mode;
    };
    // As the cases show, the modes are -1 for an empty skin rectangle, 1 for nine pieces, 2 for a
    // horizontal strip, 3 for a vertical strip, and 0 for a plain copy.
    const Case cases[] = {
        {"no part", QRect(), kNine, -1},
        {"nine pieces", QRect(0, 0, 5, 5), kNine, 1},
        {"right bottom on one axis only is a strip", QRect(0, 0, 5, 5), {{1, 1}, {4, 0}, {}, {4, 0}, {}}, 2},
        {"vertical strip", QRect(0, 0, 5, 5), {{0, 2}, {}, {0, 4}, {}, {}}, 3},
        {"plain copy", QRect(0, 0, 5, 5), {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartResizeMode(c.skin, c.g), c.mode) << c.name;
}

TEST(StripFrame, DrawsOneFrameWithoutItsKeyColour)
{
    // Four frames of 2 x 2; frame 2 is "cd/Cd" whose bottom-left 'C' is its key colour.
    const QImage strip = Picture({"abcdefgh", "ABCdEFGH"});
    struct Case {
        const char* name;
        int k, n;
        Rows expected;
    };
    // Frames are counted from 1 and drawn at (1, 1), so frame 2 takes strip columns 2 and 3.
    // Pixels equal to the frame's bottom-left colour stay unwritten. Zero frames, or a k beyond n,
    // draw nothing.
    const Case cases[] = {
        {"second of four", 2, 4, {"....", ".cd.", "..d.", "...."}},
        {"no frames", 1, 0, {"....", "....", "....", "...."}},
        {"frame past the strip", 5, 4, {"....", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        // Painted gives a 4 x 4 canvas to the lambda's painter and returns the image read back
        // here.
        const QImage canvas = Painted(4, 4, [&](QPainter& p) { DrawStripFrame(p, 1, 1, c.k, c.n, strip); });
        EXPECT_EQ(Text(canvas), c.expected) << c.name;
    }
}

TEST(AnimationFrame, FramesRunAlongTheLongerSide)
{
    struct Case {
        const char* name;
        QRect animate;
        int count, k;
        QRect expected;
    };
    const QRect skin(0, 0, 20, 23);
    // Each frame has the skin rectangle's size, 20 x 23, and k counts from 1. Across, frame 2
    // starts at x = 0 + 1 x 20 = 20. Downward, frame 3 starts at y = 30 + 2 x 23 = 76. A count of
    // zero or less, or a k beyond the count, gives an empty QRect.
    const Case cases[] = {
        {"left to right", QRect(0, 30, 80, 23), 4, 2, QRect(20, 30, 20, 23)},
        {"top to bottom", QRect(0, 30, 20, 92), 4, 3, QRect(0, 76, 20, 23)},
        {"frame count 0 is no animation", QRect(0, 30, 80, 23), 0, 1, QRect()},
        {"negative frame count is no animation", QRect(0, 30, 80, 23), -2, 1, QRect()},
        {"frame beyond the count", QRect(0, 30, 80, 23), 4, 5, QRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationFrameRect(c.animate, skin, c.count, c.k), c.expected) << c.name;
}

// The fields a record carries for painting its part at another size.
struct FakeRecord {
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TRect ClRect;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    bool StretchEffect = false;
    // These defaults describe tiling with no stretch effect, so each case below sets only the
    // points and the client rectangle.
    TbsStretchType StretchType = bsstFull;
};

TEST(PartAtSize, PaintsWithThePrimitiveOfTheResizeMode)
{
    struct Case {
        const char* name;
        FakeRecord record;
        QRect part;
        Rows expected;
    };
    const Case cases[] = {
        {"copy at its own size", {}, kPart, {"abcde", "fghij", "klmno", "pqrst", "uvwxy"}},
        {"horizontal strip",
         {{1, 0}, {4, 0}, {}, {}, {}},
         kPart,
         {"abcdbcde", "fghighij", "klmnlmno", "pqrsqrst", "uvwxvwxy"}},
        {"vertical strip",
         {{0, 1}, {}, {0, 4}, {}, {}},
         kPart,
         {"abcde", "fghij", "klmno", "pqrst", "fghij", "klmno", "uvwxy"}},
        {"nine pieces",
         {{1, 1}, {4, 1}, {1, 4}, {4, 4}, {1, 1, 4, 4}},
         kPart,
         {"abcdbcde", "fghighij", "klmnlmno", "pqrsqrst", "fghighij", "klmnlmno", "uvwxvwxy"}},
        {"no part", {}, QRect(), {}},
    };
    for (const Case& c : cases) {
        // B starts as a 3 x 3 image. The call replaces it: at 8 x 7 for the nine-piece case, at
        // the part's own 5 x 5 for a plain copy, only one side lengthened for a strip, and empty
        // when there is no part.
        QImage B(3, 3, QImage::Format_RGB32);
        PaintPartAtSize(PartLookOf(c.record), B, FramePicture(), c.part, 8, 7, true);
        EXPECT_EQ(Text(B), c.expected) << c.name;
    }
}

TEST(PartAtSize, EmptyClientRectangleKeepsItsPlace)
{
    // ExactRect turns left, top, right, bottom into a QRect of size right - left by bottom - top.
    // Equal left and right give width 0 rather than QRect's default width of 1.
    EXPECT_EQ(ExactRect({3, 4, 3, 9}), QRect(3, 4, 0, 5));
    // A client whose right and bottom come before its left and top keeps its place with a negative
    // size; it is not normalised.
    EXPECT_EQ(PartGeometry({1, 2}, {3, 4}, {5, 6}, {7, 8}, {2, 2, 1, 1}).ClRect, QRect(2, 2, -1, -1));
}

} // namespace
