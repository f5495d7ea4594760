// SPDX-License-Identifier: MIT
// The Options menu: formats, styles, blends, colour stops, plain spaces,
// merging and whole characters, as Generate, Sample Fade, Copy and the
// method description follow them, and the Colour Stops dialog.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

#include "blend.h"
#include "colorstopsdialog.h"
#include "colorswatch.h"
#include "fadewindow.h"
#include "formats/format.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "formats/template.h"
#include "largetextedit.h"
#include "previewwindow.h"
#include "utf16.h"
#include "windowtest.h"

namespace {

// The window's start and end colours at start, blue and yellow.
constexpr lumorra::ColorValue kStart = 0xFF0000;
// A ColorValue keeps red in its lowest byte and blue in its highest, the reverse of a "#RRGGBB"
// code: 0x00FFFF has red FF and green FF, so it shows as #FFFF00, and 0xFF0000 shows as #0000FF.
constexpr lumorra::ColorValue kEnd = 0x00FFFF;

// Goes through QColor because a code's byte order is not a ColorValue's: "#FF0000" comes out as
// 0x0000FF. Writing the code's digits as a hex number would swap red and blue.
lumorra::ColorValue valueOf(const QString& code) {
    return ColorSwatch::fromColor(QColor(code));
}

// "#RRGGBB@P,#RRGGBB,..." as a list of stops; P in percent.
std::vector<lumorra::ColorStop> stopsOf(const QString& text) {
    // Empty parts are skipped, so an empty text gives an empty list and not one invalid colour.
    std::vector<lumorra::ColorStop> stops;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'@');
        lumorra::ColorStop stop{valueOf(parts[0]), std::nullopt};
        if (parts.size() > 1)
            stop.percent = parts[1].toDouble();
        stops.push_back(stop);
    }
    return stops;
}

// The same names serve here and as object names of the menu's actions, so one column of a data row
// can drive both the window and the engine. The result is unwrapped without a check: a row has to
// name a format that exists.
lumorra::Format formatOf(const QString& name) {
    return lumorra::FormatByName(name.toStdString()).value();
}

// As with formatOf(), the name is also the object name of the Blend menu's action and must be one
// the engine knows.
lumorra::Blend blendOf(const QString& name) {
    return lumorra::BlendByName(name.toStdString()).value();
}

// The engine's settings for the same choices, spelled out: stops go round
// the start and end colours, for the Original Fade only.
lumorra::FadeSettings fadeSettingsOf(const QString& method, const QString& blend,
                                     const QString& stops, bool graphemes) {
    // Begins with the classic settings, then overrides just what the rows vary. Format and write
    // options are left at their defaults here; callers that compare written output set them
    // afterwards.
    lumorra::FadeSettings options = lumorra::ClassicSettings(kStart, kEnd, utf16(method), u"50");
    options.blend = blendOf(blend);
    options.graphemes = graphemes;
    // For another method the stops are left out, even when the row has some. The window still gets
    // them through the dialog, so such a row shows that it ignores them too.
    if (!stops.isEmpty() && method == QLatin1String("Original Fade")) {
        // The ends go in without a position, and PlaceStops works out where every automatic stop
        // stands. With "#FF0000" the list is blue, red, yellow, and red lands at 50%.
        std::vector<lumorra::ColorStop> all = {{kStart, std::nullopt}};
        for (const lumorra::ColorStop& stop : stopsOf(stops))
            all.push_back(stop);
        all.push_back({kEnd, std::nullopt});
        options.stops = lumorra::PlaceStops(all);
    }
    return options;
}

// findChild gives null when there is no button box, and the callers use the result at once, so
// this is for dialogs that have one.
QDialogButtonBox* buttonsOf(QWidget* dialog) {
    return dialog->findChild<QDialogButtonBox*>();
}

// A window whose message boxes and colour chooser are replaced by scripted ones, so that a test
// runs without anyone answering. Messages shown are collected in messages, and colours are taken
// from answers in order. The methods drive the real widgets, found by object name, so renaming a
// widget breaks the tests that reach it.
struct Fixture {
    Fixture() {
        // The window takes ownership of both helpers, while they keep pointers to this object's
        // own lists. A test can therefore read messages or refill answers at any time after
        // construction.
        window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
        window.setColorChooser(std::make_unique<PlannedColors>(&answers, &asked));
    }

    // A name that matches no row leaves the selection as it is. The row with an empty method
    // relies on this to run Generate with nothing selected.
    void selectMethod(const QString& method) {
        auto* list = child<QListWidget>(window, "listMethod");
        const auto found = list->findItems(method, Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    }
    void setInput(const QString& text) {
        child<LargeTextEdit>(window, "txtEnter")->setPlainText(text);
    }
    QAction* action(const QString& name) const { return child<QAction>(window, name); }
    // Everything the user sets from the Options menu. Stops go through the
    // dialog, one Add (and position) each.
    void choose(const QString& format, const QString& blend, const QString& stops, bool plainSpaces,
                bool merge, bool graphemes) {
        // Formats and blends are radio entries, so triggering the one already checked leaves it
        // checked. These two calls can be repeated freely, unlike the switches below.
        action(format)->trigger();
        action(blend)->trigger();
        // Without stops the dialog is not opened at all, so stops chosen earlier stay in place. A
        // test that wants them gone has to remove them itself, as backToClassic() does.
        if (!stops.isEmpty())
            addStops(stopsOf(stops));
        // These three entries flip when triggered. True therefore means "trigger it", not "set
        // it": a second call with true switches the entry off again, and false leaves it as it
        // was.
        for (const auto& [name, on] :
             {std::pair{"plainSpaces", plainSpaces}, std::pair{"merge", merge},
              std::pair{"graphemes", graphemes}})
            if (on)
                action(QLatin1String(name))->trigger();
    }
    void addStops(const std::vector<lumorra::ColorStop>& stops) {
        // The handler has to be in place before the action is triggered, because the modal dialog
        // holds up trigger() until it closes. The stops are captured by copy, so the handler does
        // not depend on the caller's list.
        whenModalOpens([this, stops](QWidget* dialog) {
            for (const lumorra::ColorStop& stop : stops) {
                answers.push_back(stop.color);
                // Added after the last inner stop, before the end colour.
                auto* list = child<QListWidget>(*dialog, "stopList");
                // The rows are the start colour, the inner stops and the end colour, and Add
                // inserts after the current row. With just the two ends, count() - 2 is row 0, so
                // the stop becomes row 1; with one stop it is row 1, and the next becomes row 2.
                // The order of the list is kept.
                list->setCurrentRow(list->count() - 2);
                // The answer pushed above must be waiting by now, since the click asks the chooser
                // for a colour straight away.
                child<QPushButton>(*dialog, "addStop")->click();
                // Add makes the new stop the current row, with an empty position box, so the
                // digits typed here belong to that stop. Without a percent nothing is typed and
                // the stop stays automatic.
                if (stop.percent)
                    QTest::keyClicks(child<QLineEdit>(*dialog, "stopPosition"),
                                     QString::number(*stop.percent));
            }
            // Closing with OK both hands the stops to the window and lets the blocked trigger()
            // below return.
            buttonsOf(dialog)->button(QDialogButtonBox::Ok)->click();
        });
        action("stops")->trigger();
    }
    // Reads the output box after the click. If the window refuses the text, this is what the box
    // held before, which lengthLimitKept() makes use of.
    QString generate() {
        child<QPushButton>(window, "cmdGenerate")->click();
        return window.outputText();
    }
    // Reads the swatches named sam1 to sam8 in order, as upper-case "#RRGGBB" codes. Expected
    // lists have to be in upper case too.
    QStringList samples() const {
        QStringList codes;
        for (int k = 1; k <= 8; ++k)
            codes << child<ColorSwatch>(window, QStringLiteral("sam%1").arg(k))->colorCode();
        return codes;
    }
    QString description() const { return child<QLabel>(window, "LabDesc")->text(); }

    // These three are declared before the window on purpose. Members are destroyed in reverse
    // order, so the window and the helpers it owns go first, while the lists they point to still
    // exist.
    QList<Message> messages;
    std::deque<std::optional<lumorra::ColorValue>> answers;
    int asked = 0;
    FadeWindow window;
};

// The common beginning of several expected descriptions; the rows of description_data() append the
// sentences for stops and blend to it.
const QString kOriginalDescription =
    QStringLiteral("The original color fading that blends 2 selected colors together.");

} // namespace

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void menuAtStart();
    void accessKeysUnique();
    void tooltips();
    void generate_data();
    void generate();
    void handWritten_data();
    void handWritten();
    void sample_data();
    void sample();
    void stopsFollowStartAndEnd();
    void lineModes();
    void backToClassic();
    void lengthLimitKept();
    void copyIsPlainText_data();
    void copyIsPlainText();
    void description_data();
    void description();
    void dialogEdits();
    void dialogCancelKeepsStops();
    void positions_data();
    void positions();
    void dialogFixedEnds();
    void dialogKeyboard();
    void dialogPresets();
    void presetReachesTheWindow();
    void previewFollowsEachEntry_data();
    void previewFollowsEachEntry();
    void previewKeepsToItsFormat();
    void animation();
    void styles_data();
    void styles();
    void ansiColours_data();
    void ansiColours();
    void ansiColoursOnlyForAnsi();
    void customTemplate_data();
    void customTemplate();
};

