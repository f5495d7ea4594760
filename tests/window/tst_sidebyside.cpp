// Our text box beside a stock QPlainTextEdit of the same size and font: the
// same keys, clicks and input-method events go to both, and both must end
// with the same text, cursor and anchor. The stock box is the reference, so
// no expected value here comes from our box.
//
// Runs on the offscreen platform and, through on-xvfb.sh, on a real X
// server with the xcb platform, whose key bindings and input handling are
// those a person on X11 gets.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>
#include <tuple>
#include <vector>

#include "largetextedit.h"

namespace {

// A step of a row:
//   "Ctrl+Left"     a key sequence, in QKeySequence's portable text
//   "type:abc"      typed, one key per UTF-16 unit (plain text only)
//   "char:X"        one key whose text is X, as an input method or a
//                   keyboard layout sends an emoji or a format character
//   "space:X"       Shift+Space with the text X (the Persian ZWNJ key)
//   "click3:N"      triple-click at position N
//   "clickright:N"  click far right of the visual line holding position N
using Steps = QStringList;

// Printable state of a box, so that a mismatch shows both sides in full.
QString describe(const QString& text, qsizetype cursor, qsizetype anchor) {
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    // Positions first: a failure message cuts a long text short.
    return QStringLiteral("cursor %1 anchor %2 \"%3\"").arg(cursor).arg(anchor).arg(shown);
}

// A long paragraph that wraps over several lines, then short lines, so
// that every vertical movement and every page has somewhere to go.
QString wrappingText() {
    QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa "
                                  "lambda mu nu xi omicron pi rho sigma tau upsilon phi chi "
                                  "psi omega");
    for (int line = 1; line <= 30; ++line)
        text += QStringLiteral("\nline %1 of thirty").arg(line);
    return text;
}

const QString kHebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD!");
const QString kArabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645");

// English after Hebrew, Hebrew after English, digits and signs alone after
// Hebrew, Arabic after those, English after Arabic. The English ones end in
// a sign, which goes to the paragraph's own end: the right end of one laid
// out left to right, the left end of one laid out right to left.
struct Paragraph {
    const char* name;
    int start;
    int length;
};

QStringList mixedParagraphTexts() {
    return {kHebrew, QStringLiteral("hello wide world!"), kHebrew, QStringLiteral("12 + 34 = 46"),
            kArabic, QStringLiteral("good day.")};
}

QString mixedText() {
    return mixedParagraphTexts().join(u'\n');
}

std::vector<Paragraph> mixedParagraphs() {
    const char* names[] = {"Hebrew first",         "English after Hebrew",
                           "Hebrew after English", "digits alone after Hebrew",
                           "Arabic after digits",  "English after Arabic"};
    std::vector<Paragraph> paragraphs;
    int start = 0;
    const QStringList texts = mixedParagraphTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int length = static_cast<int>(texts[i].size());
        paragraphs.push_back({names[i], start, length});
        start += length + 1;
    }
    return paragraphs;
}

} // namespace

class TestSideBySide : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameKeysSameResult_data();
    void sameKeysSameResult();
    void everyBindingOfAStandardKey_data();
    void everyBindingOfAStandardKey();
    void paragraphsTakeTheirOwnDirection();
    void caretStaysInsideAfterSpacesPastTheEnd();
    void inputMethodPreeditIsShownNotKept();
    void inputMethodCommitReplaces_data();
    void inputMethodCommitReplaces();
    void inputMethodQueries();
    void accessibleAsEditableText();

private:
    void start(const QString& text, int cursor, int anchor);
    void run(const Steps& steps);
    static bool realKeys();
    void sendReal(QWidget* box, const QString& step);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPoint clickPoint(const QString& step) const;
    QPoint pointOf(int position) const;
    QString ourState() const;
    QString stockState() const;

    std::unique_ptr<QWidget> host_;
    LargeTextEdit* ours_ = nullptr;
    QPlainTextEdit* stock_ = nullptr;
    bool sentinelSeen_ = false;
};

void TestSideBySide::init() {
    qApp->installEventFilter(this);
    host_ = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(host_.get());
    ours_ = new LargeTextEdit;
    stock_ = new QPlainTextEdit;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    for (QAbstractScrollArea* box :
         {static_cast<QAbstractScrollArea*>(ours_), static_cast<QAbstractScrollArea*>(stock_)}) {
        box->setFont(font);
        box->setFixedSize(300, 120);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(box);
    }
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QCOMPARE(ours_->viewport()->size(), stock_->viewport()->size());
}

void TestSideBySide::cleanup() {
    host_.reset();
}

