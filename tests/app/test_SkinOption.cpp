// The program's skin options: reading them, loading a skin from a file with the program's own skin
// as the fall-back for one that cannot be used, and the dark palette of the program's own skin.
#include "ProgramFixture.h"
#include "TestDatabase.h"

#include "EmbeddedSkin.h"
#include "SkinChoice.h"
#include "StartUp.h"
#include "Unit1.h"
#include "bsIniText.h"
#include "bsSkinCtrls.h"
#include "bsSkinData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Folder of the skin that the tests load as a skin folder, found under the directory that the
// PR_TEST_DATA environment variable names.
QString TestSkinFolder()
{
    return qEnvironmentVariable("PR_TEST_DATA") + QStringLiteral("/testskin");
}

// Builds a whole option set from the fields the cases vary, so an expected result compares equal
// as one value; every other field keeps the default of a new TProgramOptions.
TProgramOptions Options(TSkinChoice::TKind kind, bool dark, const QString& file = {}, bool quit = false)
{
    TProgramOptions o;
    o.Skin.Kind = kind;
    o.Skin.Dark = dark;
    o.Skin.FileName = file;
    o.QuitAfterFirstPaint = quit;
    return o;
}

// A repository loaded with the program's own skin of one palette.
void LoadOwnSkin(TbsSkinData& skin, bool dark)
{
    // The compressed store is local, so it goes away when the helper returns; the assertion
    // records a fatal failure when the embedded data of the chosen palette yields an empty
    // repository.
    TbsCompressedStoredSkin stored;
    LoadStoredSkin(skin, stored, dark ? EmbeddedDarkSkinData() : EmbeddedSkinData());
    ASSERT_FALSE(skin.Empty());
}

