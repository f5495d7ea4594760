// SPDX-License-Identifier: MIT
// The window's contents as laid out at start: controls, arrows, menus.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "colorswatch.h"
#include "fadewindow.h"
#include "guideline.h"
#include "largetextedit.h"
#include "windowtest.h"

namespace {

// Compares a newly built FadeWindow with tables of expected positions, texts, colours and menu
// entries. In the data-driven tests a _data method fills rows and Qt Test runs the method of the
// same name once per row; the row's tag often doubles as the object name that child() looks up.
// Each test builds its own window, so none depends on what another left behind. Expected geometry
// is written in twips and divided by 15 to give pixels, as here for rectangles: 8655 x 735 twips
// becomes 577 x 49.
QRect fromTwips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// What a control shows as its caption or text, "" for those that show none.
QString shownText(const QWidget* widget) {
    // text() keeps the ampersand that marks an access key, so the expected captions must spell it
    // too, as in "&Start Color". A widget that passes none of these casts, such as the percentage
    // scroll bar, ends at the empty string.
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<const LargeTextEdit*>(widget))
        return box->toPlainText();
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (auto* list = qobject_cast<const QListWidget*>(widget)) {
        // Joining the entries lets one string comparison check their number, order and wording
        // together.
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries.join(u'|');
    }
    return QString();
}

} // namespace

// Qt Test finds the tests through the private slots, so a test must be declared here to run. A
// slot whose name ends in _data is called to fill the table for its namesake and is not a test
// itself.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void swatches_data();
    void swatches();
    void methodList();
    void percentControls();
    void arrowLines_data();
    void arrowLines();
    void arrowLabels_data();
    void arrowLabels();
    void menus_data();
    void menus();
};