void TestSideBySide::start(const QString& text, int cursor, int anchor) {
    ours_->setPlainText(text);
    stock_->setPlainText(text);
    QTextCursor c = stock_->textCursor();
    c.setPosition(anchor < 0 ? cursor : anchor);
    c.setPosition(cursor, QTextCursor::KeepAnchor);
    stock_->setTextCursor(c);
    ours_->setCursorPosition(anchor < 0 ? cursor : anchor);
    ours_->setCursorPosition(cursor, true);
}

QPoint TestSideBySide::pointOf(int position) const {
    QTextCursor c(stock_->document());
    c.setPosition(position);
    return stock_->cursorRect(c).center();
}

// With LUMORRA_REAL_KEYS set (on a real X server), keys and clicks go
// through xdotool, so they arrive as X11 events through the keyboard map
// and the platform's input handling, as a person's keys do.
bool TestSideBySide::realKeys() {
    static const bool real = qEnvironmentVariableIsSet("LUMORRA_REAL_KEYS");
    return real;
}

// The xdotool name of a key sequence in QKeySequence's portable text.
static QString xdotoolKeys(const QString& keys) {
    static const QHash<QString, QString> names = {
        {"Ctrl", "ctrl"},     {"Shift", "shift"}, {"Alt", "alt"},
        {"PgDown", "Next"},   {"PgUp", "Prior"},  {"Backspace", "BackSpace"},
        {"Return", "Return"}, {"Z", "z"},         {"Y", "y"},
    };
    QStringList parts = keys.split(u'+');
    for (QString& part : parts)
        part = names.value(part, part);
    return parts.join(u'+');
}

void TestSideBySide::sendReal(QWidget* box, const QString& step) {
    box->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    const QString arg = step.section(u':', 1);
    QStringList command;
    if (step.startsWith(u"type:")) {
        command = {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), arg};
    } else if (step.startsWith(u"click")) {
        const QPoint at = box == ours_ ? ours_->viewport()->mapToGlobal(clickPoint(step))
                                       : stock_->viewport()->mapToGlobal(clickPoint(step));
        command = {QStringLiteral("mousemove"),
                   QString::number(at.x()),
                   QString::number(at.y()),
                   QStringLiteral("click"),
                   QStringLiteral("--repeat"),
                   step.startsWith(u"click3:") ? QStringLiteral("3") : QStringLiteral("1"),
                   QStringLiteral("--delay"),
                   QStringLiteral("40"),
                   QStringLiteral("1")};
    } else {
        command = {QStringLiteral("key"), xdotoolKeys(step)};
    }
    sentinelSeen_ = false;
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), command), 0);
    // A key no box acts on, sent last: once it arrives, so has everything before it.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("key"), QStringLiteral("F12")}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(sentinelSeen_, 5000);
}

bool TestSideBySide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
        sentinelSeen_ = true;
    return QObject::eventFilter(watched, event);
}

QPoint TestSideBySide::clickPoint(const QString& step) const {
    const int position = step.section(u':', 1).toInt();
    if (step.startsWith(u"clickright:"))
        return QPoint(stock_->viewport()->width() - 3, pointOf(position).y());
    return pointOf(position);
}

void TestSideBySide::run(const Steps& steps) {
    for (const QString& step : steps) {
        const QString arg = step.section(u':', 1);
        for (QAbstractScrollArea* box : {static_cast<QAbstractScrollArea*>(ours_),
                                         static_cast<QAbstractScrollArea*>(stock_)}) {
            // Characters outside the keyboard map (emoji, format and private-use
            // characters) reach a program through an input method or a layout's
            // own key; xdotool's spare-key trick changes the map faster than the
            // platform rereads it, so those come as the key event itself.
            const bool outsideMap = step.startsWith(u"char:") || step.startsWith(u"space:");
            if (realKeys() && !outsideMap) {
                sendReal(box, step);
                continue;
            }
            box->setFocus();
            if (step.startsWith(u"click")) {
                const QPoint at = clickPoint(step);
                if (step.startsWith(u"click3:"))
                    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
            } else if (step.startsWith(u"type:")) {
                QTest::keyClicks(box, arg);
            } else if (step.startsWith(u"char:")) {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, arg, Qt::NoModifier);
            } else if (step.startsWith(u"space:")) {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Space, arg, Qt::ShiftModifier);
            } else {
                QTest::keySequence(box, QKeySequence(step, QKeySequence::PortableText));
            }
        }
    }
}

QString TestSideBySide::ourState() const {
    return describe(ours_->toPlainText(), ours_->cursorPosition(), ours_->anchorPosition());
}

QString TestSideBySide::stockState() const {
    const QTextCursor c = stock_->textCursor();
    return describe(stock_->toPlainText(), c.position(), c.anchor());
}

