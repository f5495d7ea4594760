// SPDX-License-Identifier: MIT
// Draws the window for the README's screenshots, with a Middle Fade chosen,
// sampled and generated:
//   lumorra-shot [--dark] OUTPUT.png
// --dark gives it the Fusion style with a dark palette, as a dark desktop
// would; QT_SCALE_FACTOR=2 makes a picture for a screen of twice the
// density. Run on a real display (assets/take-screenshot.sh uses Xvfb).
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "darkpalette.h"
#include "fadewindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
    if (arguments.size() != 2) {
        std::fputs("usage: lumorra-shot [--dark] OUTPUT.png\n", stderr);
        return 2;
    }
    if (dark) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(darkPalette());
    }
    FadeWindow window;
    window.show();
    window.findChild<QListWidget*>(QStringLiteral("listMethod"))->setCurrentRow(3);
    window.findChild<QPushButton*>(QStringLiteral("cmdSample"))->click();
    window.findChild<QPushButton*>(QStringLiteral("cmdGenerate"))->click();

    int status = 1;
    // Once the window has been drawn on the display.
    QTimer::singleShot(1500, &window, [&] {
        status = window.grab().save(arguments[1]) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
