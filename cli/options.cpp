// SPDX-License-Identifier: MIT
#include "options.h"

#include "failure.h"
#include "formats/registry.h"
#include "modes.h"
#include "stops.h"
#include "webcolor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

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
        failUsage(QStringLiteral(
                      "malformed colour '%1' for --%2; expected #RRGGBB, RRGGBB, #RGB or a CSS "
                      "colour name")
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

QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString formatList() {
    QStringList names;
    for (const lumorra::FormatEntry& entry : lumorra::Formats())
        names << fromLatin1(entry.name);
    return names.join(QLatin1String(", "));
}

// "font is ...; span is ...", one line of help for each format.
QString formatHelp() {
    QStringList lines;
    for (const lumorra::FormatEntry& entry : lumorra::Formats())
        lines << fromLatin1(entry.name) + QStringLiteral(" is ") + fromLatin1(entry.help);
    return lines.join(QLatin1String("; "));
}

ColorChoice colorChoice(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option))
        return ColorChoice::kClassic;
    const QString text = parser.value(option);
    if (text == QLatin1String("auto"))
        return ColorChoice::kAuto;
    if (text == QLatin1String("always"))
        return ColorChoice::kAlways;
    if (text == QLatin1String("never"))
        return ColorChoice::kNever;
    failUsage(QStringLiteral("unknown value '%1' for --color; choose one of: auto, always, never")
                  .arg(text));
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
        if (settings.fade.method != lumorra::Method::kOriginalFade)
            failUsage(QStringLiteral("--stops applies to the Original Fade only"));
        const QString stopsText = parser.value(stopsOption);
        const auto stops = parseStops(stopsText);
        if (!stops)
            failUsage(
                QStringLiteral(
                    "bad stops '%1' for --stops; expected two or more "
                    "colours (as --start takes them) separated by commas, each with an optional "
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

// Text broken into lines of at most width columns, each after indent
// spaces. The line-break rules of QTextBoundaryFinder decide where a line
// may end, rather than a hand-written split at spaces.
QString wrapped(const QString& text, qsizetype indent, qsizetype width) {
    QString out;
    QString line;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    const auto flush = [&] {
        out += QString(indent, u' ') + line.trimmed() + u'\n';
        line.clear();
    };
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const QString word = text.mid(from, at - from);
        from = at;
        if (!line.isEmpty() && indent + line.size() + word.trimmed().size() > width)
            flush();
        line += word;
    }
    if (!line.isEmpty())
        flush();
    return out;
}

// The help: the usage line with the program's own name, whatever path
// started it, and every option with its default, within 80 columns.
QString helpText(const QString& description, const QList<QCommandLineOption>& options) {
    constexpr qsizetype kWidth = 80;
    constexpr qsizetype kColumn = 24;
    QString out =
        QStringLiteral("Usage: %1 [options] [FILE]\n").arg(QCoreApplication::applicationName());
    out += wrapped(description, 0, kWidth) + u'\n';
    out += QStringLiteral("Options:\n");
    const auto entry = [&](QString names, QString text) {
        names = QStringLiteral("  ") + names;
        const QString body = wrapped(text, kColumn, kWidth);
        if (names.size() + 2 <= kColumn)
            out += names.leftJustified(kColumn) + body.mid(kColumn);
        else
            out += names + u'\n' + body;
    };
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString shown = names.join(QLatin1String(", "));
        if (!option.valueName().isEmpty())
            shown += QStringLiteral(" <%1>").arg(option.valueName());
        QString text = option.description();
        if (!option.defaultValues().isEmpty())
            text += QStringLiteral(" Default: %1.").arg(option.defaultValues().join(u' '));
        entry(shown, text);
    }
    out += QStringLiteral("\nArguments:\n");
    entry(QStringLiteral("FILE"), QStringLiteral("Text to read; standard input when absent or -."));
    return out;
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
    parser.setApplicationDescription(QStringLiteral(
        "Turns text into markup whose colour fades along it: by default web "
        "markup with one FONT tag per character, or another --format. Reads UTF-8 "
        "from FILE, or from standard input without one or for -, and writes UTF-8 to "
        "standard output."));
    // Our own help and version switches: Qt's would add a --help-all that
    // lists Qt's own options, and write without checking.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Print this help and exit."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Print the version and exit."));
    const QCommandLineOption methodOption(
        QStringLiteral("method"), QStringLiteral("Fade method: %1.").arg(methodList()),
        QStringLiteral("name"), fromEngine(lumorra::kOriginalFade));
    const QCommandLineOption startOption(
        QStringLiteral("start"),
        QStringLiteral("Start colour as #RRGGBB, RRGGBB, #RGB or a CSS "
                       "colour name."),
        QStringLiteral("colour"), QStringLiteral("#0000FF"));
    const QCommandLineOption endOption(
        QStringLiteral("end"),
        QStringLiteral("End colour as #RRGGBB, RRGGBB, #RGB or a CSS "
                       "colour name."),
        QStringLiteral("colour"), QStringLiteral("#FFFF00"));
    const QCommandLineOption percentOption(
        QStringLiteral("percent"),
        QStringLiteral("Turning point of the Middle Fade, a whole number from 1 to 99."),
        QStringLiteral("p"), QStringLiteral("50"));
    const QCommandLineOption formatOption(
        QStringLiteral("format"),
        QStringLiteral("Output format: %1. %2.").arg(formatList(), formatHelp()),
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
    const QCommandLineOption colourModeOption(
        QStringLiteral("color"),
        QStringLiteral("When --preview writes colour: auto (only to a terminal, and not when "
                       "NO_COLOR is set), always or never; 256 colours unless COLORTERM says "
                       "truecolor or 24bit. Without it, 24-bit colour unless NO_COLOR is set."),
        QStringLiteral("when"));
    parser.addOptions({helpOption, versionOption});
    parser.addOptions({methodOption, startOption, endOption, percentOption, formatOption,
                       plainSpacesOption, mergeOption, statsOption, blendOption, stopsOption,
                       graphemesOption});
    for (const Mode& mode : modes()) {
        if (mode.option)
            parser.addOption(
                QCommandLineOption(QLatin1String(mode.option), QLatin1String(mode.description)));
    }
    parser.addOption(colourModeOption);

    if (!parser.parse(arguments)) {
        QString error = parser.errorText();
        if (error.endsWith(u'.'))
            error.chop(1);
        failUsage(error + QStringLiteral("; try --help"));
    }
    Settings settings;
    if (parser.isSet(helpOption)) {
        QList<QCommandLineOption> options = {
            helpOption,    versionOption, methodOption,      startOption, endOption,
            percentOption, formatOption,  plainSpacesOption, mergeOption, statsOption,
            blendOption,   stopsOption,   graphemesOption};
        for (const Mode& mode : modes()) {
            if (mode.option)
                options << QCommandLineOption(QLatin1String(mode.option),
                                              QLatin1String(mode.description));
        }
        options << colourModeOption;
        settings.reply = helpText(parser.applicationDescription(), options).toUtf8();
        return settings;
    }
    if (parser.isSet(versionOption)) {
        settings.reply =
            QStringLiteral("%1 %2\n")
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
                .toUtf8();
        return settings;
    }

    settings.mode = chosenMode(parser);

    const QString method = parser.value(methodOption);
    const auto known = parseMethod(method);
    if (!known)
        failUsage(
            QStringLiteral("unknown method '%1'; choose one of: %2").arg(method, methodList()));
    settings.fade.method = lumorra::MethodByName(*known);

    settings.fade.start = colorOption(parser, startOption);
    settings.fade.end = colorOption(parser, endOption);

    const QString percentText = parser.value(percentOption);
    const auto percent = parsePercent(percentText);
    if (!percent)
        failUsage(QStringLiteral("bad percentage '%1'; expected a whole number from 1 to 99")
                      .arg(percentText));
    settings.fade.percent = *percent;

    const QString formatText = parser.value(formatOption);
    const auto format = parseFormat(formatText);
    if (!format)
        failUsage(QStringLiteral("unknown format '%1' for --format; choose one of: %2")
                      .arg(formatText, formatList()));
    settings.fade.format = *format;
    const Mode& mode = *settings.mode;
    refuseUnless(parser, formatOption, mode.takesFormat, mode);
    refuseUnless(parser, plainSpacesOption, mode.generates, mode);
    refuseUnless(parser, mergeOption, mode.generates, mode);
    refuseUnless(parser, statsOption, mode.generates, mode);
    settings.fade.write.plainSpaces = parser.isSet(plainSpacesOption);
    settings.fade.write.merge = parser.isSet(mergeOption);
    settings.stats = parser.isSet(statsOption);
    readFadeOptions(parser, blendOption, stopsOption, graphemesOption, settings);
    settings.color = colorChoice(parser, colourModeOption);
    refuseUnless(parser, colourModeOption, mode.writesColour, mode);

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        failUsage(QStringLiteral("expected at most one FILE, got %1").arg(files.size()));
    if (!files.isEmpty()) {
        if (!settings.mode->readsText)
            failUsage(QStringLiteral("--%1 reads no text; leave out FILE")
                          .arg(QLatin1String(settings.mode->option)));
        // An unset shell variable gives an empty name: refused, not taken
        // for standard input, which has its own name.
        if (files.constFirst().isEmpty())
            failUsage(QStringLiteral("empty FILE name; give - for standard input"));
        if (files.constFirst() != QLatin1String("-"))
            settings.inputPath = files.constFirst();
    }
    return settings;
}

} // namespace cli