void TestOptions::menuAtStart() {
    Fixture f;
    QStringList bar;
    for (QAction* menu : f.window.menuBar()->actions())
        bar << menu->menu()->objectName();
    QCOMPARE(bar, (QStringList{"File", "Edit", "Options", "Help"}));
    QCOMPARE(child<QMenu>(f.window, "Options")->title(), QStringLiteral("&Options"));

    const auto entries = [&](const char* menu) {
        QStringList found;
        for (QAction* action : child<QMenu>(f.window, menu)->actions()) {
            if (action->isSeparator())
                continue;
            QString text = action->menu() ? action->menu()->objectName() : action->objectName();
            if (action->isCheckable())
                text += action->isChecked() ? QLatin1String(" [x]") : QLatin1String(" [ ]");
            found << text;
        }
        return found;
    };
    // Every run starts from the classic choices.
    QCOMPARE(entries("Options"), (QStringList{"Format", "Styles", "Blend", "Lines", "Animation",
                                              "stops", "plainSpaces [ ]", "merge [ ]",
                                              "graphemes [ ]", "keepPlaceholders [ ]"}));
    QCOMPARE(entries("Animation"), (QStringList{"still [x]", "scroll [ ]", "reverse [ ]",
                                                "bounce [ ]", "pulse [ ]", "shine [ ]"}));
    QCOMPARE(entries("Styles"), (QStringList{"bold [ ]", "italic [ ]", "underline [ ]",
                                             "strikethrough [ ]", "obfuscated [ ]"}));
    QCOMPARE(entries("Format"),
             (QStringList{"font [x]", "span [ ]", "bbcode [ ]", "ansi [ ]", "minimessage [ ]",
                          "ampersand [ ]", "legacy [ ]", "section [ ]", "json [ ]", "Profiles",
                          "customTemplate [ ]", "AnsiColours"}));
    QCOMPARE(entries("AnsiColours"), (QStringList{"24-bit [x]", "256 [ ]", "16 [ ]", "8 [ ]"}));
    QCOMPARE(entries("Profiles"),
             (QStringList{"hex-tag [ ]", "cmi [ ]", "skript [ ]", "terraria [ ]", "mirc [ ]"}));
    QCOMPARE(entries("Blend"),
             (QStringList{"channels [x]", "linear [ ]", "oklab [ ]", "oklch [ ]"}));

    // Radio entries: one checked at a time.
    f.action("bbcode")->trigger();
    f.action("ansi")->trigger();
    QCOMPARE(entries("Format"),
             (QStringList{"font [ ]", "span [ ]", "bbcode [ ]", "ansi [x]", "minimessage [ ]",
                          "ampersand [ ]", "legacy [ ]", "section [ ]", "json [ ]", "Profiles",
                          "customTemplate [ ]", "AnsiColours"}));
    // A profile is one more choice of the same group.
    f.action("cmi")->trigger();
    QVERIFY(f.action("cmi")->isChecked());
    QVERIFY(!f.action("ansi")->isChecked());
    f.action("ansi")->trigger();
    f.action("oklch")->trigger();
    QCOMPARE(entries("Blend"),
             (QStringList{"channels [ ]", "linear [ ]", "oklab [ ]", "oklch [x]"}));
    QCOMPARE(entries("Lines"),
             (QStringList{"along [x]", "each [ ]", "columns [ ]", "vertical [ ]", "diagonal [ ]"}));
    f.action("diagonal")->trigger();
    QCOMPARE(entries("Lines"),
             (QStringList{"along [ ]", "each [ ]", "columns [ ]", "vertical [ ]", "diagonal [x]"}));
    f.action("merge")->trigger();
    QVERIFY(f.action("merge")->isChecked());
    f.action("merge")->trigger();
    QVERIFY(!f.action("merge")->isChecked());
}

void TestOptions::accessKeysUnique() {
    Fixture f;
    // The menu bar's keys and the window's own (Alt+letter too) share one set.
    QStringList windowKeys = windowAccessKeys(f.window);
    QCOMPARE(windowKeys.removeDuplicates(), 0);
    QVERIFY(windowKeys.contains(QStringLiteral("o")));

    for (const char* name :
         {"Options", "Format", "Profiles", "AnsiColours", "Styles", "Blend", "Lines"}) {
        QStringList keys;
        for (QAction* action : child<QMenu>(f.window, name)->actions()) {
            if (action->isSeparator())
                continue;
            const QString key = accessKey(action->text());
            QVERIFY2(!key.isEmpty(), qPrintable(action->text()));
            keys << key;
        }
        QVERIFY2(keys.removeDuplicates() == 0, name);
    }
}

void TestOptions::tooltips() {
    Fixture f;
    for (const char* name :
         {"Options", "Format", "Profiles", "AnsiColours", "Styles", "Blend", "Lines"}) {
        auto* menu = child<QMenu>(f.window, name);
        QVERIFY2(menu->toolTipsVisible(), name);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Qt falls back to the caption for a tip that was not set, but
            // leaves the status tip empty.
            QVERIFY2(!action->statusTip().isEmpty(), qPrintable(action->text()));
            QCOMPARE(action->toolTip(), action->statusTip());
        }
    }
}

namespace {

// The columns that generate(), handWritten() and previewFollowsEachEntry() share. Qt Test matches
// a row's values to columns by order and checks their types, so a change here means changing the
// rows of all three tables. Further columns, such as "expected", have to be added after this call.
void addSettingsColumns() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("blend");
    QTest::addColumn<QString>("stops");
    QTest::addColumn<bool>("plainSpaces");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("graphemes");
    QTest::addColumn<QString>("text");
}

} // namespace

// The window's output against the engine called with the same settings
// spelled out.
void TestOptions::generate_data() {
    addSettingsColumns();
    const QString prose = QStringLiteral("Enter Text Here");
    // Markup of every format, white space of several kinds, emoji with a
    // skin tone and a ZWJ family, a flag, combining marks, right to left.
    const QString mixed = QStringLiteral("<b>&amp; \"[u]\\/\t\r\n"
                                         "\U0001F44B\U0001F3FD \U0001F468\u200D\U0001F469\u200D"
                                         "\U0001F467 \U0001F1EB\U0001F1F7 e\u0301\u0323 "
                                         "\u05E9\u05DC\u05D5\u05DD");
    const char* original = "Original Fade";
    const char* middle = "Middle Fade";
    // A format added to the engine's list gets its row by itself, and that row fails until the
    // Options menu has an action of the same name. The row's title reads the name up to a NUL,
    // while the column uses its stated length.
    for (const auto& format : lumorra::Formats()) {
        const QString name = QString::fromLatin1(format.name.data(), format.name.size());
        QTest::addRow("%s", format.name.data()) << original << name << "channels"
                                                << "" << false << false << false << mixed;
    }
    // Each blend is tried with two methods, one that fades once from start to end and one that
    // fades there and back.
    for (const auto& blend : lumorra::kBlendNames) {
        const QString name = QString::fromLatin1(blend.name.data(), blend.name.size());
        QTest::addRow("%s, original", blend.name.data())
            << original << "font" << name << "" << false << false << false << prose;
        QTest::addRow("%s, middle", blend.name.data())
            << middle << "font" << name << "" << false << false << false << prose;
    }
    // Red has no position and green stands at 30, so the automatic place of red depends on the
    // fixed stop after it.
    QTest::newRow("stops") << original << "font"
                           << "channels"
                           << "#FF0000,#00FF00@30" << false << false << false << prose;
    // Two stops at the same position: the colour jumps from red to green at 40% with no mixing
    // between them.
    QTest::newRow("stops, hard edge")
        << original << "span"
        << "oklab"
        << "#FF0000@40,#00FF00@40" << false << false << false << prose;
    // The window is given a stop here while fadeSettingsOf() leaves it out of the expected
    // settings, so the outputs agree only if the window drops it as well.
    QTest::newRow("stops ignored by the middle fade")
        << middle << "font"
        << "channels"
        << "#FF0000" << false << false << false << prose;
    // Uses the mixed text for its tab, line break and spaces, which are several kinds of white
    // space for the option to deal with.
    QTest::newRow("plain spaces") << original << "font"
                                  << "channels"
                                  << "" << true << false << false << mixed;
    QTest::newRow("merge") << original << "font"
                           << "channels"
                           << "" << false << true << false << QStringLiteral("aaaa bbbb");
    // The emoji sequences, the flag and the letter with two marks are each several code points but
    // one whole character, so they show whether the option reaches the engine.
    QTest::newRow("whole characters") << original << "font"
                                      << "channels"
                                      << "" << false << false << true << mixed;
    QTest::newRow("new fade, whole characters, bbcode")
        << "New Fade"
        << "bbcode"
        << "oklch"
        << "#FF0000" << false << false << true << mixed;
    // For this row to match, the window's first Generate and the fresh random source in generate()
    // have to draw the same sequence of numbers.
    QTest::newRow("random colors, minimessage") << "Random Colors"
                                                << "minimessage"
                                                << "linear"
                                                << "" << true << true << false << mixed;
    QTest::newRow("every option, span") << original << "span"
                                        << "oklch"
                                        << "#FF0000@25,#00FF00" << true << true << true << mixed;
    QTest::newRow("every option, ansi") << middle << "ansi"
                                        << "oklab"
                                        << "#FF0000" << true << true << true << mixed;
    QTest::newRow("bbcode, merge, plain spaces") << original << "bbcode"
                                                 << "linear"
                                                 << "" << true << true << false << mixed;
    QTest::newRow("middle declines, minimessage")
        << middle << "minimessage"
        << "oklab"
        << "" << false << false << false << QStringLiteral("<a");
    // An empty method matches no row of the list, so nothing is selected, and the engine is given
    // an empty method name as well.
    QTest::newRow("no method, span") << ""
                                     << "span"
                                     << "channels"
                                     << "" << false << false << false << QStringLiteral("<a>");
}

