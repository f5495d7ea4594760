// SPDX-License-Identifier: MIT
#include "readback.h"

#include "failure.h"
#include "formats/convert.h"
#include "formats/registry.h"
#include "options.h"
#include "text/utf.h"
#include "textio.h"

namespace cli {

Generated readBack(const Settings& settings, lumorra::RandomSource& random,
                   const RunOutput& output) {
    const std::string name = settings.inputPath.empty() ? "standard input" : settings.inputPath;
    const std::u16string text = readText(settings.inputPath);
    const lumorra::ColoredText read =
        lumorra::ReadColored(text, settings.from, settings.readTemplate.get());
    const std::string& format = read.name;
    switch (read.problem) {
    case lumorra::ReadProblem::kNone:
        break;
    case lumorra::ReadProblem::kUnreadable:
        failInput(name + " cannot be read as " + format + ": " + read.why);
    case lumorra::ReadProblem::kNoColor:
        if (settings.from)
            failInput(name + " holds no colour that " + format + " sets");
        std::string names;
        for (const std::string& entry : valueWords(Values::kSource)) {
            if (entry != "auto")
                names.append(names.empty() ? "" : ", ").append(entry);
        }
        failInput(name + " holds no colour in any format that --from auto reads (" + names + ")");
    }
    if (!read.ties.empty()) {
        std::string others;
        for (const std::string& tie : read.ties)
            others.append(others.empty() ? "" : ", ").append(tie);
        output.note("lumorra-cli: " + name + " reads as " + format +
                    " and, explaining as much of it but otherwise, as " + others + "; took " +
                    format + " (--from chooses)");
    }
    if (settings.refade) {
        MemorySource plain(lumorra::ToUtf8(lumorra::PlainText(read.runs)), name);
        return generateInPieces(settings, plain, random, output.write);
    }
    const lumorra::ConvertOutput converted = lumorra::WriteColored(
        read.runs, settings.fade.format, settings.fade.write, settings.fade.graphemes);
    if (converted.stylesDropped)
        output.note("lumorra-cli: styles that only part of the text has were left out");
    Generated generated;
    generated.charactersIn = converted.characters;
    generated.charactersOut = lumorra::CharacterCount(converted.markup);
    generated.tags = converted.tags;
    output.write(lumorra::ToUtf8(converted.markup));
    return generated;
}

} // namespace cli
