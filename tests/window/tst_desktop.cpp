// SPDX-License-Identifier: MIT
// The window among the desktop's settings: a dark palette, a larger font,
// assistive technology and the keyboard.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include <cmath>
#include <map>

#include "colorswatch.h"
#include "darkpalette.h"
#include "fadewindow.h"
#include "guideline.h"
#include "largetextedit.h"
#include "previewwindow.h"
#include "windowtest.h"

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility
// Guidelines 2.1 define them (sRGB, linearised).
double luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of what is drawn in one part of a picture: its commonest
// colour is the background, the pixel that stands out most is the text.
double drawnContrast(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double best = 1.0;
    for (const auto& entry : counts)
        best = std::max(best, contrast(entry.first, background));
    return best;
}

QString withoutAccessKey(QString caption) {
    return caption.remove(u'&');
}

// The four method descriptions, in the list's order.
const QStringList kDescriptions = {
    "The original color fading that blends 2 selected colors together.",
    "This new fade method utilizes not just the RGB components of a color, but hue, brightness, "
    "and luminance as well. Creates interesting, if unpredictable, results. The Sample fade "
    "doesn't do it justice.",
    "Colors are picked at random. The sample fade, start and end colors have no impact on the "
    "colors chosen.",
    "Like Original Fade, but also fades back to the original color. The Start Color will be at "
    "the begining and end of the text, and the End Color will be in the middle. Use the slider "
    "to choose exactly where the End Color appears. The slider has no effect on the Sample "
    "Fade.",
};

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void contrast_data();
    void contrast();
    void readingsBarContrast_data();
    void readingsBarContrast();
    void scaling_data();
    void scaling();
    void followsFontChange();
    void bannerAtTwiceTheSize();
    void accessibleNames();
    void tabOrder();
    void previewCloses_data();
    void previewCloses();
    void aboutNamesLicence();

private:
    QFont defaultFont_;
    QPalette defaultPalette_;
};

void TestDesktop::initTestCase() {
    defaultFont_ = QApplication::font();
    defaultPalette_ = QApplication::palette();
    // The layout's 100% is Qt's default size, which the tests start from.
    QCOMPARE(defaultFont_.pointSizeF(), 9.0);
}

void TestDesktop::cleanup() {
    QApplication::setFont(defaultFont_);
    QApplication::setPalette(defaultPalette_);
}

void TestDesktop::contrast_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("switchAfterStart");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("dark after start") << true << true;
}

// Every text the window shows, measured in the pixels drawn: at least 4.5:1
// against what is behind it.
void TestDesktop::contrast() {
    QFETCH(bool, dark);
    QFETCH(bool, switchAfterStart);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (dark && !switchAfterStart)
        QApplication::setPalette(darkPalette());
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    if (switchAfterStart)
        QApplication::setPalette(darkPalette());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Middle Fade shows the description and the percentage; the arrows
    // bring their numbers.
    auto* list = child<QListWidget>(window, "listMethod");
    list->setCurrentRow(3);
    child<QAction>(window, "Arrows")->trigger();
    list->clearSelection();
    list->setCurrentItem(nullptr);
    QTRY_VERIFY(child<QLabel>(window, "lab1a")->isVisible());

    const QImage image = window.grab().toImage();
    if (qEnvironmentVariableIsSet("LUMORRA_SAVE_SHOTS"))
        image.save(QStringLiteral("/tmp/contrast-%1.png").arg(QTest::currentDataTag()));
    const auto inWindow = [&](const QWidget* widget, const QRect& rect) {
        return QRect(widget->mapTo(&window, rect.topLeft()), rect.size());
    };
    QList<QPair<QString, QRect>> areas;
    for (auto* button : window.findChildren<QPushButton*>())
        areas.append(
            {button->objectName(), inWindow(button, button->rect().adjusted(3, 3, -3, -3))});
    for (auto* label : window.findChildren<QLabel*>()) {
        if (label->objectName() != QLatin1String("Picture1"))
            areas.append({label->objectName(), inWindow(label, label->rect())});
    }
    for (int i = 0; i < list->count(); ++i)
        areas.append({list->item(i)->text(),
                      inWindow(list->viewport(), list->visualItemRect(list->item(i)))});
    auto* percent = child<QLineEdit>(window, "txtPercent");
    areas.append({"txtPercent", inWindow(percent, percent->rect().adjusted(3, 3, -3, -3))});
    for (const char* name : {"txtEnter", "txtBox"}) {
        auto* box = child<LargeTextEdit>(window, name);
        areas.append({name, inWindow(box->viewport(), box->viewport()->rect())});
    }
    for (QAction* menu : window.menuBar()->actions())
        areas.append(
            {menu->text(), inWindow(window.menuBar(), window.menuBar()->actionGeometry(menu))});

    QPair<QString, double> lowest = {QString(), 21.0};
    for (const auto& [name, area] : areas) {
        QVERIFY2(image.rect().contains(area), qPrintable(name));
        const double ratio = drawnContrast(image, area);
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio, 0, 'f', 2)));
        if (ratio < lowest.second)
            lowest = {name, ratio};
    }
    qInfo("lowest contrast: %.2f:1 (%s) over %d texts", lowest.second, qPrintable(lowest.first),
          int(areas.size()));
}