void TestOptions::generate() {
    QFETCH(QString, method);
    QFETCH(QString, format);
    QFETCH(QString, blend);
    QFETCH(QString, stops);
    QFETCH(bool, plainSpaces);
    QFETCH(bool, merge);
    QFETCH(bool, graphemes);
    QFETCH(QString, text);

    Fixture f;
    // The method, the options and the text are set in this order, but the output is made at the
    // click of Generate, from what is set by then.
    f.selectMethod(method);
    f.choose(format, blend, stops, plainSpaces, merge, graphemes);
    f.setInput(text);
    const QString actual = f.generate();

    // A new source for each row. The window's Fixture is new too and has generated once, so both
    // are at the same point in their sequence when a method draws random colours.
    lumorra::RandomSource random;
    std::u16string expected;
    lumorra::FadeSettings settings = fadeSettingsOf(method, blend, stops, graphemes);
    settings.format = formatOf(format);
    // The two values are taken by position, plainSpaces first and merge second. Both are bool, so
    // the compiler would not notice if they were swapped.
    settings.write = lumorra::WriteOptions{plainSpaces, merge};
    lumorra::Generate(utf16(text), settings, random, expected);
    QCOMPARE(actual, QString::fromStdU16String(expected));
}

// Outputs worked by hand from the formats' definitions, for blue (#0000FF)
// to yellow (#FFFF00): two characters stand at 0 and 1/2 of the way, where
// each channel is 127.5, rounded half to even to 128 (0x80).
void TestOptions::handWritten_data() {
    addSettingsColumns();
    QTest::addColumn<QString>("expected");
    const char* original = "Original Fade";
    // Character i of n stands at i/n of the way, so the last one does not reach the end colour.
    // Here "a" is at 0 and stays blue, and "<" is at 1/2: 255 × 1/2 = 127.5 gives 128, or 80 in
    // hex, for each channel. Span writes its codes in lower case and escapes the "<".
    QTest::newRow("span") << original << "span"
                          << "channels"
                          << "" << false << false << false << "a<"
                          << "<span style=\"color:#0000ff\">a</span>"
                             "<span style=\"color:#808080\">&lt;</span>";
    // The same two colours, but in upper case, and the "]" is written as it is, which puts it
    // right before the closing tag.
    QTest::newRow("bbcode") << original << "bbcode"
                            << "channels"
                            << "" << false << false << false << "a]"
                            << "[color=#0000FF]a[/color][color=#808080]][/color]";
    // Channels are written in decimal, so the middle grey is 128;128;128. No reset is expected
    // between the characters, just one at the end.
    QTest::newRow("ansi") << original << "ansi"
                          << "channels"
                          << "" << false << false << false << "ab"
                          << "\x1b[38;2;0;0;255ma\x1b[38;2;128;128;128mb\x1b[0m";
    // A colour holds until the next tag, so there are no closing tags, and a "<" of the text is
    // escaped with a backslash.
    QTest::newRow("minimessage") << original << "minimessage"
                                 << "channels"
                                 << "" << false << false << false << "a<"
                                 << "<#0000ff>a<#808080>\\<";
    // Three characters at 0, 1/3 and 2/3: steps of 85.
    QTest::newRow("plain spaces") << original << "bbcode"
                                  << "channels"
                                  << "" << true << false << false << "a b"
                                  << "[color=#0000FF]a[/color] [color=#AAAA55]b[/color]";
    // Red stop at 50% of four characters: blue, halfway to red, red,
    // halfway from red to yellow.
    QTest::newRow("stop in the middle")
        << original << "font"
        << "channels"
        << "#FF0000@50" << false << false << false << "abcd"
        << "<FONT COLOR=#0000FF>a</FONT><FONT COLOR=#800080>b</FONT>"
           "<FONT COLOR=#FF0000>c</FONT><FONT COLOR=#FF8000>d</FONT>";
    // An automatic stop between 0 and 100 stands at 50, the same fade.
    QTest::newRow("automatic stop") << original << "font"
                                    << "channels"
                                    << "#FF0000" << false << false << false << "abcd"
                                    << "<FONT COLOR=#0000FF>a</FONT><FONT COLOR=#800080>b</FONT>"
                                       "<FONT COLOR=#FF0000>c</FONT><FONT COLOR=#FF8000>d</FONT>";
    // A stop at 0 and one at 100 of the same colour: every character red
    // but the first, which the start colour's hard edge gives the later stop.
    QTest::newRow("merged red") << original << "font"
                                << "channels"
                                << "#FF0000@0,#FF0000@100" << false << true << false << "a<b>"
                                << "<FONT COLOR=#FF0000>a&lt;b&gt;</FONT>";
    // e with an acute accent is one character of two: the fade has two
    // characters, not three.
    QTest::newRow("whole characters") << original << "bbcode"
                                      << "channels"
                                      << "" << false << false << true << QStringLiteral("e\u0301x")
                                      << QStringLiteral("[color=#0000FF]e\u0301[/color]"
                                                        "[color=#808080]x[/color]");
    // Blue to yellow in OKLab passes white-ish grey, not the channels' grey
    // #808080: its middle is lighter. Only the ends are known by hand.
    QTest::newRow("oklab ends") << original << "font"
                                << "oklab"
                                << "" << false << false << false << "a"
                                << "<FONT COLOR=#0000FF>a</FONT>";
}

// Compares with written-out text and not with the engine. The window uses that same engine, so
// generate() cannot notice a mistake the two share; these rows can.
void TestOptions::handWritten() {
    QFETCH(QString, method);
    QFETCH(QString, format);
    QFETCH(QString, blend);
    QFETCH(QString, stops);
    QFETCH(bool, plainSpaces);
    QFETCH(bool, merge);
    QFETCH(bool, graphemes);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    Fixture f;
    f.selectMethod(method);
    f.choose(format, blend, stops, plainSpaces, merge, graphemes);
    f.setInput(text);
    QCOMPARE(f.generate(), expected);
}

// The eight swatches stand at 1/8 to 8/8 of the way; the format and the
// write options play no part.
void TestOptions::sample_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("blend");
    QTest::addColumn<QString>("stops");
    QTest::addColumn<QStringList>("expected"); // empty: the engine's for the same settings

    // Each channel at k/8 of 255 from blue towards red, then from red towards
    // yellow: 63.75 per step, rounded half to even.
    QTest::newRow("red stop, by hand")
        << "Original Fade"
        << "channels"
        << "#FF0000@50" << QStringList{"#4000BF", "#800080", "#BF0040", "#FF0000",
                                       "#FF4000", "#FF8000", "#FFBF00", "#FFFF00"};
    // One step is 255 / 8 = 31.875. The first swatch has red and green 31.875, rounded to 32 (20),
    // and blue 223.125, rounded to 223 (DF). The fourth has 127.5 in each channel, which gives 80.
    // Unlike the characters of a text, the last swatch does reach the end colour.
    QTest::newRow("classic, by hand")
        << "Original Fade"
        << "channels"
        << "" << QStringList{"#2020DF", "#4040BF", "#60609F", "#808080",
                             "#9F9F60", "#BFBF40", "#DFDF20", "#FFFF00"};
    // These rows leave the expected list empty, so sample() asks the engine for the colours of the
    // same settings.
    for (const auto& blend : lumorra::kBlendNames) {
        const QString name = QString::fromLatin1(blend.name.data(), blend.name.size());
        for (const char* method : {"Original Fade", "Middle Fade", "New Fade"})
            QTest::addRow("%s, %s", blend.name.data(), method)
                << method << name << "" << QStringList();
        // Fixed stops on both sides of an automatic one, and the last of them short of 100, so
        // that the stretch from 90 to the end colour is sampled too.
        QTest::addRow("%s, stops", blend.name.data())
            << "Original Fade" << name << "#FF0000@20,#00FF00,#FFFFFF@90" << QStringList();
    }
    QTest::newRow("stops do not apply to the middle fade") << "Middle Fade"
                                                           << "oklch"
                                                           << "#FF0000" << QStringList();
}

void TestOptions::sample() {
    QFETCH(QString, method);
    QFETCH(QString, blend);
    QFETCH(QString, stops);
    QFETCH(QStringList, expected);

    Fixture f;
    f.selectMethod(method);
    // Format and write options on, to show they change nothing here.
    f.choose(QStringLiteral("bbcode"), blend, stops, true, true, true);
    // The text box is left empty: Sample Fade is expected to work from the colours and options
    // alone.
    child<QPushButton>(f.window, "cmdSample")->click();

    // An empty list marks a row without hand-worked values. Whole characters is passed as true to
    // match what was chosen in the window above.
    if (expected.isEmpty()) {
        lumorra::RandomSource random;
        const auto colors = lumorra::SampleFade(fadeSettingsOf(method, blend, stops, true), random);
        // QColor's name() writes lower-case hex, while the swatches report upper case.
        for (const lumorra::ColorValue color : colors.value())
            expected << ColorSwatch::toColor(color).name().toUpper();
    }
    QCOMPARE(f.samples(), expected);
}

