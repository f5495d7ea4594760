// SPDX-License-Identifier: MIT
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "fade.h"
#include "fadewindow.h"
#include "formats/format.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "largetextedit.h"
#include "previewwindow.h"
#include "utf16.h"
#include "windowtest.h"

Q_DECLARE_METATYPE(lumorra::Format)

namespace {

QString fromUtf16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What the Preview shows: its text, every character's colour, the meter.
struct Shown {
    QString text;
    QList<QRgb> colors;
    QString meter;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shownBy(const PreviewWindow& preview) {
    Shown shown{preview.pageText(), {}, child<QLabel>(preview, "lengthMeter")->text()};
    for (qsizetype i = 0; i < shown.text.size(); ++i)
        shown.colors.append(preview.pageColorAt(i).rgb());
    return shown;
}

char* toString(const Shown& shown) {
    QStringList colors;
    for (const QRgb rgb : shown.colors)
        colors.append(QString::number(rgb & 0xFFFFFF, 16));
    return qstrdup(qPrintable(shown.text + " | " + colors.join(' ') + " | " + shown.meter));
}

// The same fade as every format writes it, with and without merging.
struct Written {
    QString output;
    std::size_t tags;
};

} // namespace

// The Preview in each output format: the page as the format's reader gives
// it, the look of the program that reads the format, and the length meter.
class TestPreviewFormats : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsWhatTheReaderReads_data();
    void showsWhatTheReaderReads();
    void handWrittenPages_data();
    void handWrittenPages();
    void looks();
    void followsTheFormat();
    void lengthMeter_data();
    void lengthMeter();
    void lengthMeterAfterGenerate();
    void generateWithOptions_data();
    void generateWithOptions();

private:
    void showOutput(const QString& output);

    std::unique_ptr<LargeTextEdit> source_;
    std::unique_ptr<PreviewWindow> preview_;
};

void TestPreviewFormats::init() {
    source_ = std::make_unique<LargeTextEdit>();
    preview_ =
        std::make_unique<PreviewWindow>([box = source_.get()] { return box->toPlainText(); });
    connect(source_.get(), &LargeTextEdit::textChanged, preview_.get(),
            &PreviewWindow::outputChanged);
    preview_->show();
    if (!QTest::qWaitForWindowExposed(preview_.get()))
        qFatal("the preview did not show");
}

void TestPreviewFormats::cleanup() {
    preview_.reset();
    source_.reset();
}

void TestPreviewFormats::showOutput(const QString& output) {
    source_->setPlainText(output);
    // The refresh is queued; an empty event loop run lets it happen.
    QCoreApplication::processEvents();
}

void TestPreviewFormats::showsWhatTheReaderReads_data() {
    QTest::addColumn<lumorra::Format>("format");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("method");
    for (const auto& entry : lumorra::Formats()) {
        for (const bool merge : {false, true}) {
            for (const char* method :
                 {"Original Fade", "Middle Fade", "New Fade", "Random Colors"}) {
                QTest::addRow("%s%s, %s", entry.name.data(), merge ? " merged" : "", method)
                    << entry.format << merge << QString::fromLatin1(method);
            }
        }
    }
}

