// SPDX-License-Identifier: MIT
// The method list, the percentage controls, the guide arrows and the About
// box.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "fadewindow.h"
#include "guideline.h"
#include "windowtest.h"

namespace {

// Operates the method list, the percentage controls, the arrows and the About box of a FadeWindow
// and checks what the window shows afterwards. All tests but the last go through a Fixture, which
// holds a new window, pointers to its controls and a list that collects messages in place of real
// boxes; the last one opens a real box. Selecting a method sets the description, the visibility of
// the percentage controls and, with arrows on, arrow 1a. The slider and the percentage box write
// to each other, so several tests count change signals as well as comparing values.
const QString kInitialDescription = QStringLiteral("Method Description Will Appear Here");
// Shared by the method table and the keyboard test. It is compared character by character, so it
// has to follow the window's wording and spelling exactly.
const QString kMiddleDescription = QStringLiteral(
    "Like Original Fade, but also fades back to the original color. The Start Color will be at "
    "the begining and end of the text, and the End Color will be in the middle. Use the slider "
    "to choose exactly where the End Color appears. The slider has no effect on the Sample "
    "Fade.");

// These parts depend on two things at once: the arrows must be switched on and Middle Fade must be
// selected.
const QStringList kArrow1a = {"Line19", "Line20", "Line21", "lab1a"};

// Names the 24 parts that follow the arrow switch alone, Line1 to Line18 and lab1 to lab6. Line19
// to Line21 are left out because they also depend on the method.
QStringList mainArrows() {
    QStringList names;
    for (int k = 1; k <= 18; ++k)
        names << QStringLiteral("Line%1").arg(k);
    for (int k = 1; k <= 6; ++k)
        names << QStringLiteral("lab%1").arg(k);
    return names;
}

struct Fixture {
    Fixture() {
        // Installed before a test can trigger anything, since a real modal box would block the
        // test until someone closed it.
        window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
        list = child<QListWidget>(window, "listMethod");
        description = child<QLabel>(window, "LabDesc");
        bar = child<QScrollBar>(window, "percentBar");
        percent = child<QLineEdit>(window, "txtPercent");
    }

