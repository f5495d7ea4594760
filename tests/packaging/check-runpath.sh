#!/bin/sh
# SPDX-License-Identifier: MIT
# check-runpath.sh [--none] PROGRAM...: the library search path each program
# carries (RUNPATH or the older RPATH) holds no empty entry, which would make
# the loader search whatever directory the program is started from; with
# --none the programs carry none at all, as installed programs need none.
# Exits 77 (skip) without readelf.
set -eu

command -v readelf >/dev/null 2>&1 || { echo "readelf is not installed; skipped"; exit 77; }

none=no
if [ "${1:-}" = --none ]; then
    none=yes
    shift
fi
[ "$#" -gt 0 ] || { echo "usage: check-runpath.sh [--none] PROGRAM..."; exit 2; }

failures=0
for program in "$@"; do
    dynamic=$(readelf -d "$program") || { echo "FAIL: readelf -d $program"; failures=$((failures + 1)); continue; }
    # "Library runpath: [a:b]" or "Library rpath: [a:b]": the list between
    # the brackets.
    paths=$(printf '%s\n' "$dynamic" | sed -n 's/.*Library r[a-z]*path: \[\(.*\)\]$/\1/p')
    if [ -z "$paths" ] && ! printf '%s\n' "$dynamic" | grep -qE '\((RUNPATH|RPATH)\)'; then
        echo "$program: no search path"
        continue
    fi
    echo "$program: search path [$paths]"
    if [ "$none" = yes ]; then
        echo "FAIL: $program carries a library search path"
        failures=$((failures + 1))
    fi
    # An empty entry: the whole list empty, or a colon at either end or
    # beside another.
    case ":$paths:" in
    *::*)
        echo "FAIL: $program has an empty search path entry"
        failures=$((failures + 1))
        ;;
    esac
done
[ "$failures" -eq 0 ]
