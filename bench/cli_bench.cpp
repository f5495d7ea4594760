// SPDX-License-Identifier: MIT
// lumorra-cli as a whole process: its start-up (--version) beside a C
// program that prints a line, the same in C++ (what the C++ runtime alone
// costs) and cat of /dev/null, the time to convert
// 1,000,000 characters into a file beside cat writing the same output, a
// profile beside the fixed format it resembles, that
// markup converted into another format (--from) beside cat of its output, and
// the peak memory for 1, 5 and 20 million characters read from a file and
// from a pipe, beside cat reading the same text. Every figure is a median
// with its spread (min-max) from the same run, the peers taking turns with
// the tool.
//
//   cli_bench [TOOL]                      all figures, for the lumorra-cli
//        built beside it or for TOOL (another build, to compare)
//   cli_bench --launch IN OUT PROGRAM...  (internal) run PROGRAM with
//        standard input from IN ("-" for none, "pipe:FILE" for FILE through
//        a pipe) and standard output into OUT; print its wall time in
//        seconds and its peak memory in KiB
//
// The launcher is a fresh process with nothing in it, so the peak of the
// program it starts is the program's own: a child's peak starts from its
// parent's size at the fork.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cli_bench: %s\n", what.c_str());
    std::exit(1);
}

int launch(int argc, char** argv) {
    if (argc < 5)
        fail("--launch IN OUT PROGRAM...");
    const std::string in = argv[2];
    const char* out = argv[3];
    int feed = -1;
    pid_t writer = -1;
    if (in.rfind("pipe:", 0) == 0) {
        int fds[2];
        if (pipe(fds) != 0)
            fail("pipe");
        writer = fork();
        if (writer == 0) {
            close(fds[0]);
            dup2(fds[1], STDOUT_FILENO);
            execlp("cat", "cat", in.c_str() + 5, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        feed = fds[0];
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (feed >= 0) {
            dup2(feed, STDIN_FILENO);
            close(feed);
        } else if (in != "-") {
            const int fd = open(in.c_str(), O_RDONLY);
            dup2(fd, STDIN_FILENO);
        }
        const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    if (feed >= 0)
        close(feed);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail("wait4");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (writer > 0)
        waitpid(writer, nullptr, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(argv[4]) + " failed");
    std::printf("%.6f %ld\n", seconds, usage.ru_maxrss);
    return 0;
}

struct Figure {
    double seconds = 0;
    double mebibytes = 0;
};

std::string self;

Figure run(const std::string& in, const std::string& out, const std::vector<std::string>& command) {
    std::string line = "'" + self + "' --launch '" + in + "' '" + out + "'";
    for (const std::string& word : command)
        line += " '" + word + "'";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        fail("popen");
    Figure figure;
    long kibibytes = 0;
    const int read = std::fscanf(pipe, "%lf %ld", &figure.seconds, &kibibytes);
    if (pclose(pipe) != 0 || read != 2)
        fail("the launcher failed for " + command.front());
    figure.mebibytes = static_cast<double>(kibibytes) / 1024;
    return figure;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string spread(std::vector<double> values, const char* unit, double scale = 1,
                   int decimals = 1) {
    std::sort(values.begin(), values.end());
    char text[128];
    std::snprintf(text, sizeof text, "%.*f %s (%.*f-%.*f)", decimals,
                  values[values.size() / 2] * scale, unit, decimals, values.front() * scale,
                  decimals, values.back() * scale);
    return text;
}

// Prose of plain words, written a line at a time so that this process
// stays small.
void writeProse(const std::string& path, std::size_t characters) {
    static const char* const kWords[] = {"the",   "quick", "brown", "fox",   "jumps", "over",
                                         "a",     "lazy",  "dog",   "while", "each",  "colour",
                                         "fades", "along", "every", "line",  "of",    "text"};
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        fail("cannot write " + path);
    std::size_t written = 0;
    unsigned state = 1;
    std::string line;
    while (written < characters) {
        line.clear();
        while (line.size() < 70) {
            state = state * 1103515245U + 12345U;
            line += kWords[(state >> 16) % (sizeof kWords / sizeof *kWords)];
            line += ' ';
        }
        line.back() = '\n';
        line.resize(std::min(line.size(), characters - written));
        std::fwrite(line.data(), 1, line.size(), file);
        written += line.size();
    }
    std::fclose(file);
}

std::size_t fileSize(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        fail("cannot read " + path);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return static_cast<std::size_t>(size);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--launch") == 0)
        return launch(argc, argv);
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        fail("cannot find itself");
    self.assign(path, static_cast<std::size_t>(length));
    const std::string tool = argc > 1 ? argv[1] : LUMORRA_CLI_PATH;
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/cli_bench.XXXXXX";
    if (!mkdtemp(dir.data()))
        fail("cannot make a folder in " + dir);

    constexpr int kStarts = 31;
    std::vector<double> version, printer, runtime, nothing, startRatio;
    for (int i = 0; i < kStarts; ++i) {
        version.push_back(run("-", "/dev/null", {tool, "--version"}).seconds);
        printer.push_back(run("-", "/dev/null", {LUMORRA_PRINTF_PEER}).seconds);
        runtime.push_back(run("-", "/dev/null", {LUMORRA_CXX_PEER}).seconds);
        nothing.push_back(run("-", "/dev/null", {"cat", "/dev/null"}).seconds);
        startRatio.push_back(version.back() / printer.back());
    }
    std::printf("Start-up, median (min-max) of %d runs\n", kStarts);
    std::printf("  lumorra-cli --version %s; a C program that prints a line %s; the same in C++ "
                "%s; cat /dev/null %s\n",
                spread(version, "ms", 1000, 2).c_str(), spread(printer, "ms", 1000, 2).c_str(),
                spread(runtime, "ms", 1000, 2).c_str(), spread(nothing, "ms", 1000, 2).c_str());
    std::printf("  --version over the C program: %.2f times (%.2f-%.2f; target <= 2)\n",
                median(startRatio), *std::min_element(startRatio.begin(), startRatio.end()),
                *std::max_element(startRatio.begin(), startRatio.end()));

    constexpr int kRuns = 11;
    const std::string text1 = dir + "/1m.txt";
    writeProse(text1, 1'000'000);
    const std::string expected = dir + "/expected.html";
    run(text1, expected, {tool, text1});
    std::vector<double> ours, cat, ratio;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(run("-", dir + "/ours.html", {tool, text1}).seconds);
        cat.push_back(run("-", dir + "/cat.html", {"cat", expected}).seconds);
        ratio.push_back(ours.back() / cat.back());
    }
    std::printf("1,000,000 characters of prose into a file (%.1f MB out), median (min-max) of %d "
                "runs\n",
                static_cast<double>(fileSize(expected)) / 1e6, kRuns);
    std::printf(
        "  lumorra-cli %s, cat of the same output %s: %.2f times (%.2f-%.2f; target <= 2)\n",
        spread(ours, "ms", 1000).c_str(), spread(cat, "ms", 1000).c_str(), median(ratio),
        *std::min_element(ratio.begin(), ratio.end()),
        *std::max_element(ratio.begin(), ratio.end()));

    // A profile beside the fixed format it resembles, taking turns: the
    // template writer interprets its pieces where the fixed one is compiled.
    const struct {
        const char* profile;
        const char* format;
    } pairs[] = {{"hex-tag", "minimessage"},
                 {"cmi", "ampersand"},
                 {"terraria", "bbcode"},
                 {"skript", "minimessage"},
                 {"mirc", "legacy"}};
    std::printf("1,000,000 characters of prose, a profile beside the format it resembles, "
                "median (min-max) of %d runs\n",
                kRuns);
    for (const auto& pair : pairs) {
        std::vector<double> profile, fixed, ratios;
        for (int i = 0; i < kRuns; ++i) {
            profile.push_back(
                run("-", dir + "/ours.html", {tool, "--profile", pair.profile, text1}).seconds);
            fixed.push_back(
                run("-", dir + "/cat.html", {tool, "--format", pair.format, text1}).seconds);
            ratios.push_back(profile.back() / fixed.back());
        }
        std::printf("  --profile %s %s, --format %s %s: %.2f times (%.2f-%.2f; target <= 1)\n",
                    pair.profile, spread(profile, "ms", 1000).c_str(), pair.format,
                    spread(fixed, "ms", 1000).c_str(), median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }

    // Coloured text read back: the text in random colours (a colour for
    // every character) converted, read whole before a byte goes out. Auto
    // runs every reader; the HTML reader behind font is slow and large on
    // such markup, so it runs fewer times.
    const std::string ansi = dir + "/random.ansi";
    const std::string font = dir + "/random.html";
    run("-", ansi, {tool, "--method", "Random Colors", "--format", "ansi", text1});
    run("-", font, {tool, "--method", "Random Colors", text1});
    const std::string converted = dir + "/converted.txt";
    run("-", converted, {tool, "--from", "ansi", "--format", "bbcode", ansi});
    std::printf("1,000,000 characters in random colours converted to bbcode (%.1f MB in as ansi, "
                "%.1f MB as font; %.1f MB out), each run a fresh process, median (min-max)\n",
                static_cast<double>(fileSize(ansi)) / 1e6,
                static_cast<double>(fileSize(font)) / 1e6,
                static_cast<double>(fileSize(converted)) / 1e6);
    const struct {
        const char* from;
        const std::string& in;
        int runs;
    } conversions[] = {{"ansi", ansi, kRuns}, {"auto", ansi, kRuns}, {"font", font, 3}};
    for (const auto& c : conversions) {
        std::vector<double> convert, peer, times, memory, peerMemory;
        for (int i = 0; i < c.runs; ++i) {
            const Figure ours =
                run("-", dir + "/ours.txt", {tool, "--from", c.from, "--format", "bbcode", c.in});
            const Figure theirs = run("-", dir + "/cat.txt", {"cat", converted});
            convert.push_back(ours.seconds);
            peer.push_back(theirs.seconds);
            times.push_back(ours.seconds / theirs.seconds);
            memory.push_back(ours.mebibytes);
            peerMemory.push_back(theirs.mebibytes);
        }
        std::printf("  --from %s, %d runs: %s, %s; cat of the same output %s, %s: %.1f times "
                    "(%.1f-%.1f)\n",
                    c.from, c.runs, spread(convert, "ms", 1000).c_str(),
                    spread(memory, "MiB").c_str(), spread(peer, "ms", 1000).c_str(),
                    spread(peerMemory, "MiB").c_str(), median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
    }
    for (const char* name :
         {"/random.ansi", "/random.html", "/converted.txt", "/ours.txt", "/cat.txt"})
        std::remove((dir + name).c_str());

    std::printf("Peak memory, each run a fresh process, median (min-max) of 3 runs (target for "
                "20,000,000: < 64 MiB)\n");
    for (const std::size_t millions : {1, 5, 20}) {
        const std::string text = dir + "/" + std::to_string(millions) + "m.txt";
        writeProse(text, millions * 1'000'000);
        std::vector<double> file, piped, peer;
        for (int i = 0; i < 3; ++i) {
            file.push_back(run("-", "/dev/null", {tool, text}).mebibytes);
            piped.push_back(run("pipe:" + text, "/dev/null", {tool}).mebibytes);
            peer.push_back(run("-", "/dev/null", {"cat", text}).mebibytes);
        }
        std::printf("  %2zu,000,000 characters (%.0f MiB): lumorra-cli FILE %s, from a pipe %s; "
                    "cat FILE %s\n",
                    millions, static_cast<double>(fileSize(text)) / 1048576,
                    spread(file, "MiB").c_str(), spread(piped, "MiB").c_str(),
                    spread(peer, "MiB").c_str());
        std::remove(text.c_str());
    }
    for (const char* name : {"/1m.txt", "/expected.html", "/ours.html", "/cat.html"})
        std::remove((dir + name).c_str());
    rmdir(dir.c_str());
    return 0;
}