    // Making an entry current also selects it and so sets off the window's reaction. A name
    // without an exact match changes nothing, which the row with an empty method name uses to keep
    // the list unselected.
    void select(const QString& method) {
        const auto found = list->findItems(method, Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    }
    // trigger() has the same effect as choosing the menu entry, without opening the menu.
    void toggleArrows() { child<QAction>(window, "Arrows")->trigger(); }
    // Whether every named arrow part is shown (true) or every one hidden
    // (false); anything in between fails.
    bool shown(const QStringList& names) const {
        int count = 0;
        for (const QString& name : names)
            count += child<QWidget>(window, name)->isVisibleTo(&window) ? 1 : 0;
        // With 7 of 24 parts shown, for example, the program is stopped. A false result therefore
        // means that none of the named parts is shown, not merely that some are missing.
        if (count != 0 && count != names.size())
            qFatal("arrow parts out of step: %d of %d shown", count, int(names.size()));
        return count == names.size();
    }
    // Unlike shown(), this gives false as soon as one of the three controls is hidden.
    bool percentShown() const {
        return bar->isVisibleTo(&window) && percent->isVisibleTo(&window) &&
               child<QLabel>(window, "labPercent")->isVisibleTo(&window);
    }

    // Declared before the window on purpose: members are destroyed in reverse order, so the list
    // outlives the window and the recorder in it that holds a pointer to the list.
    QList<Message> messages;
    FadeWindow window;
    // These pointers are set by the constructor and refer to the window's own children, so they
    // are valid as long as the window is and must not be deleted.
    QListWidget* list;
    QLabel* description;
    QScrollBar* bar;
    QLineEdit* percent;
};

} // namespace

class TestMethods : public QObject {
    Q_OBJECT

private slots:
    void methodTable_data();
    void methodTable();
    void keyboardSelection();
    void arrow1a_data();
    void arrow1a();
    void focusAndKeys_data();
    void focusAndKeys();
    void percentTyped_data();
    void percentTyped();
    void percentPasted_data();
    void percentPasted();
    void sliderWritesBox_data();
    void sliderWritesBox();
    void percentKeptWhileHidden();
    void toggleArrowsThreeTimes();
    void toggleArrowsWithMiddleFade();
    void about();
    void realMessageBox();
};

void TestMethods::methodTable_data() {
    // The row tag is the list entry to select, so it must match the entry's text exactly.
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("percentShown");
    QTest::newRow("Original Fade")
        << "The original color fading that blends 2 selected colors together." << false;
    QTest::newRow("New Fade")
        << "This new fade method utilizes not just the RGB components of a color, but hue, "
           "brightness, and luminance as well. Creates interesting, if unpredictable, results. "
           "The Sample fade doesn't do it justice."
        << false;
    QTest::newRow("Random Colors") << "Colors are picked at random. The sample fade, start and "
                                      "end colors have no impact on the colors chosen."
                                   << false;
    QTest::newRow("Middle Fade") << kMiddleDescription << true;
}

void TestMethods::methodTable() {
    QFETCH(QString, description);
    QFETCH(bool, percentShown);
    Fixture f;
    // Checked before selecting, to show that the description comes from the selection and was not
    // there from the start.
    QCOMPARE(f.description->text(), kInitialDescription);
    f.select(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(f.description->text(), description);
    QCOMPARE(f.percentShown(), percentShown);
    QCOMPARE(f.bar->value(), 50);
    QCOMPARE(f.percent->text(), QStringLiteral("50"));
    // The arrows are off, so arrow 1a stays hidden even in the Middle Fade row.
    QVERIFY(!f.shown(kArrow1a));
    QVERIFY(f.messages.isEmpty());
}

void TestMethods::keyboardSelection() {
    Fixture f;
    f.window.show();
    // Access keys and keyboard focus work only in an active window, so being exposed would not be
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // Alt+M is the access key of "Choose &Method:". A label cannot use the focus itself and passes
    // it to its buddy, the list.
    QTest::keyClick(&f.window, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.list);
    // End moves to the last entry, Middle Fade; Up then goes back one, to Random Colors. Both
    // moves have to update the window just as a selection made in code does.
    QTest::keyClick(f.list, Qt::Key_End);
    QCOMPARE(f.description->text(), kMiddleDescription);
    QVERIFY(f.percentShown());
    QTest::keyClick(f.list, Qt::Key_Up);
    QVERIFY(f.description->text().startsWith("Colors are picked at random."));
    QVERIFY(!f.percentShown());
}

void TestMethods::arrow1a_data() {
    QTest::addColumn<bool>("arrowsOn");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("arrow1aShown");
    QTest::newRow("arrows off, Middle Fade") << false << QStringList{"Middle Fade"} << false;
    QTest::newRow("arrows on, Middle Fade") << true << QStringList{"Middle Fade"} << true;
    QTest::newRow("arrows on, Original Fade") << true << QStringList{"Original Fade"} << false;
    // Leaving Middle Fade has to take arrow 1a away again, not just fail to show it.
    QTest::newRow("arrows on, Middle then New Fade")
        << true << QStringList{"Middle Fade", "New Fade"} << false;
    QTest::newRow("arrows on, Random then Middle Fade")
        << true << QStringList{"Random Colors", "Middle Fade"} << true;
}

void TestMethods::arrow1a() {
    QFETCH(bool, arrowsOn);
    QFETCH(QStringList, choices);
    QFETCH(bool, arrow1aShown);
    Fixture f;
    // The arrows are switched on before a method is selected here. toggleArrowsWithMiddleFade
    // covers the opposite order.
    if (arrowsOn)
        f.toggleArrows();
    for (const QString& method : choices)
        f.select(method);
    QCOMPARE(f.shown(kArrow1a), arrow1aShown);
    // The other arrows do not follow the method.
    QCOMPARE(f.shown(mainArrows()), arrowsOn);
}

void TestMethods::focusAndKeys_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("byKey"); // else by focus
    QTest::addColumn<QString>("description");
    QTest::newRow("focus, Original Fade")
        << "Original Fade" << false
        << "The original color fading that blends 2 selected colors together.";
    QTest::newRow("key, New Fade") << "New Fade" << true
                                   << "This new fade method utilizes not just the RGB components "
                                      "of a color, but hue, brightness, and luminance as well. "
                                      "Creates interesting, if unpredictable, results. The "
                                      "Sample fade doesn't do it justice.";
    QTest::newRow("focus, Random Colors") << "Random Colors" << false
                                          << "Colors are picked at random. The sample fade, "
                                             "start and end colors have no impact on the colors "
                                             "chosen.";
    // "stale" is the text the test plants in the label, so expecting it means that the event must
    // leave the description alone.
    QTest::newRow("focus, Middle Fade") << "Middle Fade" << false << "stale";
    QTest::newRow("key, Middle Fade") << "Middle Fade" << true << "stale";
    QTest::newRow("focus, nothing selected") << "" << false << "stale";
}

// Gaining focus and key presses redescribe only the first three methods,
// and touch nothing else.
void TestMethods::focusAndKeys() {
    QFETCH(QString, method);
    QFETCH(bool, byKey);
    QFETCH(QString, description);
    Fixture f;
    // With the arrows on, arrow 1a is shown for Middle Fade and hidden for the rest, so a change
    // in either direction would be noticed.
    f.toggleArrows();
    f.select(method);
    const bool percentShown = f.percentShown();
    const bool arrow1aShown = f.shown(kArrow1a);
    // Selecting the method has already written its description. Without this marker, an event that
    // writes the same text again could not be told from one that does nothing.
    f.description->setText("stale");

    if (byKey) {
        // No entry starts with F, so the selection stays.
        QTest::keyClick(f.list, Qt::Key_F);
    } else {
        // The window is not shown, so setFocus() would not deliver a focus event. Sending one
        // directly reaches the same handler.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f.list, &focus);
    }
    QCOMPARE(f.description->text(), description);
    QCOMPARE(f.percentShown(), percentShown);
    QCOMPARE(f.shown(kArrow1a), arrow1aShown);
}

void TestMethods::percentTyped_data() {
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QTestEventList>("typing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sliderChanges");
    QTest::addColumn<int>("textChanges");

    const auto keys = [](const QString& text) {
        QTestEventList events;
        events.addKeyClicks(text);
        return events;
    };
    const auto twice = [](Qt::Key key) {
        QTestEventList events;
        events.addKeyClick(key);
        events.addKeyClick(key);
        return events;
    };
    // With the whole text selected, a single Delete empties the box in one step.
    QTestEventList erase;
    erase.addKeyClick(Qt::Key_Delete);

    // "1", "10", "100" corrected to "99": three slider moves, four texts.
    QTest::newRow("typing 100") << true << keys("100") << "99" << 3 << 4;
    // "5", then "" refilled with "50".
    QTest::newRow("backspacing 50") << false << twice(Qt::Key_Backspace) << "50" << 2 << 3;
    // "" refilled with "50": the slider already stands at 50.
    QTest::newRow("emptying") << true << erase << "50" << 0 << 2;
    // Each letter is thrown out and the slider's 50 put back.
    QTest::newRow("junk abc") << true << keys("abc") << "50" << 0 << 6;
    // "5" moves the slider from 50 to 5. The "x" then makes the text "5x", which is put back to
    // "5": one slider change, three text changes.
    QTest::newRow("junk 5x") << true << keys("5x") << "5" << 1 << 3;
    // Typing over the selected "50" counts as one text change, with no empty text in between. The
    // other counts build on this.
    QTest::newRow("typing 7") << true << keys("7") << "7" << 1 << 1;
}

void TestMethods::percentTyped() {
    QFETCH(bool, selectAll);
    QFETCH(QTestEventList, typing);
    QFETCH(QString, text);
    QFETCH(int, sliderChanges);
    QFETCH(int, textChanges);

    Fixture f;
    f.select("Middle Fade");
    f.percent->setFocus();
    // Puts the caret behind "50" without selecting, so that Backspace removes the 0 first and then
    // the 5.
    f.percent->end(false);
    if (selectAll)
        f.percent->selectAll();
    // The spies start after the method is selected and the caret is placed, so they count nothing
    // but the effects of the typing.
    QSignalSpy slider(f.bar, &QScrollBar::valueChanged);
    QSignalSpy box(f.percent, &QLineEdit::textChanged);
    // The key events are sent straight to the box, which therefore receives them although the
    // window is not shown.
    typing.simulate(f.percent);
    QCOMPARE(f.percent->text(), text);
    // Whatever was typed, box and slider must end on the same number; a correction that reached
    // only one of them would fail here.
    QCOMPARE(f.bar->value(), text.toInt());
    QCOMPARE(slider.count(), sliderChanges);
    QCOMPARE(box.count(), textChanges);
    // After a correction the caret waits at the end, where typing goes on.
    QCOMPARE(f.percent->cursorPosition(), int(text.size()));
}

void TestMethods::percentPasted_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("value");
    QTest::newRow("12.6 rounds up") << "12.6" << 13;
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Rounding comes before the
    // limits: 99.5 first becomes 100 and is then held at 99.
    QTest::newRow("2.5 rounds to even 2") << "2.5" << 2;
    QTest::newRow("3.5 rounds to even 4") << "3.5" << 4;
    QTest::newRow("0.5 rounds to 0, held at 1") << "0.5" << 1;
    QTest::newRow("99.5 rounds to 100, held at 99") << "99.5" << 99;
    QTest::newRow("150") << "150" << 99;
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("negative") << "-7" << 1;
    // 40000 does not fit in a signed 16-bit number, whose maximum is 32767. It has to be held at
    // 99, not wrap round to a negative value and end at 1.
    QTest::newRow("beyond 16 bits") << "40000" << 99;
    QTest::newRow("beyond 16 bits, negative") << "-40000" << 1;
    QTest::newRow("exponent") << "1e9" << 99;
    QTest::newRow("spaces around") << " 42 " << 42;
    QTest::newRow("letters keep the slider") << "abc" << 50;
    // Pasted text arrives in one piece, so "5x" is rejected as a whole and the slider's 50
    // returns. Typed key by key, the same characters leave 5, because the "5" is accepted before
    // the "x" comes.
    QTest::newRow("trailing junk keeps the slider") << "5x" << 50;
}