void TestSideBySide::sameKeysSameResult_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("anchor"); // -1: no selection
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<bool>("boxFault");

    const auto row = [](const char* name, const QString& text, int cursor, int anchor,
                        const Steps& steps, bool boxFault = false) {
        QTest::newRow(name) << text << cursor << anchor << steps << boxFault;
    };

    // Every cursor movement, alone and with Shift, from inside the wrapping
    // paragraph (position 70 is on its second line) and from inside a short line.
    const QString text = wrappingText();
    const int shortLine = static_cast<int>(text.indexOf(QStringLiteral("line 3 "))) + 3;
    const char* movements[] = {"Right", "Left", "Ctrl+Right", "Ctrl+Left",
                               "Home",  "End",  "Ctrl+Home",  "Ctrl+End",
                               "Down",  "Up",   "PgDown",     "PgUp"};
    for (const char* key : movements) {
        for (const bool shift : {false, true}) {
            const QString keys = (shift ? QStringLiteral("Shift+") : QString()) + key;
            for (const auto& [where, position] :
                 {std::pair{"paragraph", 70}, {"short line", shortLine}}) {
                const QByteArray name = keys.toLatin1() + " in the " + where;
                QTest::newRow(name.constData()) << text << position << -1 << Steps{keys} << false;
            }
        }
    }
    row("Down twice, Up twice keeps the column", text, 70, -1, {"Down", "Down", "Up", "Up"});
    // The stock box measures a second Page Down from where the first one
    // started, counting the lines scrolled as pixels; ours lands one line on.
    row("PgDown twice from the start", text, 0, -1, {"PgDown", "PgDown"}, true);
    row("Right collapses a selection", "hello world", 8, 2, {"Right"});
    row("Left collapses a selection", "hello world", 8, 2, {"Left"});
    row("Right collapses a backward selection", "hello world", 2, 8, {"Right"});
    row("Ctrl+Right stops at the next word's start", "hello wide world", 0, -1,
        {"Ctrl+Right", "Ctrl+Right"});
    row("Ctrl+Left stops at the word's start", "hello wide world", 13, -1,
        {"Ctrl+Left", "Ctrl+Left"});
    // The stock box stops at punctuation too, as a word of its own.
    row("Ctrl+Right stops at a comma", "hello world, again", 0, -1, {"Ctrl+Right", "Ctrl+Right"});
    row("Ctrl+Left stops at a comma", "hello world, again", 18, -1, {"Ctrl+Left", "Ctrl+Left"});
    row("End on a wrapped line, twice", text, 0, -1, {"End", "End"});
    row("Home on a wrapped line, twice", text, 70, -1, {"Home", "Home"});
    row("Down into a shorter line", "a long line of text here\nab\nanother long line", 20, -1,
        {"Down"});
    row("Down into a shorter line and on", "a long line of text here\nab\nanother long line", 20,
        -1, {"Down", "Down"});
    row("click right of a wrapped line's end", text, 0, -1, {"clickright:0"});

    // Edits.
    row("typing", "", 0, -1, {"type:Hello, world"});
    row("typing over a selection", "hello world", 0, 5, {"type:bye"});
    row("Backspace", "hello", 3, -1, {"Backspace"});
    row("Delete", "hello", 3, -1, {"Delete"});
    row("Backspace at the start", "hello", 0, -1, {"Backspace"});
    row("Delete at the end", "hello", 5, -1, {"Delete"});
    row("Delete a selection", "hello world", 2, 8, {"Delete"});
    // The stock box keeps CR LF as one line break, so only the end agrees.
    row("Delete before CR LF", "a\r\nb", 1, -1, {"Delete"});
    row("Backspace after a line break", "a\nb", 2, -1, {"Backspace"});
    row("Ctrl+Backspace deletes to the word's start", "hello wide world", 9, -1,
        {"Ctrl+Backspace"});
    row("Ctrl+Delete deletes to the next word", "hello wide world", 7, -1, {"Ctrl+Delete"});
    row("Enter", "ab", 1, -1, {"Return"});
    row("type two lines, Ctrl+Z once", "", 0, -1,
        {"type:first line", "Return", "type:second line", "Ctrl+Z"});
    row("type ab, Ctrl+Home, type c, Ctrl+Z", "", 0, -1,
        {"type:ab", "Ctrl+Home", "type:c", "Ctrl+Z"});
    row("type, undo, redo", "x", 1, -1, {"type:abc", "Ctrl+Z", "Ctrl+Shift+Z"});
    row("type, Backspace, undo twice", "x", 1, -1, {"type:abc", "Backspace", "Ctrl+Z", "Ctrl+Z"});
    // Which presses one Undo takes back: a run of Delete or Backspace in one
    // place is one step; a move in between starts another.
    const struct {
        const char* name;
        int cursor;
        Steps keys;
    } undoRuns[] = {
        {"Delete at two places, one undo", 1, {"Delete", "Right", "Right", "Delete"}},
        {"Delete twice in one place, one undo", 1, {"Delete", "Delete"}},
        {"Delete, away and back, Delete, one undo", 1, {"Delete", "Right", "Left", "Delete"}},
        {"Delete after a click elsewhere, one undo", 1, {"Delete", "End", "Left", "Delete"}},
        {"Backspace at two places, one undo", 8, {"Backspace", "Left", "Left", "Backspace"}},
        {"Backspace twice in a row, one undo", 8, {"Backspace", "Backspace"}},
        {"Backspace, away and back, Backspace, one undo",
         8,
         {"Backspace", "Left", "Right", "Backspace"}},
        {"Delete then Backspace, one undo", 5, {"Delete", "Backspace"}},
        {"Backspace then Delete, one undo", 5, {"Backspace", "Delete"}},
        {"typing broken by a move, one undo", 3, {"type:ab", "Right", "type:cd"}},
        {"typing broken by a move and back, one undo", 3, {"type:ab", "Left", "Right", "type:cd"}},
        {"typing then Delete, one undo", 3, {"type:ab", "Delete"}},
        {"Delete then typing, one undo", 3, {"Delete", "type:ab"}},
    };
    for (const auto& [name, cursor, keys] : undoRuns) {
        row(name, "hello wide world", cursor, -1, keys + Steps{"Ctrl+Z"});
        const QByteArray twice = QByteArray(name).replace("one undo", "two undos");
        row(twice.constData(), "hello wide world", cursor, -1, keys + Steps{"Ctrl+Z", "Ctrl+Z"});
    }

    // Graphemes: a move, a selection or a deletion takes the whole cluster.
    const std::pair<const char*, QString> clusters[] = {
        {"e + U+0301", QStringLiteral("e\u0301")},
        {"a flag", QStringLiteral("\U0001F1E9\U0001F1EA")},
        {"a skin-tone emoji", QStringLiteral("\U0001F44D\U0001F3FD")},
        {"a ZWJ emoji", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"Hangul jamo", QStringLiteral("\u1112\u1161\u11AB")},
        {"a Devanagari conjunct", QStringLiteral("\u0915\u094D\u0937")},
    };
    for (const auto& [name, cluster] : clusters) {
        const QString clusterText = u'a' + cluster + u'b';
        const int after = 1 + static_cast<int>(cluster.size());
        const auto add = [&](const char* what, int cursor, const char* key) {
            const QByteArray rowName = QByteArray(what) + " " + name;
            QTest::newRow(rowName.constData())
                << clusterText << cursor << -1 << Steps{QString::fromLatin1(key)} << false;
        };
        add("Right over", 1, "Right");
        add("Left over", after, "Left");
        add("Shift+Right over", 1, "Shift+Right");
        add("Delete before", 1, "Delete");
    }

    // Characters a keyboard or an input method types are kept.
    row("typed emoji", "ab", 1, -1, {"char:\U0001F600"});
    row("typed ZWNJ (Shift+Space)", "ab", 1, -1, {"space:\u200C"});
    row("typed left-to-right mark", "ab", 1, -1, {"char:\u200E"});
    row("typed right-to-left mark", "ab", 1, -1, {"char:\u200F"});
    row("typed private-use character", "ab", 1, -1, {"char:\uE000"});

    // Right-to-left paragraphs: the arrow keys move as the text is shown.
    row("Hebrew, Left", kHebrew, 2, -1, {"Left"});
    row("Hebrew, Right", kHebrew, 2, -1, {"Right"});
    row("Hebrew, Home and End", kHebrew, 2, -1, {"End", "Shift+Home"});
    row("Arabic, Left", kArabic, 2, -1, {"Left"});
    row("Arabic, Right", kArabic, 2, -1, {"Right"});
    row("Hebrew typed at the end", kHebrew, static_cast<int>(kHebrew.size()), -1,
        {"char:\u05D0", "type:!"});

    row("triple-click selects the line", "one two three\nfour five", 5, -1, {"click3:5"});

    // Paragraphs of both directions one after another, and one of digits and
    // signs alone: each takes its direction from its own first strong letter,
    // so the arrow keys go the way it is shown, whatever came before.
    for (const auto& [name, start, length] : mixedParagraphs()) {
        const int middle = start + length / 2;
        const std::pair<const char*, Steps> moves[] = {
            {"Right", {"Right"}},
            {"Left", {"Left"}},
            {"Home, Right", {"Home", "Right"}},
            {"End, Left", {"End", "Left"}},
            {"Shift+End, Shift+Left", {"Shift+End", "Shift+Left"}},
            {"Ctrl+Right", {"Ctrl+Right"}},
            {"Ctrl+Left", {"Ctrl+Left"}},
        };
        for (const auto& [keys, steps] : moves) {
            const QByteArray rowName = QByteArray(keys) + " in " + name;
            QTest::newRow(rowName.constData()) << mixedText() << middle << -1 << steps << false;
        }
    }

    // An edit that turns a wrapping paragraph's direction, and selections
    // across paragraphs of both directions, with their undo. The second
    // paragraph is English after a Hebrew letter, right to left until
    // Delete takes the letter; its last line then goes left to right.
    const QString turning = kHebrew + QStringLiteral("\n\u05D0") +
                            QStringLiteral("hello wide world! ").repeated(6).trimmed();
    const int second = static_cast<int>(kHebrew.size()) + 1;
    const std::tuple<const char*, int, int, Steps> directionEdits[] = {
        {"Delete turns a paragraph, Left on its last line",
         second,
         -1,
         {"Delete", "Ctrl+End", "Left"}},
        {"Delete turns a paragraph, undone, Left on its last line",
         second,
         -1,
         {"Delete", "Ctrl+Z", "Ctrl+End", "Left"}},
        {"Delete turns a paragraph, undone and redone, Left on its last line",
         second,
         -1,
         {"Delete", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+End", "Left"}},
        {"Delete turns a paragraph, Shift+Left on its last line",
         second,
         -1,
         {"Delete", "Ctrl+End", "Shift+Left", "Shift+Left"}},
        {"a selection from Hebrew into the other direction, deleted and undone",
         3,
         second + 20,
         {"Delete", "Ctrl+Z"}},
        {"a selection from the other direction into Hebrew, typed over and undone",
         second + 20,
         3,
         {"type:z", "Ctrl+Z"}},
        {"Shift+Ctrl+End from Hebrew into the other direction, then Shift+Left",
         3,
         -1,
         {"Shift+Ctrl+End", "Shift+Left"}},
    };
    for (const auto& [name, cursor, anchor, steps] : directionEdits)
        QTest::newRow(name) << turning << cursor << anchor << steps << false;
    // Inside a run of the other direction the arrow keys follow the
    // paragraph's reading order (Right goes back a letter inside English in
    // a right-to-left paragraph), and a plain arrow ends a selection at the
    // side it would move to.
    const QString hebrewInEnglish = QStringLiteral("say \u05E9\u05DC\u05D5\u05DD now");
    const std::tuple<const char*, QString, int, int, Steps> otherRuns[] = {
        {"Right inside English in a right-to-left paragraph", turning, second + 20, -1, {"Right"}},
        {"Left inside English in a right-to-left paragraph", turning, second + 20, -1, {"Left"}},
        {"Right inside Hebrew in a left-to-right paragraph", hebrewInEnglish, 6, -1, {"Right"}},
        {"Left inside Hebrew in a left-to-right paragraph", hebrewInEnglish, 6, -1, {"Left"}},
        {"Right from a selection in a right-to-left paragraph", kHebrew, 2, 4, {"Right"}},
        {"Left from a selection in a right-to-left paragraph", kHebrew, 2, 4, {"Left"}},
        {"Shift+Right inside Hebrew in a left-to-right paragraph",
         hebrewInEnglish,
         6,
         -1,
         {"Shift+Right", "Shift+Right"}},
    };
    for (const auto& [name, text, cursor, anchor, steps] : otherRuns)
        QTest::newRow(name) << text << cursor << anchor << steps << false;

    // Words longer than every stretch the box looks at in one go (the first
    // word window, a window of line breaks, the reach of one word move):
    // moves, selections, deletions and their undo land where the stock
    // box's do.
    for (const int length : {300, 70'000}) {
        const QString text = QStringLiteral("go ") + QString(length, u'x') + QStringLiteral(" on");
        const int end = static_cast<int>(text.size());
        const QByteArray word = QByteArray::number(length) + "-letter word";
        const std::tuple<const char*, int, Steps> moves[] = {
            {"Ctrl+Right over a", 3, {"Ctrl+Right", "Ctrl+Right"}},
            {"Ctrl+Right into and over a", 0, {"Ctrl+Right", "Ctrl+Right"}},
            {"Ctrl+Left over a", end, {"Ctrl+Left", "Ctrl+Left"}},
            {"Ctrl+Left from inside a", end - 5, {"Ctrl+Left", "Ctrl+Left"}},
            {"Ctrl+Right from inside a", 4, {"Ctrl+Right"}},
            {"Shift+Ctrl+Right over a", 0, {"Shift+Ctrl+Right", "Shift+Ctrl+Right"}},
            {"Shift+Ctrl+Left over a", end, {"Shift+Ctrl+Left", "Shift+Ctrl+Left"}},
            {"Shift+Ctrl+Right, Delete, undo over a",
             0,
             {"Shift+Ctrl+Right", "Shift+Ctrl+Right", "Delete", "Ctrl+Z"}},
            {"Shift+Ctrl+Left, type, undo, redo over a",
             end,
             {"Shift+Ctrl+Left", "Shift+Ctrl+Left", "type:z", "Ctrl+Z", "Ctrl+Shift+Z"}},
            {"Ctrl+Delete, undo over a", 3, {"Ctrl+Delete", "Ctrl+Z"}},
            {"Ctrl+Backspace, undo over a", end - 3, {"Ctrl+Backspace", "Ctrl+Z"}},
        };
        for (const auto& [what, cursor, steps] : moves) {
            const QByteArray rowName = what + (" " + word);
            QTest::newRow(rowName.constData()) << text << cursor << -1 << steps << false;
        }
    }
}

void TestSideBySide::sameKeysSameResult() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, anchor);
    QFETCH(Steps, steps);
    QFETCH(bool, boxFault);

    start(text, cursor, anchor);
    run(steps);
    // The reference must have taken what was typed, or the row tests nothing.
    for (const QString& step : steps) {
        const bool typedOnly = steps.size() == 1 && step.startsWith(u"type:");
        if (typedOnly || step.startsWith(u"char:") || step.startsWith(u"space:"))
            QVERIFY2(stock_->toPlainText().contains(step.section(u':', 1)), qPrintable(step));
    }
    if (boxFault)
        QEXPECT_FAIL("", "a known difference from the stock box", Abort);
    QCOMPARE(ourState(), stockState());
}

