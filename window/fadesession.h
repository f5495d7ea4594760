// SPDX-License-Identifier: MIT
// The window's work without its widgets: the choices, the random source that
// Generate and Sample share for the whole run, and the last output. It runs
// Generate, Sample and the output read back, and tells what came of them
// through its signals; the window shows it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fadechoices.h"
#include "fadesettings.h"
#include "readaside.h"

// What the window's controls give a fade besides the Options menu's choices.
struct FadeControls {
    // kNone before a method is picked.
    lumorra::Method method = lumorra::Method::kNone;
    lumorra::ColorValue start = 0;
    lumorra::ColorValue end = 0;
    // As typed; the engine reads it.
    QString percent;
};

class FadeSession : public QObject {
    Q_OBJECT

public:
    // Lengths are 16-bit in the fade engine's world.
    static constexpr qsizetype kMaxTextLength = 32767;

    explicit FadeSession(QObject* parent = nullptr);

    // The Options menu writes these; every run starts from the classic ones.
    FadeChoices& choices() { return choices_; }
    const FadeChoices& choices() const { return choices_; }

    // The fade the controls and the choices describe.
    lumorra::FadeSettings settings(const FadeControls& controls) const;

    // A method's description from its row, with what the choices change
    // about it.
    QString describe(lumorra::Method method) const;

    // Fades text: textTooLong(), or generating() and then generated().
    void generate(const QString& text, const FadeControls& controls);
    // The last Generate's output and the settings it was written with. The
    // memory stays for the next Generate, as fresh pages for a megabyte of
    // markup cost more than the writing.
    const lumorra::FadeOutput& output() const { return output_; }
    const lumorra::FadeSettings& outputSettings() const { return outputSettings_; }

    // Fits the last Generate's output into limit characters (fit.h):
    // current is the output box's text, which must be that output or its
    // last fit, else fitRefused(). The result comes through fitDone(): the
    // fitted output and what was chosen, or nothing and why.
    void fit(const QString& current, std::size_t limit);

    // The eight sample colours, through sampled(); nothing without a method.
    void sample(const FadeControls& controls);

    // Reads output's coloured text back, its format recognised: written in
    // the chosen format, or with toInput as plain text. The result comes
    // through readBackDone(), at once for a short output and from another
    // thread for a long one, between readingBackChanged(true) and (false);
    // then readingsChanged(). Ignored while a read runs.
    void readBack(const QString& output, bool toInput);
    bool readingBack() const { return reads_.running(); }

    // When the last read back was explained as well by readers that read
    // it otherwise: each reader's caption, as the Format menu names it
    // (without its access key), the one taken first; else empty.
    const QStringList& readings() const { return readings_; }
    int chosenReading() const { return chosen_; }
    // Reads the same output again as readings()[index], written with the
    // choices of the first read, into the box that read filled: through
    // readBackDone(), whose output is the output box as that result left
    // it. Ignored for the reading already chosen; while a read runs, the
    // last choice made waits for it to end.
    void chooseReading(int index);
    // The choice is over: the user kept the reading, or edited a box.
    void forgetReadings();

signals:
    // Generate refused a text of this many characters (as the engine counts
    // them) over the limit.
    void textTooLong(qsizetype characters, qsizetype limit);
    // The text Generate is about to fade, then the markup it wrote.
    void generating(const QString& text);
    void generated(const QString& text, const QString& markup);
    void sampled(const std::array<lumorra::ColorValue, 8>& colors);
    void readingBackChanged(bool reading);
    // What output reads back as; none when it holds no coloured text.
    void readBackDone(bool toInput, const QString& output, const std::optional<QString>& result);
    void fitDone(const std::optional<QString>& markup, const QString& said);
    void fitRefused(const QString& why);
    // readings() have changed.
    void readingsChanged();

private:
    // What Convert or Use Output Text As Input makes of the output, with the
    // choices of the moment it was chosen; reading names the reader, or is
    // empty for the one that explains the output best.
    struct ReadBackJob {
        bool toInput = false;
        lumorra::Format format = lumorra::Format::kFont;
        lumorra::WriteOptions write;
        bool graphemes = false;
        std::string reading;
    };
    // The text for the box, none when the output holds no coloured text;
    // and the readers that explain it as well, the one taken first, when
    // they read it otherwise.
    struct ReadBackResult {
        std::optional<QString> text;
        std::vector<std::string> readings;
    };

    static ReadBackResult readText(const QString& output, const ReadBackJob& job);
    // Reads output by job; the result applies while the output box holds
    // box. A first read sets the readings; a chosen one keeps them.
    void startRead(const QString& output, QString box, const ReadBackJob& job);
    void finishRead(const ReadBackJob& job, QString box, ReadBackResult result);

    FadeChoices choices_;
    lumorra::RandomSource random_;
    lumorra::FadeOutput output_;
    lumorra::FadeSettings outputSettings_;
    // The text the last Generate faded, and the last fit of its output.
    std::u16string outputText_;
    QString lastFit_;
    ReadAside<ReadBackResult> reads_;

    // The read that readings() offer: its output, job and the readers' names.
    QString tiedOutput_;
    ReadBackJob tiedJob_;
    std::vector<std::string> tiedNames_;
    // The text the chosen reading put in its box.
    QString tiedResult_;
    QStringList readings_;
    int chosen_ = -1;
    // Chosen while a read ran, to read once it ends; -1 for none.
    int waiting_ = -1;
};
