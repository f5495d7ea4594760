// Helper of preview-vs-browser.sh: makes the Middle Fade markup of a text,
// screenshots our Preview page showing markup, and measures a screenshot.
//
//   preview-compare markup TEXT_FILE        the markup, blue to yellow at 50
//   preview-compare shot MARKUP_FILE PNG    the Preview page as shown
//   preview-compare measure PNG             "inkLeft inkRight blueX yellowX"
//
// The measures: the columns of the first and last ink (any pixel well away
// from white), and the mean column of clearly blue and of clearly yellow
// pixels (-1 when there are none).
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdio>

#include "fade.h"
#include "largetextedit.h"
#include "previewwindow.h"

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "preview-compare: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return file.readAll();
}

int markup(const QString& path) {
    const QString text = QString::fromUtf8(readFile(path));
    lumorra::RandomSource random;
    const auto result = lumorra::GenerateFade(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()), 0xFF0000,
        0x00FFFF, lumorra::kMiddleFade, u"50", random);
    const QByteArray bytes =
        QString::fromUtf16(result.data(), static_cast<qsizetype>(result.size())).toUtf8();
    std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}

int shot(const QString& markupPath, const QString& out) {
    LargeTextEdit source;
    source.setPlainText(QString::fromUtf8(readFile(markupPath)));
    PreviewWindow preview([&source] { return source.toPlainText(); });
    preview.resize(560, 120);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview))
        return 2;
    QCoreApplication::processEvents();
    auto* page = preview.findChild<LargeTextEdit*>(QStringLiteral("previewPage"));
    if (!page || !page->viewport()->grab().toImage().save(out))
        return 2;
    return 0;
}

int measure(const QString& path) {
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 2;
    int left = -1, right = -1;
    double blueSum = 0, yellowSum = 0;
    long blue = 0, yellow = 0;
    // The page's right edge may hold a scroll bar: leave out its strip.
    const int width = image.width() - 24;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int r = c.red(), g = c.green(), b = c.blue();
            if (255 * 3 - (r + g + b) > 90) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
            if (b - std::max(r, g) > 80) {
                blueSum += x;
                ++blue;
            }
            if (std::min(r, g) - b > 80) {
                yellowSum += x;
                ++yellow;
            }
        }
    }
    std::printf("%d %d %.1f %.1f\n", left, right, blue ? blueSum / blue : -1.0,
                yellow ? yellowSum / yellow : -1.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("markup"))
        return markup(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("shot"))
        return shot(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("measure"))
        return measure(args[2]);
    std::fprintf(stderr, "usage: preview-compare markup|shot|measure ...\n");
    return 2;
}
