#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One entry point for newcomers and CI: installs what a fresh Debian 12
# machine lacks, builds, and runs the program or the tests.
#
#   ./dev.sh run        build and open the window
#   ./dev.sh web [PORT] build the page and serve it on 127.0.0.1 (default 8000)
#   ./dev.sh test       build and run every test
#   ./dev.sh sanitize   the same tests under AddressSanitizer and UBSan
#   ./dev.sh fuzz [S]   run each fuzzer for S seconds (default 60)
#   ./dev.sh package    build the Debian packages and check them
#   ./dev.sh bench      build and run the benchmarks
#   ./dev.sh format     check that every C++ file is formatted
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"
JOBS="$(nproc)"

# What the program needs to build; the README's "from source" lists the same.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libegl-dev libgumbo-dev libxcb1-dev
    libicu-dev nlohmann-json3-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool xclip fonts-dejavu-core desktop-file-utils appstream groff-base
    dpkg-dev file lintian chromium python3 python3-yaml dbus dbus-daemon dbus-session-bus-common at-spi2-core
    python3-pyatspi fonts-noto-core fonts-noto-color-emoji zsh fish lolcat)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The page: the engine in WebAssembly.
WEB_PACKAGES=(emscripten python3)

as_root() {
    if [[ $EUID -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Installs only the packages that are missing, so a prepared machine starts at once.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

# Node and npm for the checks that read each output format; their npm
# packages go into the build folder. A Node that came with its own npm (not
# Debian's) is taken as it is, since Debian's npm would not install beside it.
ensure_node() {
    command -v node >/dev/null || ensure_packages nodejs
    command -v npm >/dev/null || ensure_packages npm
}

# configure_and_build DIR [cmake options...]: a developer build, with the
# tests and benchmarks, where every warning is an error.
configure_and_build() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja -DLUMORRA_WERROR=ON -DLUMORRA_TESTS=ON -DLUMORRA_BENCH=ON "$@"
    cmake --build "$dir" -j "$JOBS"
}

# build_web NATIVE_DIR: the page in build-web/page, from the engine built
# with emscripten and the Unicode tables of the native build in NATIVE_DIR.
# Debian's emscripten keeps its own cache of system libraries frozen; ours
# goes into the build folder, built on the first run and reused after.
# node-acorn, which emscripten runs, lies in Debian's folder for node
# modules, which a Node from elsewhere does not search.
build_web() {
    cmake --build "$1" -j "$JOBS" --target lumorra_unicode_tables
    export EM_CACHE="$ROOT/build-web/em-cache" EM_FROZEN_CACHE=
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
    emcmake cmake -S web -B build-web -G Ninja -DLUMORRA_NATIVE_BUILD="$ROOT/$1" >/dev/null
    cmake --build build-web -j "$JOBS"
}

# run_tests DIR [ctest options...]
run_tests() {
    local dir="$1"
    shift
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" "$@"
}

command="${1:-}"
case "$command" in
run)
    ensure_packages "${BUILD_PACKAGES[@]}"
    # Just the program: the tests are left as they are in the cache, unbuilt.
    cmake -S . -B build -G Ninja -DLUMORRA_WERROR=ON
    cmake --build build -j "$JOBS" --target lumorra
    exec build/window/lumorra
    ;;
web)
    ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    ensure_node
    cmake -S . -B build -G Ninja -DLUMORRA_WERROR=ON >/dev/null
    build_web build
    port="${2:-8000}"
    echo "Lumorra's page: http://127.0.0.1:$port/"
    exec python3 -m http.server --bind 127.0.0.1 --directory build-web/page "$port" >/dev/null
    ;;
test)
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    ensure_node
    configure_and_build build -DLUMORRA_WEB_PAGE="$ROOT/build-web/page"
    build_web build
    run_tests build
    ;;
sanitize)
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure_and_build build-asan -DLUMORRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    # Not the checks that Chromium and npm packages judge, nor the package's:
    # they judge the same output and files as in the plain build, slowly.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
        run_tests build-asan --label-exclude 'reference|packaging'
    ;;
fuzz)
    ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    fuzz/run-fuzzer.sh "${2:-60}" build-fuzz
    ;;
package)
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    ensure_node
    configure_and_build build -DLUMORRA_WEB_PAGE="$ROOT/build-web/page"
    build_web build
    # Leaves the two packages it checked, lumorra and lumorra-cli, in build/.
    tests/packaging/check-deb.sh build --keep
    ;;
bench)
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DLUMORRA_TESTS=OFF
    for benchmark in build-bench/bench/*_bench; do "$benchmark"; done
    # The page beside the tool, in headless Chromium.
    ensure_packages "${WEB_PACKAGES[@]}"
    ensure_node
    build_web build-bench
    tests/web/run-page-check.sh build-bench build-web/page build-bench/cli/lumorra-cli --bench
    ;;
format)
    ensure_packages clang-format
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    echo "every C++ file is formatted"
    ;;
*)
    sed -n '6,13p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