void TestLayout::window() {
    FadeWindow window;
    // A main window settles the sizes of its menu bar and central widget when it is shown, so the
    // measurements below have to wait for that.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.objectName(), QStringLiteral("fadeForm1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumorra '99"));
    QCOMPARE(window.arrowState(), QStringLiteral("No"));
    // The content below the menu bar is 8895 x 5940 twips, and stays so.
    QCOMPARE(window.centralWidget()->size(), QSize(593, 396));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which the fixed
    // control positions rely on.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // The menu bar's height depends on the style, so it is added to the 396 pixels of content
    // (5940 / 15) instead of being written as a number.
    QCOMPARE(window.height(), window.menuBar()->height() + 396);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(window.pos(), QPoint(103, 121));

    auto* picture = child<QLabel>(window, "Picture1");
    QCOMPARE(picture->pixmap().size(), QSize(500, 63));
    // contentsRect() leaves out the label's frame. With both sizes at 500 x 63 the picture is
    // neither cropped nor surrounded by empty space.
    QCOMPARE(picture->contentsRect().size(), QSize(500, 63));

    auto* output = child<LargeTextEdit>(window, "txtBox");
    // In a scroll area the mouse moves over the viewport, so the cursor shape is read there and
    // not from the box itself.
    QCOMPARE(output->viewport()->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    auto* generate = child<QPushButton>(window, "cmdGenerate");
    QCOMPARE(generate->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
}

void TestLayout::controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("tip");

    // The values are streamed in the order of the addColumn calls above. Qt Test matches them to
    // columns by position and checks their types, so a new column needs a change in both places.
    const auto row = [](const char* name, const char* kind, QRect geometry, const QString& text,
                        bool visible, const QString& tip) {
        QTest::newRow(name) << QString::fromLatin1(kind) << geometry << text << visible << tip;
    };
    row("txtEnter", "LargeTextEdit", fromTwips(120, 1080, 8655, 735), "Enter Text Here", true,
        "Type The Text Here, or hit Paste");
    // The text ends in a carriage return and a line feed, and toPlainText() has to give both back.
    // A box that reduced line ends to a single line feed would fail this row.
    row("txtBox", "LargeTextEdit", fromTwips(120, 1920, 8655, 1455),
        "HTML Code Will Appear Here\r\n", true, "HTML Code Output");
    row("cmdStartCol", "QPushButton", fromTwips(240, 3600, 1095, 255), "&Start Color", true,
        "Select The Start Color");
    row("txtStart", "ColorSwatch", fromTwips(1440, 3600, 495, 285), "", true, "");
    for (int k = 1; k <= 8; ++k) {
        const QByteArray name = "sam" + QByteArray::number(k);
        // The boxes stand 600 twips (40 pixels) apart and are 33 pixels wide, which leaves gaps of
        // 7. For k = 3 the left edge is 2040 + 1200 = 3240 twips, or pixel 216.
        row(name.constData(), "ColorSwatch", fromTwips(2040 + 600 * (k - 1), 3600, 495, 285), "",
            true, "");
    }
    row("txtEnd", "ColorSwatch", fromTwips(6840, 3600, 495, 285), "", true, "");
    row("cmdEndCol", "QPushButton", fromTwips(7440, 3600, 1095, 255), "&End Color", true,
        "Select the End Color");
    row("cmdSample", "QPushButton", fromTwips(3720, 3960, 1695, 375), "S&ample Fade", true,
        "Choose a fading method, then click here to see a sample.");
    row("cmdGenerate", "QPushButton", fromTwips(7200, 3960, 1575, 375), "&Generate!", true,
        "Click Here to generate the HTML code.");
    row("Label1", "QLabel", fromTwips(120, 4320, 1335, 255), "Choose &Method:", true, "");
    // The bar, the box and the percent sign start hidden, because they belong to Middle Fade and
    // no method is selected yet.
    row("percentBar", "QScrollBar", fromTwips(2160, 4440, 3975, 255), "", false,
        "Move the slider to adjust where the End Color appears.");
    row("txtPercent", "QLineEdit", fromTwips(6240, 4440, 375, 285), "50", false,
        "Type in a percentage.");
    row("labPercent", "QLabel", fromTwips(6600, 4470, 255, 300), "%", false, "");
    row("cmdCopy", "QPushButton", fromTwips(7200, 4440, 735, 375), "&Copy", true,
        "Copys Text to the Clipboard");
    row("cmdPaste", "QPushButton", fromTwips(8040, 4440, 735, 375), "&Paste", true,
        "Pastes Text from the Clipboard to the Text Area");
    row("listMethod", "QListWidget", fromTwips(0, 4560, 1815, 840),
        "Original Fade|New Fade|Random Colors|Middle Fade", true,
        "What do you want to do to your text?");
    row("LabDesc", "QLabel", fromTwips(2160, 4800, 4455, 1095),
        "Method Description Will Appear Here", true,
        "This is the description of the currently selected fade method.");
    row("cmdClear", "QPushButton", fromTwips(7200, 4920, 1575, 375), "Clear &Text", true,
        "This Will Clear The Text Area");
    row("cmdExit", "QPushButton", fromTwips(7200, 5400, 1575, 375), "E&xit", true,
        "Exits The Program");
}

void TestLayout::controls() {
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(QString, tip);

    FadeWindow window;
    auto* control = child<QWidget>(window, QString::fromLatin1(QTest::currentDataTag()));
    // className() gives the object's actual class, so a plain text box standing in for a
    // LargeTextEdit would fail here even if it looked the same.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    // geometry() is relative to the parent. Checking the parent first makes sure the expected
    // positions are measured from the content area, below the menu bar.
    QCOMPARE(control->parentWidget(), window.centralWidget());
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(shownText(control), text);
    // The window is not shown in this test, so isVisible() would be false for all controls.
    // isVisibleTo() tells whether the control would appear once the window does.
    QCOMPARE(control->isVisibleTo(&window), visible);
    QCOMPARE(control->toolTip(), tip);
}

void TestLayout::swatches_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("shown");

    const QColor textBoxBackground = QPalette().color(QPalette::Base);
    // The value holds blue in its high byte and red in its low byte: 0xFF0000 is pure blue, while
    // 0x00FFFF has red and green at 255 and gives yellow.
    QTest::newRow("start is blue") << "txtStart" << 0xFF0000 << QColor(0, 0, 255);
    QTest::newRow("end is yellow") << "txtEnd" << 0x00FFFF << QColor(255, 255, 0);
    // The expected value is computed from the current palette, so the row holds under a theme
    // whose text boxes are not white.
    QTest::newRow("sam1 is a blank box")
        << "sam1" << ColorSwatch::fromColor(textBoxBackground) << textBoxBackground;
    QTest::newRow("sam8 is a blank box")
        << "sam8" << ColorSwatch::fromColor(textBoxBackground) << textBoxBackground;
}

void TestLayout::swatches() {
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(QColor, shown);

    FadeWindow window;
    auto* swatch = child<ColorSwatch>(window, name);
    QCOMPARE(swatch->colorValue(), value);
    QCOMPARE(swatch->focusPolicy(), Qt::NoFocus);
    // Red is the low byte: the pixels must not come out with red and blue
    // swapped.
    const QImage pixels = swatch->grab().toImage();
    // grab() paints the swatch although the window is not shown. The centre pixel is taken to stay
    // clear of a border.
    QCOMPARE(pixels.pixelColor(pixels.rect().center()), shown);
}

void TestLayout::methodList() {
    FadeWindow window;
    auto* list = child<QListWidget>(window, "listMethod");
    // An empty selection at the start is what leaves the initial description in place and the
    // percentage controls hidden.
    QVERIFY(list->selectedItems().isEmpty());
    // The number stored with an entry counts from 1 while rows count from 0, so Middle Fade in row
    // 3 carries 4.
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->data(Qt::UserRole).toInt(), i + 1);
    // "Choose &Method:" hands its access key to the list.
    QCOMPARE(child<QLabel>(window, "Label1")->buddy(), list);
}

void TestLayout::percentControls() {
    FadeWindow window;
    auto* bar = child<QScrollBar>(window, "percentBar");
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    // The range leaves out 0 and 100, so the End Color of Middle Fade cannot be put at the very
    // start or end. The value of 50 must agree with the text that txtPercent starts with.
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 99);
    QCOMPARE(bar->value(), 50);
}

