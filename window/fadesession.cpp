// SPDX-License-Identifier: MIT
#include "fadesession.h"

#include <QCoreApplication>

#include <utility>

#include "accesskey.h"
#include "choices.h"
#include "fit.h"
#include "formats/convert.h"
#include "formats/registry.h"
#include "utf16.h"

namespace {

// A reader as the Format menu names it: a format by its entry's caption, a
// profile by its name.
QString readerCaption(const std::string& name) {
    if (const auto format = lumorra::FormatByName(name))
        return withoutAccessKey(
            QCoreApplication::translate("OptionsMenu", lumorra::FormatOf(*format).menuCaption));
    return QString::fromStdString(name);
}

} // namespace

// The output box may hold a fade or coloured text pasted from anywhere, so
// its format is recognised, never assumed, unless the user has named the
// reading.
FadeSession::ReadBackResult FadeSession::readText(const QString& output, const ReadBackJob& job) {
    ReadBackResult result;
    if (output.isEmpty())
        return result;
    const lumorra::ColoredText read = job.reading.empty()
                                          ? lumorra::ReadColored(utf16(output), std::nullopt)
                                          : lumorra::ReadColoredAs(utf16(output), job.reading);
    if (read.problem != lumorra::ReadProblem::kNone)
        return result;
    if (!read.ties.empty()) {
        result.readings = {read.name};
        result.readings.insert(result.readings.end(), read.ties.begin(), read.ties.end());
    }
    result.text =
        job.toInput
            ? fromUtf16(lumorra::PlainText(read.runs))
            : fromUtf16(
                  lumorra::WriteColored(read.runs, job.format, job.write, job.graphemes).markup);
    return result;
}

FadeSession::FadeSession(QObject* parent) : QObject(parent), reads_(readBackPool(), this) {}

lumorra::FadeSettings FadeSession::settings(const FadeControls& controls) const {
    lumorra::FadeSettings settings = choices_.options;
    const lumorra::FadeSettings classic =
        lumorra::ClassicSettings(controls.start, controls.end, controls.method,
                                 lumorra::PercentOfText(utf16(controls.percent)));
    settings.method = classic.method;
    settings.percent = classic.percent;
    settings.start = classic.start;
    settings.end = classic.end;
    // Stops belong to the Original Fade; the Middle Fade still runs between
    // the start and end colours alone.
    if (!choices_.innerStops.empty() && settings.method == lumorra::Method::kOriginalFade) {
        std::vector<lumorra::ColorStop> stops = {{controls.start, std::nullopt}};
        stops.insert(stops.end(), choices_.innerStops.begin(), choices_.innerStops.end());
        stops.push_back({controls.end, std::nullopt});
        settings.stops = lumorra::PlaceStops(stops);
    }
    return settings;
}

QString FadeSession::describe(lumorra::Method method) const {
    const lumorra::MethodEntry& entry = lumorra::MethodOf(method);
    QString description = tr(entry.description);
    const auto stops = static_cast<int>(choices_.innerStops.size());
    if (method == lumorra::Method::kOriginalFade && stops > 0)
        description +=
            QLatin1Char(' ') +
            (stops == 1 ? tr("It passes through one colour stop on the way.")
                        : tr("It passes through %1 colour stops on the way.").arg(stops));
    const lumorra::Blend blend = choices_.options.blend;
    if (entry.mixes && blend != lumorra::Blend::kChannels)
        description += QLatin1Char(' ') + tr("The fade and its sample mix the colours in %1.")
                                              .arg(tr(lumorra::BlendOf(blend).spoken));
    return description;
}

void FadeSession::generate(const QString& text, const FadeControls& controls) {
    // Counted as the engine counts: an emoji (a surrogate pair) is one.
    const auto characters = static_cast<qsizetype>(lumorra::CharacterCount(utf16(text)));
    if (characters > kMaxTextLength)
        return emit textTooLong(characters, kMaxTextLength);
    emit generating(text);
    // One run of the fade gives the markup and, for the Preview, the
    // colours it was written from.
    outputSettings_ = settings(controls);
    outputText_ = utf16(text);
    lastFit_.clear();
    lumorra::Generate(outputText_, outputSettings_, random_, output_);
    emit generated(text, fromUtf16(output_.markup));
}

void FadeSession::fit(const QString& current, std::size_t limit) {
    const QString markup = fromUtf16(output_.markup);
    if (current.isEmpty() || (current != markup && current != lastFit_))
        return emit fitRefused(tr("Fit works on the output that Generate wrote; the output box "
                                  "holds other text now. Generate the fade again, then fit it."));
    const lumorra::FitResult result =
        lumorra::FitOutput(outputText_, outputSettings_, output_, limit);
    const QString said = QString::fromStdString(lumorra::DescribeFit(result, limit));
    if (!result.fits)
        return emit fitDone(std::nullopt, said);
    lastFit_ = fromUtf16(result.markup);
    emit fitDone(lastFit_, said);
}

void FadeSession::sample(const FadeControls& controls) {
    if (const auto colors = lumorra::SampleFade(settings(controls), random_))
        emit sampled(*colors);
}

void FadeSession::readBack(const QString& output, bool toInput) {
    if (reads_.running())
        return;
    startRead(
        output, output,
        {toInput, choices_.options.format, choices_.options.write, choices_.options.graphemes, {}});
}

void FadeSession::chooseReading(int index) {
    if (index < 0 || index >= readings_.size())
        return;
    if (reads_.running()) {
        waiting_ = index;
        return;
    }
    if (index == chosen_)
        return;
    ReadBackJob job = tiedJob_;
    job.reading = tiedNames_[static_cast<std::size_t>(index)];
    chosen_ = index;
    // Convert has put the last reading's text in the output box.
    startRead(tiedOutput_, job.toInput ? tiedOutput_ : tiedResult_, job);
}

void FadeSession::forgetReadings() {
    if (readings_.isEmpty())
        return;
    tiedNames_.clear();
    tiedOutput_.clear();
    tiedResult_.clear();
    readings_.clear();
    chosen_ = -1;
    waiting_ = -1;
    emit readingsChanged();
}

void FadeSession::startRead(const QString& output, QString box, const ReadBackJob& job) {
    if (output.size() <= kReadInPlace)
        return finishRead(job, box, readText(output, job));
    emit readingBackChanged(true);
    // The text is shared with the box, not copied: the box detaches on its next edit.
    reads_.start([output, job] { return readText(output, job); },
                 [this, job, box](ReadBackResult result) {
                     emit readingBackChanged(false);
                     finishRead(job, box, std::move(result));
                     if (const int waiting = std::exchange(waiting_, -1); waiting >= 0)
                         chooseReading(waiting);
                 });
}

void FadeSession::finishRead(const ReadBackJob& job, QString box, ReadBackResult result) {
    const bool chosen = !job.reading.empty();
    if (chosen) {
        if (result.text)
            tiedResult_ = *result.text;
        return emit readBackDone(job.toInput, box, result.text);
    }
    emit readBackDone(job.toInput, box, result.text);
    const bool hadReadings = !readings_.isEmpty();
    readings_.clear();
    chosen_ = -1;
    // A choice among the readings before is no choice among these.
    waiting_ = -1;
    tiedNames_ = std::move(result.readings);
    if (!tiedNames_.empty()) {
        tiedOutput_ = box;
        tiedJob_ = job;
        tiedResult_ = result.text.value_or(QString());
        for (const std::string& name : tiedNames_)
            readings_ << readerCaption(name);
        chosen_ = 0;
    }
    if (hadReadings || !readings_.isEmpty())
        emit readingsChanged();
}
