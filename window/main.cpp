// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fadewindow.h"

namespace {

constexpr char kNoDisplay[] =
    "lumorra: no display found; run it under a display, or try: xvfb-run lumorra\n";

QtMessageHandler previousHandler = nullptr;
QStringList heldMessages;

// While Qt opens the display: a display that cannot be reached ends in
// Qt's fatal message about reinstalling, which misleads; a person at a
// terminal gets the same one line as with no display at all. The platform
// plugin's warnings are held back until it is clear whether they tell of
// that failure; any other failure is reported as Qt reports it.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const bool unreachable =
            std::any_of(heldMessages.cbegin(), heldMessages.cend(), [](const QString& held) {
                return held.contains(QLatin1String("could not connect to display")) ||
                       held.contains(QLatin1String("Failed to create wl_display"));
            });
        if (!unreachable) {
            for (const QString& held : std::as_const(heldMessages))
                std::fprintf(stderr, "%s\n", qPrintable(held));
            previousHandler(type, context, message);
            std::abort();
        }
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category && qstrncmp(context.category, "qt.qpa", 6) == 0) {
        heldMessages << qFormatLogMessage(type, context, message);
        return;
    }
    previousHandler(type, context, message);
}

// Answers --help and --version on the terminal, before any display is
// needed. Qt's own options (-style, -platform, ...) pass through to Qt.
void answerOptions(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // "-style" must not read as -s -t -y -l -e, nor "-platformtheme" as a -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Colour-fading text for web pages: opens the Lumorra window.\n"
                       "For the command-line tool, see lumorra-cli --help."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    // Unknown options are Qt's or nobody's; either way the window opens.
    parser.parse(arguments);

    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The usage line names the program, not the path it was started by.
        const qsizetype pathEnd = text.indexOf(u' ', 7);
        text.replace(7, pathEnd - 7, QStringLiteral("lumorra"));
        std::fputs(qPrintable(text), stdout);
        std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
    }
    if (parser.isSet(version)) {
        std::fputs("lumorra " LUMORRA_VERSION "\n", stdout);
        std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    answerOptions(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }

    previousHandler = qInstallMessageHandler(startupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const QString& held : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(held));
    heldMessages.clear();

    QApplication::setApplicationName(QStringLiteral("Lumorra"));
    QApplication::setApplicationVersion(QStringLiteral(LUMORRA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/io.github.lumorra.Lumorra.png")));
    // Lets the desktop match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lumorra.Lumorra"));
    FadeWindow window;
    window.show();
    // Returning from main destroys the application normally, which on X11
    // hands a copied text to the desktop's clipboard manager, if one runs.
    return app.exec();
}