// Options > Lines: each entry fades as the engine fades in its mode, the
// diagonal at its 45 degrees, and along gives the classic output again.
void TestOptions::lineModes() {
    Fixture f;
    f.selectMethod(QStringLiteral("Middle Fade"));
    f.action(QStringLiteral("ansi"))->trigger();
    const QString text = QStringLiteral("Lumorra \u4E2D\nsecond line\r\nthird");
    f.setInput(text);
    const QString classic = f.generate();
    for (const lumorra::LineModeName& entry : lumorra::kLineModeNames) {
        f.action(QLatin1String(entry.name.data()))->trigger();
        lumorra::FadeSettings settings =
            fadeSettingsOf(QStringLiteral("Middle Fade"), QStringLiteral("channels"), {}, false);
        settings.format = lumorra::Format::kAnsi;
        settings.lines = {entry.value};
        lumorra::RandomSource random;
        std::u16string expected;
        lumorra::Generate(utf16(text), settings, random, expected);
        QCOMPARE(f.generate(), QString::fromStdU16String(expected));
        if (entry.value == lumorra::LineMode::kAlong)
            QCOMPARE(f.generate(), classic);
        else
            QVERIFY2(f.generate() != classic, entry.name.data());
    }
}

// The start and end of the stops are the swatches as they are at Generate,
// not as they were when the dialog was open.
void TestOptions::stopsFollowStartAndEnd() {
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    // The stop is a ColorValue, so 0x0000FF is red. addStops() pushes its own answer and the
    // dialog uses it up, so the queue is free for the answers set next.
    f.addStops({{0x0000FF, 50.0}});
    // The answers are handed out in order: black goes to the start colour and white to the end
    // colour, as the buttons are clicked below. Swapping the clicks would swap the colours.
    f.answers = {0x000000, 0xFFFFFF};
    child<QPushButton>(f.window, "cmdStartCol")->click();
    child<QPushButton>(f.window, "cmdEndCol")->click();
    f.setInput(QStringLiteral("abcd"));
    // Black, halfway to red (#800000), red, halfway to white.
    QCOMPARE(f.generate(), QStringLiteral("<FONT COLOR=#000000>a</FONT><FONT COLOR=#800000>b"
                                          "</FONT><FONT COLOR=#FF0000>c</FONT><FONT "
                                          "COLOR=#FF8080>d</FONT>"));
}

// Every option set and then set back gives the classic output again.
void TestOptions::backToClassic() {
    Fixture f;
    f.selectMethod(QStringLiteral("Middle Fade"));
    f.setInput(QStringLiteral("Hello there"));
    // Taken before an option is touched, and used below as the measure for having come all the way
    // back.
    const QString classic = f.generate();
    f.choose(QStringLiteral("ansi"), QStringLiteral("oklch"), QStringLiteral("#FF0000"), true, true,
             true);
    // Makes sure that the options did change the output. Otherwise the comparison at the end would
    // pass even if none of them had an effect.
    QVERIFY(f.generate() != classic);
    // True for the three switches turns them off here, because choose() triggers them a second
    // time. The empty stops leave the red stop in place, so it is removed separately below.
    f.choose(QStringLiteral("font"), QStringLiteral("channels"), QString(), true, true, true);
    // Removing the stop through the dialog.
    whenModalOpens([](QWidget* dialog) {
        // Row 0 is the start colour, so the one stop is row 1.
        child<QListWidget>(*dialog, "stopList")->setCurrentRow(1);
        child<QPushButton>(*dialog, "removeStop")->click();
        buttonsOf(dialog)->button(QDialogButtonBox::Ok)->click();
    });
    f.action("stops")->trigger();
    QCOMPARE(f.generate(), classic);
    // Eleven characters with the "t" at index 6 as the turning point. Going up there are six steps
    // of 255 / 6 = 42.5: the first "e" has red 42.5, rounded to the even 42 (2A), and blue 212.5,
    // rounded to 212 (D4). Going down there are five steps of 51: the "h" has red 204 (CC) and
    // blue 51 (33).
    QCOMPARE(f.generate(),
             QStringLiteral("<FONT COLOR=#0000FF>H</FONT><FONT COLOR=#2A2AD4>e</FONT><FONT "
                            "COLOR=#5555AA>l</FONT><FONT COLOR=#808080>l</FONT><FONT "
                            "COLOR=#AAAA55>o</FONT><FONT COLOR=#D4D42A> </FONT><FONT "
                            "COLOR=#FFFF00>t</FONT><FONT COLOR=#CCCC33>h</FONT><FONT "
                            "COLOR=#999966>e</FONT><FONT COLOR=#666699>r</FONT><FONT "
                            "COLOR=#3333CC>e</FONT>"));
}

// The limit counts code points, whatever the options.
void TestOptions::lengthLimitKept() {
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    // Whole characters is on, so each "e" with its accent is one character of the fade. If the
    // limit counted those instead of code points, it would see half the length.
    f.choose(QStringLiteral("span"), QStringLiteral("oklab"), QString(), false, false, true);
    // 32,768 code points but only 16,384 graphemes.
    f.setInput(QStringLiteral("e\u0301").repeated(16384));
    // Read before the click: a refused text must leave the output box as it was, with nothing
    // cleared or partly written.
    const QString before = f.window.outputText();
    QCOMPARE(f.generate(), before);
    // One message and no more. The recorded box returns by itself, so the refusal does not hold up
    // the test.
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.messages[0].first, QStringLiteral("Text Too Long"));
}

void TestOptions::copyIsPlainText_data() {
    QTest::addColumn<QString>("format");
    for (const auto& format : lumorra::Formats())
        QTest::addRow("%s", format.name.data())
            << QString::fromLatin1(format.name.data(), format.name.size());
}

// What Copy puts on the clipboard is the output box's text exactly, as
// plain text: escape characters, tags and line breaks included.
void TestOptions::copyIsPlainText() {
    QFETCH(QString, format);
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    f.choose(format, QStringLiteral("oklab"), QString(), false, false, false);
    // A line break and markup in the text, so that the comparison would show line ends or tags
    // altered on the way to the clipboard.
    f.setInput(QStringLiteral("a\r\n<b>"));
    const QString output = f.generate();
    // Emptied first, so that text left by an earlier row cannot make this one pass when Copy does
    // nothing.
    QApplication::clipboard()->clear();
    child<QPushButton>(f.window, "cmdCopy")->click();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // Plain text has to be the sole format offered. With HTML beside it, a program that prefers
    // rich text could paste the tags as formatting and not as text.
    QCOMPARE(mime->formats(), QStringList{"text/plain"});
    QCOMPARE(QApplication::clipboard()->text(), output);
    // The control character that starts each ANSI colour code must survive the copy, since the
    // codes do not work without it.
    if (format == QLatin1String("ansi"))
        QVERIFY(QApplication::clipboard()->text().contains(QChar(0x1B)));
}

void TestOptions::description_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("blend");
    QTest::addColumn<QString>("stops");
    QTest::addColumn<QString>("expected");
    // Compared with the label character by character, so a change of wording or spelling in the
    // window has to be made here too.
    const QString middle = QStringLiteral(
        "Like Original Fade, but also fades back to the original color. The Start Color will be "
        "at the begining and end of the text, and the End Color will be in the middle. Use the "
        "slider to choose exactly where the End Color appears. The slider has no effect on the "
        "Sample Fade.");
    const QString random = QStringLiteral("Colors are picked at random. The sample fade, start "
                                          "and end colors have no impact on the colors chosen.");
    QTest::newRow("original, classic") << "Original Fade"
                                       << "channels"
                                       << "" << kOriginalDescription;
    // Every blend but channels adds a sentence about mixing; the classic row above has none.
    QTest::newRow("original, oklab")
        << "Original Fade"
        << "oklab"
        << "" << kOriginalDescription + " The fade and its sample mix the colours in OKLab.";
    // With both present, the sentence about stops comes before the one about the blend. Two stops
    // are written as a number, while a single one is spelled "one colour stop" in a later row.
    QTest::newRow("original, linear, two stops")
        << "Original Fade"
        << "linear"
        << "#FF0000,#00FF00"
        << kOriginalDescription +
               " It passes through 2 colour stops on the way. The fade and its sample mix the "
               "colours in linear light.";
    QTest::newRow("original, one stop")
        << "Original Fade"
        << "channels"
        << "#FF0000" << kOriginalDescription + " It passes through one colour stop on the way.";
    // The middle fade does not use stops, so the stop set here adds no sentence, while the blend
    // does.
    QTest::newRow("middle, oklch")
        << "Middle Fade"
        << "oklch"
        << "#FF0000" << middle + " The fade and its sample mix the colours in OKLCh.";
    // Random colours use neither the blend nor the stops, so nothing is added to the text.
    QTest::newRow("random colors ignore both") << "Random Colors"
                                               << "oklch"
                                               << "#FF0000" << random;
}

