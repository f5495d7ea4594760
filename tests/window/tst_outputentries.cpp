// SPDX-License-Identifier: MIT
// Every window entry that writes output, with each switch and style of the
// Options menu turned on there, against lumorra-cli given the matching
// flags: Generate against the tool's fade, Edit > Convert Output To against
// its --from auto, the Preview after either against its --preview
// reading of the tool's own output, and the Preview's Fit to 256 against
// --max-length 256. The tool is the reference, so no
// expected value here comes from the window.
#include <QAction>
#include <QClipboard>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <string_view>

#include "fadewindow.h"
#include "formats/ansi.h"
#include "formats/registry.h"
#include "largetextedit.h"
#include "previewwindow.h"
#include "utf16.h"
#include "windowtest.h"

namespace {

enum class Entry { kGenerate, kConvert, kPreviewOfGenerate, kPreviewOfConvert };

bool converts(Entry entry) {
    return entry == Entry::kConvert || entry == Entry::kPreviewOfConvert;
}

bool previews(Entry entry) {
    return entry == Entry::kPreviewOfGenerate || entry == Entry::kPreviewOfConvert;
}

// An Options entry (or several), the tool's flags for the same choice, and
// a format besides the classic one where the choice shows in the output.
struct Option {
    const char* name;
    QStringList actions;
    QStringList flags;
    const char* format;
    bool fadesOnly = false;   // changes how colours mix, which a conversion keeps
    bool fontIgnores = false; // a style the classic markup has not: font writes as without it
};

const Option kOptions[] = {
    {"no option", {}, {}, "json"},
    {"Plain Spaces", {"plainSpaces"}, {"--plain-spaces"}, "bbcode"},
    {"Merge Equal Colours", {"merge"}, {"--merge"}, "span"},
    {"Whole Characters", {"graphemes"}, {"--graphemes"}, "json"},
    {"Bold", {"bold"}, {"--bold"}, "ansi"},
    {"Italic", {"italic"}, {"--italic"}, "minimessage"},
    {"Underline", {"underline"}, {"--underline"}, "ampersand"},
    {"Strikethrough", {"strikethrough"}, {"--strikethrough"}, "legacy"},
    {"Obfuscated", {"obfuscated"}, {"--obfuscated"}, "section", false, true},
    {"OKLab blend", {"oklab"}, {"--blend=oklab"}, "section", true},
    {"every switch and style",
     {"plainSpaces", "merge", "graphemes", "bold", "italic", "underline", "strikethrough",
      "obfuscated"},
     {"--plain-spaces", "--merge", "--graphemes", "--bold", "--italic", "--underline",
      "--strikethrough", "--obfuscated"},
     "ansi"},
};

// Long enough that neighbours of the fade share a colour (more characters
// than a channel has steps), with spaces, a letter with its accent and an
// emoji with a skin tone.
QString fadeText() {
    return QStringLiteral("Fade e\u0301 \U0001F44B\U0001F3FD ").repeated(40);
}

// Coloured text as a forum post holds it: equal neighbours, spaces, and
// clusters of one colour.
const QString kColoured =
    QStringLiteral("[color=#FF0000]ab c[/color][color=#00FF00]e\u0301\U0001F44B\U0001F3FD "
                   "d[/color]");

// What lumorra-cli writes to standard output for the arguments and input;
// it must succeed.
void runTool(const QStringList& arguments, const QString& input, QString& output) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("NO_COLOR")); // --preview writes 24-bit colour
    tool.setProcessEnvironment(environment);
    tool.start(qEnvironmentVariable("LUMORRA_CLI"), arguments);
    QVERIFY2(tool.waitForStarted(), "set LUMORRA_CLI to lumorra-cli");
    tool.write(input.toUtf8());
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(arguments.join(u' ') + QStringLiteral(": ") +
                        QString::fromUtf8(tool.readAllStandardError())));
    output = QString::fromUtf8(tool.readAllStandardOutput());
}

// The Preview's page unit by unit against the tool's --preview of markup:
// its terminal output read back, text the tool leaves in the terminal's
// own colour taken as the page's text colour.
void comparePageWithTool(PreviewWindow& preview, const QString& format, const QString& markup) {
    QString terminal;
    runTool({QStringLiteral("--preview"), QStringLiteral("--format=") + format}, markup, terminal);
    QVERIFY(terminal.endsWith(u'\n'));
    terminal.chop(1);
    const auto runs = lumorra::ReadAnsi(utf16(terminal), preview.pageTextColor().rgb() & 0xFFFFFF);
    QString text;
    QStringList tool;
    for (const lumorra::PreviewRun& run : runs) {
        text += QString::fromStdU16String(run.text);
        for (std::size_t i = 0; i < run.text.size(); ++i)
            tool << QStringLiteral("%1 b%2i%3u%4s%5")
                        .arg(QColor::fromRgb(run.rgb).name())
                        .arg(run.styles.bold)
                        .arg(run.styles.italic)
                        .arg(run.styles.underline)
                        .arg(run.styles.strikethrough);
    }
    QCOMPARE(preview.pageText(), text);
    QStringList page;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const lumorra::Styles styles = preview.pageStylesAt(i);
        page << QStringLiteral("%1 b%2i%3u%4s%5")
                    .arg(preview.pageColorAt(i).name())
                    .arg(styles.bold)
                    .arg(styles.italic)
                    .arg(styles.underline)
                    .arg(styles.strikethrough);
    }
    QCOMPARE(page, tool);
}

