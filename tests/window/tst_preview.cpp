// SPDX-License-Identifier: MIT
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>

#include <cstdlib>
#include <memory>

#include "colorswatch.h"
#include "fadewindow.h"
#include "formats/registry.h"
#include "largetextedit.h"
#include "previewwindow.h"
#include "readaside.h"
#include "windowtest.h"

// The Preview window beside the main window: it shows the output box as a
// page would and follows it.
class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensBesideTheWindow();
    void placement_data();
    void placement();
    void showsEachMethodAsABrowserColoursIt_data();
    void showsEachMethodAsABrowserColoursIt();
    void followsPastedMarkup_data();
    void followsPastedMarkup();
    void readsLongOutputAside();
    void fitsToANicknameLength_data();
    void fitsToANicknameLength();
    void fitsOnlyWhatGenerateWrote();

private:
    void generate(const QString& method, const QString& text);
    PreviewWindow* openPreview();

    QList<Message> messages_;
    std::unique_ptr<FadeWindow> window_;
};

void TestPreview::init() {
    messages_.clear();
    window_ = std::make_unique<FadeWindow>();
    window_->setMessageBoxes(std::make_unique<RecordedMessages>(&messages_));
    window_->show();
}

void TestPreview::cleanup() {
    window_.reset();
}

void TestPreview::generate(const QString& method, const QString& text) {
    auto* list = child<QListWidget>(*window_, "listMethod");
    list->setCurrentItem(list->findItems(method, Qt::MatchExactly).first());
    child<LargeTextEdit>(*window_, "txtEnter")->setPlainText(text);
    child<QPushButton>(*window_, "cmdGenerate")->click();
}

PreviewWindow* TestPreview::openPreview() {
    child<QAction>(*window_, "preview")->trigger();
    auto* preview = child<PreviewWindow>(*window_, "previewWindow");
    if (!QTest::qWaitForWindowExposed(preview))
        qFatal("the preview did not show");
    return preview;
}

void TestPreview::opensBesideTheWindow() {
    PreviewWindow* preview = openPreview();
    QVERIFY(preview->isWindow());
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview"));
    // The line break at the end of the initial text collapses away.
    QCOMPARE(preview->pageText(), QStringLiteral("HTML Code Will Appear Here"));
    QCOMPARE(preview->pageColorAt(0), QColor(Qt::black));

    // Opening it again shows the same window.
    child<QAction>(*window_, "preview")->trigger();
    QCOMPARE(window_->findChildren<PreviewWindow*>().size(), 1);
}

// The offscreen screen is 800 x 800 and the window 597 pixels wide with its
// frame, so where it starts the Preview (564 with its frame) cannot stand
// beside it: it goes to the screen's right edge, over the window's right
// part only.
void TestPreview::placement_data() {
    QTest::addColumn<QPoint>("windowAt");
    QTest::addColumn<QPoint>("previewAt");
    QTest::newRow("no room: at the screen's right edge") << QPoint(103, 121) << QPoint(236, 121);
    QTest::newRow("room: 8 pixels right of the window") << QPoint(-500, 40) << QPoint(104, 40);
}

