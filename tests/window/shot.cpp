// SPDX-License-Identifier: MIT
// Draws the window for the README's screenshots, with a Middle Fade chosen,
// sampled and generated:
//   lumorra-shot [--dark] OUTPUT.png
//   lumorra-shot --preview FORMAT [--colors PALETTE] OUTPUT.png
//   lumorra-shot --fit FORMAT OUTPUT.png
//   lumorra-shot --readings OUTPUT.png
// --dark gives it the Fusion style with a dark palette, as a dark desktop
// would; QT_SCALE_FACTOR=2 makes a picture for a screen of twice the
// density. --preview draws the Preview instead, reading a fade of a line of
// text in FORMAT (a name as --format takes it) from the output box, in
// PALETTE as --colors takes it; --fit draws it after Generate in FORMAT
// and its Fit button. --readings converts text that two formats
// read as well, so that the window offers the other reading.
// Run on a real display (assets/take-screenshot.sh uses Xvfb).
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "colorswatch.h"
#include "darkpalette.h"
#include "fadewindow.h"
#include "formats/format.h"
#include "formats/registry.h"
#include "largetextedit.h"
#include "previewwindow.h"
#include "utf16.h"

namespace {

// The output box gets the window's fade of text in format, as Generate
// writes it once the format is chosen, and the Preview reads it.
QWidget* showPreview(FadeWindow& window, lumorra::Format format, lumorra::Palette palette) {
    const QString text = QStringLiteral("Welcome back! [b]Colours[/b] fade along the line, "
                                        "one colour per character \u2728");
    window.findChild<LargeTextEdit*>(QStringLiteral("txtEnter"))->setPlainText(text);
    window.findChild<QPushButton*>(QStringLiteral("cmdGenerate"))->click();
    lumorra::RandomSource random;
    const lumorra::CharacterColors colors = lumorra::FadeColors(
        utf16(text),
        lumorra::ClassicSettings(
            window.findChild<ColorSwatch*>(QStringLiteral("txtStart"))->colorValue(),
            window.findChild<ColorSwatch*>(QStringLiteral("txtEnd"))->colorValue(),
            lumorra::kMiddleFade,
            utf16(window.findChild<QLineEdit*>(QStringLiteral("txtPercent"))->text())),
        random);
    std::u16string output;
    lumorra::WriteOptions options;
    options.palette = palette;
    lumorra::WriteFormat(utf16(text), colors, format, options, output);
    window.findChild<QAction*>(QStringLiteral("preview"))->trigger();
    auto* preview = window.findChild<PreviewWindow*>(QStringLiteral("previewWindow"));
    preview->setFormat(format);
    window.findChild<LargeTextEdit*>(QStringLiteral("txtBox"))
        ->setPlainText(QString::fromUtf16(output.data(), static_cast<qsizetype>(output.size())));
    preview->resize(560, 200);
    return preview;
}

// Generate in format, then the Preview's Fit button.
QWidget* showFit(FadeWindow& window, lumorra::Format format) {
    window.findChild<QAction*>(QLatin1String(lumorra::FormatOf(format).name.data()))->trigger();
    window.findChild<LargeTextEdit*>(QStringLiteral("txtEnter"))
        ->setPlainText(QStringLiteral("Welcome back to the brightest server of them all, "
                                      "where colours fade along every line"));
    window.findChild<QListWidget*>(QStringLiteral("listMethod"))->setCurrentRow(0);
    window.findChild<QPushButton*>(QStringLiteral("cmdGenerate"))->click();
    window.findChild<QAction*>(QStringLiteral("preview"))->trigger();
    auto* preview = window.findChild<PreviewWindow*>(QStringLiteral("previewWindow"));
    preview->resize(560, 220);
    preview->findChild<QPushButton*>(QStringLiteral("fitButton"))->click();
    return preview;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
    const bool readings = arguments.removeAll(QStringLiteral("--readings")) > 0;
    lumorra::Palette palette = lumorra::Palette::kTrue;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--colors"));
        at > 0 && at + 1 < arguments.size()) {
        const auto named =
            lumorra::ValueByName(lumorra::kPaletteNames, arguments[at + 1].toStdString());
        arguments.remove(at, 2);
        if (!named)
            arguments.clear();
        palette = named.value_or(palette);
    }
    std::optional<lumorra::Format> previewFormat;
    qsizetype at = arguments.indexOf(QStringLiteral("--preview"));
    const bool fit = at < 0 && (at = arguments.indexOf(QStringLiteral("--fit"))) > 0;
    if (at > 0 && at + 1 < arguments.size()) {
        previewFormat = lumorra::FormatByName(arguments[at + 1].toStdString());
        arguments.remove(at, 2);
        if (!previewFormat)
            arguments.clear();
    }
    if (arguments.size() != 2) {
        std::fputs("usage: lumorra-shot [--dark] [--readings] OUTPUT.png\n"
                   "       lumorra-shot --preview FORMAT [--colors PALETTE] OUTPUT.png\n"
                   "       lumorra-shot --fit FORMAT OUTPUT.png\n",
                   stderr);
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
    QWidget* shown = !previewFormat ? &window
                     : fit          ? showFit(window, *previewFormat)
                                    : showPreview(window, *previewFormat, palette);
    if (readings) {
        window.findChild<LargeTextEdit*>(QStringLiteral("txtBox"))
            ->setPlainText(QStringLiteral("\u00A7aHi\u00A7r &bHey!"));
        window.findChild<QAction*>(QStringLiteral("minimessage"))->trigger();
        window.findChild<QAction*>(QStringLiteral("convert"))->trigger();
    }

    int status = 1;
    // Once the window has been drawn on the display.
    QTimer::singleShot(1500, &window, [&] {
        status = shown->grab().save(arguments[1]) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
