// The description syntax and every value reader and writer of skin descriptions.
#include "Exception.h"
#include "bsSkinValues.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A one-key description: "[s]" with "k=<value>", or an empty section when value is absent.
TbsIniText OneKey(const std::optional<QString>& value)
{
    // The value is placed after "k=" in section "s"; with no value the section is written without
    // the key, so a reader falls back to its default, whereas an empty string gives a key that is
    // present with an empty value.
    return TbsIniText(value ? QStringLiteral("[s]\r\nk=%1\r\n").arg(*value) : QStringLiteral("[s]\r\n"));
}

// One row of a reader table: a name for failure messages, the text written for key k and the value
// the reader must return for it.
template <class T> struct ReaderCase {
    const char* Name;
    std::optional<QString> Text; // absent key when empty
    T Expected;
};

// Each row gets a fresh one-key description, and SCOPED_TRACE labels any failing expectation with
// the row's name; EXPECT_EQ lets the loop go on, so one run reports every failing row.
template <class T, class Reader> void ExpectReads(const std::vector<ReaderCase<T>>& cases, Reader read)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(read(OneKey(c.Text)), c.Expected);
    }
}

} // namespace

TEST(SkinDescriptionSyntax, SectionsAndKeysMatchWithoutCaseAndTheFirstKeyWins)
{
    const TbsIniText ini(QStringLiteral("; comment\r\n"
                                        "  [Button]  \r\n"
                                        "  FontHeight = 15 \r\n"
                                        "fontheight=99\r\n"
                                        ";fontname=Commented\r\n"
                                        "fontname=\r\n"
                                        "hint=a=b\r\n"));
    // "BUTTON" finds "[Button]" and "fontheight" finds "FontHeight": the first spelling in the
    // section gives 15, and the later "fontheight=99" is never read.
    EXPECT_EQ(ReadInteger(ini, "BUTTON", "fontheight", 13), 15);
    // The line ";fontname=Commented" is no key; had it been read, "Commented" would come back
    // instead of the empty value.
    EXPECT_EQ(ReadString(ini, "button", "FONTNAME", "Tahoma"), QString()); // present but empty
    EXPECT_EQ(ReadInteger(ini, "button", "fontname", 13), 13);             // empty -> integer default
    EXPECT_EQ(ReadString(ini, "button", "hint"), "a=b");                   // split at the first "="
    // A missing key and a missing section both give the caller's default.
    EXPECT_EQ(ReadString(ini, "button", "missing", "def"), "def");
    EXPECT_EQ(ReadString(ini, "nosection", "fontheight", "def"), "def");
}

// Names that differ only in punctuation whose codes differ by the lower-case bit ("@" and "`",
// "[" and "{") share a hash bucket: each must still find its own value. White space of every kind
// around lines, keys and values is dropped, the way the platform trims it.
TEST(SkinDescriptionSyntax, LookalikeNamesStayApartAndAllWhiteSpaceIsTrimmed)
{
    // The text mixes "\n" and "\r\n" line ends, and the last line has none; lines start and end
    // with tab, U+3000, vertical tab and form feed.
    const TbsIniText ini(QStringLiteral("[s]\n"
                                        "a@=1\n"
                                        "a`=2\n"
                                        "k[=3\n"
                                        "k{=4\n"
                                        "\t\u3000tabbed\t=\u3000five\t\r\n"
                                        "\v[ t ]\f\n"
                                        "last=6"));
    // "@" is 0x40 and "`" is 0x60; "[" is 0x5B and "{" is 0x7B: each pair differs only in the 0x20
    // bit.
    EXPECT_EQ(ReadString(ini, "s", "a@"), "1");
    EXPECT_EQ(ReadString(ini, "s", "a`"), "2");
    EXPECT_EQ(ReadString(ini, "s", "k["), "3");
    EXPECT_EQ(ReadString(ini, "s", "k{"), "4");
    EXPECT_EQ(ReadString(ini, "s", "tabbed"), "five");
    // "\v[ t ]\f" is found as section "t", so the spaces inside the brackets are dropped as well.
    EXPECT_EQ(ReadString(ini, "t", "last"), "6"); // the last line needs no line break
}

