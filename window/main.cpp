#include <QApplication>
#include <QIcon>

#include <cstdio>

#include "fadewindow.h"

int main(int argc, char* argv[]) {
    // Without this check Qt aborts with a long message about platform
    // plugins; a person at a terminal needs one plain line.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("lumorra: no display found; run it under a display, or try: xvfb-run lumorra\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumorra"));
    QApplication::setApplicationVersion(QStringLiteral(LUMORRA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/io.github.lumorra.Lumorra.png")));
    // Lets the desktop match the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lumorra.Lumorra"));
    FadeWindow window;
    window.show();
    return app.exec();
}