void TestPreview::placement() {
    QFETCH(QPoint, windowAt);
    QFETCH(QPoint, previewAt);
    QCOMPARE(window_->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    QCOMPARE(window_->frameGeometry().width(), 597);
    window_->move(windowAt);
    QTRY_COMPARE(window_->pos(), windowAt);
    PreviewWindow* preview = openPreview();
    QCOMPARE(preview->frameGeometry().width(), 564);
    // Up to the frame's width off, whatever becomes of the fault below.
    QCOMPARE(preview->y(), previewAt.y());
    QVERIFY2(std::abs(preview->x() - previewAt.x()) <= 4,
             qPrintable(QString::number(preview->x())));
    QEXPECT_FAIL("no room: at the screen's right edge",
                 "window fault: the placement leaves the frame out, so 4 pixels stand off screen",
                 Continue);
    QCOMPARE(preview->pos(), previewAt);
}

void TestPreview::showsEachMethodAsABrowserColoursIt_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<QColor>>("colors");
    // From blue to yellow over "abc". The New Fade writes packed values,
    // which a page reads red first: "FF0000" is red, not blue.
    QTest::newRow("Original Fade")
        << "Original Fade" << QList<QColor>{QColor(0x0000FF), QColor(0x5555AA), QColor(0xAAAA55)};
    QTest::newRow("Middle Fade") << "Middle Fade"
                                 << QList<QColor>{QColor(0x0000FF), QColor(0x808080),
                                                  QColor(0xFFFF00)};
    QTest::newRow("New Fade") << "New Fade"
                              << QList<QColor>{QColor(0xFF0000), QColor(0xAA5555),
                                               QColor(0x55AAAA)};
}

void TestPreview::showsEachMethodAsABrowserColoursIt() {
    QFETCH(QString, method);
    QFETCH(QList<QColor>, colors);
    PreviewWindow* preview = openPreview();
    generate(method, QStringLiteral("abc"));
    QTRY_COMPARE(preview->pageText(), QStringLiteral("abc"));
    for (int i = 0; i < colors.size(); ++i)
        QCOMPARE(preview->pageColorAt(i), colors[i]);
}

void TestPreview::followsPastedMarkup_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QColor>("firstColor");
    QTest::newRow("short code and entity") << "<FONT COLOR=#FFFF>&lt;</FONT>b"
                                           << "<b" << QColor(0xFFFF00);
    QTest::newRow("nested and unclosed") << "<font color=red><font color=lime>x</font>y"
                                         << "xy" << QColor(0x00FF00);
    QTest::newRow("empty") << ""
                           << "" << QColor(Qt::black);
}

void TestPreview::followsPastedMarkup() {
    QFETCH(QString, markup);
    QFETCH(QString, page);
    QFETCH(QColor, firstColor);
    PreviewWindow* preview = openPreview();
    QGuiApplication::clipboard()->setText(markup);
    child<QAction>(*window_, "paste")->trigger();
    QTRY_COMPARE(preview->pageText(), page);
    QCOMPARE(preview->pageColorAt(0), firstColor);
}

// Output too long to read within a frame is read on another thread, one
// read at a time; the page follows once it is read, and a read overtaken by
// a later change is never shown.
void TestPreview::readsLongOutputAside() {
    PreviewWindow* preview = openPreview();
    auto* meter = child<QLabel>(*preview, "lengthMeter");
    auto* output = child<LargeTextEdit>(*window_, "txtBox");
    const QString tag = QStringLiteral("<FONT COLOR=#FF0000>a</FONT>");
    // Long enough that its read takes far longer than one pass of the loop.
    const qsizetype repeats = 2000000 / tag.size();
    const QString longMarkup = tag.repeated(repeats);

    output->setPlainText(longMarkup);
    QCoreApplication::processEvents();
    QVERIFY(meter->text().startsWith(QStringLiteral("Reading")));
    QTRY_COMPARE_WITH_TIMEOUT(preview->pageText(), QString(repeats, u'a'), 60000);
    QCOMPARE(preview->pageColorAt(repeats - 1), QColor(0xFF0000));
    QVERIFY(meter->text().startsWith(QStringLiteral("Output\u00A0") +
                                     QLocale(QLocale::English).toString(longMarkup.size())));

    // A long text, then a short one before the long one is read.
    output->setPlainText(longMarkup + u'b');
    QCoreApplication::processEvents();
    QVERIFY(meter->text().startsWith(QStringLiteral("Reading")));
    output->setPlainText(QStringLiteral("<font color=lime>z</font>"));
    QTRY_COMPARE(preview->pageText(), QStringLiteral("z"));
    previewReadPool()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(preview->pageText(), QStringLiteral("z"));
    QCOMPARE(preview->pageColorAt(0), QColor(0x00FF00));

    // Long texts one after another during a read: the newest is read once
    // the read under way ends.
    output->setPlainText(longMarkup + u'c');
    QCoreApplication::processEvents();
    output->setPlainText(longMarkup + u'd');
    QCoreApplication::processEvents();
    output->setPlainText(longMarkup + u'e');
    QTRY_COMPARE_WITH_TIMEOUT(preview->pageText(), QString(repeats, u'a') + u'e', 60000);
    QVERIFY(meter->text().startsWith(QStringLiteral("Output\u00A0") +
                                     QLocale(QLocale::English).toString(longMarkup.size() + 1)));
}