// Every format against its reader on the same output, and the page worked
// out from the fade's colours (what Generate hands over) against both.
void TestPreviewFormats::showsWhatTheReaderReads() {
    QFETCH(lumorra::Format, format);
    QFETCH(bool, merge);
    QFETCH(QString, method);
    const QString text = QStringLiteral("<b>&amp; [x] \\ \"q\"  two\tCR\r\nLF \U0001F600 e\u0301 "
                                        "\u05E9\u05DC\u05D5\u05DD.");
    lumorra::RandomSource random;
    const lumorra::CharacterColors colors = lumorra::FadeColors(
        utf16(text), lumorra::ClassicSettings(0xFF8000, 0x0080FF, utf16(method), u"40"), random);
    const lumorra::WriteOptions options{.plainSpaces = false, .merge = merge};
    std::u16string written;
    const std::size_t tags = lumorra::WriteFormat(utf16(text), colors, format, options, written);
    const QString output = fromUtf16(written);

    preview_->setFormat(format);
    showOutput(output);
    const Shown read = shownBy(*preview_);

    std::size_t readerTags = 0;
    const auto runs = lumorra::ReadFormat(format, written,
                                          preview_->pageTextColor().rgb() & 0xFFFFFF, &readerTags);
    QString expectedText;
    QList<QRgb> expectedColors;
    for (const lumorra::PreviewRun& run : runs) {
        expectedText += fromUtf16(run.text);
        for (std::size_t i = 0; i < run.text.size(); ++i)
            expectedColors.append(QColor::fromRgb(run.rgb).rgb());
    }
    QCOMPARE(read.text, expectedText);
    QCOMPARE(read.colors, expectedColors);
    QCOMPARE(readerTags, tags);

    // Generate's way in: the same page, the same meter.
    source_->setPlainText(QString());
    QCoreApplication::processEvents();
    source_->setPlainText(output);
    preview_->setGeneratedPage(format, utf16(text), colors, options, tags);
    QCoreApplication::processEvents();
    QCOMPARE(shownBy(*preview_), read);
}

void TestPreviewFormats::handWrittenPages_data() {
    QTest::addColumn<lumorra::Format>("format");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<QRgb>>("colors");
    const QRgb browserBlack = 0xFF000000;
    const QRgb forumText = 0xFF333333;
    const QRgb terminalText = 0xFFD0D0D0;
    const QRgb chatWhite = 0xFFFFFFFF;
    QTest::newRow("font") << lumorra::Format::kFont << "<FONT COLOR=#0000FF>a</FONT> b"
                          << "a b" << QList<QRgb>{0xFF0000FF, browserBlack, browserBlack};
    QTest::newRow("span") << lumorra::Format::kSpan << "<span style=\"color:#00ff00\">&lt;</span>b"
                          << "<b" << QList<QRgb>{0xFF00FF00, browserBlack};
    QTest::newRow("bbcode") << lumorra::Format::kBbcode << "[color=#FF0000]a[/color]b"
                            << "ab" << QList<QRgb>{0xFFFF0000, forumText};
    QTest::newRow("bbcode keeps spaces")
        << lumorra::Format::kBbcode << "[color=red]a  b"
        << "a  b" << QList<QRgb>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    QTest::newRow("ansi") << lumorra::Format::kAnsi << "\x1b[38;2;255;0;0ma\x1b[0mb"
                          << "ab" << QList<QRgb>{0xFFFF0000, terminalText};
    QTest::newRow("minimessage") << lumorra::Format::kMiniMessage << "<#00ff00>\\<a<reset>b"
                                 << "<ab" << QList<QRgb>{0xFF00FF00, 0xFF00FF00, chatWhite};
    QTest::newRow("minimessage named colour") << lumorra::Format::kMiniMessage << "<gold>x"
                                              << "x" << QList<QRgb>{0xFFFFAA00};
}

void TestPreviewFormats::handWrittenPages() {
    QFETCH(lumorra::Format, format);
    QFETCH(QString, output);
    QFETCH(QString, page);
    QFETCH(QList<QRgb>, colors);
    preview_->setFormat(format);
    showOutput(output);
    QCOMPARE(preview_->pageText(), page);
    QList<QRgb> shown;
    for (qsizetype i = 0; i < page.size(); ++i)
        shown.append(preview_->pageColorAt(i).rgb());
    QCOMPARE(shown, colors);
}

