// SPDX-License-Identifier: MIT
// lumorra-cli: the fade engine for batch and scripted use.
#include "failure.h"
#include "run.h"
#include "textio.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>

namespace {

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
        return cli::runTool(std::vector<std::string>(argv, argv + argc),
                            {cli::writeStandardOutput, [](const std::string& line) {
                                 std::fprintf(stderr, "%s\n", line.c_str());
                             }});
    } catch (const std::bad_alloc&) {
        // Nothing is allocated for the message: the literal goes straight out.
        std::fputs("lumorra-cli: out of memory\n", stderr);
        return cli::kUnreadableInput;
    }
}