void WriteBytes(const QString& name, const QByteArray& bytes)
{
    // Opening write-only replaces any earlier contents, and a write shorter than the bytes fails
    // the test, so each file holds exactly what the case meant.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(SkinOption, ArgumentsAreReadIntoOptions)
{
    // One argument list, the outcome ParseProgramOptions must return, and the options it must
    // leave behind when that outcome is opRun; the other outcomes leave the options field empty.
    struct Case {
        const char* name;
        QStringList args;
        TOptionsParse result;
        TProgramOptions options;
    };
    // The program name comes first, as the first entry of the argument list.
    const QString prog = QStringLiteral("personnel");
    const std::vector<Case> cases = {
        {"nothing: the light embedded skin", {prog}, opRun, Options(TSkinChoice::skEmbedded, false)},
        {"dark palette", {prog, "--palette", "dark"}, opRun, Options(TSkinChoice::skEmbedded, true)},
        {"dark palette with =", {prog, "--palette=dark"}, opRun, Options(TSkinChoice::skEmbedded, true)},
        {"light palette", {prog, "--palette", "light"}, opRun, Options(TSkinChoice::skEmbedded, false)},
        {"skin file", {prog, "--skin", "/x/a.skn"}, opRun, Options(TSkinChoice::skFile, false, "/x/a.skn")},
        {"skin folder, dark fall-back",
         {prog, "--skin", "skins/blue", "--palette", "dark"},
         opRun,
         Options(TSkinChoice::skFile, true, "skins/blue")},
        {"no skin", {prog, "--skin", "none"}, opRun, Options(TSkinChoice::skNone, false)},
        {"quit after the first paint",
         {prog, "--quit-after-first-paint"},
         opRun,
         Options(TSkinChoice::skEmbedded, false, {}, true)},
        {"unknown palette", {prog, "--palette", "blue"}, opWrong, {}},
        {"palette without a name", {prog, "--palette"}, opWrong, {}},
        {"skin without a file", {prog, "--skin"}, opWrong, {}},
        {"empty skin file name", {prog, "--skin", ""}, opWrong, {}},
        {"unknown option", {prog, "--colour", "dark"}, opWrong, {}},
        {"stray argument", {prog, "db.mdb"}, opWrong, {}},
        {"help", {prog, "--help"}, opHelp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from values that no opRun case expects (no skin, dark, "untouched"), so a
        // successful parse must write each field, and a refused one can be seen leaving all of
        // them alone.
        TProgramOptions options = Options(TSkinChoice::skNone, true, "untouched");
        QString text;
        EXPECT_EQ(ParseProgramOptions(c.args, options, text), c.result);
        if (c.result == opRun) {
            EXPECT_TRUE(options == c.options);
        } else {
            EXPECT_TRUE(options == Options(TSkinChoice::skNone, true, "untouched"));
            EXPECT_FALSE(text.trimmed().isEmpty());
            if (c.result == opWrong) {
                // An error is reported on a single line once surrounding whitespace is trimmed.
                EXPECT_FALSE(text.trimmed().contains(u'\n')) << text.toStdString();
            }
        }
    }
}

TEST(SkinOption, AFileThatCannotBeUsedIsNamedOnOneLineAndTheOwnSkinLoadsInstead)
{
    // The temporary folder and every file written below are removed when the test ends.
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    TbsSkinData own;
    LoadOwnSkin(own, true);
    // Valid .skn bytes made by saving the dark own skin; if the saved file cannot be read back,
    // the bytes are empty and the next assertion stops the test.
    const QByteArray goodSkn = [&] {
        own.SaveToCompressedFile(d + QStringLiteral("good.skn"));
        QFile f(d + QStringLiteral("good.skn"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // More than 100 bytes, so the cut in half and the patched byte below both land inside real
    // skin data.
    ASSERT_GT(goodSkn.size(), 100);
    // 4000 copies of one byte value: a file of the right name with no skin structure at all.
    WriteBytes(d + QStringLiteral("garbage.skn"), QByteArray(4000, '\x5a'));
    // The first half of a valid file, ending partway through its data.
    WriteBytes(d + QStringLiteral("truncated.skn"), goodSkn.left(goodSkn.size() / 2));
    // A length field that promises far more than the file holds.
    QByteArray lying = goodSkn;
    lying[7] = '\x7f';
    WriteBytes(d + QStringLiteral("lying.skn"), lying);
    // A file of zero length.
    WriteBytes(d + QStringLiteral("empty.skn"), {});
    // An ini that has a VERSION section and none of the others a skin needs.
    WriteBytes(d + QStringLiteral("nosections.ini"), "[VERSION]\r\nskinname=x\r\n");
    // A folder with no skin.ini in it.
    QDir(d).mkdir(QStringLiteral("nofolder"));
    QDir(d).mkdir(QStringLiteral("badpictures"));
    // A picture entry whose path climbs out of the skin folder.
    WriteBytes(d + QStringLiteral("badpictures/skin.ini"),
               "[VERSION]\r\n[PICTURES]\r\npicture=../../etc/passwd\r\n[FORMINFO]\r\n"
               "[SKINOBJECTS]\r\n[SKINCONTROLS]\r\n");
    QDir(d).mkdir(QStringLiteral("missingbitmap"));
    // A picture entry that names a bitmap the folder does not contain.
    WriteBytes(d + QStringLiteral("missingbitmap/skin.ini"),
               "[VERSION]\r\n[PICTURES]\r\npicture=gone.bmp\r\n[FORMINFO]\r\n"
               "[SKINOBJECTS]\r\n[SKINCONTROLS]\r\n");

    // Small in bytes, but more sections than a skin may have.
    QByteArray manySections = "[VERSION]\r\n[PICTURES]\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n[SKINCONTROLS]\r\n";
    // The five required sections plus MaxDescriptionSections numbered ones, so the file holds five
    // sections more than the limit.
    for (int i = 0; i < TbsIniText::MaxDescriptionSections; ++i)
        manySections += "[" + QByteArray::number(i) + "]\r\n";
    WriteBytes(d + QStringLiteral("manysections.ini"), manySections);

    // "missing.skn" is never written, so it stands for a file that does not exist.
    const char* hostile[] = {"missing.skn",   "garbage.skn",     "truncated.skn", "lying.skn",
                             "empty.skn",     "nosections.ini",  "nofolder",      "badpictures",
                             "missingbitmap", "manysections.ini"};
    // Each file is tried with both palettes, because the fall-back skin must follow choice.Dark.
    for (bool dark : {false, true}) {
        for (const char* name : hostile) {
            SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
            TSkinChoice choice;
            choice.Kind = TSkinChoice::skFile;
            choice.Dark = dark;
            choice.FileName = d + QLatin1String(name);
            TbsSkinData skin;
            TbsCompressedStoredSkin stored;
            // LoadSkinChoice returns the complaint to show; an empty text means the file was used.
            const QString complaint = LoadSkinChoice(skin, stored, choice);
            // The complaint names the full path as given, and stays on one line.
            EXPECT_TRUE(complaint.contains(choice.FileName)) << complaint.toStdString();
            EXPECT_FALSE(complaint.contains(u'\n'));
            // Whatever the file, the repository ends up holding the own skin of the chosen
            // palette, reporting no change process and with "button" as control 0.
            EXPECT_FALSE(skin.Empty());
            EXPECT_FALSE(skin.ChangeSkinDataProcess());
            EXPECT_EQ(skin.SkinName,
                      dark ? QStringLiteral("Personnel dark") : QStringLiteral("Personnel light"));
            EXPECT_EQ(skin.GetControlIndex(QStringLiteral("button")), 0);
        }
    }
}

TEST(SkinOption, ASknFileOrASkinFolderLoadsInsteadOfTheOwnSkin)
{
    QTemporaryDir dir;
    TbsSkinData dark;
    // Saving the dark own skin gives a .skn file whose skin name and control count are known in
    // advance.
    LoadOwnSkin(dark, true);
    const QString skn = dir.filePath(QStringLiteral("dark.skn"));
    dark.SaveToCompressedFile(skn);
    TbsSkinData folderSkin;
    // Loading the folder's skin.ini straight into a repository gives the reference for both folder
    // cases.
    folderSkin.LoadFromFile(TestSkinFolder() + QStringLiteral("/skin.ini"));
    ASSERT_FALSE(folderSkin.Empty());

    const struct {
        const char* name;
        QString file;
        QString skinName;
    } cases[] = {
        {".skn file", skn, dark.SkinName},
        {"skin folder", TestSkinFolder(), folderSkin.SkinName},
        {"ini file of a skin folder", TestSkinFolder() + QStringLiteral("/skin.ini"), folderSkin.SkinName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSkinChoice choice;
        choice.Kind = TSkinChoice::skFile;
        choice.FileName = c.file;
        TbsSkinData skin;
        TbsCompressedStoredSkin stored;
        // An empty complaint means the file was used, not the fall-back.
        EXPECT_EQ(LoadSkinChoice(skin, stored, choice), QString());
        EXPECT_FALSE(skin.Empty());
        EXPECT_EQ(skin.SkinName, c.skinName);
        // The control count is checked against the repository the case's file came from.
        EXPECT_EQ(skin.CtrlList.size(),
                  c.name == std::string(".skn file") ? dark.CtrlList.size() : folderSkin.CtrlList.size());
    }
}

// The dark skin is the light one in other colours: the same sections and keys, the same pictures
// at the same sizes, and only colour values differ.
TEST(SkinOption, TheDarkPaletteDiffersFromTheLightOneInColourOnly)
{
    TbsSkinData light, dark;
    LoadOwnSkin(light, false);
    LoadOwnSkin(dark, true);
    TbsIniText lightIni, darkIni;
    // SaveDescription writes each skin's description as ini text, so the two palettes can be
    // compared section by section and key by key as strings.
    light.SaveDescription(lightIni);
    dark.SaveDescription(darkIni);
    // Both descriptions must list the same sections, and every section the same keys, before
    // values are compared.
    ASSERT_EQ(lightIni.Sections(), darkIni.Sections());
    int colourChanges = 0;
    for (const QString& section : lightIni.Sections()) {
        ASSERT_EQ(lightIni.Keys(section), darkIni.Keys(section)) << section.toStdString();
        for (const QString& key : lightIni.Keys(section)) {
            const QString a = lightIni.ReadString(section, key), b = darkIni.ReadString(section, key);
            // Equal values need no check.
            if (a == b)
                continue;
            // A value counts as a colour when its key contains "color" in any case, or when it
            // sits in the SKINCOLORS section.
            const bool colour = key.contains(QLatin1String("color"), Qt::CaseInsensitive) ||
                                section.compare(QLatin1String("SKINCOLORS"), Qt::CaseInsensitive) == 0;
            // Besides colours only "skinname" may differ, since the light and dark skins carry
            // their own names.
            EXPECT_TRUE(colour || key == QLatin1String("skinname"))
                << section.toStdString() << "/" << key.toStdString() << ": " << a.toStdString() << " vs "
                << b.toStdString();
            // The bool adds 0 or 1.
            colourChanges += colour;
        }
    }
    // More than 50 differing colours, so the dark palette is more than a renamed light one.
    EXPECT_GT(colourChanges, 50);
    ASSERT_EQ(light.FActivePictures.size(), dark.FActivePictures.size());
    int picturesChanged = 0;
    // Pictures are paired by index; each pair must have the same size, while their pixels may
    // differ.
    for (size_t i = 0; i < light.FActivePictures.size(); ++i) {
        const QImage& a = light.FActivePictures[i].Image();
        const QImage& b = dark.FActivePictures[i].Image();
        EXPECT_EQ(a.size(), b.size()) << "picture " << i;
        picturesChanged += a != b;
    }
    // More than half the pictures must change: with 40 pictures, 21 changed gives 42 > 40 and
    // passes, 20 changed gives 40 and fails.
    EXPECT_GT(picturesChanged * 2, int(light.FActivePictures.size()));
    // The main picture keeps its size and the mask stays identical between the palettes.
    EXPECT_EQ(light.FPicture.Image().size(), dark.FPicture.Image().size());
    EXPECT_EQ(light.FMask.Image(), dark.FMask.Image()) << "the window's shape is the same";
}

TEST_F(ProgramTest, TheProgramStartsInTheChosenPaletteOrWithoutSkin)
{
    // Each case starts and stops the program once; a null skinName stands for running without a
    // skin.
    const struct {
        const char* name;
        TProgramOptions options;
        QString skinName;
    } cases[] = {
        {"dark", Options(TSkinChoice::skEmbedded, true), QStringLiteral("Personnel dark")},
        {"no skin", Options(TSkinChoice::skNone, false), QString()},
        {"light", Options(TSkinChoice::skEmbedded, false), QStringLiteral("Personnel light")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProgramOptions options = c.options;
        options.Database = TestDatabase();
        StartUp(options);
        FStarted = true;
        // An empty repository goes exactly with the no-skin case.
        EXPECT_EQ(Form1->bsSkinData1->Empty(), c.skinName.isNull());
        EXPECT_EQ(Form1->bsSkinData1->SkinName, c.skinName);
        // The OK button's skin data name is looked up in the form's repository; it must be missing
        // (negative) without a skin, found otherwise, and the button's SkinIndex must equal what
        // the lookup gave.
        const int found = Form1->bsSkinData1->GetControlIndex(Form1->btnOK->SkinDataName());
        EXPECT_EQ(found < 0, c.skinName.isNull());
        EXPECT_EQ(Form1->btnOK->SkinIndex(), found);
        // What the windows draw in the default look takes light text on the dark skin only.
        EXPECT_EQ(QApplication::palette().color(QPalette::WindowText).lightness() > 128,
                  QLatin1String(c.name) == QLatin1String("dark"));
        // Stopping before the next case lets each start from nothing.
        Stop();
    }
}

// On a screen of ratio 2 the program's own skin paints its pictures drawn at 2; a skin from a file
// has 1x pictures only and paints them scaled up, also in a repository that held the own skin.
TEST(SkinOption, OnlyTheProgramsOwnSkinBringsPicturesDrawnAtTwo)
{
    QTemporaryDir dir;
    TbsSkinData light;
    LoadOwnSkin(light, false);
    const QString skn = dir.filePath(QStringLiteral("light.skn"));
    light.SaveToCompressedFile(skn);
    WriteBytes(dir.filePath(QStringLiteral("garbage.skn")), "not a skin");

    const struct {
        const char* name;
        TSkinChoice::TKind kind;
        QString file;
        bool scaled;
    } cases[] = {
        {"own skin", TSkinChoice::skEmbedded, {}, true},
        {"the own skin written out as a .skn file", TSkinChoice::skFile, skn, false},
        {"a file that cannot be used falls back to the own skin", TSkinChoice::skFile,
         dir.filePath(QStringLiteral("garbage.skn")), true},
        {"no skin", TSkinChoice::skNone, {}, false},
    };
    for (bool dark : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
            TSkinChoice choice;
            choice.Kind = c.kind;
            choice.Dark = dark;
            choice.FileName = c.file;
            TbsSkinData skin;
            TbsCompressedStoredSkin stored;
            // The complaint is not checked here; only the pictures the repository ends up with
            // matter.
            LoadSkinChoice(skin, stored, choice);
            const TbsScaledPictures* pictures = skin.ScaledPictures(2);
            // ASSERT so the pointer is used below only when it exists.
            ASSERT_EQ(pictures != nullptr, c.scaled);
            if (pictures) {
                EXPECT_EQ(pictures->Scale, 2.0);
                // The palette's own pictures: the top-left pixel is the frame's outline colour.
                EXPECT_EQ(pictures->Picture.Image().pixel(0, 0), skin.FPicture.Image().pixel(0, 0));
            }
        }
    }
    // The file's skin replaces the own one in the same repository, and so do its pictures.
    TbsSkinData skin;
    TbsCompressedStoredSkin stored;
    // A default TSkinChoice loads the own skin, as the assertion after it requires pictures at 2.
    LoadSkinChoice(skin, stored, TSkinChoice());
    ASSERT_NE(skin.ScaledPictures(2), nullptr);
    TSkinChoice file;
    file.Kind = TSkinChoice::skFile;
    file.FileName = skn;
    // The same repository and store are reused, so any pictures at 2 left over from the own skin
    // would show up here.
    EXPECT_EQ(LoadSkinChoice(skin, stored, file), QString());
    EXPECT_EQ(skin.ScaledPictures(2), nullptr);
}