// The description follows the options whether they change before or after
// the method is chosen.
void TestOptions::description() {
    QFETCH(QString, method);
    QFETCH(QString, blend);
    QFETCH(QString, stops);
    QFETCH(QString, expected);
    {
        // This window is gone at the end of the block, so the second half starts from a new one
        // and not from options already set.
        Fixture f;
        f.selectMethod(method);
        f.choose(QStringLiteral("font"), blend, stops, false, false, false);
        QCOMPARE(f.description(), expected);
    }
    Fixture f;
    // The other order: without a method, changing the options must leave the placeholder in the
    // label, and choosing the method afterwards must take account of the options set before.
    f.choose(QStringLiteral("font"), blend, stops, false, false, false);
    QCOMPARE(f.description(), QStringLiteral("Method Description Will Appear Here"));
    f.selectMethod(method);
    QCOMPARE(f.description(), expected);
}

namespace {

// The list's rows as the dialog shows them.
QStringList rowsOf(QWidget* dialog) {
    // The first and last rows are the start and end colours, so inner stop i is at row i + 1. A
    // row reads "#FF0000 at 50%" with a position and "#FF0000, automatic" without one.
    auto* list = child<QListWidget>(*dialog, "stopList");
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

} // namespace

void TestOptions::dialogEdits() {
    // An empty answer stands for a chooser that was cancelled. The four are used in order by the
    // two first Adds, the third Add and Colour.
    std::deque<std::optional<lumorra::ColorValue>> answers = {
        valueOf("#FF0000"), std::nullopt, valueOf("#00FF00"), valueOf("#123456")};
    int asked = 0;
    PlannedColors chooser(&answers, &asked);
    // The dialog is built without a window, to test its editing alone. It is given a chooser and
    // not a copy of the answers, so the chooser and both variables are declared before it and
    // outlive it.
    ColorStopsDialog dialog(kStart, kEnd, {}, chooser);
    auto* list = child<QListWidget>(dialog, "stopList");
    auto* position = child<QLineEdit>(dialog, "stopPosition");
    auto click = [&](const char* name) { child<QPushButton>(dialog, name)->click(); };
    QCOMPARE(rowsOf(&dialog),
             (QStringList{"Start colour #0000FF at 0%", "End colour #FFFF00 at 100%"}));

    click("addStop"); // red after the start colour
    click("addStop"); // cancelled: nothing added
    // The chooser was opened twice although just one stop came of it: the second call was the one
    // cancelled.
    QCOMPARE(asked, 2);
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #0000FF at 0%", "#FF0000, automatic",
                                           "End colour #FFFF00 at 100%"}));
    // The new stop is selected and the cancelled Add did not move the selection, so the position
    // typed next goes to red.
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClicks(position, "12.5");
    click("addStop"); // green after red
    // Selecting the new green stop empties the box, so the digits start afresh. Had red's "12.5"
    // stayed there, this would type "12.570".
    QTest::keyClicks(position, "70");
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #0000FF at 0%", "#FF0000 at 12.5%",
                                           "#00FF00 at 70%", "End colour #FFFF00 at 100%"}));

    click("moveUp");
    QCOMPARE(list->currentRow(), 1);
    // The position moves with its stop, and the rows are not sorted by it: green at 70 now stands
    // before red at 12.5.
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #0000FF at 0%", "#00FF00 at 70%",
                                           "#FF0000 at 12.5%", "End colour #FFFF00 at 100%"}));
    // Row 1 is the highest place a stop can have, since row 0 belongs to the start colour. In the
    // same way, row 2 is the lowest here.
    QVERIFY(!child<QPushButton>(dialog, "moveUp")->isEnabled());
    click("moveDown");
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(!child<QPushButton>(dialog, "moveDown")->isEnabled());
    click("recolourStop"); // green becomes #123456, its position kept
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #0000FF at 0%", "#FF0000 at 12.5%",
                                           "#123456 at 70%", "End colour #FFFF00 at 100%"}));
    list->setCurrentRow(1);
    // Selecting a row puts its stop's position in the box, without the percent sign.
    QCOMPARE(position->text(), QStringLiteral("12.5"));
    click("removeStop");
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #0000FF at 0%", "#123456 at 70%",
                                           "End colour #FFFF00 at 100%"}));
    // Emptying the position makes it automatic again.
    list->setCurrentRow(1);
    position->selectAll();
    QTest::keyClick(position, Qt::Key_Backspace);
    // stops() holds the inner stops without the two ends, so one is left of the three rows.
    QCOMPARE(dialog.stops().size(), 1u);
    QCOMPARE(dialog.stops()[0].color, valueOf("#123456"));
    QVERIFY(!dialog.stops()[0].percent);
}

// The window keeps its stops when the dialog is cancelled, and opens the
// dialog with the ones it has.
void TestOptions::dialogCancelKeepsStops() {
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    f.addStops({{valueOf("#FF0000"), 50.0}});
    // Filled inside the handler and compared after the dialog has closed. A QCOMPARE that fails
    // there would leave just the handler, with the modal dialog still open.
    QStringList seen;
    whenModalOpens([&](QWidget* dialog) {
        seen = rowsOf(dialog);
        child<QListWidget>(*dialog, "stopList")->setCurrentRow(1);
        child<QPushButton>(*dialog, "removeStop")->click();
        buttonsOf(dialog)->button(QDialogButtonBox::Cancel)->click();
    });
    f.action("stops")->trigger();
    QCOMPARE(seen, (QStringList{"Start colour #0000FF at 0%", "#FF0000 at 50%",
                                "End colour #FFFF00 at 100%"}));
    f.setInput(QStringLiteral("abcd"));
    // With the stop still at 50%, "c" at 2/4 is pure red, and "b" and "d" lie halfway to it on
    // either side. Had Cancel taken over the removal, "c" would be the grey #808080.
    QCOMPARE(f.generate(), QStringLiteral("<FONT COLOR=#0000FF>a</FONT><FONT COLOR=#800080>b"
                                          "</FONT><FONT COLOR=#FF0000>c</FONT><FONT "
                                          "COLOR=#FF8000>d</FONT>"));
}

void TestOptions::positions_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("percent"); // -1: automatic
    QTest::newRow("whole") << "30" << true << 30.0;
    QTest::newRow("decimals") << "33.25" << true << 33.25;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("hundred") << "100" << true << 100.0;
    // Blanks around the number and a percent sign after it are accepted and ignored.
    QTest::newRow("with a percent sign") << " 40 %" << true << 40.0;
    // An empty box is valid and means automatic. The -1 tells this from a real position of 0,
    // which has a row of its own.
    QTest::newRow("empty") << "" << true << -1.0;
    // For refused rows the last column is a filler; positions() does not read it.
    QTest::newRow("above 100") << "100.5" << false << 0.0;
    QTest::newRow("negative") << "-1" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // Words such as "inf" and "nan" are read as numbers by QString's conversion, so a check that
    // the text converts is not enough to refuse them. A nan also fails every comparison with a
    // limit.
    QTest::newRow("infinite") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("beyond a double") << "1e999" << false << 0.0;
}

// A position that is not one is refused: the stop keeps its position and
// OK cannot be pressed until the box holds a position again.
void TestOptions::positions() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, percent);
    std::deque<std::optional<lumorra::ColorValue>> answers;
    int asked = 0;
    PlannedColors chooser(&answers, &asked);
    ColorStopsDialog dialog(kStart, kEnd, {{valueOf("#FF0000"), 20.0}}, chooser);
    // Needed for the checks on the error label: isVisible() is false for a child of a window that
    // is not shown, whatever its own state.
    dialog.show();
    auto* position = child<QLineEdit>(dialog, "stopPosition");
    auto* ok = buttonsOf(&dialog)->button(QDialogButtonBox::Ok);
    auto* error = child<QLabel>(dialog, "positionError");
    // The dialog opens with the stop selected, so its position is in the box and can be edited at
    // once.
    QCOMPARE(position->text(), QStringLiteral("20"));
    position->selectAll();
    // Emptying the box makes the stop automatic. A refused text then leaves it so, which tells a
    // position that was kept from one that was changed.
    QTest::keyClick(position, Qt::Key_Backspace);
    // Pasted, so that the box takes the whole text in one edit.
    QApplication::clipboard()->setText(typed);
    // Typed key by key, "100.5" would pass through 1, 10 and 100, each a valid position, and the
    // stop would be left with one of them and not empty.
    position->paste();

    QCOMPARE(ok->isEnabled(), accepted);
    QCOMPARE(error->isVisible(), !accepted);
    const auto stop = dialog.stops().at(0);
    if (!accepted) {
        // The last position the box held, empty after the backspace.
        QVERIFY(!stop.percent);
        // The dialog's own reader must refuse the text too, so that the check by hand and the
        // state of the OK button agree.
        QVERIFY(!ColorStopsDialog::readPosition(typed));
        // Enter does not confirm either.
        QTest::keyClick(position, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // Choosing the row again drops the bad text.
        child<QListWidget>(dialog, "stopList")->setCurrentRow(0);
        // The selection goes to row 0 and back, because setting the row that is already current
        // changes nothing and would not refill the box.
        child<QListWidget>(dialog, "stopList")->setCurrentRow(1);
        QVERIFY(ok->isEnabled());
        QVERIFY(!error->isVisible());
    } else if (percent < 0) {
        QVERIFY(!stop.percent);
    } else {
        // Compared as exact doubles: "33.25" must arrive as 33.25, with no rounding to whole
        // percents.
        QCOMPARE(stop.percent.value(), percent);
    }
}