// Every binding the platform gives a standard key that the stock box acts
// on, from a caret and from a selection: a key missing from the box's
// tables, a move wired to the wrong key or a select key taken for its move
// shows here, on whatever desktop the platform copies. Undo, redo and the
// clipboard keys are left to the rows above, which give them a history and
// a clipboard to work on.
void TestSideBySide::everyBindingOfAStandardKey_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("anchor"); // -1: no selection

    const std::pair<QKeySequence::StandardKey, const char*> standardKeys[] = {
        {QKeySequence::MoveToNextChar, "MoveToNextChar"},
        {QKeySequence::MoveToPreviousChar, "MoveToPreviousChar"},
        {QKeySequence::MoveToNextWord, "MoveToNextWord"},
        {QKeySequence::MoveToPreviousWord, "MoveToPreviousWord"},
        {QKeySequence::MoveToNextLine, "MoveToNextLine"},
        {QKeySequence::MoveToPreviousLine, "MoveToPreviousLine"},
        {QKeySequence::MoveToNextPage, "MoveToNextPage"},
        {QKeySequence::MoveToPreviousPage, "MoveToPreviousPage"},
        {QKeySequence::MoveToStartOfLine, "MoveToStartOfLine"},
        {QKeySequence::MoveToEndOfLine, "MoveToEndOfLine"},
        {QKeySequence::MoveToStartOfBlock, "MoveToStartOfBlock"},
        {QKeySequence::MoveToEndOfBlock, "MoveToEndOfBlock"},
        {QKeySequence::MoveToStartOfDocument, "MoveToStartOfDocument"},
        {QKeySequence::MoveToEndOfDocument, "MoveToEndOfDocument"},
        {QKeySequence::SelectNextChar, "SelectNextChar"},
        {QKeySequence::SelectPreviousChar, "SelectPreviousChar"},
        {QKeySequence::SelectNextWord, "SelectNextWord"},
        {QKeySequence::SelectPreviousWord, "SelectPreviousWord"},
        {QKeySequence::SelectNextLine, "SelectNextLine"},
        {QKeySequence::SelectPreviousLine, "SelectPreviousLine"},
        {QKeySequence::SelectNextPage, "SelectNextPage"},
        {QKeySequence::SelectPreviousPage, "SelectPreviousPage"},
        {QKeySequence::SelectStartOfLine, "SelectStartOfLine"},
        {QKeySequence::SelectEndOfLine, "SelectEndOfLine"},
        {QKeySequence::SelectStartOfBlock, "SelectStartOfBlock"},
        {QKeySequence::SelectEndOfBlock, "SelectEndOfBlock"},
        {QKeySequence::SelectStartOfDocument, "SelectStartOfDocument"},
        {QKeySequence::SelectEndOfDocument, "SelectEndOfDocument"},
        {QKeySequence::SelectAll, "SelectAll"},
        {QKeySequence::Delete, "Delete"},
        {QKeySequence::Backspace, "Backspace"},
        {QKeySequence::DeleteEndOfWord, "DeleteEndOfWord"},
        {QKeySequence::DeleteStartOfWord, "DeleteStartOfWord"},
        {QKeySequence::InsertParagraphSeparator, "InsertParagraphSeparator"},
        {QKeySequence::InsertLineSeparator, "InsertLineSeparator"},
        {QKeySequence::DeleteCompleteLine, "DeleteCompleteLine"},
        {QKeySequence::Deselect, "Deselect"},
    };
    int bindings = 0;
    for (const auto& [key, name] : standardKeys) {
        for (const QKeySequence& binding : QKeySequence::keyBindings(key)) {
            ++bindings;
            for (const int anchor : {-1, 64}) {
                const QByteArray row = QByteArray(name) + ' ' +
                                       binding.toString(QKeySequence::PortableText).toUtf8() +
                                       (anchor < 0 ? "" : " over a selection");
                QTest::newRow(row.constData()) << binding << anchor;
            }
        }
    }
    QVERIFY2(bindings >= 30, "the platform gives the standard keys no bindings");
}