void TestPreview::fitsToANicknameLength_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("said");
    QTest::newRow("fits as written") << "ampersand" << 20 << true << "Fits as written: 180 of 256";
    QTest::newRow("near colours") << "ampersand" << 40 << true << "by merging colours within";
    QTest::newRow("gradient") << "minimessage" << 200 << true << "with gradient tags within";
    QTest::newRow("nothing fits") << "json" << 40 << false << "the shortest that keeps";
}

// Fit to 256 puts the fitted output in the output box as one edit that
// Undo takes back, and says under the meter what it chose; when nothing
// fits, a message says the shortest length reachable and the box stays.
void TestPreview::fitsToANicknameLength() {
    QFETCH(QString, format);
    QFETCH(int, length);
    QFETCH(bool, fits);
    QFETCH(QString, said);
    child<QAction>(*window_, format.toLatin1().constData())->trigger();
    const QString words = QStringLiteral("Lumorra the bright <3 & co. ");
    QString text;
    while (text.size() < length)
        text += words;
    generate(QStringLiteral("Original Fade"), text.left(length));
    auto* output = child<LargeTextEdit>(*window_, "txtBox");
    const QString written = output->toPlainText();
    PreviewWindow* preview = openPreview();
    auto* fit = child<QPushButton>(*preview, "fitButton");
    QCOMPARE(fit->text().remove(QLatin1Char('&')),
             QStringLiteral("Fit to %1").arg(lumorra::kNicknameLength));
    fit->click();
    auto* note = child<QLabel>(*preview, "fitNote");
    if (!fits) {
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].first, QStringLiteral("Nothing Fits"));
        QVERIFY2(messages_[0].second.contains(said), qPrintable(messages_[0].second));
        QCOMPARE(output->toPlainText(), written);
        QVERIFY(note->isHidden());
        return;
    }
    QVERIFY(messages_.isEmpty());
    const QString fitted = output->toPlainText();
    QVERIFY(fitted.toUcs4().size() <= static_cast<qsizetype>(lumorra::kNicknameLength));
    QVERIFY2(preview->fitNote().contains(said), qPrintable(preview->fitNote()));
    QVERIFY(note->isVisible());
    // The page shows the fitted output, as its reader reads it.
    QTRY_COMPARE(preview->pageText(), text.left(length));
    output->undo();
    QCOMPARE(output->toPlainText(), written);
    QVERIFY(note->isHidden());
}

// Text that Generate did not write has no fade to fit: the message says so
// and the box keeps it.
void TestPreview::fitsOnlyWhatGenerateWrote() {
    generate(QStringLiteral("Original Fade"), QStringLiteral("some text"));
    auto* output = child<LargeTextEdit>(*window_, "txtBox");
    output->setPlainText(QStringLiteral("<FONT COLOR=#FF0000>pasted</FONT>"));
    PreviewWindow* preview = openPreview();
    child<QPushButton>(*preview, "fitButton")->click();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].first, QStringLiteral("Nothing to Fit"));
    QVERIFY2(messages_[0].second.contains(QStringLiteral("Generate")),
             qPrintable(messages_[0].second));
    QCOMPARE(output->toPlainText(), QStringLiteral("<FONT COLOR=#FF0000>pasted</FONT>"));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
