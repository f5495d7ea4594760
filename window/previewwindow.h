// SPDX-License-Identifier: MIT
// A separate window that shows the output as the program that reads its
// format shows it, and under the page a line that measures its length
// against the limits people paste into. It is handed the output's text, and
// the colours of what Generate wrote; it never sees the output box.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "fade.h"
#include "fadesettings.h"
#include "formats/format.h"
#include "formats/run.h"

#include <QString>
#include <QWidget>

#include "colorspans.h"
#include "readaside.h"

class LargeTextEdit;
class QLabel;
class QPushButton;
class QTimer;

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    // The output's text as it stands. The text is shared, not copied: the
    // Preview holds it only while it reads it.
    using OutputText = std::function<QString()>;

    // Shows output's text, read again after each outputChanged() while the
    // window is shown.
    explicit PreviewWindow(OutputText output, QWidget* parent = nullptr);

    // Reads the output with this format's reader and shows it as that
    // format's reader does (a browser page for FONT tags, the start), at once.
    void setFormat(lumorra::Format format);
    lumorra::Format format() const { return format_; }

    // The page's visible text and the colour of one of its characters.
    QString pageText() const;
    QColor pageColorAt(qsizetype position) const;
    lumorra::Styles pageStylesAt(qsizetype position) const;
    // The colour of text that nothing colours, and of the page behind it.
    QColor pageTextColor() const;
    QColor pageBackground() const;

    // The output that Generate has just written: text with these colours in
    // format with options, tags as the writer counted them. The page is
    // worked out from the colours without reading the output back, where
    // that gives what the reader gives. It is shown while the output stays
    // as it is and the Preview reads that format; outputChanged() drops it.
    void setGeneratedPage(lumorra::Format format, std::u16string_view text,
                          const lumorra::CharacterColors& colors, lumorra::WriteOptions options,
                          std::size_t tags, lumorra::CharacterEnds ends = {});

    // Plays the frames of the fade of text by settings (their animation's
    // motion and number of frames) over the page of Generate's, one frame a
    // tick of the Preview's own timer, until the output changes or stop.
    void playFrames(const lumorra::FadeSettings& settings, std::u16string text);
    void stopFrames();
    bool playing() const;
    // One tick's work: the next frame's colours on the page.
    void showNextFrame();

    // The window's frames and their pace.
    static constexpr std::size_t kFrames = 60;
    static constexpr int kFrameMilliseconds = 100;

    // Says beside the meter what the last fit chose; outputChanged() before
    // it drops what the one before said.
    void showFit(const QString& said);
    QString fitNote() const;

public slots:
    // The output's text has changed: any page of Generate's is dropped.
    void outputChanged();

signals:
    // Fit to N: the output is to be fitted into limit characters.
    void fitRequested(std::size_t limit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleRefresh();
    void refresh();
    void applyLook();
    // The page's text and colours as a reader gave them, and its figures:
    // made aside for a long output, so that the window only shows them.
    struct Page {
        QString text;
        std::vector<ColorSpan> spans;
        qsizetype textLength = 0;
        qsizetype outputLength = 0;
        std::size_t tags = 0;
    };
    static Page pageOf(const QString& output, const std::vector<lumorra::PreviewRun>& runs,
                       std::size_t tags);
    void showPage(Page page);
    void showMeter(const QString& text);
    void readInBackground(const QString& output);

    OutputText output_;
    LargeTextEdit* page_;
    QLabel* meter_;
    QPushButton* fitButton_;
    QLabel* fitNote_;
    lumorra::Format format_ = lumorra::Format::kFont;
    // The template format's template, as Generate last wrote it.
    const lumorra::FormatTemplate* custom_ = nullptr;
    std::uint32_t defaultRgb_ = lumorra::kDefaultRgb;
    bool refreshPending_ = false;

    // The page of the output Generate wrote, in the format it wrote it in.
    struct GeneratedPage {
        lumorra::Format format;
        std::vector<lumorra::PreviewRun> runs;
        std::size_t tags = 0;
    };
    std::optional<GeneratedPage> generated_;

    // A long output is read on another thread; only the newest read is shown.
    quint64 readSerial_ = 0;
    ReadAside<Page> reads_;
    bool readAgain_ = false; // the output changed during the read under way

    // The animation played: its settings, text and next frame.
    QTimer* frameTimer_;
    lumorra::FadeSettings frameSettings_;
    std::u16string frameText_;
    lumorra::RandomSource frameRandom_;
};