// The browser's page stays as it was; the chat and the terminal are dark
// with light text, the forum post light with dark text.
void TestPreviewFormats::looks() {
    QCOMPARE(preview_->format(), lumorra::Format::kFont);
    QCOMPARE(preview_->pageBackground(), QColor(Qt::white));
    QCOMPARE(preview_->pageTextColor(), QColor(Qt::black));
    QCOMPARE(child<LargeTextEdit>(*preview_, "previewPage")->font().pixelSize(), 16);
    const struct {
        lumorra::Format format;
        bool dark;
    } looks[] = {{lumorra::Format::kSpan, false},
                 {lumorra::Format::kBbcode, false},
                 {lumorra::Format::kAnsi, true},
                 {lumorra::Format::kMiniMessage, true}};
    for (const auto& look : looks) {
        preview_->setFormat(look.format);
        const int background = preview_->pageBackground().lightness();
        const int text = preview_->pageTextColor().lightness();
        QVERIFY2(look.dark ? background < 64 && text > 192 : background > 192 && text < 64,
                 qPrintable(QString::number(static_cast<int>(look.format))));
    }
    preview_->setFormat(lumorra::Format::kFont);
    QCOMPARE(preview_->pageBackground(), QColor(Qt::white));
    QCOMPARE(preview_->pageTextColor(), QColor(Qt::black));
    QCOMPARE(child<LargeTextEdit>(*preview_, "previewPage")->font().pixelSize(), 16);
}

// Choosing another format reads the same output again, at once.
void TestPreviewFormats::followsTheFormat() {
    showOutput(QStringLiteral("[color=#FF0000]a[/color]<#0000ff>b"));
    QCOMPARE(preview_->pageText(), QStringLiteral("[color=#FF0000]a[/color]<#0000ff>b"));
    preview_->setFormat(lumorra::Format::kBbcode);
    QTRY_COMPARE(preview_->pageText(), QStringLiteral("a<#0000ff>b"));
    QCOMPARE(preview_->pageColorAt(0), QColor(0xFF0000));
    preview_->setFormat(lumorra::Format::kMiniMessage);
    QTRY_COMPARE(preview_->pageText(), QStringLiteral("[color=#FF0000]a[/color]b"));
    QCOMPARE(preview_->pageColorAt(24), QColor(0x0000FF));
}

void TestPreviewFormats::lengthMeter_data() {
    QTest::addColumn<lumorra::Format>("format");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("meter");
    QTest::newRow("one forum tag")
        << lumorra::Format::kBbcode << "[color=#FF0000]a[/color]b"
        << "Output 25 characters \u00B7 text 2 \u00B7 1 tag \u00B7 forum post (10,000): 9,975 "
           "left \u00B7 chat line (2,000): 1,975 left";
    // An emoji is one character, an accent another; escapes are output only.
    QTest::newRow("chat, code points")
        << lumorra::Format::kMiniMessage << "<#ff0000>\U0001F600e\u0301\\<"
        << "Output 14 characters \u00B7 text 4 \u00B7 1 colour change \u00B7 forum post "
           "(10,000): 9,986 left \u00B7 chat line (2,000): 1,986 left";
    QTest::newRow("one character")
        << lumorra::Format::kAnsi << "x"
        << "Output 1 character \u00B7 text 1 \u00B7 0 colour changes \u00B7 forum post (10,000): "
           "9,999 left \u00B7 chat line (2,000): 1,999 left";
    QTest::newRow("a chat line exactly full")
        << lumorra::Format::kBbcode << QString(2000, QLatin1Char('x'))
        << "Output 2,000 characters \u00B7 text 2,000 \u00B7 0 tags \u00B7 forum post (10,000): "
           "8,000 left \u00B7 chat line (2,000): 0 left";
    QTest::newRow("one over")
        << lumorra::Format::kBbcode << QString(2001, QLatin1Char('x'))
        << "Output 2,001 characters \u00B7 text 2,001 \u00B7 0 tags \u00B7 forum post (10,000): "
           "7,999 left \u00B7 chat line (2,000): 1 over";
    // The page collapses the white space; the output keeps it.
    QTest::newRow("page text of markup")
        << lumorra::Format::kFont << "<FONT COLOR=#FF0000>a</FONT>  \n<font color=lime>b</font>"
        << "Output 56 characters \u00B7 text 3 \u00B7 2 tags \u00B7 forum post (10,000): 9,944 "
           "left \u00B7 chat line (2,000): 1,944 left";
    QTest::newRow("nothing")
        << lumorra::Format::kFont << ""
        << "Output 0 characters \u00B7 text 0 \u00B7 0 tags \u00B7 forum post (10,000): 10,000 "
           "left \u00B7 chat line (2,000): 2,000 left";
}