void TestSideBySide::everyBindingOfAStandardKey() {
    QFETCH(QKeySequence, keys);
    QFETCH(int, anchor);

    // Position 70 is on the second line of the wrapping paragraph, inside a word.
    start(wrappingText(), 70, anchor);
    for (QAbstractScrollArea* box :
         {static_cast<QAbstractScrollArea*>(ours_), static_cast<QAbstractScrollArea*>(stock_)}) {
        box->setFocus();
        QTest::keySequence(box, keys);
    }
    QCOMPARE(ourState(), stockState());
}

// Each paragraph of the mixed text is laid out in the direction the stock
// box's layout gives its block: the caret at the paragraph's start stands
// at the right edge of a right-to-left one, and where the stock box's does.
void TestSideBySide::paragraphsTakeTheirOwnDirection() {
    start(mixedText(), 0, -1);
    QStringList ours;
    QStringList stock;
    for (const auto& [name, first, length] : mixedParagraphs()) {
        const QTextBlock block = stock_->document()->findBlock(first);
        const bool rightToLeft = block.layout()->textOption().textDirection() == Qt::RightToLeft ||
                                 block.textDirection() == Qt::RightToLeft;
        const auto caretX = [&](int position) {
            ours_->setCursorPosition(position);
            QTextCursor c(stock_->document());
            c.setPosition(position);
            return std::pair{ours_->cursorRect().center().x(), stock_->cursorRect(c).center().x()};
        };
        const auto [ourStart, stockStart] = caretX(first);
        const auto [ourEnd, stockEnd] = caretX(first + length);
        const auto side = [&](int startX, bool rtl) {
            return QStringLiteral("%1: %2, starts at x %3")
                .arg(QLatin1String(name),
                     rtl ? QStringLiteral("right to left") : QStringLiteral("left to right"))
                .arg(startX);
        };
        ours << side(ourStart, ourEnd < ourStart);
        stock << side(stockStart, rightToLeft);
        // The block's direction is what its caret shows.
        QCOMPARE(stockEnd < stockStart, rightToLeft);
    }
    // Whole, so that a failure shows every paragraph of both boxes.
    QCOMPARE(ours.join(QStringLiteral("; ")), stock.join(QStringLiteral("; ")));
}

