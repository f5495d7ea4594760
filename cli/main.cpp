// SPDX-License-Identifier: MIT
// lumorra-cli: the fade engine for batch and scripted use.
#include "fade.h"
#include "failure.h"
#include "modes.h"
#include "options.h"
#include "textio.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

int report(const cli::Failure& failure) {
    std::fprintf(stderr, "lumorra-cli: %s\n", qUtf8Printable(failure.message));
    return failure.status;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumorra-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMORRA_VERSION));

    try {
        const cli::Settings settings = cli::parseArguments(QCoreApplication::arguments());
        const QString text =
            settings.mode->readsText ? cli::readText(settings.inputPath) : QString();
        // Fresh in every run, so the same input always gives the same output.
        lumorra::RandomSource random;
        std::size_t tags = 0;
        const QByteArray output = settings.mode->run(settings, text, random, tags);
        if (const auto error = cli::writeOutput(output))
            return report({cli::kUnreadableInput,
                           QStringLiteral("cannot write standard output: %1").arg(*error)});
        if (settings.stats)
            std::fprintf(stderr, "%zu characters in, %zu characters out, %zu tags\n",
                         lumorra::CharacterCount(cli::engineText(text), settings.fade),
                         cli::codePoints(output), tags);
    } catch (const cli::Failure& failure) {
        return report(failure);
    }
    return cli::kSuccess;
}
