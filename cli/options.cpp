// SPDX-License-Identifier: MIT
#include "options.h"

#include "failure.h"
#include "modes.h"
#include "stops.h"
#include "webcolor.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace cli {
namespace {

QString fromEngine(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

QString methodList() {
    QStringList names;
    for (std::u16string_view name : lumorra::kMethodNames)
        names << fromEngine(name);
    return names.join(QLatin1String(", "));
}

lumorra::ColorValue colorOption(const QCommandLineParser& parser,
                                const QCommandLineOption& option) {
    const QString text = parser.value(option);
    const auto color = parseColor(text);
    if (!color)
        failUsage(QStringLiteral("malformed colour '%1' for --%2; expected #RRGGBB")
                      .arg(text, option.names().constFirst()));
    return *color;
}

// The mode picked by its switch, or the default mode when none is given.
const Mode* chosenMode(const QCommandLineParser& parser) {
    const Mode* chosen = nullptr;
    for (const Mode& mode : modes()) {
        if (!mode.option || !parser.isSet(QLatin1String(mode.option)))
            continue;
        if (chosen)
            failUsage(QStringLiteral("--%1 and --%2 cannot be combined")
                          .arg(QLatin1String(chosen->option), QLatin1String(mode.option)));
        chosen = &mode;
    }
    return chosen ? chosen : &defaultMode();
}

QString formatList() {
    QStringList names;
    for (const lumorra::FormatName& entry : lumorra::kFormatNames)
        names << QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
    return names.join(QLatin1String(", "));
}

// A switch that only some modes take: refused with any other.
void refuseUnless(const QCommandLineParser& parser, const QCommandLineOption& option, bool applies,
                  const Mode& mode) {
    if (applies || !parser.isSet(option))
        return;
    failUsage(QStringLiteral("--%1 does not apply to --%2")
                  .arg(option.names().constFirst(), QLatin1String(mode.option)));
}

QString blendList() {
    QStringList names;
    for (const lumorra::BlendName& entry : lumorra::kBlendNames)
        names << QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
    return names.join(QLatin1String(", "));
}

// --blend, --stops and --graphemes: how the fade mixes and counts.
void readFadeOptions(const QCommandLineParser& parser, const QCommandLineOption& blendOption,
                     const QCommandLineOption& stopsOption,
                     const QCommandLineOption& graphemesOption, Settings& settings) {
    const QString blendText = parser.value(blendOption);
    const auto blend = lumorra::BlendByName(blendText.toStdString());
    if (!blend)
        failUsage(QStringLiteral("unknown blend '%1' for --blend; choose one of: %2")
                      .arg(blendText, blendList()));
    settings.fade.blend = *blend;
    if (parser.isSet(stopsOption)) {
        if (settings.method != lumorra::kOriginalFade)
            failUsage(QStringLiteral("--stops applies to the Original Fade only"));
        const QString stopsText = parser.value(stopsOption);
        const auto stops = parseStops(stopsText);
        if (!stops)
            failUsage(QStringLiteral("bad stops '%1' for --stops; expected two or more "
                                     "#RRGGBB colours separated by commas, each with an optional "
                                     "@position in percent from 0 to 100")
                          .arg(stopsText));
        settings.fade.stops = lumorra::PlaceStops(*stops);
    }
    settings.fade.graphemes = parser.isSet(graphemesOption);
    // The samples mix colours too; the preview only reads.
    const Mode& mode = *settings.mode;
    refuseUnless(parser, blendOption, mode.generates || !mode.readsText, mode);
    refuseUnless(parser, stopsOption, mode.generates || !mode.readsText, mode);
    refuseUnless(parser, graphemesOption, mode.generates, mode);
}

} // namespace

std::optional<lumorra::Format> parseFormat(QStringView text) {
    return lumorra::FormatByName(text.toString().toStdString());
}

std::optional<int> parsePercent(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < 1 || value > 99)
        return std::nullopt;
    return value;
}

std::optional<std::u16string> parseMethod(QStringView text) {
    const std::u16string_view name(text.utf16(), static_cast<std::size_t>(text.size()));
    for (std::u16string_view known : lumorra::kMethodNames) {
        if (name == known)
            return std::u16string(known);
    }
    return std::nullopt;
}