// The start and end colours cannot be removed, moved, recoloured or placed,
// and no stop moves past them.
void TestOptions::dialogFixedEnds() {
    std::deque<std::optional<lumorra::ColorValue>> answers = {valueOf("#00FF00")};
    int asked = 0;
    PlannedColors chooser(&answers, &asked);
    ColorStopsDialog dialog(kStart, kEnd, {{valueOf("#FF0000"), std::nullopt}}, chooser);
    auto* list = child<QListWidget>(dialog, "stopList");
    // With one stop there are three rows, so 0 and 2 are the start and the end colour.
    for (const int row : {0, 2}) {
        list->setCurrentRow(row);
        for (const char* name : {"removeStop", "moveUp", "moveDown", "recolourStop"})
            QVERIFY2(!child<QPushButton>(dialog, name)->isEnabled(), name);
        QVERIFY(!child<QLineEdit>(dialog, "stopPosition")->isEnabled());
        // Add stays available on both ends, since with no stops they are the only rows there are
        // to start from.
        QVERIFY(child<QPushButton>(dialog, "addStop")->isEnabled());
    }
    // Add with the end colour selected puts the stop before it.
    child<QPushButton>(dialog, "addStop")->click();
    // The loop ended on row 2, the end colour. Adding after it would put a stop past the end, so
    // the new one goes in before it and follows red.
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #0000FF at 0%", "#FF0000, automatic",
                                           "#00FF00, automatic", "End colour #FFFF00 at 100%"}));
    QCOMPARE(list->currentRow(), 2);
}

// Names for screen readers, and Tab through the controls in reading order.
void TestOptions::dialogKeyboard() {
    std::deque<std::optional<lumorra::ColorValue>> answers;
    int asked = 0;
    PlannedColors chooser(&answers, &asked);
    ColorStopsDialog dialog(kStart, kEnd,
                            {{valueOf("#FF0000"), 10.0},
                             {valueOf("#00FF00"), 20.0},
                             {valueOf("#FFFFFF"), std::nullopt}},
                            chooser);
    dialog.show();
    dialog.activateWindow();
    // Key presses and focus depend on the window being active, which can take a moment after it is
    // shown.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = child<QListWidget>(dialog, "stopList");
    // The middle stop, so that every button is enabled.
    list->setCurrentRow(2);
    // Tab order is a ring, so a fixed starting point is needed for the list below to begin with
    // the chooser.
    child<QComboBox>(dialog, "preset")->setFocus();
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The list and the boxes carry an accessible name; a control without one is taken to be a
        // button and is known by its caption. A new control that is neither must be given a name,
        // or the cast yields null.
        const QString name = focus->accessibleName().isEmpty()
                                 ? qobject_cast<QAbstractButton*>(focus)->text()
                                 : focus->accessibleName();
        order << name;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The captions keep their "&" because they are the raw button texts. Those of OK and Cancel
    // are read from the dialog, as Qt's style or translation decides them.
    QCOMPARE(order, (QStringList{"Preset", "Colour stops", "&Add...", "&Remove", "Move &Up",
                                 "Move &Down", "&Colour...", "Position in percent",
                                 buttonsOf(&dialog)->button(QDialogButtonBox::Ok)->text(),
                                 buttonsOf(&dialog)->button(QDialogButtonBox::Cancel)->text()}));
    // Alt+P moves to the position box through its label.
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "stopPosition"));
    // The chooser's label has an access key of its own, which must lead to the box and not to a
    // button.
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QComboBox>(dialog, "preset"));
    // Each row's colour code is there for a screen reader.
    QCOMPARE(list->item(1)->data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("#FF0000"));
}

namespace {

// What the Preview shows, unit by unit, against what the format's reader
// makes of the output box in the Preview's own text colour.
void comparePageWithReader(PreviewWindow& preview, const QString& format, const QString& output) {
    // Text without a colour takes the page's own text colour, which depends on the palette, so the
    // reader is given that one. The mask removes the alpha byte that rgb() adds.
    const auto runs = lumorra::ReadFormat(formatOf(format), utf16(output),
                                          preview.pageTextColor().rgb() & 0xFFFFFF);
    QString text;
    QList<QColor> colors;
    std::vector<lumorra::Styles> styles;
    for (const lumorra::PreviewRun& run : runs) {
        text += QString::fromStdU16String(run.text);
        // A run has one colour and one set of styles for its whole text. They are repeated for
        // each UTF-16 unit, so an emoji of two units gets two entries, to match the Preview's
        // look-up by index.
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            // A run's rgb has red in the highest byte, as QColor expects, unlike a ColorValue.
            colors.append(QColor::fromRgb(run.rgb));
            styles.push_back(run.styles);
        }
    }
    // The text comes first: a failure returns here, before the loop below would look up positions
    // that the page may not have.
    QCOMPARE(preview.pageText(), text);
    QList<QColor> shown;
    std::vector<lumorra::Styles> shownStyles;
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown.append(preview.pageColorAt(i));
        shownStyles.push_back(preview.pageStylesAt(i));
    }
    QCOMPARE(shown, colors);
    QVERIFY(shownStyles == styles);
}

PreviewWindow* openPreview(FadeWindow& window) {
    child<QAction>(window, "preview")->trigger();
    // Looked up after the action has run, as the action is what opens the Preview. It stays the
    // window's own, so the pointer is good while the fixture lives.
    auto* preview = child<PreviewWindow>(window, "previewWindow");
    if (!QTest::qWaitForWindowExposed(preview))
        qFatal("the preview did not show");
    return preview;
}

} // namespace

// Options > Animation: the Preview plays the engine's frames one after the
// other on its own timer, round the loop; the output box keeps the still
// fade; an edit of the box stops the frames, and Still plays none.
void TestOptions::animation() {
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    const QString text = QStringLiteral("Lumorra frames");
    f.setInput(text);
    const QString still = f.generate();
    PreviewWindow* preview = openPreview(f.window);
    QVERIFY(!preview->playing());
    f.action(QStringLiteral("shine"))->trigger();
    f.action(QStringLiteral("scroll"))->trigger();
    QCOMPARE(f.generate(), still);
    QVERIFY(preview->playing());
    QCoreApplication::processEvents();

    lumorra::FadeSettings settings =
        fadeSettingsOf(QStringLiteral("Original Fade"), QStringLiteral("channels"), {}, false);
    const auto frameOf = [&](std::size_t k) {
        settings.animation = {lumorra::Motion::kScroll, k % PreviewWindow::kFrames,
                              PreviewWindow::kFrames};
        lumorra::RandomSource random;
        return lumorra::FadeColors(utf16(text), settings, random).codes;
    };
    const auto shown = [&] {
        std::vector<std::uint32_t> codes;
        for (qsizetype i = 0; i < text.size(); ++i)
            codes.push_back(preview->pageColorAt(i).rgb() & 0xFFFFFF);
        return codes;
    };
    // The timer may have shown frames already: find the one on the page,
    // then each tick shows the next, past the end of the loop too.
    preview->showNextFrame();
    QCOMPARE(preview->pageText(), text);
    std::size_t k = 0;
    while (k < PreviewWindow::kFrames && frameOf(k) != shown())
        ++k;
    QVERIFY2(k < PreviewWindow::kFrames, "the page shows none of the frames");
    for (std::size_t tick = 1; tick <= PreviewWindow::kFrames; ++tick) {
        preview->showNextFrame();
        QCOMPARE(shown(), frameOf(k + tick));
    }
    // The Preview's own timer moves it on.
    const auto before = shown();
    QTRY_VERIFY_WITH_TIMEOUT(shown() != before, 2000);
    child<LargeTextEdit>(f.window, "txtBox")->setPlainText(still + QLatin1Char(' '));
    QVERIFY(!preview->playing());
    f.action(QStringLiteral("still"))->trigger();
    QCOMPARE(f.generate(), still);
    QVERIFY(!preview->playing());
}

// Each entry of the Options menu changed while the Preview is open: a new
// format is read at once, and the next Generate's page is what the
// format's reader makes of the output.
void TestOptions::previewFollowsEachEntry_data() {
    addSettingsColumns();
    // One short text that gives each row something to act on: markup, an entity, square brackets,
    // two spaces in a row, a letter with an accent and an emoji with a skin tone.
    const QString text = QStringLiteral("<b>&amp; [x]  e\u0301 \U0001F44B\U0001F3FD ab");
    const char* original = "Original Fade";
    for (const auto& format : lumorra::Formats())
        QTest::addRow("format %s", format.name.data())
            << original << QString::fromLatin1(format.name.data(), format.name.size()) << "channels"
            << "" << false << false << false << text;
    for (const auto& blend : lumorra::kBlendNames)
        QTest::addRow("blend %s", blend.name.data())
            << "Middle Fade"
            << "font" << QString::fromLatin1(blend.name.data(), blend.name.size()) << "" << false
            << false << false << text;
    QTest::newRow("stops") << original << "font"
                           << "channels"
                           << "#00FF00@30" << false << false << false << text;
    QTest::newRow("plain spaces") << original << "span"
                                  << "channels"
                                  << "" << true << false << false << text;
    QTest::newRow("merge") << "New Fade"
                           << "bbcode"
                           << "channels"
                           << "" << false << true << false << text;
    QTest::newRow("whole characters") << original << "minimessage"
                                      << "oklab"
                                      << "" << false << false << true << text;
}

