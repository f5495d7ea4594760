// SPDX-License-Identifier: MIT
// The tool's platform: ICU and Gumbo live in a module of their own that is
// opened the first time a run needs them (grapheme clusters, reading markup
// back, the help's line breaks), so that every other run starts without
// loading either library. The module's place is fixed when the tool is
// built: the build tree's module for the build tree's tool, and for the
// installed tool the module installed beside it, found from the program's
// own file, not from any search path.
#include "failure.h"
#include "platform.h"

#include <climits>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::string modulePath() {
#ifdef LUMORRA_MODULE_PATH
    return LUMORRA_MODULE_PATH;
#else
    // The program's directory, with the symbolic links that led to it
    // resolved, then the module's path relative to it.
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        cli::failInput("cannot find the program's own file to load " LUMORRA_MODULE_RELATIVE);
    std::string path(program, static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    return path + LUMORRA_MODULE_RELATIVE;
#endif
}

const lumorra::Platform* load() {
    const std::string path = modulePath();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        cli::failInput(std::string("cannot load its Unicode and HTML module: ") + dlerror());
    using Entry = const lumorra::Platform* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "lumorra_native_platform"));
    if (entry == nullptr)
        cli::failInput(path + " is not lumorra-cli's module");
    // Never closed: the platform's objects live as long as the process.
    return entry();
}

} // namespace

namespace lumorra {

const Platform& CurrentPlatform() {
    static const Platform* const platform = load();
    return *platform;
}

} // namespace lumorra