void TestDesktop::readingsBarContrast_data() {
    contrast_data();
}

// The bar that offers a tie's other reading reads as well as the rest, and
// a palette changed while it stands changes it too.
void TestDesktop::readingsBarContrast() {
    QFETCH(bool, dark);
    QFETCH(bool, switchAfterStart);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (dark && !switchAfterStart)
        QApplication::setPalette(darkPalette());
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<LargeTextEdit>(window, "txtBox")->setPlainText(QStringLiteral("\u00A7aHi\u00A7r &bHey!"));
    child<QAction>(window, "convert")->trigger();
    auto* bar = child<QWidget>(window, "readingsBar");
    QVERIFY(bar->isVisible());
    if (switchAfterStart)
        QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();

    const QImage image = window.grab().toImage();
    for (const char* name : {"readingsMessage", "readings"}) {
        auto* part = child<QWidget>(*bar, name);
        const QRect area(part->mapTo(&window, QPoint(2, 2)), part->size() - QSize(4, 4));
        QVERIFY2(image.rect().contains(area), name);
        const double ratio = drawnContrast(image, area);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(ratio)));
    }
}

void TestDesktop::scaling_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<int>("fontPixels");
    // 8895 by 5940 twips at 15, 10 and 7.5 twips a pixel.
    QTest::newRow("100%") << 1.0 << QSize(593, 396) << 11;
    QTest::newRow("150%") << 1.5 << QSize(890, 594) << 16;
    QTest::newRow("200%") << 2.0 << QSize(1186, 792) << 22;
}

// At each desktop font size every caption is whole and no control covers
// another.
void TestDesktop::scaling() {
    QFETCH(double, factor);
    QFETCH(QSize, content);
    QFETCH(int, fontPixels);
    QFont font = defaultFont_;
    font.setPointSizeF(defaultFont_.pointSizeF() * factor);
    QApplication::setFont(font);

    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.centralWidget()->size(), content);
    QCOMPARE(window.font().pixelSize(), fontPixels);

    const QFontMetrics metrics(window.font());
    const int margin = window.style()->pixelMetric(QStyle::PM_ButtonMargin);
    for (auto* button : window.findChildren<QPushButton*>()) {
        QStringList captions = {button->text()};
        if (button->objectName() == QLatin1String("cmdExit"))
            captions << QStringLiteral("&No, Don't Leave!");
        for (const QString& caption : captions) {
            QVERIFY2(metrics.horizontalAdvance(withoutAccessKey(caption)) + margin <=
                         button->width(),
                     qPrintable(caption));
            QVERIFY2(metrics.height() <= button->height(), qPrintable(caption));
        }
    }

    auto* description = child<QLabel>(window, "LabDesc");
    auto* list = child<QListWidget>(window, "listMethod");
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentRow(i);
        const QString text = description->text();
        QCOMPARE(text, kDescriptions[i]);
        const QRect needed = description->fontMetrics().boundingRect(description->contentsRect(),
                                                                     Qt::TextWordWrap, text);
        QVERIFY2(needed.height() <= description->contentsRect().height(),
                 qPrintable(text.left(20)));
        // Made smaller only as far as needed, and still readable.
        QVERIFY(description->font().pixelSize() >= 8);
    }
    list->clearSelection();

    for (auto* label : window.findChildren<QLabel*>()) {
        if (label == description || label->objectName() == QLatin1String("Picture1"))
            continue;
        QVERIFY2(metrics.horizontalAdvance(withoutAccessKey(label->text())) <= label->width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->height(), qPrintable(label->objectName()));
    }
    // All four methods show without scrolling.
    for (int i = 0; i < list->count(); ++i) {
        QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(i))),
                 qPrintable(list->item(i)->text()));
        QVERIFY(list->fontMetrics().horizontalAdvance(list->item(i)->text()) <=
                list->viewport()->width());
    }
    auto* percent = child<QLineEdit>(window, "txtPercent");
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("99")) <= percent->contentsRect().width());
    const QList<QAction*> menus = window.menuBar()->actions();
    QVERIFY(window.menuBar()->actionGeometry(menus.last()).right() < window.width());

    // Controls, that is everything but the labels and the arrows, stand
    // apart; the banner keeps its shape and fits its box.
    QList<QWidget*> controls;
    for (QWidget* widget :
         window.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<GuideLine*>(widget))
            controls << widget;
    }
    QCOMPARE(controls.size(), 23);
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + u'/' + controls[j]->objectName()));
    auto* picture = child<QLabel>(window, "Picture1");
    const QSize banner = picture->pixmap().deviceIndependentSize().toSize();
    QCOMPARE(banner, QSize(500, 63) * factor);
    QCOMPARE(picture->contentsRect().size(), banner);
}

