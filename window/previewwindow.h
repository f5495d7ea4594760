// SPDX-License-Identifier: MIT
// A separate window that shows the output box's markup as a web page would:
// white page, the browser's default serif font at 16 pixels, every
// character in the colour a browser gives it.
#pragma once

#include <vector>

#include "formats/format.h"
#include "formats/run.h"

#include <QWidget>

class LargeTextEdit;

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    // Follows every change of source while the window is shown.
    explicit PreviewWindow(LargeTextEdit* source, QWidget* parent = nullptr);

    // The page's visible text and the colour of one of its characters.
    QString pageText() const;
    QColor pageColorAt(qsizetype position) const;

    // The page of markup that Generate has just written, known without
    // reading the markup; used while the output box holds that markup.
    void setGeneratedPage(const QString& markup, std::vector<lumorra::PreviewRun> runs);

    // The format the page reads the markup as.
    void setFormat(lumorra::Format) {}

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void sourceChanged();

private:
    void refresh();
    void showRuns(const std::vector<lumorra::PreviewRun>& runs);

    LargeTextEdit* source_;
    LargeTextEdit* page_;
    bool refreshPending_ = false;
    QString generatedMarkup_;
    std::vector<lumorra::PreviewRun> generatedRuns_;
};