void TestPreviewFormats::lengthMeter() {
    QFETCH(lumorra::Format, format);
    QFETCH(QString, output);
    QFETCH(QString, meter);
    preview_->setFormat(format);
    showOutput(output);
    auto* label = child<QLabel>(*preview_, "lengthMeter");
    // Lines break only between the items.
    QCOMPARE(QString(label->text()).replace(QChar::Nbsp, QLatin1Char(' ')), meter);
    QCOMPARE(label->text().count(QLatin1Char(' ')), 8);
    QVERIFY(!label->accessibleName().isEmpty());
}

// The classic markup of a thousand characters: 28 characters each, over
// both limits.
void TestPreviewFormats::lengthMeterAfterGenerate() {
    preview_.reset();
    FadeWindow window;
    QList<Message> messages;
    window.setMessageBoxes(std::make_unique<RecordedMessages>(&messages));
    window.show();
    child<QAction>(window, "preview")->trigger();
    auto* preview = child<PreviewWindow>(window, "previewWindow");
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    auto* list = child<QListWidget>(window, "listMethod");
    list->setCurrentItem(
        list->findItems(QStringLiteral("Original Fade"), Qt::MatchExactly).first());
    child<LargeTextEdit>(window, "txtEnter")->setPlainText(QString(1000, QLatin1Char('x')));
    child<QPushButton>(window, "cmdGenerate")->click();
    QTRY_COMPARE(preview->pageText().size(), 1000);
    QCOMPARE(child<QLabel>(*preview, "lengthMeter")->text().replace(QChar::Nbsp, QLatin1Char(' ')),
             QStringLiteral("Output 28,000 characters \u00B7 text 1,000 \u00B7 1,000 tags \u00B7 "
                            "forum post (10,000): 18,000 over \u00B7 chat line (2,000): 26,000 "
                            "over"));
}

void TestPreviewFormats::generateWithOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("span") << QStringList{"span"};
    QTest::newRow("bbcode, merged, plain spaces") << QStringList{"bbcode", "merge", "plainSpaces"};
    QTest::newRow("ansi, oklch, whole characters") << QStringList{"ansi", "oklch", "graphemes"};
    QTest::newRow("minimessage, linear, merged")
        << QStringList{"minimessage", "linear", "merge", "graphemes"};
    QTest::newRow("font, oklab, whole characters") << QStringList{"font", "oklab", "graphemes"};
}

// Generate with options chosen hands the Preview the fade's colours; the
// page must be what the format's reader makes of the output box.
void TestPreviewFormats::generateWithOptions() {
    QFETCH(QStringList, options);
    preview_.reset();
    FadeWindow window;
    window.show();
    child<QAction>(window, "preview")->trigger();
    auto* preview = child<PreviewWindow>(window, "previewWindow");
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    for (const QString& name : options)
        child<QAction>(window, name.toLatin1().constData())->trigger();
    auto* list = child<QListWidget>(window, "listMethod");
    list->setCurrentItem(
        list->findItems(QStringLiteral("Original Fade"), Qt::MatchExactly).first());
    child<LargeTextEdit>(window, "txtEnter")
        ->setPlainText(QStringLiteral("Hi  \U0001F44D\U0001F3FD e\u0301 [b] <i> aa"));
    child<QPushButton>(window, "cmdGenerate")->click();
    QCoreApplication::processEvents();
    const Shown shown = shownBy(*preview);

    const QString output = window.outputText();
    const lumorra::Format format = *lumorra::FormatByName(options.first().toStdString());
    const auto runs =
        lumorra::ReadFormat(format, utf16(output), preview->pageTextColor().rgb() & 0xFFFFFF);
    QString expectedText;
    QList<QRgb> expectedColors;
    for (const lumorra::PreviewRun& run : runs) {
        expectedText += fromUtf16(run.text);
        for (std::size_t i = 0; i < run.text.size(); ++i)
            expectedColors.append(QColor::fromRgb(run.rgb).rgb());
    }
    QVERIFY(!expectedText.isEmpty());
    QCOMPARE(shown.text, expectedText);
    QCOMPARE(shown.colors, expectedColors);
}

QTEST_MAIN(TestPreviewFormats)
#include "tst_previewformats.moc"