// Lines are skimmed several characters at a time for their end and their first "=": every length
// of key and value, wherever the line starts, splits the same, a later "=" stays in the value and
// the last line needs no line break.
TEST(SkinDescriptionSyntax, LinesOfEveryLengthSplitAtTheirFirstEqualsSign)
{
    // shift puts a comment line of 0 to 3 "c" characters first, so the key line starts at four
    // offsets. For keyLength 3 and valueLength 4 the value "vvvv" becomes "vv=v", and the line
    // "kkk=vv=v" must give the key "kkk" and the value "vv=v".
    for (int shift = 0; shift < 4; ++shift)
        for (int keyLength = 1; keyLength <= 9; ++keyLength)
            for (int valueLength = 0; valueLength <= 9; ++valueLength) {
                const QString key(keyLength, u'k');
                QString value(valueLength, u'v');
                if (valueLength > 0)
                    value[valueLength / 2] = u'=';
                SCOPED_TRACE(QStringLiteral("%1|%2=%3").arg(shift).arg(key, value).toStdString());
                const TbsIniText ini(QStringLiteral(";%1\n[s]\n%2=%3\nno equals sign\nlast=%3")
                                         .arg(QString(shift, u'c'), key, value));
                // The count is 2 because "no equals sign" adds no key; only the key line and
                // "last" do.
                EXPECT_EQ(ini.KeyCount("s"), 2);
                EXPECT_EQ(ReadString(ini, "s", key, "absent"), value);
                EXPECT_EQ(ReadString(ini, "s", "last", "absent"), value);
            }
}

// Names are hashed a few characters at a time: names of every length around those steps, letters
// outside ASCII, and a letter outside ASCII that folds to an ASCII one must all find their entry
// in any letter case, as section names and as keys.
TEST(SkinDescriptionSyntax, NamesOfAnyLengthAndScriptMatchInEveryLetterCase)
{
    struct Case {
        const char16_t* Written;
        const char16_t* Asked;
        bool Found;
    };
    const Case cases[] = {
        {u"a", u"A", true},
        {u"abc", u"aBC", true},
        {u"abcd", u"ABCD", true},
        {u"abcde", u"abcdE", true},
        {u"fontheight", u"FontHeight", true},
        {u"activefontcolor", u"ACTIVEFONTCOLOR", true},
        {u"\u00C4rger", u"\u00E4RGER", true},
        {u"schriftgr\u00F6\u00DFe", u"SCHRIFTGR\u00D6\u00DFE", true},
        {u"\u03A3\u0399\u0393\u039C\u0391", u"\u03C3\u03B9\u03B3\u03BC\u03B1", true},
        {u"\u212Aelvin", u"kelvin", true}, // the Kelvin sign folds to an ASCII k
        {u"kelvin", u"\u212AELVIN", true},
        {u"fontheight", u"fontheigh", false},
        {u"fontheight", u"fontheighu", false},
        {u"abcd", u"abce", false},
        {u"abcd@", u"abcd`", false},
        {u"\u00E4bcd", u"\u00C4bce", false},
    };
    for (const Case& c : cases) {
        const QString written = QString::fromUtf16(c.Written), asked = QString::fromUtf16(c.Asked);
        SCOPED_TRACE(written.toStdString() + " / " + asked.toStdString());
        // The same pair is tested once as a key and once as a section name, with "v" stored under
        // it either way.
        const TbsIniText keys(QStringLiteral("[s]\n%1=v\n").arg(written));
        // With no default given, ReadString returns the empty string here when the name is not
        // found.
        EXPECT_EQ(ReadString(keys, "s", asked), c.Found ? "v" : "");
        const TbsIniText sections(QStringLiteral("[%1]\nk=v\n").arg(written));
        EXPECT_EQ(ReadString(sections, asked, "k"), c.Found ? "v" : "");
    }
}