// A desktop font changed while the window is open lays it out anew.
void TestDesktop::followsFontChange() {
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QFont font = defaultFont_;
    font.setPointSizeF(defaultFont_.pointSizeF() * 2);
    QApplication::setFont(font);
    QTRY_COMPARE(window.centralWidget()->size(), QSize(1186, 792));
    // Generate at 7200, 3960 twips, 1575 by 375.
    QCOMPARE(child<QPushButton>(window, "cmdGenerate")->geometry(), QRect(960, 528, 210, 50));
    // Line16, (6600, 4200) to (7080, 4200).
    QCOMPARE(child<GuideLine>(window, "Line16")->line(), QLine(880, 560, 944, 560));
    QApplication::setFont(defaultFont_);
    QTRY_COMPARE(window.centralWidget()->size(), QSize(593, 396));
}

// At twice the size the banner is drawn from its large picture, not
// stretched from the small one.
void TestDesktop::bannerAtTwiceTheSize() {
    QFont font = defaultFont_;
    font.setPointSizeF(defaultFont_.pointSizeF() * 2);
    QApplication::setFont(font);
    FadeWindow window;
    const QPixmap banner = child<QLabel>(window, "Picture1")->pixmap();
    QCOMPARE(banner.size(), QSize(1000, 126));
    const QImage large(QStringLiteral(":/banner@2x.png"));
    QImage shown = banner.toImage().convertToFormat(large.format());
    shown.setDevicePixelRatio(large.devicePixelRatio());
    QCOMPARE(shown, large);
}

// What a screen reader is told about the swatches, the method list and
// the percentage controls.
void TestDesktop::accessibleNames() {
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto spoken = [&](const char* name, QAccessible::Text kind) {
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(child<QWidget>(window, name));
        return face ? face->text(kind) : QStringLiteral("(none)");
    };
    const QList<QPair<const char*, QString>> names = {
        {"txtStart", "Start colour"}, {"sam1", "Sample 1"},
        {"sam3", "Sample 3"},         {"sam8", "Sample 8"},
        {"txtEnd", "End colour"},     {"listMethod", "Choose Method"},
        {"txtPercent", "Percentage"}, {"percentBar", "Percentage slider"},
    };
    for (const auto& [name, expected] : names)
        QCOMPARE(spoken(name, QAccessible::Name), expected);

    // The start colour is blue, the end colour yellow.
    QCOMPARE(spoken("txtStart", QAccessible::Description), QStringLiteral("#0000FF"));
    QCOMPARE(spoken("txtEnd", QAccessible::Description), QStringLiteral("#FFFF00"));
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(window, "sam1"))->role(),
             QAccessible::Graphic);
    // A sample follows its colour; orange is 0x0080FF as the engine writes it.
    child<ColorSwatch>(window, "sam3")->setColorValue(0x0080FF);
    QCOMPARE(spoken("sam3", QAccessible::Description), QStringLiteral("#FF8000"));
    QCOMPARE(spoken("sam3", QAccessible::Value), QStringLiteral("#FF8000"));
    // Random Colors values beyond 24 bits are spoken as the colour shown.
    child<ColorSwatch>(window, "sam4")->setColorValue(0x1ABCDEF);
    QCOMPARE(spoken("sam4", QAccessible::Description), QStringLiteral("#EFCDAB"));
}

// Tab walks the guide's six steps: method, colours, sample, text,
// generate, copy; the window opens in the text box.
void TestDesktop::tabOrder() {
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtEnter"));

    auto* list = child<QListWidget>(window, "listMethod");
    list->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The percentage controls are hidden until the Middle Fade is chosen.
    QCOMPARE(visited,
             (QStringList{"listMethod", "cmdStartCol", "cmdEndCol", "cmdSample", "txtEnter",
                          "cmdPaste", "cmdGenerate", "cmdCopy", "txtBox", "cmdClear", "cmdExit"}));

    list->setCurrentRow(3);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtPercent"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdStartCol"));
}

void TestDesktop::previewCloses_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void TestDesktop::previewCloses() {
    QFETCH(QKeySequence, keys);
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    child<QAction>(window, "preview")->trigger();
    auto* preview = child<PreviewWindow>(window, "previewWindow");
    preview->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), preview);
    QTest::keySequence(QApplication::focusWidget(), keys);
    QTRY_VERIFY(!preview->isVisible());
    QVERIFY(window.isVisible());
}

// The About box's contact line gives an address that exists and the
// licence.
void TestDesktop::aboutNamesLicence() {
    QList<Message> messages;
    FadeWindow window;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    child<QAction>(window, "About")->trigger();
    QCOMPARE(messages.size(), 1);
    const QStringList lines = messages[0].second.split(u'\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[3], QStringLiteral("Contact: https://github.com/lumorra/lumorra (MIT licence)"));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