void TestOptions::previewFollowsEachEntry() {
    QFETCH(QString, method);
    QFETCH(QString, format);
    QFETCH(QString, blend);
    QFETCH(QString, stops);
    QFETCH(bool, plainSpaces);
    QFETCH(bool, merge);
    QFETCH(bool, graphemes);
    QFETCH(QString, text);

    Fixture f;
    f.selectMethod(method);
    // Opened before any text is generated, so that the page has to follow each later change and
    // cannot simply be filled on opening.
    PreviewWindow* preview = openPreview(f.window);
    f.setInput(text);
    const QString classic = f.generate();
    // Lets the update that Generate leaves to the event loop reach the page before it is read.
    QCoreApplication::processEvents();
    QCOMPARE(preview->format(), lumorra::Format::kFont);
    comparePageWithReader(*preview, QStringLiteral("font"), classic);

    f.choose(format, blend, stops, plainSpaces, merge, graphemes);
    // No event loop run: the new format is read as it is chosen.
    comparePageWithReader(*preview, format, classic);

    // The check above read the old output in the new format; this one reads output that was
    // written in it, with the other options applied too.
    const QString output = f.generate();
    QCoreApplication::processEvents();
    comparePageWithReader(*preview, format, output);
}

// A page generated in one format is that format's: read in another, the
// output box is that other format's text, and back again it is the page.
void TestOptions::previewKeepsToItsFormat() {
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    PreviewWindow* preview = openPreview(f.window);
    f.setInput(QStringLiteral("ab"));
    const QString output = f.generate();
    QCoreApplication::processEvents();
    QCOMPARE(preview->pageText(), QStringLiteral("ab"));
    // This is a QColor value, in which 0x0000FF is blue. As a ColorValue the same number would be
    // red.
    QCOMPARE(preview->pageColorAt(0), QColor(0x0000FF));

    // Triggering the format does not generate anew, so the box still holds FONT tags. To the
    // BBCode reader they are ordinary text, and the page shows them all in the plain text colour.
    f.action(QStringLiteral("bbcode"))->trigger();
    QCOMPARE(preview->pageText(), output);
    QCOMPARE(preview->pageColorAt(0), preview->pageTextColor());

    f.action(QStringLiteral("font"))->trigger();
    // The output box was not touched in between, so reading it as FONT again gives the same page
    // as before.
    QCOMPARE(preview->pageText(), QStringLiteral("ab"));
    QCOMPARE(preview->pageColorAt(0), QColor(0x0000FF));
}

namespace {

// Picks the chooser's entry of that caption with the keyboard, as a user
// does: Home, then Down until it is reached.
void choosePreset(QWidget* dialog, const QString& caption) {
    auto* preset = child<QComboBox>(*dialog, "preset");
    // findText gives -1 for a caption that is not there. The check on the next line then leaves
    // this function alone: the caller carries on, so a handler still gets to close its dialog.
    const int index = preset->findText(caption);
    QVERIFY2(index >= 0, qPrintable(caption));
    // Home gives a known starting row, so index presses of Down end on the entry whatever was
    // selected before.
    QTest::keyClick(preset, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(preset, Qt::Key_Down);
    QCOMPARE(preset->currentText(), caption);
}

} // namespace

// A preset fills every row, start and end included; the rows stay editable,
// and None brings back what the dialog opened with.
void TestOptions::dialogPresets() {
    // The single answer is used by the one Colour click below; choosing a preset is not expected
    // to ask for a colour.
    std::deque<std::optional<lumorra::ColorValue>> answers = {valueOf("#123456")};
    int asked = 0;
    PlannedColors chooser(&answers, &asked);
    ColorStopsDialog dialog(kStart, kEnd, {{valueOf("#FF0000"), 40.0}}, chooser);
    const QStringList given = {"Start colour #0000FF at 0%", "#FF0000 at 40%",
                               "End colour #FFFF00 at 100%"};
    // The chooser says None although the dialog was given a stop: None stands for the colours
    // passed in, not for an empty list.
    QCOMPARE(child<QComboBox>(dialog, "preset")->currentText(), QStringLiteral("None"));
    QCOMPARE(rowsOf(&dialog), given);

    choosePreset(&dialog, QStringLiteral("Transgender flag"));
    QCOMPARE(rowsOf(&dialog),
             (QStringList{"Start colour #5BCEFA at 0%", "#F5A9B8, automatic", "#FFFFFF, automatic",
                          "#F5A9B8, automatic", "End colour #5BCEFA at 100%"}));
    // The start and end are part of what the dialog returns, as a preset replaces them, which the
    // buttons for editing rows cannot do.
    QCOMPARE(dialog.start(), valueOf("#5BCEFA"));
    QCOMPARE(dialog.end(), valueOf("#5BCEFA"));

    auto* list = child<QListWidget>(dialog, "stopList");
    // Row 2 is the white stop. It becomes #123456 and then gets 45 in its empty box. Removing row
    // 1 afterwards takes away the first pink, so the edited stop moves up to row 1.
    list->setCurrentRow(2);
    child<QPushButton>(dialog, "recolourStop")->click();
    QTest::keyClicks(child<QLineEdit>(dialog, "stopPosition"), "45");
    list->setCurrentRow(1);
    child<QPushButton>(dialog, "removeStop")->click();
    QCOMPARE(rowsOf(&dialog), (QStringList{"Start colour #5BCEFA at 0%", "#123456 at 45%",
                                           "#F5A9B8, automatic", "End colour #5BCEFA at 100%"}));

    // Choosing another preset replaces the rows altogether, the edited ones included, and leaves
    // two inner stops.
    choosePreset(&dialog, QStringLiteral("Fire"));
    QCOMPARE(rowsOf(&dialog).first(), QStringLiteral("Start colour #FFE808 at 0%"));
    QCOMPARE(rowsOf(&dialog).last(), QStringLiteral("End colour #C00000 at 100%"));
    QCOMPARE(dialog.stops().size(), 2u);

    choosePreset(&dialog, QStringLiteral("None"));
    // The whole of what the dialog opened with is back, the stop's 40% included, not the state
    // before the last preset.
    QCOMPARE(rowsOf(&dialog), given);
    QCOMPARE(dialog.start(), kStart);
    QCOMPARE(dialog.end(), kEnd);
}

// Accepted, the preset's colours become the window's start and end colours
// and stops, and Generate writes what lumorra-cli --preset writes;
// cancelled, nothing changes. The next dialog starts at None again.
void TestOptions::presetReachesTheWindow() {
    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    f.setInput(QStringLiteral("abcd"));
    const QString classic = f.generate();
    auto* start = child<ColorSwatch>(f.window, "txtStart");
    auto* end = child<ColorSwatch>(f.window, "txtEnd");

    whenModalOpens([](QWidget* dialog) {
        choosePreset(dialog, QStringLiteral("Pansexual flag"));
        buttonsOf(dialog)->button(QDialogButtonBox::Cancel)->click();
    });
    f.action("stops")->trigger();
    QCOMPARE(start->colorCode(), QStringLiteral("#0000FF"));
    QCOMPARE(end->colorCode(), QStringLiteral("#FFFF00"));
    // Cancelled, so the output must be the same as before and not just the two swatches: a stop
    // taken over by mistake would show here.
    QCOMPARE(f.generate(), classic);

    whenModalOpens([](QWidget* dialog) {
        choosePreset(dialog, QStringLiteral("Pansexual flag"));
        buttonsOf(dialog)->button(QDialogButtonBox::Ok)->click();
    });
    f.action("stops")->trigger();
    QCOMPARE(start->colorCode(), QStringLiteral("#FF218C"));
    QCOMPARE(end->colorCode(), QStringLiteral("#21B1FF"));
    // The preset has one automatic stop, #FFD800 at 50%, which is the colour of "c". Halfway to
    // it, "b" has green (33 + 216) / 2 = 124.5, rounded to the even 124 (7C), and blue 140 / 2 =
    // 70 (46). In "d" red is (255 + 33) / 2 = 144 (90).
    QCOMPARE(f.generate(), QStringLiteral("<FONT COLOR=#FF218C>a</FONT><FONT COLOR=#FF7C46>b</FONT>"
                                          "<FONT COLOR=#FFD800>c</FONT><FONT COLOR=#90C480>d"
                                          "</FONT>"));
    child<QPushButton>(f.window, "cmdSample")->click();
    // Swatches 2, 4 and 6 stand at 1/4, 1/2 and 3/4 of the way, so they match "b", "c" and "d"
    // above. The eighth is the end colour itself.
    QCOMPARE(f.samples(), (QStringList{"#FF4F69", "#FF7C46", "#FFAA23", "#FFD800", "#C8CE40",
                                       "#90C480", "#58BBBF", "#21B1FF"}));

    QString chosen;
    QStringList rows;
    whenModalOpens([&](QWidget* dialog) {
        chosen = child<QComboBox>(*dialog, "preset")->currentText();
        rows = rowsOf(dialog);
        buttonsOf(dialog)->button(QDialogButtonBox::Cancel)->click();
    });
    f.action("stops")->trigger();
    // The accepted colours are now the window's own and therefore what None stands for. The
    // preset's name is not remembered, just its rows.
    QCOMPARE(chosen, QStringLiteral("None"));
    QCOMPARE(rows, (QStringList{"Start colour #FF218C at 0%", "#FFD800, automatic",
                                "End colour #21B1FF at 100%"}));
}

// Options > Styles: off at start; each entry turns its style on for the next
// Generate, as the engine writes it, and the Preview shows what the
// format's reader makes of it. Off again, the output is the classic one.
void TestOptions::styles_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("entries");
    const QStringList all = {"bold", "italic", "underline", "strikethrough", "obfuscated"};
    for (const auto& format : lumorra::Formats())
        QTest::addRow("%s, all five", format.name.data())
            << QString::fromLatin1(format.name.data(), format.name.size()) << all;
    for (const QString& style : all)
        QTest::addRow("font, %s", qPrintable(style)) << "font" << QStringList{style};
    QTest::addRow("section, obfuscated") << "section" << QStringList{"obfuscated"};
    QTest::addRow("json, obfuscated") << "json" << QStringList{"obfuscated"};
}