void TestMethods::percentPasted() {
    QFETCH(QString, pasted);
    QFETCH(int, value);
    Fixture f;
    // This replaces the contents of the application's clipboard, so each row sets its own text
    // before pasting.
    QGuiApplication::clipboard()->setText(pasted);
    f.percent->selectAll();
    f.percent->paste();
    // The box must show the number the slider took and not the pasted spelling: "12.6" is replaced
    // by "13".
    QCOMPARE(f.percent->text(), QString::number(value));
    QCOMPARE(f.bar->value(), value);
}

void TestMethods::sliderWritesBox_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("textChanges");
    QTest::newRow("to 1") << 1 << 1;
    QTest::newRow("to 7") << 7 << 1;
    QTest::newRow("to 99") << 99 << 1;
    // Setting a slider to the value it already has emits no signal, so the box is not written
    // either.
    QTest::newRow("to 50, where it stands") << 50 << 0;
}

void TestMethods::sliderWritesBox() {
    QFETCH(int, value);
    QFETCH(int, textChanges);
    Fixture f;
    f.select("Middle Fade");
    QSignalSpy box(f.percent, &QLineEdit::textChanged);
    QSignalSpy slider(f.bar, &QScrollBar::valueChanged);
    f.bar->setValue(value);
    QCOMPARE(f.percent->text(), QString::number(value));
    // One move must give one change on both sides. The box's new text leads back to the slider,
    // but with the value it already has, and there the exchange ends; a higher count would mean
    // the two keep answering each other.
    QCOMPARE(box.count(), textChanges);
    QCOMPARE(slider.count(), textChanges);
}