// A section is indexed once it is read whole, and again as keys are written into it: both ways a
// section of hundreds of keys finds every one, and the first of two spellings of a name wins.
TEST(SkinDescriptionSyntax, EveryKeyOfALongSectionIsFoundAndTheFirstSpellingWins)
{
    // 300 lower-case keys, then the same 300 names in capitals with other values. All 600 lines
    // count as keys, but a lookup must return the first spelling.
    QString text = QStringLiteral("[s]\n");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("key%1=first%1\n").arg(i);
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("KEY%1=second%1\n").arg(i);
    TbsIniText ini(text);
    EXPECT_EQ(ini.KeyCount("s"), 600);
    // 400 new keys are written after the read, so the section's index has to grow as keys are
    // added.
    for (int i = 300; i < 700; ++i)
        ini.WriteString("s", QStringLiteral("written%1").arg(i), QString::number(i));
    // "Key7" matches the existing "key7" without case, so its value changes and no key is added.
    ini.WriteString("s", "Key7", "rewritten");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(ReadString(ini, "s", QStringLiteral("Key%1").arg(i)),
                  i == 7 ? QStringLiteral("rewritten") : QStringLiteral("first%1").arg(i));
    for (int i = 300; i < 700; ++i)
        ASSERT_EQ(ReadString(ini, "S", QStringLiteral("WRITTEN%1").arg(i)), QString::number(i));
    // 1000 = 600 read + 400 written; rewriting "Key7" added nothing.
    EXPECT_EQ(ini.KeyCount("s"), 1000);
}

TEST(SkinValueReaders, Integer)
{
    // Signs, "$" and "0x"/"0X" hex are accepted. "$FF00000F" is above the int32 maximum yet reads
    // as its bit pattern, while decimal 2147483648 and a nine-digit hex value fall back to the
    // default -1, as do inner spaces, a lone sign and empty text.
    ExpectReads<qint32>({{"decimal", "42", 42},
                         {"negative", "-7", -7},
                         {"plus sign", "+7", 7},
                         {"dollar hex", "$FF", 255},
                         {"0x hex", "0x1f", 31},
                         {"0X hex", "0X1F", 31},
                         {"hex system colour wraps", "$FF00000F", qint32(0xFF00000F)},
                         {"leading zero", "01", 1},
                         {"not a number", "12a", -1},
                         {"inner space", "1 2", -1},
                         {"decimal overflow", "2147483648", -1},
                         {"lowest int32", "-2147483648", std::numeric_limits<qint32>::min()},
                         {"hex overflow", "$100000000", -1},
                         {"lone sign", "-", -1},
                         {"empty value", "", -1},
                         {"absent", std::nullopt, -1}},
                        [](const TbsIniText& ini) { return ReadInteger(ini, "s", "k", -1); });
}

TEST(SkinValueReaders, Boolean)
{
    // The cases show that only text reading as the number 1 counts as true: "01" is true, while
    // "2" and the word "true" are false.
    ExpectReads<bool>({{"one", "1", true},
                       {"zero one", "01", true},
                       {"two", "2", false},
                       {"zero", "0", false},
                       {"word true", "true", false},
                       {"empty", "", false},
                       {"absent", std::nullopt, false}},
                      [](const TbsIniText& ini) { return ReadBoolean(ini, "s", "k"); });
}

TEST(SkinValueReaders, PointDropsEveryCharacterButDigits)
{
    // Every character but digits is dropped from each piece, so minus signs vanish ("-5,-6" gives
    // 5,6); pieces after the second are ignored, and an absent key gives 0,0.
    ExpectReads<TPoint>({{"plain", "12,3", {12, 3}},
                         {"space and minus", "12, -3", {12, 3}},
                         {"minus on both", "-5,-6", {5, 6}},
                         {"extra pieces ignored", "1,2,3,4", {1, 2}},
                         {"absent", std::nullopt, {0, 0}}},
                        [](const TbsIniText& ini) { return ReadPoint(ini, "s", "k"); });
}

