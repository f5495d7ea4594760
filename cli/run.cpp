// SPDX-License-Identifier: MIT
#include "run.h"

#include "fade.h"
#include "failure.h"
#include "formats/template.h"
#include "modes.h"
#include "options.h"
#include "play.h"
#include "readback.h"
#include "streaming.h"
#include "text/utf.h"
#include "textio.h"

namespace cli {
namespace {

int run(const std::vector<std::string>& arguments, const RunOutput& output) {
    const Settings settings = parseArguments(arguments);
    if (!settings.reply.empty()) {
        output.write(settings.reply);
        return kSuccess;
    }
    for (const std::string& note : settings.notes)
        output.note("lumorra-cli: " + note);
    // The template written is the one the preview reads, too.
    const lumorra::TemplateScope scope(settings.writeTemplate.get());
    // Fresh in every run, so the same input always gives the same output.
    lumorra::RandomSource random;
    if (settings.play) {
        // The terminal itself is the output.
        play(settings, random);
        return kSuccess;
    }
    if (settings.mode->generates) {
        const Generated generated =
            settings.readsColored
                ? readBack(settings, random, output)
                : generateInPieces(settings, *openInput(settings.inputPath), random, output.write);
        if (!generated.fitted.empty())
            output.note("lumorra-cli: " + generated.fitted);
        if (generated.declined)
            output.note("lumorra-cli: " + declinedMessage(settings));
        if (settings.stats)
            output.note(std::to_string(generated.charactersIn) + " characters in, " +
                        std::to_string(generated.charactersOut) + " characters out, " +
                        std::to_string(generated.tags) + " tags");
        return kSuccess;
    }
    // The preview reads markup, which a tag may hold open to its very end,
    // so it takes the whole text; the sample reads none.
    const std::u16string text =
        settings.mode->readsText ? readText(settings.inputPath) : std::u16string();
    std::size_t tags = 0;
    output.write(settings.mode->run(settings, text, random, tags));
    return kSuccess;
}

} // namespace

int runTool(const std::vector<std::string>& arguments, const RunOutput& output) {
    try {
        return run(arguments, output);
    } catch (const Failure& failure) {
        // Arguments and file names may hold any bytes; the line says them as
        // UTF-8, with a replacement character for what is not.
        output.note("lumorra-cli: " + lumorra::ToUtf8(lumorra::ToUtf16(failure.message)));
        return failure.status;
    }
}

} // namespace cli