Settings parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Turns text into markup whose colour fades along it: by default web "
                       "markup with one FONT tag per character, or another --format. Reads UTF-8 "
                       "from FILE, or from standard input without one, and writes UTF-8 to "
                       "standard output."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption methodOption(
        QStringLiteral("method"), QStringLiteral("Fade method: %1.").arg(methodList()),
        QStringLiteral("name"), fromEngine(lumorra::kOriginalFade));
    const QCommandLineOption startOption(QStringLiteral("start"),
                                         QStringLiteral("Start colour as #RRGGBB."),
                                         QStringLiteral("colour"), QStringLiteral("#0000FF"));
    const QCommandLineOption endOption(QStringLiteral("end"),
                                       QStringLiteral("End colour as #RRGGBB."),
                                       QStringLiteral("colour"), QStringLiteral("#FFFF00"));
    const QCommandLineOption percentOption(
        QStringLiteral("percent"),
        QStringLiteral("Turning point of the Middle Fade, a whole number from 1 to 99."),
        QStringLiteral("p"), QStringLiteral("50"));
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("Output format: %1. font is one FONT tag per character; span is HTML "
                       "with CSS colours; bbcode is [color] tags for forums; ansi is 24-bit "
                       "terminal colour; minimessage is <#rrggbb> tags for game chat.")
            .arg(formatList()),
        QStringLiteral("name"), QStringLiteral("font"));
    const QCommandLineOption plainSpacesOption(
        QStringLiteral("plain-spaces"),
        QStringLiteral("Write white-space characters bare, without a tag or colour of their own; "
                       "the other characters keep their colours."));
    const QCommandLineOption mergeOption(
        QStringLiteral("merge"),
        QStringLiteral("Let neighbouring characters of the same colour share one tag."));
    const QCommandLineOption statsOption(
        QStringLiteral("stats"),
        QStringLiteral("After the output, print to standard error the characters in, the "
                       "characters out (code points) and the tags written."));
    const QCommandLineOption blendOption(
        QStringLiteral("blend"),
        QStringLiteral("How Original Fade, Middle Fade and the samples mix two colours: %1. "
                       "channels mixes the sRGB channels (the classic fade); linear mixes in "
                       "linear light, oklab in OKLab, oklch in OKLCh along the shorter hue arc.")
            .arg(blendList()),
        QStringLiteral("space"), QStringLiteral("channels"));
    const QCommandLineOption stopsOption(
        QStringLiteral("stops"),
        QStringLiteral("Colour stops of the Original Fade in place of --start and --end, e.g. "
                       "'#FF0000,#00FF00@30,#0000FF'; positions in percent, missing ones placed "
                       "as in CSS gradients."),
        QStringLiteral("list"));
    const QCommandLineOption graphemesOption(
        QStringLiteral("graphemes"),
        QStringLiteral("Count user-perceived characters (grapheme clusters): an emoji sequence, "
                       "a flag or a letter with its marks takes one tag."));
    parser.addOptions({methodOption, startOption, endOption, percentOption, formatOption,
                       plainSpacesOption, mergeOption, statsOption, blendOption, stopsOption,
                       graphemesOption});
    for (const Mode& mode : modes()) {
        if (mode.option)
            parser.addOption(
                QCommandLineOption(QLatin1String(mode.option), QLatin1String(mode.description)));
    }
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Text to read; standard input when absent."),
                                 QStringLiteral("[FILE]"));

    if (!parser.parse(arguments))
        failUsage(parser.errorText());
    if (parser.isSet(helpOption))
        parser.showHelp(kSuccess);
    if (parser.isSet(versionOption))
        parser.showVersion();

    Settings settings;
    settings.mode = chosenMode(parser);

    const QString method = parser.value(methodOption);
    const auto known = parseMethod(method);
    if (!known)
        failUsage(
            QStringLiteral("unknown method '%1'; choose one of: %2").arg(method, methodList()));
    settings.method = *known;

    settings.start = colorOption(parser, startOption);
    settings.end = colorOption(parser, endOption);

    const QString percentText = parser.value(percentOption);
    const auto percent = parsePercent(percentText);
    if (!percent)
        failUsage(QStringLiteral("bad percentage '%1'; expected a whole number from 1 to 99")
                      .arg(percentText));
    settings.percent = QString::number(*percent).toStdU16String();

    const QString formatText = parser.value(formatOption);
    const auto format = parseFormat(formatText);
    if (!format)
        failUsage(QStringLiteral("unknown format '%1' for --format; choose one of: %2")
                      .arg(formatText, formatList()));
    settings.format = *format;
    const Mode& mode = *settings.mode;
    refuseUnless(parser, formatOption, mode.takesFormat, mode);
    refuseUnless(parser, plainSpacesOption, mode.generates, mode);
    refuseUnless(parser, mergeOption, mode.generates, mode);
    refuseUnless(parser, statsOption, mode.generates, mode);
    settings.writeOptions.plainSpaces = parser.isSet(plainSpacesOption);
    settings.writeOptions.merge = parser.isSet(mergeOption);
    settings.stats = parser.isSet(statsOption);
    readFadeOptions(parser, blendOption, stopsOption, graphemesOption, settings);

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        failUsage(QStringLiteral("expected at most one FILE, got %1").arg(files.size()));
    if (!files.isEmpty()) {
        if (!settings.mode->readsText)
            failUsage(QStringLiteral("--%1 reads no text; leave out FILE")
                          .arg(QLatin1String(settings.mode->option)));
        settings.inputPath = files.constFirst();
    }
    return settings;
}

} // namespace cli