// Spaces typed past the end of a full line hang there; the caret must stay
// where the person can see it.
void TestSideBySide::caretStaysInsideAfterSpacesPastTheEnd() {
    const QString line = QStringLiteral("full line of words that reaches the edge");
    start(line, static_cast<int>(line.size()), -1);
    run({QStringLiteral("type:") + QString(40, u' ')});
    QCOMPARE(ourState(), stockState());
    for (QAbstractScrollArea* box :
         {static_cast<QAbstractScrollArea*>(ours_), static_cast<QAbstractScrollArea*>(stock_)}) {
        const QRect caret =
            static_cast<QWidget*>(box)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(box->rect().contains(caret), box->metaObject()->className());
    }
}

// A preedit is drawn at the cursor but is not part of the text until it
// is committed.
void TestSideBySide::inputMethodPreeditIsShownNotKept() {
    start(QStringLiteral("ab"), 1, -1);
    for (QAbstractScrollArea* box :
         {static_cast<QAbstractScrollArea*>(ours_), static_cast<QAbstractScrollArea*>(stock_)}) {
        box->setFocus();
        const QImage before = box->viewport()->grab().toImage();
        QInputMethodEvent preedit(QStringLiteral("\u4F60\u597D\u4F60\u597D"), {});
        QCoreApplication::sendEvent(box, &preedit);
        const QImage during = box->viewport()->grab().toImage();
        const QString name = QString::fromLatin1(box->metaObject()->className());
        const auto text = box == ours_ ? ours_->toPlainText() : stock_->toPlainText();
        QCOMPARE(text, QStringLiteral("ab"));
        QVERIFY2(before != during, qPrintable(name + " does not show the preedit"));
        QInputMethodEvent cancel;
        QCoreApplication::sendEvent(box, &cancel);
    }
    QCOMPARE(ourState(), stockState());
}

