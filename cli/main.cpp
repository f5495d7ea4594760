// SPDX-License-Identifier: MIT
// lumorra-cli: the fade engine for batch and scripted use.
#include "fade.h"
#include "failure.h"
#include "modes.h"
#include "options.h"
#include "play.h"
#include "readback.h"
#include "streaming.h"
#include "text/utf.h"
#include "textio.h"

#include <cstdio>
#include <new>

#include <fcntl.h>

namespace {

int report(const cli::Failure& failure) {
    // Arguments and file names may hold any bytes; the line says them as
    // UTF-8, with a replacement character for what is not.
    const std::string message = lumorra::ToUtf8(lumorra::ToUtf16(failure.message));
    std::fprintf(stderr, "lumorra-cli: %s\n", message.c_str());
    return failure.status;
}

// Whether descriptor fd is open for reading (0) or writing (1, 2). A closed
// one would be taken by the next file the process opens, and output meant
// for the terminal would go into it.
bool openAsExpected(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        return false;
    const int mode = flags & O_ACCMODE;
    return fd == 0 ? mode != O_WRONLY : mode != O_RDONLY;
}

int run(int argc, char* argv[]) {
    const cli::Settings settings = cli::parseArguments(std::vector<std::string>(argv, argv + argc));
    if (!settings.reply.empty()) {
        cli::writeStandardOutput(settings.reply);
        return cli::kSuccess;
    }
    // Fresh in every run, so the same input always gives the same output.
    lumorra::RandomSource random;
    if (settings.play) {
        cli::play(settings, random);
        return cli::kSuccess;
    }
    if (settings.mode->generates) {
        const auto write = [](std::string_view bytes) { cli::writeStandardOutput(bytes); };
        const cli::Generated generated =
            settings.readsColored
                ? cli::readBack(settings, random, write)
                : cli::generateInPieces(settings, *cli::openInput(settings.inputPath), random,
                                        write);
        if (generated.declined)
            std::fprintf(stderr, "lumorra-cli: %s\n", cli::declinedMessage(settings).c_str());
        if (settings.stats)
            std::fprintf(stderr, "%zu characters in, %zu characters out, %zu tags\n",
                         generated.charactersIn, generated.charactersOut, generated.tags);
        return cli::kSuccess;
    }
    // The preview reads markup, which a tag may hold open to its very end,
    // so it takes the whole text; the sample reads none.
    const std::u16string text =
        settings.mode->readsText ? cli::readText(settings.inputPath) : std::u16string();
    std::size_t tags = 0;
    cli::writeStandardOutput(settings.mode->run(settings, text, random, tags));
    return cli::kSuccess;
}

} // namespace

int main(int argc, char* argv[]) {
    for (const int fd : {0, 1, 2}) {
        if (!openAsExpected(fd)) {
            // With stderr itself closed this goes nowhere; the status still tells.
            std::fprintf(stderr, "lumorra-cli: %s is not open\n",
                         fd == 0   ? "standard input"
                         : fd == 1 ? "standard output"
                                   : "standard error");
            return cli::kUnreadableInput;
        }
    }
    try {
        return run(argc, argv);
    } catch (const cli::Failure& failure) {
        return report(failure);
    } catch (const std::bad_alloc&) {
        // Nothing is allocated for the message: the literal goes straight out.
        std::fputs("lumorra-cli: out of memory\n", stderr);
        return cli::kUnreadableInput;
    }
}