void TestLayout::arrowLines_data() {
    QTest::addColumn<QLine>("twips");
    // Every three rows form one arrow: a shaft, then two short strokes that meet at one end of it,
    // the tip. Line4 runs to (720, 3960), for example, and Line5 and Line6 both end there.
    const int lines[21][4] = {
        {1200, 5400, 1200, 5760}, {1080, 5520, 1200, 5400}, {1320, 5520, 1200, 5400},
        {720, 4200, 720, 3960},   {840, 4080, 720, 3960},   {600, 4080, 720, 3960},
        {8640, 3720, 8880, 3720}, {8760, 3840, 8640, 3720}, {8760, 3600, 8640, 3720},
        {6000, 4080, 5520, 4080}, {5640, 4200, 5520, 4080}, {5640, 3960, 5520, 4080},
        {240, 600, 240, 960},     {120, 840, 240, 960},     {360, 840, 240, 960},
        {6600, 4200, 7080, 4200}, {6960, 4080, 7080, 4200}, {6960, 4320, 7080, 4200},
        {2400, 3960, 2400, 4320}, {2280, 4200, 2400, 4320}, {2520, 4200, 2400, 4320},
    };
    for (int i = 0; i < 21; ++i) {
        const QByteArray name = "Line" + QByteArray::number(i + 1);
        QTest::newRow(name.constData())
            << QLine(lines[i][0], lines[i][1], lines[i][2], lines[i][3]);
    }
}

void TestLayout::arrowLines() {
    QFETCH(QLine, twips);
    FadeWindow window;
    auto* line = child<GuideLine>(window, QString::fromLatin1(QTest::currentDataTag()));
    // Both ends are scaled separately; Line1 becomes (80, 360) to (80, 384).
    const QLine pixels(twips.x1() / 15, twips.y1() / 15, twips.x2() / 15, twips.y2() / 15);
    QCOMPARE(line->line(), pixels);
    // A widget cannot paint outside its own rectangle, so the rectangle has to cover both ends or
    // the arrow would be cut short.
    QVERIFY(line->geometry().contains(pixels.p1()));
    QVERIFY(line->geometry().contains(pixels.p2()));
    QVERIFY(window.centralWidget()->rect().contains(line->geometry()));
    // isHidden() reports the line's own state. isVisible() would be false here in any case,
    // because the window is not shown.
    QVERIFY(line->isHidden());
}

void TestLayout::arrowLabels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("lab1") << "1" << fromTwips(1320, 5640, 255, 255) << false;
    QTest::newRow("lab2") << "2" << fromTwips(960, 4080, 255, 255) << false;
    QTest::newRow("lab3") << "3" << fromTwips(8640, 3360, 255, 255) << false;
    QTest::newRow("lab4") << "4" << fromTwips(5760, 4080, 255, 255) << false;
    QTest::newRow("lab5") << "5" << fromTwips(240, 360, 255, 255) << false;
    QTest::newRow("lab6") << "6" << fromTwips(6600, 3960, 375, 255) << false;
    // lab1a is the one label that fills its background, so what lies beneath it does not show
    // through.
    QTest::newRow("lab1a") << "1a" << fromTwips(2520, 3960, 255, 255) << true;
}

void TestLayout::arrowLabels() {
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(bool, opaque);
    FadeWindow window;
    auto* label = child<QLabel>(window, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->autoFillBackground(), opaque);
    QVERIFY(label->isHidden());
}

void TestLayout::menus_data() {
    QTest::addColumn<QString>("caption");
    // The part before the equals sign is the action's object name, by which other tests find it,
    // as with "Arrows".
    QTest::addColumn<QStringList>("entries"); // name=caption
    QTest::newRow("File") << "&File" << QStringList{"clear=Clear Text"};
    QTest::newRow("Edit") << "E&dit"
                          << QStringList{"copy=Copy All To Clipboard", "paste=Paste From Clipboard",
                                         "preview=&Preview", "convert=Con&vert Output To FONT Tags",
                                         "useAsInput=Use Output Text As &Input"};
    QTest::newRow("Help") << "&Help" << QStringList{"Arrows=Toggle Arrows", "About=&About"};
}

void TestLayout::menus() {
    QFETCH(QString, caption);
    QFETCH(QStringList, entries);
    FadeWindow window;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* menu = child<QMenu>(window, name);
    QCOMPARE(menu->title(), caption);
    // A menu can be a child of the window without hanging in the menu bar. The bar holds the
    // menu's own action, so that is what is looked for.
    QVERIFY(window.menuBar()->actions().contains(menu->menuAction()));

    // Comparing the whole list catches missing, extra and reordered entries. A separator would
    // come out as a bare "=" and fail as well.
    QStringList found;
    for (QAction* action : menu->actions())
        found << action->objectName() + u'=' + action->text();
    QCOMPARE(found, entries);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
