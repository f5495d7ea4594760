#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program at a terminal: --help and --version answer without a display;
# with no display, or one that cannot be reached, it says so in one line.
#   startup.sh PATH/TO/lumorra VERSION
set -uo pipefail

program="$1"
version="lumorra $2"
no_display="lumorra: no display found; run it under a display, or try: xvfb-run lumorra"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect NAME STATUS STDOUT STDERR -- COMMAND...: exact status and output.
expect() {
    local name="$1" status="$2" out="$3" err="$4"
    shift 5
    local got_out got_err got_status
    got_out="$("$@" 2>"$scratch/err")"
    got_status=$?
    got_err="$(cat "$scratch/err")"
    [[ $got_status == "$status" ]] || fail "$name: exit status $got_status, not $status"
    [[ $got_out == "$out" ]] || fail "$name: printed \"$got_out\""
    [[ $got_err == "$err" ]] || fail "$name: said \"$got_err\""
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

for display in "" ":99999" "unix:/nonexistent"; do
    for option in --version -v; do
        expect "DISPLAY='$display' $option" 0 "$version" "" -- \
            env -u QT_QPA_PLATFORM DISPLAY="$display" "$program" "$option"
    done
    help="$(env -u QT_QPA_PLATFORM DISPLAY="$display" "$program" --help 2>&1)"
    [[ $help == "Usage: lumorra [options]"* ]] || fail "--help begins \"${help%%$'\n'*}\""
    [[ $help == *"--version"* ]] || fail "--help does not list --version"
done
expect "no DISPLAY" 1 "" "$no_display" -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
expect "DISPLAY unreachable" 1 "" "$no_display" -- \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99999 "$program"
# Qt's own options pass through; one spelled with h or v is not --help or --version.
expect "Qt's -platformtheme" 1 "" "$no_display" -- \
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99999 "$program" -platformtheme x -reverse
# A full disk is an error, not a silent success.
if [[ -w /dev/full ]]; then
    "$program" --version >/dev/full 2>/dev/null && fail "--version to a full disk succeeded"
    "$program" --help >/dev/full 2>/dev/null && fail "--help to a full disk succeeded"
fi

((failures == 0)) && echo "help, version and the missing display answer as they should"
((failures == 0))
