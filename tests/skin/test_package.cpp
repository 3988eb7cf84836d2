// The skin package layout: reading, writing, versions, and refusing packages that lie about sizes.
#include "SkinPackageFixtures.h"

#include "bsBmpImageInfo.h"
#include "bsCompressedStoredSkin.h"
#include "bsSkinPackage.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The packages are compared field by field, so a failure names the field that differs, including
// Version.
void ExpectSamePackage(const TbsSkinPackage& a, const TbsSkinPackage& b)
{
    EXPECT_EQ(a.Version, b.Version);
    EXPECT_EQ(a.Picture, b.Picture);
    EXPECT_EQ(a.InActivePicture, b.InActivePicture);
    EXPECT_EQ(a.Mask, b.Mask);
    EXPECT_EQ(a.ActivePictures, b.ActivePictures);
    EXPECT_EQ(a.Description, b.Description);
}

// Four little-endian bytes, as the package stores its version and counts; for example, 2 becomes
// 02 00 00 00.
QByteArray Int32(qint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    return QByteArray(le, 4);
}

// This overwrites four bytes in place at the given offset; the caller must make sure the array
// already has them.
void SetUInt32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

TEST(SkinPackage, WriteThenReadGivesThePackageBack)
{
    TbsSkinPackage noPictures;
    noPictures.Description = QByteArrayLiteral("[VERSION]\r\n");
    TbsSkinPackage allPictures = TestPackage();
    allPictures.Mask = TestBmp(7, 5, QImage::Format_Indexed8);
    // The cases include a default package with no pictures and no description, so writer and
    // reader must agree on an empty package too.
    const std::pair<const char*, TbsSkinPackage> cases[] = {
        {"typical", TestPackage()},
        {"with a mask", allPictures},
        {"no pictures", noPictures},
        {"nothing at all", TbsSkinPackage()},
    };
    for (const auto& [name, package] : cases) {
        SCOPED_TRACE(name);
        ExpectSamePackage(ReadSkinPackage(WriteSkinPackage(package)), package);
    }
}

TEST(SkinPackage, LayoutOfEmptyPictureEntriesAndActivePictures)
{
    const TbsSkinPackage package = TestPackage();
    const QByteArray bytes = WriteSkinPackage(package);
    const qsizetype main = package.Picture.size();
    const qsizetype inactive = package.InActivePicture.size();
    // version 3, flag 0 and the image, flag 0 and the image, the empty mask as the single byte 1,
    // the count, the images without flags, the description.
    EXPECT_EQ(bytes.left(5), QByteArray::fromHex("0300000000"));
    EXPECT_EQ(bytes.mid(5, main), package.Picture);
    // After the main picture comes the inactive picture's flag byte, 0, because that picture is
    // present.
    EXPECT_EQ(bytes[5 + main], '\0');
    // The mask flag follows 4 bytes of version, a flag, the main picture, a flag and the inactive
    // picture. Pictures of 78 bytes each, for example, put it at 5 + 78 + 1 + 78 = 162.
    const qsizetype maskAt = 5 + main + 1 + inactive;
    EXPECT_EQ(bytes[maskAt], '\1');
    // The count of 2 is followed directly by the two active pictures, which carry no flag bytes.
    EXPECT_EQ(bytes.mid(maskAt + 1, 4), Int32(2));
    EXPECT_EQ(bytes.mid(maskAt + 5, package.ActivePictures[0].size()), package.ActivePictures[0]);
    EXPECT_TRUE(bytes.endsWith(package.Description));
    // The description is the last thing written; the total size leaves no room for padding or
    // anything else.
    EXPECT_EQ(bytes.size(), maskAt + 5 + package.ActivePictures[0].size() + package.ActivePictures[1].size() +
                                package.Description.size());
}

TEST(SkinPackage, CompressedThroughTheStoredSkinAndBack)
{
    const QByteArray package = WriteSkinPackage(TestPackage());
    TbsCompressedStoredSkin skin;
    skin.LoadFromPackage(TestPackage());
    ASSERT_FALSE(skin.Empty());
    // The stored form starts with the two bytes of a zlib stream header.
    EXPECT_EQ(quint8(skin.CompressedData()[0]), 0x78);
    EXPECT_EQ(quint8(skin.CompressedData()[1]), 0xDA);
    // Inflating gives back byte for byte what WriteSkinPackage writes for the same package.
    EXPECT_EQ(skin.DeCompressed(), package);
    ExpectSamePackage(ReadSkinPackage(skin.DeCompressed()), TestPackage());
}

