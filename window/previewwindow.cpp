// SPDX-License-Identifier: MIT
#include "previewwindow.h"

#include "largetextedit.h"
#include "preview.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace {

LargeTextEdit::ColorSpan spanOf(qsizetype start, const lumorra::PreviewRun& run) {
    return {start, static_cast<qsizetype>(run.text.size()), QColor::fromRgb(run.rgb)};
}

} // namespace

PreviewWindow::PreviewWindow(LargeTextEdit* source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(source), page_(new LargeTextEdit(this)) {
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(tr("Preview"));
    resize(560, 360);

    page_->setObjectName(QStringLiteral("previewPage"));
    page_->setReadOnly(true);
    page_->setTabChangesFocus(true);
    // A page without a direction of its own runs left to right, as in a browser.
    page_->setParagraphDirection(Qt::LeftToRight);
    QFont font(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(16);
    page_->setFont(font);
    QPalette page = page_->palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    page_->setPalette(page);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);

    connect(source_, &LargeTextEdit::textChanged, this, &PreviewWindow::sourceChanged);

    // A window that only shows something closes the way such windows do.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

QString PreviewWindow::pageText() const {
    return page_->toPlainText();
}

QColor PreviewWindow::pageColorAt(qsizetype position) const {
    return page_->colorAt(position);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void PreviewWindow::sourceChanged() {
    // Generate changes the box twice in one go (the plain copy, then the
    // markup): read it once, after the command has finished.
    if (!isVisible() || refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, &PreviewWindow::refresh, Qt::QueuedConnection);
}

void PreviewWindow::setGeneratedPage(const QString& markup, std::vector<lumorra::PreviewRun> runs) {
    generatedMarkup_ = markup;
    generatedRuns_ = std::move(runs);
}

void PreviewWindow::refresh() {
    refreshPending_ = false;
    if (!isVisible())
        return;
    const QString markup = source_->toPlainText();
    // Markup that a person pasted or edited is read as a browser reads it.
    if (markup == generatedMarkup_)
        return showRuns(generatedRuns_);
    generatedMarkup_.clear();
    generatedRuns_.clear();
    showRuns(lumorra::ReadMarkup(
        std::u16string_view(reinterpret_cast<const char16_t*>(markup.utf16()), markup.size())));
}

void PreviewWindow::showRuns(const std::vector<lumorra::PreviewRun>& runs) {
    QString text;
    std::vector<LargeTextEdit::ColorSpan> spans;
    spans.reserve(runs.size());
    for (const lumorra::PreviewRun& run : runs) {
        spans.push_back(spanOf(text.size(), run));
        text.append(QStringView(run.text.data(), static_cast<qsizetype>(run.text.size())));
    }
    page_->setColoredText(text, std::move(spans));
}
