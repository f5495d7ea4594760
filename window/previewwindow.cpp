// SPDX-License-Identifier: MIT
#include "previewwindow.h"

#include "formats/template.h"

#include "fit.h"
#include "formats/read.h"
#include "formats/registry.h"
#include "largetextedit.h"
#include "markup/generated.h"
#include "utf16.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Where a family is not installed, the face picks a font of the same kind.
QFont::StyleHint hintOf(lumorra::PreviewLook::Face face) {
    switch (face) {
    case lumorra::PreviewLook::Face::kSansSerif:
        return QFont::SansSerif;
    case lumorra::PreviewLook::Face::kMonospace:
        return QFont::TypeWriter;
    case lumorra::PreviewLook::Face::kSerif:
        break;
    }
    return QFont::Serif;
}

constexpr auto kForumPost = static_cast<qsizetype>(lumorra::kForumPostLength);
constexpr auto kChatLine = static_cast<qsizetype>(lumorra::kChatLineLength);

ColorSpan spanOf(qsizetype start, const lumorra::PreviewRun& run) {
    return {start, static_cast<qsizetype>(run.text.size()), QColor::fromRgb(run.rgb), run.styles};
}

} // namespace

PreviewWindow::PreviewWindow(OutputText output, QWidget* parent)
    : QWidget(parent, Qt::Window), output_(std::move(output)), page_(new LargeTextEdit(this)),
      meter_(new QLabel(this)), fitButton_(new QPushButton(this)), fitNote_(new QLabel(this)),
      reads_(previewReadPool(), this), frameTimer_(new QTimer(this)) {
    frameTimer_->setInterval(kFrameMilliseconds);
    connect(frameTimer_, &QTimer::timeout, this, &PreviewWindow::showNextFrame);
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(tr("Preview"));
    resize(560, 360);

    page_->setObjectName(QStringLiteral("previewPage"));
    page_->setReadOnly(true);
    page_->setTabChangesFocus(true);
    // A page without a direction of its own runs left to right, as in a browser.
    page_->setParagraphDirection(Qt::LeftToRight);
    applyLook();

    meter_->setObjectName(QStringLiteral("lengthMeter"));
    meter_->setAccessibleName(tr("Length meter"));
    meter_->setWordWrap(true);
    meter_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    meter_->setContentsMargins(6, 3, 6, 3);

    // Beside the meter: the output fitted into a nickname's length by the
    // engine, with what it chose under them.
    const QString fitLength = QString::number(lumorra::kNicknameLength);
    fitButton_->setObjectName(QStringLiteral("fitButton"));
    fitButton_->setText(tr("&Fit to %1").arg(fitLength));
    fitButton_->setToolTip(tr(lumorra::kFitTip).arg(fitLength));
    connect(fitButton_, &QPushButton::clicked, this,
            [this] { emit fitRequested(lumorra::kNicknameLength); });
    fitNote_->setObjectName(QStringLiteral("fitNote"));
    fitNote_->setAccessibleName(tr("Fit result"));
    fitNote_->setWordWrap(true);
    fitNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fitNote_->setContentsMargins(6, 0, 6, 3);
    fitNote_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page_, 1);
    auto* meterRow = new QHBoxLayout;
    meterRow->setContentsMargins(0, 0, 6, 0);
    meterRow->addWidget(meter_, 1);
    meterRow->addWidget(fitButton_, 0, Qt::AlignVCenter);
    layout->addLayout(meterRow);
    layout->addWidget(fitNote_);

    // A window that only shows something closes the way such windows do.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

void PreviewWindow::setFormat(lumorra::Format format) {
    if (format == format_)
        return;
    format_ = format;
    applyLook();
    if (isVisible())
        refresh();
}

void PreviewWindow::applyLook() {
    const lumorra::PreviewLook& look = lumorra::FormatOf(format_).look;
    QStringList families;
    for (const std::string_view family : look.families) {
        if (!family.empty())
            families << QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size()));
    }
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hintOf(look.face));
    font.setPixelSize(look.pixelSize);
    page_->setFont(font);
    QPalette page = page_->palette();
    page.setColor(QPalette::Base, QColor::fromRgb(look.background));
    page.setColor(QPalette::Text, QColor::fromRgb(look.text));
    page_->setPalette(page);
    defaultRgb_ = look.text;
}

