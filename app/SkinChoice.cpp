// The program's skin options and loading the chosen skin, with the program's own as the fall-back.
#include "SkinChoice.h"

#include "EmbeddedSkin.h"
#include "OurSkinLook.h"
#include "bsCompressedStoredSkin.h"
#include "bsSkinData.h"
#include "bsSkinFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QScreen>
#include <cstdio>
#include <exception>
#include <new>

// Answers opWrong or opHelp with AText set for the caller to print, or opRun; AOptions is assigned
// only on opRun, so on the other answers it keeps what the caller passed.
TOptionsParse ParseProgramOptions(const QStringList& Args, TProgramOptions& AOptions, QString& AText)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("人事管理系统"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption skin(
        QStringLiteral("skin"),
        QStringLiteral("Dress the windows in this skin: a .skn file, a skin folder or its ini file; "
                       "none for the default look."),
        QStringLiteral("file"));
    const QCommandLineOption palette(QStringLiteral("palette"),
                                     QStringLiteral("The program's own skin in light or dark."),
                                     QStringLiteral("name"), QStringLiteral("light"));
    const QCommandLineOption quit(QStringLiteral("quit-after-first-paint"),
                                  QStringLiteral("Quit once the login window has painted, printing "
                                                 "the time since the process started."));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("The database: a file, or a PostgreSQL URI (postgresql://user@host:port/dbname). "
                       "Without it, the one personnel.ini names, else db.mdb here, else the one in the data "
                       "folder (~/.local/share/personnel-records)."),
        QStringLiteral("file|uri"));
    parser.addOptions({help, skin, palette, quit, database});
    if (!parser.parse(Args)) {
        AText = parser.errorText();
        return opWrong;
    }
    // Help is checked before the other options, so "-h --palette blue" prints the help rather than
    // a palette error.
    if (parser.isSet(help)) {
        AText = parser.helpText();
        return opHelp;
    }
    // The program takes no positional arguments; the first stray one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        AText = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return opWrong;
    }
    TProgramOptions options;
    const QString paletteName = parser.value(palette);
    // The comparison is case-sensitive, so "Dark" is rejected; without --palette the default value
    // "light" is read.
    if (paletteName != QLatin1String("light") && paletteName != QLatin1String("dark")) {
        AText = QStringLiteral("The palette is light or dark, not %1").arg(paletteName);
        return opWrong;
    }
    options.Skin.Dark = paletteName == QLatin1String("dark");
    if (parser.isSet(skin)) {
        const QString file = parser.value(skin);
        if (file.isEmpty()) {
            AText = QStringLiteral("--skin needs a file, a folder or none");
            return opWrong;
        }
        // The literal value none picks the default look and leaves FileName empty; any other value
        // is taken as a path, and is checked only when the skin loads.
        options.Skin.Kind = file == QLatin1String("none") ? TSkinChoice::skNone : TSkinChoice::skFile;
        if (options.Skin.Kind == TSkinChoice::skFile)
            options.Skin.FileName = file;
    }
    options.QuitAfterFirstPaint = parser.isSet(quit);
    // A value that is given but blank, such as spaces only, is an error, while leaving the option
    // out gives an empty Database.
    if (parser.isSet(database) && parser.value(database).trimmed().isEmpty()) {
        AText = QStringLiteral("--database needs a file or a PostgreSQL URI");
        return opWrong;
    }
    options.Database = parser.value(database).trimmed();
    AOptions = options;
    return opRun;
}

TSkinChoice& ProgramSkinChoice()
{
    // One choice for the whole process, made on first use; every window that loads a skin reads
    // this same object.
    static TSkinChoice choice;
    return choice;
}

void LoadStoredSkin(TbsSkinData& ASkinData, TbsCompressedStoredSkin& AStoredSkin,
                    const QByteArray& ACompressed)
{
    AStoredSkin.SetCompressedData(ACompressed);
    // A skin the library rejects with an Exception leaves the repository cleared instead of
    // passing the failure to the caller.
    try {
        ASkinData.SetCompressedStoredSkin(&AStoredSkin);
    } catch (const Exception&) {
        ASkinData.ClearAll();
    }
}