TEST(SkinPackage, VersionTwoCarriesTwoLegacyPicturesThatAreSkipped)
{
    const TbsSkinPackage v3 = TestPackage();
    const QByteArray legacy1 = TestBmp(2, 2), legacy2 = TestBmp(1, 4, QImage::Format_Indexed8);
    QByteArray v2 = Int32(2);
    // This is built by hand: version 2, two flagged pictures, and an empty mask as the byte 1.
    v2 += '\0' + v3.Picture + '\0' + v3.InActivePicture + '\1';
    // In version 2 two more flagged entries follow the mask; the reader must skip them, so they do
    // not appear in the expected package.
    v2 += '\0' + legacy1 + '\0' + legacy2;
    v2 += Int32(2) + v3.ActivePictures[0] + v3.ActivePictures[1] + v3.Description;
    TbsSkinPackage expected = v3;
    expected.Version = 2;
    ExpectSamePackage(ReadSkinPackage(v2), expected);

    // The writer's version 2 reads back too, with empty legacy entries.
    ExpectSamePackage(ReadSkinPackage(WriteSkinPackage(expected)), expected);
    // The writer's version 2 is exactly two bytes longer than version 3, one byte for each empty
    // legacy entry.
    EXPECT_EQ(WriteSkinPackage(expected).size(), WriteSkinPackage(v3).size() + 2);
}

TEST(SkinPackage, VersionsAboveThreeAreRefused)
{
    // Versions 0, 1 and 3 all read back with the version they were written with.
    for (qint32 version : {0, 1, 3}) {
        TbsSkinPackage package = TestPackage();
        package.Version = version;
        EXPECT_EQ(ReadSkinPackage(WriteSkinPackage(package)).Version, version);
    }
    // Anything above 3 is refused, up to the largest 32-bit value.
    for (qint32 version : {4, 5, 0x7FFFFFFF}) {
        TbsSkinPackage package = TestPackage();
        package.Version = version;
        EXPECT_THROW(ReadSkinPackage(WriteSkinPackage(package)), ESkinPackageError) << version;
    }
}

TEST(SkinPackage, PackageCutShortAnywhereBeforeTheDescriptionIsRefused)
{
    const TbsSkinPackage package = TestPackage();
    const QByteArray bytes = WriteSkinPackage(package);
    const qsizetype descriptionAt = bytes.size() - package.Description.size();
    // Every prefix shorter than the start of the description is refused, down to a prefix of 0
    // bytes.
    for (qsizetype keep = 0; keep < descriptionAt; ++keep)
        EXPECT_THROW(ReadSkinPackage(bytes.left(keep)), ESkinPackageError) << "cut at " << keep;
    // Cut inside the description: the text is simply shorter.
    EXPECT_EQ(ReadSkinPackage(bytes.left(descriptionAt + 3)).Description, package.Description.left(3));
}

