// SPDX-License-Identifier: MIT
// lumorra-cli: the fade engine for batch and scripted use.
#include "fade.h"
#include "failure.h"
#include "modes.h"
#include "options.h"
#include "streaming.h"
#include "textio.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>

#include <fcntl.h>

namespace {

int report(const cli::Failure& failure) {
    std::fprintf(stderr, "lumorra-cli: %s\n", qUtf8Printable(failure.message));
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
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumorra-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMORRA_VERSION));

    const cli::Settings settings = cli::parseArguments(QCoreApplication::arguments());
    if (!settings.reply.isEmpty()) {
        if (const auto error = cli::writeOutput(settings.reply))
            return report({cli::kUnreadableInput,
                           QStringLiteral("cannot write standard output: %1").arg(*error)});
        return cli::kSuccess;
    }
    // Fresh in every run, so the same input always gives the same output.
    lumorra::RandomSource random;
    if (settings.mode->generates) {
        const auto input = cli::openInput(settings.inputPath);
        const cli::Generated generated =
            cli::generateInPieces(settings, *input, random,
                                  [](std::string_view bytes) { cli::writeStandardOutput(bytes); });
        if (generated.declined)
            std::fprintf(stderr, "lumorra-cli: %s\n",
                         qUtf8Printable(cli::declinedMessage(settings)));
        if (settings.stats)
            std::fprintf(stderr, "%zu characters in, %zu characters out, %zu tags\n",
                         generated.charactersIn, generated.charactersOut, generated.tags);
        return cli::kSuccess;
    }
    // The preview reads markup, which a tag may hold open to its very end,
    // so it takes the whole text; the sample reads none.
    const QString text = settings.mode->readsText ? cli::readText(settings.inputPath) : QString();
    std::size_t tags = 0;
    const QByteArray output = settings.mode->run(settings, text, random, tags);
    if (const auto error = cli::writeOutput(output))
        return report({cli::kUnreadableInput,
                       QStringLiteral("cannot write standard output: %1").arg(*error)});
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