void TestMethods::percentKeptWhileHidden() {
    Fixture f;
    f.select("Middle Fade");
    // 30 differs from the starting 50, so a reset while the controls are hidden would show up.
    f.bar->setValue(30);
    f.select("Original Fade");
    QVERIFY(!f.percentShown());
    QCOMPARE(f.percent->text(), QStringLiteral("30"));
    f.select("Middle Fade");
    QVERIFY(f.percentShown());
    QCOMPARE(f.bar->value(), 30);
}

void TestMethods::toggleArrowsThreeTimes() {
    Fixture f;
    const Message followArrows = {
        "Follow The Arrows",
        "Follow the arrows in order, from 1 to 6, to complete your project.\n"
        "When complete, hit Copy to put the generated code onto the clipboard."};

    f.toggleArrows();
    QCOMPARE(f.window.arrowState(), QStringLiteral("Yes"));
    QVERIFY(f.shown(mainArrows()));
    QCOMPARE(f.messages, QList<Message>{followArrows});

    f.toggleArrows();
    QCOMPARE(f.window.arrowState(), QStringLiteral("No"));
    QVERIFY(!f.shown(mainArrows()));
    // Switching the arrows off must not bring a message, so the count stays at one until they are
    // switched on again.
    QCOMPARE(f.messages.size(), 1);

    f.toggleArrows();
    QCOMPARE(f.window.arrowState(), QStringLiteral("Yes"));
    QVERIFY(f.shown(mainArrows()));
    // The outer parentheses keep the comma between the braces from being read as the start of
    // another macro argument.
    QCOMPARE(f.messages, (QList<Message>{followArrows, followArrows}));
    // No method has been selected in this test, so arrow 1a stays hidden even with the arrows on.
    QVERIFY(!f.shown(kArrow1a));
}