void TestSideBySide::inputMethodCommitReplaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom"); // relative to the cursor
    QTest::addColumn<int>("replaceLength");
    QTest::newRow("plain commit") << "ab" << 1 << QStringLiteral("\u4F60") << 0 << 0;
    QTest::newRow("commit an emoji") << "ab" << 1 << QStringLiteral("\U0001F600") << 0 << 0;
    QTest::newRow("replace the two before the cursor")
        << "hello world" << 5 << QStringLiteral("p!") << -2 << 2;
    QTest::newRow("replace after the cursor")
        << "hello world" << 6 << QStringLiteral("W") << 0 << 1;
}

void TestSideBySide::inputMethodCommitReplaces() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    start(text, cursor, -1);
    for (QWidget* box : {static_cast<QWidget*>(ours_), static_cast<QWidget*>(stock_)}) {
        box->setFocus();
        QInputMethodEvent event;
        event.setCommitString(commit, replaceFrom, replaceLength);
        QCoreApplication::sendEvent(box, &event);
    }
    QCOMPARE(ourState(), stockState());
}

// What an input method asks about the text around the cursor.
void TestSideBySide::inputMethodQueries() {
    struct Query {
        Qt::InputMethodQuery query;
        const char* name;
    };
    const Query queries[] = {
        {Qt::ImSurroundingText, "surrounding text"},
        {Qt::ImCursorPosition, "cursor position"},
        {Qt::ImAnchorPosition, "anchor position"},
        {Qt::ImCurrentSelection, "current selection"},
        {Qt::ImTextBeforeCursor, "text before the cursor"},
        {Qt::ImTextAfterCursor, "text after the cursor"},
    };
    start(QStringLiteral("first line\nsecond line"), 15, 13);
    for (const Query& q : queries) {
        const QVariant ours = static_cast<QWidget*>(ours_)->inputMethodQuery(q.query);
        const QVariant stock = static_cast<QWidget*>(stock_)->inputMethodQuery(q.query);
        QVERIFY2(stock.isValid(), q.name);
        QVERIFY2(ours == stock, qPrintable(QStringLiteral("%1: ours %2, stock %3")
                                               .arg(QString::fromLatin1(q.name), ours.toString(),
                                                    stock.toString())));
    }
}