TEST(SkinPackage, BitmapsThatLieAboutTheirSizeAreRefused)
{
    const TbsSkinPackage good = TestPackage();
    const QByteArray image = good.ActivePictures[0]; // 3 x 2, 24-bit: 54 bytes of headers, 2 rows of 12
    ASSERT_EQ(image.size(), 54 + 24);
    // This builds a package whose only active picture is bmp, with `after` as the description. The
    // description supplies trailing bytes that a picture lying about its size could swallow.
    const auto withFirstActive = [&](const QByteArray& bmp, const QByteArray& after = QByteArray()) {
        TbsSkinPackage p = good;
        p.ActivePictures = {bmp};
        p.Description = after;
        return WriteSkinPackage(p);
    };
    // This returns a copy of the image with one 32-bit header field replaced. Offsets 2, 10, 14
    // and 18 are the BMP file size, the pixel data offset, the info header size and the width.
    const auto patched = [&](qsizetype at, quint32 value) {
        QByteArray b = image;
        SetUInt32(b, at, value);
        return b;
    };
    struct Case {
        const char* Name;
        QByteArray Package;
    };
    // A bfSize of 77 against the real 78 leaves the rows short. A width of 0x7FFFFFFF at 24 bits
    // makes a row over 6 GB. The last two cases are built by hand: version 3, three empty entries
    // marked by byte 1, and then the count.
    const Case cases[] = {
        {"bfSize smaller than the file header", withFirstActive(patched(2, 10), QByteArray(100, 'x'))},
        {"bfSize smaller than the info header", withFirstActive(patched(2, 40), QByteArray(100, 'x'))},
        {"bfSize smaller than the rows", withFirstActive(patched(2, quint32(image.size() - 1)), "x")},
        {"bfSize larger than the bytes left", withFirstActive(patched(2, quint32(image.size() + 1)))},
        {"bfSize of 4 GB", withFirstActive(patched(2, 0xFFFFFFFFu), QByteArray(100, 'x'))},
        {"width that makes rows overflow", withFirstActive(patched(18, 0x7FFFFFFF), QByteArray(100, 'x'))},
        {"pixel offset past the image", withFirstActive(patched(10, 5000))},
        {"info header larger than the image", withFirstActive(patched(14, 5000))},
        {"unknown info header size", withFirstActive(patched(14, 20))},
        {"not a bitmap", withFirstActive("PK" + image.mid(2))},
        {"negative active picture count",
         Int32(3) + QByteArray("\1\1\1") + Int32(-1) + QByteArrayLiteral("[VERSION]")},
        {"count larger than the pictures there are",
         Int32(3) + QByteArray("\1\1\1") + Int32(1000000) + image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(ReadSkinPackage(c.Package), ESkinPackageError);
    }
    // The unchanged image in the same place reads.
    EXPECT_EQ(ReadSkinPackage(withFirstActive(image)).ActivePictures.value(0), image);
}

TEST(SkinPackage, BitmapsAreReadOnlyInTheEncodingsTheirDepthAllows)
{
    // Qt's 24-bit and 8-bit images with depth (offset 28) and compression (offset 30) rewritten;
    // the rows of the 24-bit one are long enough for every depth up to 32 bits.
    const QByteArray rgb = TestBmp(3, 2);
    const QByteArray indexed = TestBmp(3, 2, QImage::Format_Indexed8);
    // This writes the depth as a 16-bit little-endian value at offset 28 and the compression as a
    // 32-bit value at offset 30, leaving the pixels as they are.
    const auto encoded = [](QByteArray bmp, quint16 bits, quint32 compression) {
        bmp[28] = char(bits & 0xFF);
        bmp[29] = char(bits >> 8);
        SetUInt32(bmp, 30, compression);
        return bmp;
    };
    struct Case {
        const char* Name;
        QByteArray Bmp;
        bool Accepted;
    };
    // The compression codes follow BMP: 0 none, 1 8-bit run length, 2 4-bit run length, 3 colour
    // masks, 4 JPEG, 5 PNG, 6 colour and alpha masks. Only pairings that the depth allows are
    // expected to be accepted.
    const Case cases[] = {
        {"24 bits uncompressed", rgb, true},
        {"32 bits with colour masks", encoded(rgb, 32, 3), true},
        {"16 bits with colour and alpha masks", encoded(rgb, 16, 6), true},
        {"8 bits run-length encoded", encoded(indexed, 8, 1), true},
        {"4 bits run-length encoded", encoded(indexed, 4, 2), true},
        {"unknown compression 7", encoded(rgb, 24, 7), false},
        {"compression 0xFFFFFFFF", encoded(rgb, 24, 0xFFFFFFFFu), false},
        {"JPEG data", encoded(rgb, 24, 4), false},
        {"PNG data", encoded(rgb, 24, 5), false},
        {"8-bit run-length encoding at 24 bits", encoded(rgb, 24, 1), false},
        {"4-bit run-length encoding at 8 bits", encoded(indexed, 8, 2), false},
        {"colour masks at 24 bits", encoded(rgb, 24, 3), false},
        {"colour masks at 8 bits", encoded(indexed, 8, 3), false},
        {"depth of 7 bits", encoded(rgb, 7, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TbsSkinPackage package = TestPackage();
        package.ActivePictures[0] = c.Bmp;
        // An accepted bitmap must come back byte for byte, not re-encoded.
        if (c.Accepted)
            EXPECT_EQ(ReadSkinPackage(WriteSkinPackage(package)).ActivePictures.value(0), c.Bmp);
        else
            EXPECT_THROW(ReadSkinPackage(WriteSkinPackage(package)), ESkinPackageError);
    }
}

TEST(SkinPackage, BmpImageInfoOfWhatQtWrites)
{
    struct Case {
        QByteArray Image;
        qint32 Width, Height;
        int Bits;
    };
    const Case cases[] = {
        {TestBmp(7, 5), 7, 5, 24},
        {TestBmp(5, 3, QImage::Format_Indexed8), 5, 3, 8},
    };
    for (const Case& c : cases) {
        // Trailing bytes are added so that FileSize is checked to come from the bitmap's own
        // header, not from the length of the buffer.
        const TbsBmpImageInfo info = ReadBmpImageInfo(c.Image + "trailing");
        EXPECT_EQ(info.FileSize, c.Image.size());
        EXPECT_EQ(info.Width, c.Width);
        EXPECT_EQ(info.Height, c.Height);
        EXPECT_EQ(info.BitCount, c.Bits);
    }
}

namespace {

// What the whole way makes of a compressed form: the package, or nothing when inflating or
// reading raises.
std::optional<TbsSkinPackage> ReadWhole(const QByteArray& compressed, qint64 limit)
{
    try {
        // Failing either to inflate or to read counts as refusal, so both kinds of error end in
        // nullopt.
        return ReadSkinPackage(DecompressBytes(compressed, limit));
    } catch (const EDecompressionError&) {
    } catch (const ESkinPackageError&) {
    }
    return std::nullopt;
}

// Reading while inflating gives the package exactly when the whole way does, and the same one.
void ExpectInflatingAgrees(const QByteArray& compressed, qint64 limit = MaxSkinDataSize)
{
    const std::optional<TbsSkinPackage> whole = ReadWhole(compressed, limit);
    const std::optional<TbsSkinPackage> inflating = InflateSkinPackage(compressed, limit);
    // The assertion stops the test before any dereference if the two ways disagree.
    ASSERT_EQ(inflating.has_value(), whole.has_value());
    if (whole)
        ExpectSamePackage(*inflating, *whole);
}

} // namespace

TEST(SkinPackage, ReadingWhileInflatingGivesWhatTheInflatedBytesGive)
{
    TbsSkinPackage withMask = TestPackage();
    withMask.Mask = TestBmp(7, 5, QImage::Format_Indexed8);
    TbsSkinPackage legacy = TestPackage();
    legacy.Version = 2;
    TbsSkinPackage noDescription = TestPackage();
    noDescription.Description.clear();
    // Longer than the first block the description is inflated into, and not a multiple of it.
    TbsSkinPackage longDescription = TestPackage();
    // The description is several thousand copies plus a 4-byte tail, so its length is not a round
    // multiple of anything.
    longDescription.Description = TestDescription().repeated(3000) + "tail";
    TbsSkinPackage bigPicture = TestPackage();
    bigPicture.ActivePictures.append(TestBmp(300, 200));
    const std::pair<const char*, TbsSkinPackage> cases[] = {
        {"typical", TestPackage()},
        {"with a mask", withMask},
        {"version 2", legacy},
        {"no description", noDescription},
        {"long description", longDescription},
        {"a picture of many blocks", bigPicture},
        {"nothing at all", TbsSkinPackage()},
    };
    for (const auto& [name, package] : cases) {
        SCOPED_TRACE(name);
        const std::optional<TbsSkinPackage> read = InflateSkinPackage(CompressedFormOf(package));
        ASSERT_TRUE(read.has_value());
        ExpectSamePackage(*read, package);
    }
}

TEST(SkinPackage, ReadingWhileInflatingRefusesWhatTheWholeWayRefuses)
{
    const QByteArray bytes = WriteSkinPackage(TestPackage());
    const QByteArray compressed = CompressBytes(bytes);
    QByteArray lyingBmp = bytes;
    // Offset 5 + 2 is the BMP file-size field of the main picture, which comes after the 4-byte
    // version and a 1-byte flag.
    SetUInt32(lyingBmp, 5 + 2, 0xFFFFFFF0u); // the main picture claims almost 4 GB
    QByteArray badChecksum = compressed;
    // Flipping the low bit of the last byte changes the stream's trailing checksum.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 1);
    TbsSkinPackage newer = TestPackage();
    newer.Version = 4;
    struct Case {
        const char* Name;
        QByteArray Compressed;
        qint64 Limit;
    };
    // Each case requires only that the two ways agree. The limit cases test where a limit equal to
    // the package size and one a byte short fall.
    const Case cases[] = {
        {"sound", compressed, MaxSkinDataSize},
        {"limit exactly the package", compressed, bytes.size()},
        {"limit one byte short", compressed, bytes.size() - 1},
        {"limit short inside the pictures", compressed, 100},
        {"bytes after the stream", compressed + '\0', MaxSkinDataSize},
        {"wrong checksum", badChecksum, MaxSkinDataSize},
        {"version above 3", CompressedFormOf(newer), MaxSkinDataSize},
        {"picture larger than the stream", CompressBytes(lyingBmp), MaxSkinDataSize},
        {"not zlib", bytes, MaxSkinDataSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectInflatingAgrees(c.Compressed, c.Limit);
    }
    // Every prefix of the compressed stream is tried, including the empty one.
    for (qsizetype keep = 0; keep < compressed.size(); ++keep) {
        SCOPED_TRACE(keep);
        ExpectInflatingAgrees(compressed.left(keep));
    }
    // Every seventh prefix of the package is compressed whole, which gives valid streams that hold
    // a cut-off package.
    for (qsizetype keep = 0; keep < bytes.size(); keep += 7) {
        SCOPED_TRACE(keep);
        ExpectInflatingAgrees(CompressBytes(bytes.left(keep)));
    }
}
