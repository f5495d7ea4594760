// SPDX-License-Identifier: MIT
#include "play.h"

#include "options.h"
#include "streaming.h"
#include "text/utf.h"
#include "textio.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

namespace cli {
namespace {

volatile std::sig_atomic_t stopped = 0;

void stop(int) {
    stopped = 1;
}

// The handler without SA_RESTART, so that the wait for the next frame ends
// at once.
void catchStops() {
    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void advance(timespec& at, int milliseconds) {
    at.tv_nsec += static_cast<long>(milliseconds % 1000) * 1'000'000;
    at.tv_sec += milliseconds / 1000 + at.tv_nsec / 1'000'000'000;
    at.tv_nsec %= 1'000'000'000;
}

} // namespace

void play(const Settings& settings, lumorra::RandomSource& random) {
    const std::u16string text = readText(settings.inputPath);
    const char* noColor = std::getenv("NO_COLOR");
    if (noColor && *noColor) {
        writeStandardOutput(lumorra::ToUtf8(text));
        return;
    }
    std::vector<std::string> frames;
    fadeFrames(settings, text, random, [&](std::string_view frame) { frames.emplace_back(frame); });
    if (!isatty(1)) {
        for (const std::string& frame : frames)
            writeStandardOutput(frame + '\n');
        return;
    }
    // Every frame starts where the first did: back up over the line breaks
    // it wrote. Lines wider than the terminal are cut off, not wrapped, so
    // that each takes exactly one row.
    const auto breaks = std::count(text.begin(), text.end(), u'\n');
    const std::string up = breaks ? "\x1b[" + std::to_string(breaks) + "A" : "";
    catchStops();
    writeStandardOutput("\x1b[?25l\x1b[?7l");
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (std::size_t k = 0; !stopped; k = (k + 1) % frames.size()) {
        writeStandardOutput(frames[k] + "\r" + up);
        advance(next, settings.interval);
        while (!stopped && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
        }
    }
    // Below the text, in the terminal's own colours, the cursor shown.
    std::string below = breaks ? "\x1b[" + std::to_string(breaks) + "B" : "";
    if (text.empty() || text.back() != u'\n')
        below += '\n';
    writeStandardOutput("\x1b[0m" + below + "\x1b[?7h\x1b[?25h");
}

} // namespace cli
