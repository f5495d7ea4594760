#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds over a scratch copy of its corpus and past findings: "fade" (the
# fade engine), "markup" (the markup reader), "formats" (every writer and
# reader) and "blend" (blends, colour stops and grapheme clusters), all
# unless some are named. New inputs stay in the scratch copy
# (set KEEP_CORPUS=DIR to have them copied to DIR/NAME at the end, e.g. to
# measure coverage); a finding is left in the build directory's
# fuzz-findings/ and makes the script fail.
#
# usage: fuzz/run-fuzzer.sh SECONDS [BUILD_DIR] [fade|markup|formats|blend]...
set -euo pipefail

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS [BUILD_DIR] [fade|markup|formats|blend]..." >&2
    exit 2
fi
seconds=$1
fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$fuzz_dir")
build_dir=${2:-$source_dir/build-fuzz}
shift $(($# >= 2 ? 2 : 1))
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(fade markup formats blend)
fi
for target in "${targets[@]}"; do
    if [[ $target != fade && $target != markup && $target != formats && $target != blend ]]; then
        echo "unknown target $target; use fade, markup, formats or blend" >&2
        exit 2
    fi
done

if ! grep -qs '^LUMORRA_FUZZ:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DLUMORRA_FUZZ=ON -DLUMORRA_BENCH=OFF
fi
build_targets=()
for target in "${targets[@]}"; do
    build_targets+=("lumorra_${target}_fuzzer")
done
cmake --build "$build_dir" --target "${build_targets[@]}" -- -j2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings=$build_dir/fuzz-findings
mkdir -p "$findings"

# run_target NAME CORPUS_DIR REGRESSIONS_DIR DICT [extra libFuzzer options]
run_target() {
    local name=$1 corpus=$2 regressions=$3 dict=$4
    shift 4
    local fuzzer=$build_dir/fuzz/lumorra_${name}_fuzzer
    if [[ ! -x $fuzzer ]]; then
        echo "$fuzzer was not built; is the build configured with clang?" >&2
        return 1
    fi
    mkdir "$scratch/$name"
    find "$corpus" "$regressions" -maxdepth 1 -type f \
        ! -name '.*' ! -name 'README*' -exec cp {} "$scratch/$name/" \;
    echo "== $name fuzzer, $seconds seconds"
    local status=0
    "$fuzzer" "$scratch/$name" \
        -dict="$dict" \
        -max_total_time="$seconds" \
        -max_len=4096 \
        -timeout=10 \
        -rss_limit_mb=2048 \
        -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "$@" || status=$?
    if [[ -n ${KEEP_CORPUS:-} ]]; then
        mkdir -p "$KEEP_CORPUS/$name"
        cp "$scratch/$name/"* "$KEEP_CORPUS/$name/"
    fi
    if [[ $status -ne 0 ]]; then
        echo "$name fuzzing failed with status $status; inputs are in $findings" >&2
    fi
    return "$status"
}

failed=()
for target in "${targets[@]}"; do
    case $target in
    fade)
        run_target fade "$fuzz_dir/corpus" "$fuzz_dir/regressions" "$fuzz_dir/fade.dict" ||
            failed+=(fade)
        ;;
    markup)
        run_target markup "$fuzz_dir/markup-corpus" "$fuzz_dir/markup-regressions" \
            "$fuzz_dir/markup.dict" || failed+=(markup)
        ;;
    formats)
        run_target formats "$fuzz_dir/formats-corpus" "$fuzz_dir/formats-regressions" \
            "$fuzz_dir/formats.dict" || failed+=(formats)
        ;;
    blend)
        run_target blend "$fuzz_dir/blend-corpus" "$fuzz_dir/blend-regressions" \
            "$fuzz_dir/blend.dict" || failed+=(blend)
        ;;
    esac
done
if ((${#failed[@]})); then
    echo "findings from: ${failed[*]}" >&2
    exit 1
fi
echo "no findings in $seconds seconds from: ${targets[*]}"