QString PreviewWindow::pageText() const {
    return page_->toPlainText();
}

QColor PreviewWindow::pageColorAt(qsizetype position) const {
    return page_->colorAt(position);
}

lumorra::Styles PreviewWindow::pageStylesAt(qsizetype position) const {
    return page_->stylesAt(position);
}

QColor PreviewWindow::pageTextColor() const {
    return page_->palette().color(QPalette::Text);
}

QColor PreviewWindow::pageBackground() const {
    return page_->palette().color(QPalette::Base);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void PreviewWindow::showFit(const QString& said) {
    fitNote_->setText(said);
    fitNote_->setAccessibleDescription(said);
    fitNote_->setVisible(!said.isEmpty());
}

QString PreviewWindow::fitNote() const {
    return fitNote_->text();
}

void PreviewWindow::outputChanged() {
    showFit(QString());
    stopFrames();
    generated_.reset();
    scheduleRefresh();
}

void PreviewWindow::scheduleRefresh() {
    // Generate changes the output twice in one go (the plain copy, then the
    // output): read it once, after the command has finished.
    if (!isVisible() || refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &PreviewWindow::refresh, Qt::QueuedConnection);
}

void PreviewWindow::setGeneratedPage(lumorra::Format format, std::u16string_view text,
                                     const lumorra::CharacterColors& colors,
                                     lumorra::WriteOptions options, std::size_t tags,
                                     lumorra::CharacterEnds ends) {
    generated_.reset();
    custom_ = options.custom;
    if (auto runs = lumorra::ReadGenerated(text, colors, format, options, ends))
        generated_ = GeneratedPage{format, std::move(*runs), tags};
    if (format != format_) {
        format_ = format;
        applyLook();
    }
    scheduleRefresh();
}

void PreviewWindow::playFrames(const lumorra::FadeSettings& settings, std::u16string text) {
    frameSettings_ = settings;
    frameSettings_.animation.frame = 0;
    frameText_ = std::move(text);
    frameRandom_ = {};
    if (frameSettings_.animation.Moving())
        frameTimer_->start();
}

void PreviewWindow::stopFrames() {
    frameTimer_->stop();
    frameText_.clear();
}

bool PreviewWindow::playing() const {
    return frameTimer_->isActive();
}

// A frame is as long as one Generate's colours and its page: a few
// milliseconds for the longest text, so it is made here, between paints,
// and never waited for.
void PreviewWindow::showNextFrame() {
    if (!isVisible() || frameText_.empty())
        return;
    lumorra::Animation& animation = frameSettings_.animation;
    std::vector<std::size_t> ends;
    const lumorra::CharacterColors colors = lumorra::FadeColors(
        frameText_, frameSettings_, frameRandom_, frameSettings_.graphemes ? &ends : nullptr);
    animation.frame = (animation.frame + 1) % animation.frames;
    const auto runs = lumorra::ReadGenerated(frameText_, colors, frameSettings_.format,
                                             frameSettings_.write, ends);
    if (!runs)
        return;
    QString text;
    std::vector<ColorSpan> spans;
    spans.reserve(runs->size());
    for (const lumorra::PreviewRun& run : *runs) {
        spans.push_back(spanOf(text.size(), run));
        text.append(QStringView(run.text.data(), static_cast<qsizetype>(run.text.size())));
    }
    page_->setColoredText(text, std::move(spans));
}

void PreviewWindow::refresh() {
    refreshPending_ = false;
    if (!isVisible())
        return;
    // Whatever is read now, a read still running elsewhere is out of date.
    ++readSerial_;
    readAgain_ = false;
    const QString output = output_();
    if (generated_ && generated_->format == format_) {
        return showPage(pageOf(output, generated_->runs, generated_->tags));
    }
    // Output that a person pasted or edited, or another format's, is read
    // as its reader reads it.
    if (output.size() > kReadInPlace)
        return readInBackground(output);
    std::size_t tags = 0;
    const lumorra::TemplateScope scope(custom_);
    const std::vector<lumorra::PreviewRun> runs =
        lumorra::ReadFormat(format_, utf16(output), defaultRgb_, &tags);
    showPage(pageOf(output, runs, tags));
}

void PreviewWindow::readInBackground(const QString& output) {
    showMeter(tr("Reading the output\u2026"));
    // One read at a time. A change during a read has the output read again
    // once it ends: reads queued behind it would each hold a copy of the text
    // (the output box detaches from a copy on its next edit), for nothing.
    if (reads_.running()) {
        readAgain_ = true;
        return;
    }
    reads_.start(
        [output, format = format_, defaultRgb = defaultRgb_, custom = custom_] {
            // The reader of a template reads the template this thread sets.
            const lumorra::TemplateScope scope(custom);
            std::size_t tags = 0;
            return pageOf(output, lumorra::ReadFormat(format, utf16(output), defaultRgb, &tags),
                          tags);
        },
        [this, serial = readSerial_](Page page) {
            if (readAgain_ && isVisible()) {
                readAgain_ = false;
                return readInBackground(output_());
            }
            // A later change has shown a page of its own.
            if (serial != readSerial_)
                return;
            showPage(std::move(page));
        });
}

// Characters are counted as code points, as forums and chat count a post's
// length: an emoji is one, a letter with a combining accent two.
PreviewWindow::Page PreviewWindow::pageOf(const QString& output,
                                          const std::vector<lumorra::PreviewRun>& runs,
                                          std::size_t tags) {
    Page page;
    page.outputLength = static_cast<qsizetype>(lumorra::CharacterCount(utf16(output)));
    page.tags = tags;
    qsizetype units = 0;
    for (const lumorra::PreviewRun& run : runs)
        units += static_cast<qsizetype>(run.text.size());
    page.text.reserve(units);
    page.spans.reserve(runs.size());
    for (const lumorra::PreviewRun& run : runs) {
        page.spans.push_back(spanOf(page.text.size(), run));
        page.text.append(QStringView(run.text.data(), static_cast<qsizetype>(run.text.size())));
        page.textLength += static_cast<qsizetype>(lumorra::CharacterCount(run.text));
    }
    return page;
}

void PreviewWindow::showPage(Page page) {
    page_->setColoredText(page.text, std::move(page.spans));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const qsizetype outputLength = page.outputLength;
    const qsizetype textLength = page.textLength;
    const std::size_t tags = page.tags;
    const auto count = [&](qsizetype n, const QString& one, const QString& many) {
        return english.toString(n) + QLatin1Char(' ') + (n == 1 ? one : many);
    };
    const auto room = [&](qsizetype limit) {
        return outputLength > limit ? tr("%1 over").arg(english.toString(outputLength - limit))
                                    : tr("%1 left").arg(english.toString(limit - outputLength));
    };
    const bool sequences = lumorra::FormatOf(format_).sequences;
    const auto tagCount = static_cast<qsizetype>(tags);
    const QStringList items = {
        tr("Output %1").arg(count(outputLength, tr("character"), tr("characters"))),
        tr("text %1").arg(english.toString(textLength)),
        sequences ? count(tagCount, tr("colour change"), tr("colour changes"))
                  : count(tagCount, tr("tag"), tr("tags")),
        tr("forum post (%1): %2").arg(english.toString(kForumPost), room(kForumPost)),
        tr("chat line (%1): %2").arg(english.toString(kChatLine), room(kChatLine))};
    // A line too long for the window breaks between the items, not in them.
    QString text;
    for (const QString& item : items) {
        if (!text.isEmpty())
            text += QStringLiteral(" \u00B7 ");
        text += QString(item).replace(QLatin1Char(' '), QChar::Nbsp);
    }
    showMeter(text);
}

void PreviewWindow::showMeter(const QString& text) {
    meter_->setText(text);
    // Screen readers read a label named apart from its text by its description.
    meter_->setAccessibleDescription(text);
}