void LoadSkinFile(TbsSkinData& ASkinData, const QString& AFileName)
{
    const QFileInfo file(AFileName);
    if (!file.exists())
        throw Exception(QStringLiteral("no such file or folder"));
    // A folder stands for its ini file: the call recurses once on that file, which is not a
    // folder, so it cannot recurse again.
    if (file.isDir()) {
        const QFileInfo ini(file.absoluteFilePath() + u'/' + QLatin1String(SkinFolderIniName));
        if (!ini.isFile())
            throw Exception(QStringLiteral("the folder has no %1").arg(QLatin1String(SkinFolderIniName)));
        LoadSkinFile(ASkinData, ini.filePath());
        return;
    }
    if (!file.isFile() || !file.isReadable())
        throw Exception(QStringLiteral("not a readable file"));
    // The suffix test ignores case, so "Blue.INI" loads as a plain skin, and anything else, such
    // as "blue.skn", loads as a compressed one.
    if (file.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0)
        ASkinData.LoadFromFile(file.filePath());
    else
        ASkinData.LoadFromCompressedFile(file.filePath());
    // A load that throws nothing but reads no skin is still turned into a failure here.
    if (ASkinData.Empty())
        throw Exception(QStringLiteral("it holds no skin this program can read"));
}

namespace {

// Why loading the file failed, on one line.
QString FileFailure(TbsSkinData& ASkinData, const QString& AFileName)
{
    QString reason;
    try {
        LoadSkinFile(ASkinData, AFileName);
        return {};
    } catch (const Exception& e) {
        reason = e.Message();
    } catch (const std::bad_alloc&) {
        reason = QStringLiteral("out of memory");
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    // Line breaks in the reason become spaces, so the complaint stays one line on stderr.
    reason.replace(u'\r', u' ').replace(u'\n', u' ');
    return QStringLiteral("personnel: the skin %1 cannot be used (%2); the program's own skin is "
                          "used instead")
        .arg(AFileName, reason.trimmed());
}

} // namespace

QString LoadSkinChoice(TbsSkinData& ASkinData, TbsCompressedStoredSkin& AStoredSkin,
                       const TSkinChoice& AChoice)
{
    QString complaint;
    // The platform's own colours, kept from before the dark skin replaced them; only our dark skin
    // brings colours of its own for what the windows draw in the default look.
    static const QPalette platformPalette = QApplication::palette();
    // Captured once on the first call, before this function ever sets the dark palette; every call
    // first restores it, so switching from dark to light leaves no dark colours behind.
    QApplication::setPalette(platformPalette);
    // Only the program's own skin is drawn at higher scales; a skin from a file paints its 1x
    // pictures at every ratio.
    ASkinData.SetScaledSkins({}, {});
    switch (AChoice.Kind) {
    case TSkinChoice::skNone:
        return {};
    case TSkinChoice::skFile:
        // A file that fails is reported on stderr, and the switch then breaks to the embedded
        // skin's load below; the complaint is returned at the end.
        complaint = FileFailure(ASkinData, AChoice.FileName);
        if (complaint.isEmpty())
            return {};
        std::fprintf(stderr, "%s\n", complaint.toLocal8Bit().constData());
        break;
    case TSkinChoice::skEmbedded:
        break;
    }
    const bool dark = AChoice.Dark;
    // dark is captured by value, so scaled skin data made later keeps this call's palette.
    ASkinData.SetScaledSkins(EmbeddedSkinScales(),
                             [dark](double AScale) { return EmbeddedScaledSkinData(dark, AScale); });
    LoadStoredSkin(ASkinData, AStoredSkin, EmbeddedScaledSkinData(dark, 1.0));
    // The windows about to be made and shown need most of the pictures: they decode meanwhile, and
    // so does the skin drawn at the ratio of the screen they open on, which their first paint
    // would otherwise unpack.
    ASkinData.DecodePicturesAhead();
    // Skipped when there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ASkinData.UnpackScaledPicturesAhead(screen->devicePixelRatio());
    // The dark palette is set after the skin is loaded, so the default-look colours follow the
    // chosen palette.
    if (AChoice.Dark)
        QApplication::setPalette(PlatformPalette(DarkPalette()));
    return complaint;
}