struct Fixture {
    Fixture() {
        window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
        auto* list = child<QListWidget>(window, "listMethod");
        list->setCurrentItem(
            list->findItems(QStringLiteral("Original Fade"), Qt::MatchExactly).value(0));
    }
    void choose(const QString& name) { child<QAction>(window, name)->trigger(); }

    QList<Message> messages;
    FadeWindow window;
};

} // namespace

class TestOutputEntries : public QObject {
    Q_OBJECT

private slots:
    void entryFollowsOption_data();
    void entryFollowsOption();
    void fitMatchesMaxLength_data();
    void fitMatchesMaxLength();
};

// Each option in the classic format and in one other; every format has a row.
void TestOutputEntries::entryFollowsOption_data() {
    QTest::addColumn<int>("entryNumber");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("shows");

    const std::pair<Entry, const char*> entries[] = {
        {Entry::kGenerate, "Generate"},
        {Entry::kConvert, "Convert Output To"},
        {Entry::kPreviewOfGenerate, "Preview of Generate"},
        {Entry::kPreviewOfConvert, "Preview of Convert"},
    };
    for (const auto& [entry, entryName] : entries) {
        for (const Option& option : kOptions) {
            if (option.fadesOnly && converts(entry))
                continue;
            for (const char* format : {"font", option.format})
                QTest::addRow("%s, %s, %s", entryName, option.name, format)
                    << static_cast<int>(entry) << QString::fromLatin1(format) << option.actions
                    << option.flags << !(option.fontIgnores && format == std::string_view("font"));
        }
    }
}

void TestOutputEntries::entryFollowsOption() {
    QFETCH(int, entryNumber);
    const auto entry = static_cast<Entry>(entryNumber);
    QFETCH(QString, format);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, flags);
    QFETCH(bool, shows);

    Fixture f;
    PreviewWindow* preview = nullptr;
    if (previews(entry)) {
        f.choose(QStringLiteral("preview"));
        preview = child<PreviewWindow>(f.window, "previewWindow");
        QVERIFY(QTest::qWaitForWindowExposed(preview));
    }
    f.choose(format);
    for (const QString& action : actions)
        f.choose(action);

    QStringList arguments = {QStringLiteral("--format=") + format};
    QString input;
    if (converts(entry)) {
        QApplication::clipboard()->setText(kColoured);
        f.choose(QStringLiteral("paste"));
        f.choose(QStringLiteral("convert"));
        QVERIFY(f.messages.isEmpty());
        arguments << QStringLiteral("--from=auto");
        input = kColoured;
    } else {
        child<LargeTextEdit>(f.window, "txtEnter")->setPlainText(fadeText());
        child<QPushButton>(f.window, "cmdGenerate")->click();
        input = fadeText();
    }
    QString expected;
    runTool(arguments + flags, input, expected);

    if (preview) {
        QCoreApplication::processEvents();
        comparePageWithTool(*preview, format, expected);
        return;
    }
    QCOMPARE(f.window.outputText(), expected);
    // The row shows the option: without it, the tool writes something else;
    // a format without the style writes the same.
    if (!flags.isEmpty()) {
        QString without;
        runTool(arguments, input, without);
        if (shows)
            QVERIFY2(without != expected, "the option changes nothing in this row");
        else
            QCOMPARE(expected, without);
    }
}

void TestOutputEntries::fitMatchesMaxLength_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("length");
    for (const lumorra::FormatEntry& entry : lumorra::Formats()) {
        for (const int length : {20, 40, 200})
            QTest::addRow("%s, %d", entry.name.data(), length)
                << QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()))
                << length;
    }
}

// Fit to 256 writes what the tool writes with --max-length 256, and where
// the tool finds nothing fits, its message says the same shortest length.
void TestOutputEntries::fitMatchesMaxLength() {
    QFETCH(QString, format);
    QFETCH(int, length);
    const QString text = QStringLiteral("Lumorra the bright <3 & co. ").repeated(8).left(length);
    Fixture f;
    f.choose(QStringLiteral("preview"));
    auto* preview = child<PreviewWindow>(f.window, "previewWindow");
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    f.choose(format);
    child<LargeTextEdit>(f.window, "txtEnter")->setPlainText(text);
    child<QPushButton>(f.window, "cmdGenerate")->click();
    child<QPushButton>(*preview, "fitButton")->click();

    QProcess tool;
    tool.start(qEnvironmentVariable("LUMORRA_CLI"),
               {QStringLiteral("--format=") + format, QStringLiteral("--max-length=256")});
    QVERIFY2(tool.waitForStarted(), "set LUMORRA_CLI to lumorra-cli");
    tool.write(text.toUtf8());
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    const QString said = QString::fromUtf8(tool.readAllStandardError()).trimmed();
    if (tool.exitCode() == 1) {
        QCOMPARE(f.messages.size(), 1);
        const QString shortest = said.section(QLatin1Char(' '), -1);
        QVERIFY2(f.messages[0].second.contains(QStringLiteral(" is ") + shortest + u'.'),
                 qPrintable(f.messages[0].second + QStringLiteral(" / ") + said));
        return;
    }
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.window.outputText(), QString::fromUtf8(tool.readAllStandardOutput()));
    QVERIFY2(said.endsWith(preview->fitNote().chopped(1).mid(1)),
             qPrintable(said + QStringLiteral(" / ") + preview->fitNote()));
}

QTEST_MAIN(TestOutputEntries)
#include "tst_outputentries.moc"