// A screen reader finds both boxes as named editable text and can read and
// change their text through the accessibility interfaces.
namespace {

QString accessibleSummary(QWidget* box) {
    box->setAccessibleName(QStringLiteral("Some text"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    if (!iface)
        return QStringLiteral("no interface");
    QString summary =
        QStringLiteral("role %1, name \"%2\"")
            .arg(iface->role() == QAccessible::EditableText ? QStringLiteral("editable text")
                                                            : QString::number(iface->role()),
                 iface->text(QAccessible::Name));
    QAccessibleTextInterface* text = iface->textInterface();
    if (!text)
        return summary + QStringLiteral(", no text interface");
    summary += QStringLiteral(", %1 characters \"%2\", caret %3")
                   .arg(text->characterCount())
                   .arg(text->text(0, text->characterCount()))
                   .arg(text->cursorPosition());
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    if (!editable)
        return summary + QStringLiteral(", not editable");
    editable->insertText(5, QStringLiteral(","));
    editable->replaceText(7, 12, QStringLiteral("there"));
    return summary + QStringLiteral(", edited \"%1\"").arg(text->text(0, text->characterCount()));
}

} // namespace

void TestSideBySide::accessibleAsEditableText() {
    start(QStringLiteral("hello world"), 4, -1);
    const QString expected = QStringLiteral("role editable text, name \"Some text\", 11 "
                                            "characters \"hello world\", caret 4, edited "
                                            "\"hello, there\"");
    QCOMPARE(accessibleSummary(stock_), expected);
    QCOMPARE(accessibleSummary(ours_), expected);
}

QTEST_MAIN(TestSideBySide)
#include "tst_sidebyside.moc"
