// SPDX-License-Identifier: MIT
#include "fadesession.h"

#include "choices.h"
#include "fit.h"
#include "formats/convert.h"
#include "utf16.h"

namespace {

// What Convert or Use Output Text As Input makes of the output, with the
// choices of the moment it was chosen.
struct ReadBackJob {
    bool toInput = false;
    lumorra::Format format = lumorra::Format::kFont;
    lumorra::WriteOptions write;
    bool graphemes = false;
};

// The text that replaces a box; none when the output holds no coloured text.
// The output box may hold a fade or coloured text pasted from anywhere, so
// its format is recognised, never assumed.
std::optional<QString> readBackText(const QString& output, const ReadBackJob& job) {
    if (output.isEmpty())
        return std::nullopt;
    const lumorra::ColoredText read = lumorra::ReadColored(utf16(output), std::nullopt);
    if (read.problem != lumorra::ReadProblem::kNone)
        return std::nullopt;
    if (job.toInput)
        return fromUtf16(lumorra::PlainText(read.runs));
    return fromUtf16(lumorra::WriteColored(read.runs, job.format, job.write, job.graphemes).markup);
}

} // namespace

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
    const ReadBackJob job{toInput, choices_.options.format, choices_.options.write,
                          choices_.options.graphemes};
    if (output.size() <= kReadInPlace)
        return emit readBackDone(toInput, output, readBackText(output, job));
    emit readingBackChanged(true);
    // The text is shared with the box, not copied: the box detaches on its next edit.
    reads_.start([output, job] { return readBackText(output, job); },
                 [this, output, toInput](std::optional<QString> result) {
                     emit readingBackChanged(false);
                     emit readBackDone(toInput, output, result);
                 });
}
