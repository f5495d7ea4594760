// SPDX-License-Identifier: MIT
// A separate window that shows the output box as the program that reads its
// format shows it, and under the page a line that measures its length
// against the limits people paste into.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "fade.h"
#include "formats/format.h"
#include "formats/run.h"

#include <QWidget>

class LargeTextEdit;
class QLabel;

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    // Follows every change of source while the window is shown.
    explicit PreviewWindow(LargeTextEdit* source, QWidget* parent = nullptr);

    // Reads the output box with this format's reader and shows it as that
    // format's reader does (a browser page for FONT tags, the start).
    void setFormat(lumorra::Format format);
    lumorra::Format format() const { return format_; }

    // The page's visible text and the colour of one of its characters.
    QString pageText() const;
    QColor pageColorAt(qsizetype position) const;
    // The colour of text that nothing colours, and of the page behind it.
    QColor pageTextColor() const;
    QColor pageBackground() const;

    // The output that Generate has just written: text with these colours
    // in format with options, tags as the writer counted them. The page is
    // worked out from the colours without reading the output back, where
    // that gives what the reader gives; used while the output box holds
    // that output.
    void setGeneratedPage(const QString& output, lumorra::Format format, std::u16string_view text,
                          const lumorra::CharacterColors& colors, lumorra::WriteOptions options,
                          std::size_t tags, lumorra::CharacterEnds ends = {});

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void sourceChanged();

private:
    void refresh();
    void applyLook();
    void showRuns(const std::vector<lumorra::PreviewRun>& runs);
    void showLength(const QString& output, const std::vector<lumorra::PreviewRun>& runs,
                    std::size_t tags);

    LargeTextEdit* source_;
    LargeTextEdit* page_;
    QLabel* meter_;
    lumorra::Format format_ = lumorra::Format::kFont;
    std::uint32_t defaultRgb_ = lumorra::kDefaultRgb;
    bool refreshPending_ = false;
    QString generatedOutput_;
    std::vector<lumorra::PreviewRun> generatedRuns_;
    std::size_t generatedTags_ = 0;
};