TEST(SkinValueReaders, RectUsesThePointNumberRule)
{
    ExpectReads<TRect>({{"plain", "1,24,235,177", {1, 24, 235, 177}},
                        {"spaces and minus", " 1, -2 ,3 , 4", {1, 2, 3, 4}},
                        {"extra pieces ignored", "1,2,3,4,5,6", {1, 2, 3, 4}},
                        {"absent", std::nullopt, {0, 0, 0, 0}}},
                       [](const TbsIniText& ini) { return ReadRect(ini, "s", "k"); });
}

TEST(SkinValueReaders, PointOrRectWithAnEmptyPieceIsAConversionError)
{
    // A piece that has no digits once the other characters are dropped ("-", ",7", "a") throws, as
    // do a single piece, a value over the integer range and an empty value, though an absent key
    // gives 0,0.
    const char* points[] = {"7", "7,", ",7", "-,7", "", "a,b", "99999999999,1"};
    for (const char* text : points) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadPoint(OneKey(QString::fromLatin1(text)), "s", "k"), EConvertError);
    }
    // A rectangle needs four non-empty pieces; a trailing comma counts as an empty fourth piece.
    const char* rects[] = {"1,2,3", "1,2,,4", "1,2,3,"};
    for (const char* text : rects) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadRect(OneKey(QString::fromLatin1(text)), "s", "k"), EConvertError);
    }
    // The error message quotes the piece that failed, here 'x'.
    try {
        ReadPoint(OneKey("12,x"), "s", "k");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("'x'")) << e.Message().toStdString();
    }
}

TEST(SkinValueReaders, FontStylesAreCaseSensitiveSubstrings)
{
    // Each style name is searched for as a lower-case substring, so any separator works and the
    // order does not matter; "fsBold" matches nothing.
    ExpectReads<TFontStyles>({{"bold", "fsbold", fsBold},
                              {"all with odd separators", "fsstrikeout;fsunderline fsitalic,fsbold",
                               fsBold | fsItalic | fsUnderline | fsStrikeOut},
                              {"capitals", "fsBold", {}},
                              {"empty", "", {}},
                              {"absent", std::nullopt, {}}},
                             [](const TbsIniText& ini) { return ReadFontStyles(ini, "s", "k"); });
}

TEST(SkinValueReaders, EnumerationsCompareNamesExactly)
{
    // An unknown or capitalised name gives a fallback that differs from the absent default:
    // bsstHorz against bsstFull here.
    ExpectReads<TbsStretchType>({{"full", "stfull", bsstFull},
                                 {"vert", "stvert", bsstVert},
                                 {"horz", "sthorz", bsstHorz},
                                 {"capitals", "StFull", bsstHorz},
                                 {"unknown", "x", bsstHorz},
                                 {"absent", std::nullopt, bsstFull}},
                                [](const TbsIniText& ini) { return ReadStretchType(ini, "s", "k"); });
    ExpectReads<TbsMorphKind>({{"push", "mkpush", mkPush},
                               {"left slide", "mkleftslide", mkLeftSlide},
                               {"capitals", "mkPush", mkDefault},
                               {"absent", std::nullopt, mkDefault}},
                              [](const TbsIniText& ini) { return ReadMorphKind(ini, "s", "k"); });
    // Absent gives ieBrightness, while an unknown or capitalised name gives ieGrayScale.
    ExpectReads<TbsInActiveEffect>({{"invert", "ieinvert", ieInvert},
                                    {"darkness", "iedarkness", ieDarkness},
                                    {"unknown", "iesepia", ieGrayScale},
                                    {"capitals", "ieInvert", ieGrayScale},
                                    {"absent", std::nullopt, ieBrightness}},
                                   [](const TbsIniText& ini) { return ReadInActiveEffect(ini, "s", "k"); });
    // Absent gives taCenter, while an unknown name gives taRightJustify.
    ExpectReads<TAlignment>({{"centre", "tacenter", taCenter},
                             {"left", "taleftjustify", taLeftJustify},
                             {"right", "tarightjustify", taRightJustify},
                             {"unknown", "tamiddle", taRightJustify},
                             {"absent", std::nullopt, taCenter}},
                            [](const TbsIniText& ini) { return ReadAlignment(ini, "s", "k"); });
    // Absent and "cmdefault" give cmDefault, while an unknown or capitalised name gives
    // cmMinimizeToTray.
    ExpectReads<TbsStdCommand>({{"close", "cmclose", cmClose},
                                {"roll up", "cmrollup", cmRollUp},
                                {"default", "cmdefault", cmDefault},
                                {"to tray", "cmminimizetotray", cmMinimizeToTray},
                                {"unknown", "cmexplode", cmMinimizeToTray},
                                {"capitals", "cmClose", cmMinimizeToTray},
                                {"absent", std::nullopt, cmDefault}},
                               [](const TbsIniText& ini) { return ReadCommand(ini, "s", "k"); });
}

