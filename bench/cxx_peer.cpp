// SPDX-License-Identifier: MIT
// What the C++ runtime alone costs to start: a program that prints a line
// through a std::string, so that it loads the C++ library as lumorra-cli
// does. The floor under lumorra-cli --version in cli_bench.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string line = argc > 0 ? "lumorra-cli" : "";
    line += " 1.0.0";
    std::puts(line.c_str());
    return argv == nullptr;
}