void TestMethods::toggleArrowsWithMiddleFade() {
    Fixture f;
    // Middle Fade is already selected when the arrows come on, so the switch itself has to take
    // the current method into account and cannot rely on a later selection.
    f.select("Middle Fade");
    QVERIFY(!f.shown(kArrow1a));
    f.toggleArrows();
    QVERIFY(f.shown(kArrow1a));
    f.toggleArrows();
    QVERIFY(!f.shown(kArrow1a));
    QVERIFY(!f.shown(mainArrows()));
}

void TestMethods::about() {
    Fixture f;
    child<QAction>(f.window, "About")->trigger();
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.messages[0].first, QStringLiteral("About Lumorra '99"));
    const QStringList lines = f.messages[0].second.split(u'\n');
    QCOMPARE(lines.size(), 5);
    // An empty first line means that the text opens with a line break.
    QCOMPARE(lines[0], QString());
    // The three middle lines are only required not to be blank, so their wording can change
    // without touching this test. The index is reported when one fails.
    for (int k = 1; k <= 3; ++k)
        QVERIFY2(!lines[k].trimmed().isEmpty(), qPrintable(QString::number(k)));
    QCOMPARE(lines[4], QStringLiteral("See the Readme File For More Info!"));
    // The About box must leave the arrow state as it was.
    QCOMPARE(f.window.arrowState(), QStringLiteral("No"));
}

// The real box: no icon, one OK button, modal to the window.
void TestMethods::realMessageBox() {
    FadeWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString title, text;
    QMessageBox::StandardButtons buttons;
    // Starts as a value the box must not have. If the callback did not run, the NoIcon check would
    // fail instead of passing on a default.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QWidget* owner = nullptr;
    // Has to be set up before the trigger: the modal box keeps trigger() from returning until it
    // is closed. The captured locals are still alive at that point.
    whenModalOpens([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            icon = box->icon();
            owner = box->parentWidget();
        }
        // Closes whatever modal window came up, even one that is not a message box, because
        // otherwise the test would hang.
        modal->close();
    });
    child<QAction>(window, "Arrows")->trigger();
    QCOMPARE(title, QStringLiteral("Follow The Arrows"));
    QVERIFY(text.startsWith("Follow the arrows in order"));
    QCOMPARE(buttons, QMessageBox::Ok);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(owner, &window);
}

// Each of these test sources brings its own main(), so they have to be built as separate programs.
QTEST_MAIN(TestMethods)
#include "tst_methods.moc"
