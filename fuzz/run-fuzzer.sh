#!/usr/bin/env bash
# Builds the fade engine's libFuzzer target with clang and runs it for the
# given number of seconds over a scratch copy of the corpus and past findings.
# New inputs stay in the scratch copy (set KEEP_CORPUS=DIR to have it copied
# there at the end, e.g. to measure coverage); a finding is left in the build
# directory's fuzz-findings/ and makes the script fail.
#
# usage: fuzz/run-fuzzer.sh SECONDS [BUILD_DIR]
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS [BUILD_DIR]" >&2
    exit 2
fi
seconds=$1
fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$fuzz_dir")
build_dir=${2:-$source_dir/build-fuzz}

if ! grep -qs '^LUMORRA_FUZZ:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja \
        -DLUMORRA_FUZZ=ON -DLUMORRA_BENCH=OFF
fi
cmake --build "$build_dir" --target lumorra_fade_fuzzer -- -j2
fuzzer=$build_dir/fuzz/lumorra_fade_fuzzer
if [[ ! -x $fuzzer ]]; then
    echo "$fuzzer was not built; is the build configured with clang?" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"
find "$fuzz_dir/corpus" "$fuzz_dir/regressions" -maxdepth 1 -type f \
    ! -name '.*' ! -name 'README*' -exec cp {} "$scratch/corpus/" \;
findings=$build_dir/fuzz-findings
mkdir -p "$findings"

status=0
"$fuzzer" "$scratch/corpus" \
    -dict="$fuzz_dir/fade.dict" \
    -max_total_time="$seconds" \
    -max_len=4096 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 \
    -artifact_prefix="$findings/" || status=$?

if [[ -n ${KEEP_CORPUS:-} ]]; then
    mkdir -p "$KEEP_CORPUS"
    cp "$scratch/corpus/"* "$KEEP_CORPUS/"
fi
if [[ $status -ne 0 ]]; then
    echo "fuzzing failed with status $status; inputs are in $findings" >&2
    exit "$status"
fi
echo "no findings in $seconds seconds"