TEST(SkinValueReaders, StringListsReadTheCountThenTheNumberedKeys)
{
    // A list is stored as "<name>count" followed by the keys "0" to count-1 in the same section.
    const TbsIniText ini(QStringLiteral("[PICTURES]\r\nactivepicturescount=3\r\n0=a.bmp\r\n2=c.bmp\r\n"
                                        "[HUGE]\r\nlistcount=2000000000\r\n0=x\r\n"
                                        "[NEGATIVE]\r\nlistcount=-4\r\n"));
    // The count of 3 gives three entries, and the missing key "1" leaves its entry empty.
    EXPECT_EQ(ReadStrings(ini, "pictures", "activepictures"), QStringList({"a.bmp", "", "c.bmp"}));
    // Without a count key the list is empty.
    EXPECT_EQ(ReadStrings(ini, "pictures", "missing"), QStringList());
    // A count beyond the section's keys cannot name more entries than the section holds.
    EXPECT_EQ(ReadStrings(ini, "huge", "list"), QStringList({"x", ""}));
    // A negative count gives an empty list.
    EXPECT_EQ(ReadStrings(ini, "negative", "list"), QStringList());
}

TEST(SkinValueWriters, WriteTheFormsTheReadersTake)
{
    // A writer call on a description with no section "s" adds the section, and each later key is
    // appended in call order.
    TbsIniText ini;
    WriteInteger(ini, "s", "int", -12);
    WriteBoolean(ini, "s", "yes", true);
    WriteBoolean(ini, "s", "no", false);
    WritePoint(ini, "s", "point", {3, 4});
    WriteRect(ini, "s", "rect", {1, 2, 3, 4});
    WriteFontStyles(ini, "s", "styles", fsStrikeOut | fsBold | fsUnderline);
    WriteFontStyles(ini, "s", "nostyles", {});
    WriteStretchType(ini, "s", "stretch", bsstHorz);
    WriteMorphKind(ini, "s", "morph", mkRightGradient);
    WriteInActiveEffect(ini, "s", "effect", ieSplitBlur);
    WriteAlignment(ini, "s", "align", taRightJustify);
    WriteCommand(ini, "s", "command", cmMinimizeToTray);
    WriteStrings(ini, "s", "list", {"a", "b"});
    // Booleans are written as 1 and 0, and styles in the fixed order bold, underline, strikeout
    // whatever order the flags were given in. No styles gives an empty value, and a list is
    // written as its count, then its numbered keys. The section ends with an empty line.
    EXPECT_EQ(ini.Text(), QStringLiteral("[s]\r\nint=-12\r\nyes=1\r\nno=0\r\npoint=3,4\r\nrect=1,2,3,4\r\n"
                                         "styles=fsbold,fsunderline,fsstrikeout\r\nnostyles=\r\n"
                                         "stretch=sthorz\r\nmorph=mkrightgradient\r\neffect=iesplitblur\r\n"
                                         "align=tarightjustify\r\ncommand=cmminimizetotray\r\n"
                                         "listcount=2\r\n0=a\r\n1=b\r\n\r\n"));
    // The written forms read back to the values that were written.
    EXPECT_EQ(ReadStrings(ini, "s", "list"), QStringList({"a", "b"}));
    EXPECT_EQ(ReadFontStyles(ini, "s", "styles"), fsStrikeOut | fsBold | fsUnderline);
    EXPECT_EQ(ReadCommand(ini, "s", "command"), cmMinimizeToTray);
}