void TestOptions::styles() {
    QFETCH(QString, format);
    QFETCH(QStringList, entries);
    const QString text = QStringLiteral("<b>a [x]  b");

    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    PreviewWindow* preview = openPreview(f.window);
    f.setInput(text);
    const QString classic = f.generate();
    f.action(format)->trigger();
    lumorra::Styles styles;
    const std::pair<const char*, bool lumorra::Styles::*> fields[] = {
        {"bold", &lumorra::Styles::bold},
        {"italic", &lumorra::Styles::italic},
        {"underline", &lumorra::Styles::underline},
        {"strikethrough", &lumorra::Styles::strikethrough},
        {"obfuscated", &lumorra::Styles::obfuscated}};
    for (const auto& [name, field] : fields) {
        if (entries.contains(QLatin1String(name))) {
            f.action(QLatin1String(name))->trigger();
            styles.*field = true;
        }
        QCOMPARE(f.action(QLatin1String(name))->isChecked(), styles.*field);
    }
    const QString output = f.generate();
    QCoreApplication::processEvents();

    lumorra::RandomSource random;
    std::u16string expected;
    lumorra::FadeSettings settings = fadeSettingsOf("Original Fade", "channels", "", false);
    settings.format = formatOf(format);
    settings.write.styles = styles;
    lumorra::Generate(utf16(text), settings, random, expected);
    QCOMPARE(output, QString::fromStdU16String(expected));
    comparePageWithReader(*preview, format, output);
    // Only the game's codes, MiniMessage and JSON have obfuscated text.
    lumorra::Styles shown = styles;
    shown.obfuscated =
        styles.obfuscated &&
        QStringList{"ampersand", "legacy", "section", "minimessage", "json"}.contains(format);
    QVERIFY(preview->pageStylesAt(0) == shown);

    for (const QString& name : entries)
        f.action(name)->trigger();
    f.action(QStringLiteral("font"))->trigger();
    QCOMPARE(f.generate(), classic);
    QCoreApplication::processEvents();
    QVERIFY(!preview->pageStylesAt(0).Any());
}

// Format > ANSI Colours, one entry a row: ANSI in xterm's colour nearest
// the fade's, and the Preview shows those colours. Blue (#0000FF) to yellow
// over two characters, the second at #808080 (127.5 rounded half to even),
// worked out from xterm's palette in OKLab (tests/formats/oklab.py): blue is
// the cube's 21 and the grey the grey ramp's 244; of the sixteen, blue
// #0000EE is nearer than the bright blue #5C5CFF, and the grey is the bright
// black #7F7F7F; of the eight, cyan #00CDCD is nearer the grey than white
// #E5E5E5 is.
void TestOptions::ansiColours_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("shown");
    const QStringList rows = [] {
        QStringList names;
        for (const lumorra::PaletteName& row : lumorra::kPaletteNames)
            names << QString::fromLatin1(row.name.data(), row.name.size());
        return names;
    }();
    QCOMPARE(rows, (QStringList{"24-bit", "256", "16", "8"}));
    QTest::newRow("24-bit") << rows[0] << "\x1b[38;2;0;0;255ma\x1b[38;2;128;128;128mb\x1b[0m"
                            << QStringList{"#0000ff", "#808080"};
    QTest::newRow("256") << rows[1] << "\x1b[38;5;21ma\x1b[38;5;244mb\x1b[0m"
                         << QStringList{"#0000ff", "#808080"};
    QTest::newRow("16") << rows[2] << "\x1b[34ma\x1b[90mb\x1b[0m"
                        << QStringList{"#0000ee", "#7f7f7f"};
    QTest::newRow("8") << rows[3] << "\x1b[34ma\x1b[36mb\x1b[0m"
                       << QStringList{"#0000ee", "#00cdcd"};
}

void TestOptions::ansiColours() {
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    QFETCH(QStringList, shown);

    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    PreviewWindow* preview = openPreview(f.window);
    f.setInput(QStringLiteral("ab"));
    f.action(QStringLiteral("ansi"))->trigger();
    const QString exact = f.generate();
    f.action(entry)->trigger();
    QVERIFY(f.action(entry)->isChecked());
    QCOMPARE(f.generate(), expected);
    QCOMPARE(f.generate() == exact, entry == QLatin1String("24-bit"));
    QCoreApplication::processEvents();
    QCOMPARE(preview->pageText(), QStringLiteral("ab"));
    QStringList colors;
    for (qsizetype i = 0; i < 2; ++i)
        colors << preview->pageColorAt(i).name();
    QCOMPARE(colors, shown);
    // Convert Output To ANSI Terminal writes in the palette too.
    child<QAction>(f.window, "convert")->trigger();
    QCOMPARE(f.window.outputText(), expected);
}

// Under any format but ANSI the menu stands greyed and changes nothing; a
// palette chosen under ANSI stays checked for the next time.
void TestOptions::ansiColoursOnlyForAnsi() {
    Fixture f;
    f.selectMethod(QStringLiteral("Middle Fade"));
    f.setInput(QStringLiteral("Hello there"));
    QAction* menu = child<QMenu>(f.window, "AnsiColours")->menuAction();
    QVERIFY(!menu->isEnabled());
    QVERIFY(menu->toolTip().contains(QStringLiteral("Only ANSI Terminal")));
    QStringList classic;
    for (const auto& format : lumorra::Formats()) {
        f.action(QLatin1String(format.name.data()))->trigger();
        classic << f.generate();
        QCOMPARE(menu->isEnabled(), format.format == lumorra::Format::kAnsi);
    }
    f.action(QStringLiteral("ansi"))->trigger();
    f.action(QStringLiteral("8"))->trigger();
    QStringList outputs;
    for (const auto& format : lumorra::Formats()) {
        f.action(QLatin1String(format.name.data()))->trigger();
        outputs << f.generate();
    }
    for (qsizetype i = 0; i < outputs.size(); ++i)
        QCOMPARE(outputs[i] == classic[i], lumorra::Formats()[i].format != lumorra::Format::kAnsi);
    f.action(QStringLiteral("cmi"))->trigger();
    QVERIFY(!menu->isEnabled());
    f.action(QStringLiteral("ansi"))->trigger();
    QVERIFY(menu->isEnabled());
    QVERIFY(f.action(QStringLiteral("8"))->isChecked());
}

// Options > Format > Custom Template...: a template given is written as the
// tool writes it; one refused, or the dialog cancelled, leaves the format
// before; one that may not read back is taken, with a note saying why.
void TestOptions::customTemplate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("note");
    QTest::newRow("sound") << "<#{HEX}>{char}" << true << true << "";
    QTest::newRow("legacy digits") << "&x{digits:&}{char}" << true << true << "";
    QTest::newRow("may not read back")
        << "<{r}{g}{b}>{char}" << true << true << "may not read back: {r} runs into a number";
    QTest::newRow("unknown token") << "<{nope}>{char}" << true << false << "unknown token '{nope}'";
    QTest::newRow("no character") << "<#{HEX}>" << true << false << "no {char}";
    QTest::newRow("cancelled") << "<#{HEX}>{char}" << false << false << "";
}

void TestOptions::customTemplate() {
    QFETCH(QString, text);
    QFETCH(bool, accept);
    QFETCH(bool, taken);
    QFETCH(QString, note);

    Fixture f;
    f.selectMethod(QStringLiteral("Original Fade"));
    f.action("span")->trigger();
    f.setInput(QStringLiteral("Enter Text Here"));
    whenModalOpens([&](QWidget* dialog) {
        auto* line = dialog->findChild<QLineEdit*>();
        QVERIFY(line);
        line->setText(text);
        buttonsOf(dialog)
            ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    f.action("customTemplate")->trigger();
    const QString actual = f.generate();

    lumorra::RandomSource random;
    std::u16string expected;
    lumorra::FadeSettings settings = fadeSettingsOf("Original Fade", "channels", "", false);
    std::optional<lumorra::FormatTemplate> custom;
    if (taken) {
        custom = std::get<lumorra::FormatTemplate>(lumorra::ParseTemplate(text.toStdString()));
        settings.format = lumorra::Format::kTemplate;
        settings.write.custom = &*custom;
    } else {
        settings.format = formatOf("span");
    }
    lumorra::Generate(utf16(QStringLiteral("Enter Text Here")), settings, random, expected);
    QCOMPARE(actual, QString::fromStdU16String(expected));
    QCOMPARE(f.action("customTemplate")->isChecked(), taken);
    QCOMPARE(f.action("span")->isChecked(), !taken);
    if (note.isEmpty()) {
        QVERIFY(f.messages.isEmpty());
    } else {
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.messages.front().first, QStringLiteral("Custom Template"));
        QVERIFY2(f.messages.front().second.contains(note), qPrintable(f.messages.front().second));
    }
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc code for the class, since a Q_OBJECT class defined in a .cpp file has no header for it to
// come from.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
