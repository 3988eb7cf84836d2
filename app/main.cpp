// The program: start-up, the message loop, and the end.
#include "FontSetup.h"
#include "StartUp.h"
#include "TApplication.h"

#include <QApplication>
#include <cstdio>
#include <sodium.h>

int main(int argc, char** argv)
{
    MarkMainEntered();
    BeginFontSetup();
    QApplication app(argc, argv);
    MarkApplicationMade();
    FontSetupHasApplication();
    TProgramOptions options;
    QString text;
    const TOptionsParse parse = ParseProgramOptions(QApplication::arguments(), options, text);
    if (parse != opRun) {
        std::fprintf(parse == opHelp ? stdout : stderr, "%s\n", text.trimmed().toLocal8Bit().constData());
        return parse == opHelp ? 0 : 2;
    }
    // Before the first login checks a password against its hash.
    if (sodium_init() < 0) {
        std::fprintf(stderr, "personnel: the password library cannot start\n");
        return 1;
    }
    // The program ends when the login or the main window closes, not when the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop matches the windows to the menu entry, and takes the icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.personnelrecords.PersonnelRecords"));
    options.PaintLoginFirst = true;
    if (!StartUp(options))
        return 0;
    const int result = Application->Run();
    ShutDown();
    return result;
}
