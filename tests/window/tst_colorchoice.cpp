// SPDX-License-Identifier: MIT
// The Start Color and End Color buttons, through a stand-in for the user
// and through the real dialog.
#include <QColorDialog>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "colorswatch.h"
#include "fadewindow.h"
#include "largetextedit.h"
#include "windowtest.h"

namespace {

// Lies outside the colour range 0 to 0xFFFFFF, so an answer of 0 can still mean black.
constexpr int kCancel = -1;

struct Fixture {
    // The chooser gets the addresses of the queue and the counter, so a test may fill answers
    // after construction and read asked after the clicks.
    Fixture() { window.setColorChooser(std::make_unique<PlannedColors>(&answers, &asked)); }
    lumorra::ColorValue start() const {
        return child<ColorSwatch>(window, "txtStart")->colorValue();
    }
    lumorra::ColorValue end() const { return child<ColorSwatch>(window, "txtEnd")->colorValue(); }

    // The window is declared last and so destroyed first, while the queue and counter its chooser
    // points to still exist.
    std::deque<std::optional<lumorra::ColorValue>> answers;
    int asked = 0;
    FadeWindow window;
};

// What the real dialog was opened with.
struct Request {
    QColor current;
    QList<QColor> customColors;
    bool qtDialog = false;
    QWidget* owner = nullptr;
    bool modal = false;
};

// Copies the dialog's state out while it is open, since the test compares it after the click has
// returned. A widget that is not a QColorDialog, or a null one, leaves the defaults, and the
// qtDialog check then fails.
Request inspect(QWidget* modal) {
    Request request;
    if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
        request.current = dialog->currentColor();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            request.customColors << QColorDialog::customColor(i);
        request.qtDialog = dialog->testOption(QColorDialog::DontUseNativeDialog);
        request.owner = dialog->parentWidget();
        request.modal = dialog->isModal() && dialog->windowModality() != Qt::NonModal;
    }
    return request;
}

} // namespace

class TestColorChoice : public QObject {
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void generateUsesChosenColors();
    void realDialog();
};

void TestColorChoice::choose_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<int>>("answers"); // a colour, or kCancel
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("start picked") << QStringList{"cmdStartCol"} << QList<int>{0x123456} << 0x123456
                                  << 0x00FFFF;
    QTest::newRow("end picked") << QStringList{"cmdEndCol"} << QList<int>{0xABCDEF} << 0xFF0000
                                << 0xABCDEF;
    // Black is 0, so this row fails if a chosen 0 is taken for a cancel.
    QTest::newRow("black picked") << QStringList{"cmdStartCol"} << QList<int>{0} << 0 << 0x00FFFF;
    QTest::newRow("white picked") << QStringList{"cmdEndCol"} << QList<int>{0xFFFFFF} << 0xFF0000
                                  << 0xFFFFFF;
    // Cancelling keeps the swatch's colour instead of turning it black.
    QTest::newRow("start cancelled")
        << QStringList{"cmdStartCol"} << QList<int>{kCancel} << 0xFF0000 << 0x00FFFF;
    // The second click takes the cancel, and the swatch must hold the first pick, 0x00FF00, rather
    // than fall back to the initial 0x00FFFF.
    QTest::newRow("end cancelled after a pick")
        << QStringList{"cmdEndCol", "cmdEndCol"} << QList<int>{0x00FF00, kCancel} << 0xFF0000
        << 0x00FF00;
    QTest::newRow("both picked") << QStringList{"cmdStartCol", "cmdEndCol"}
                                 << QList<int>{0x0000FF, 0x000080} << 0x0000FF << 0x000080;
}

void TestColorChoice::choose() {
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, answers);
    QFETCH(int, start);
    QFETCH(int, end);

    Fixture f;
    for (int answer : answers) {
        f.answers.push_back(answer == kCancel ? std::nullopt
                                              : std::optional<lumorra::ColorValue>(answer));
    }
    for (const QString& button : buttons)
        child<QPushButton>(f.window, button)->click();
    // In a cancelled row the colours alone can't tell a cancel from a click that asked nothing;
    // the count can.
    QCOMPARE(f.asked, int(buttons.size()));
    QCOMPARE(f.start(), start);
    QCOMPARE(f.end(), end);
}

void TestColorChoice::generateUsesChosenColors() {
    Fixture f;
    f.answers = {0x0000FF, 0x000000}; // red, then black
    child<QPushButton>(f.window, "cmdStartCol")->click();
    child<QPushButton>(f.window, "cmdEndCol")->click();
    auto* list = child<QListWidget>(f.window, "listMethod");
    list->setCurrentItem(list->findItems("Original Fade", Qt::MatchExactly).first());
    child<LargeTextEdit>(f.window, "txtEnter")->setPlainText("ab");
    child<QPushButton>(f.window, "cmdGenerate")->click();
    // Two characters give steps of 255 / 2 = 127.5: a keeps the red start, 0x0000FF written as
    // FF0000, and b gets 255 - 127.5 = 127.5, written as 80.
    QCOMPARE(f.window.outputText(),
             QStringLiteral("<FONT COLOR=#FF0000>a</FONT><FONT COLOR=#800000>b</FONT>"));
}

// The request on Qt's own dialog: black preselected, sixteen white custom
// colours at every opening, modal to the window. A cancel changes nothing;
// a confirmed colour lands in the swatch as 0x00BBGGRR.
void TestColorChoice::realDialog() {
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* swatch = child<ColorSwatch>(window, "txtStart");
    QColorDialog::setCustomColor(0, Qt::red); // left over from elsewhere in the process

    const QList<QColor> allWhite(16, QColor(Qt::white));
    Request first;
    // Has to be set up before the click: first is read straight after click() returns, so the
    // dialog must be answered while the click is still running.
    whenModalOpens([&](QWidget* modal) {
        first = inspect(modal);
        // The user defines a custom colour, then cancels.
        QColorDialog::setCustomColor(3, Qt::green);
        static_cast<QDialog*>(modal)->reject();
    });
    child<QPushButton>(window, "cmdStartCol")->click();
    QCOMPARE(first.current, QColor(Qt::black));
    // Slot 0 was red before the opening, so white here shows that the colours are reset
    // beforehand.
    QCOMPARE(first.customColors, allWhite);
    QVERIFY(first.qtDialog);
    QCOMPARE(first.owner, &window);
    QVERIFY(first.modal);
    QCOMPARE(swatch->colorValue(), 0xFF0000);

    Request second;
    whenModalOpens([&](QWidget* modal) {
        second = inspect(modal);
        auto* dialog = static_cast<QColorDialog*>(modal);
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    child<QPushButton>(window, "cmdStartCol")->click();
    QCOMPARE(second.current, QColor(Qt::black));
    // Slot 3 was set to green during the cancelled opening and must be white again.
    QCOMPARE(second.customColors, allWhite);
    // Red 0x12 lands in the lowest byte and blue 0x56 in the highest of the three, hence the
    // reversed digits.
    QCOMPARE(swatch->colorValue(), 0x563412);
}

QTEST_MAIN(TestColorChoice)
#include "tst_colorchoice.moc"
