#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# completion-test.sh SHELL COMPLETIONS_DIR TOOL: asks bash, zsh or fish what
# it offers after "lumorra-cli ..." with the generated completion script,
# and checks it against what the tool itself accepts: its options as the
# help lists them, and the names its messages list. Exits 77 (skip)
# without the shell.
set -euo pipefail
shell=$1
dir=$2
tool=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v "$shell" >/dev/null || { echo "$shell is not installed; skipped"; exit 77; }

# What the shell offers for the words after the command, one a line, each
# as the value it stands for ("--blend=oklab" and "oklab" alike).
offered() {
    case $shell in
    bash)
        bash -c 'source "$1"; shift; COMP_WORDS=(lumorra-cli "$@"); COMP_CWORD=$#
                 _lumorra_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$dir/lumorra-cli" "$@" |
            sed 's/\\\(.\)/\1/g'
        ;;
    fish)
        fish -c "source '$dir/lumorra-cli.fish'; complete -C \"lumorra-cli $*\"" | cut -f1
        ;;
    zsh)
        zsh -f "$here/complete.zsh" "$dir" "$scratch/zcompdump" "$@"
        ;;
    esac | sed 's/^--[a-z-]*=//' | { grep -v '^$' || true; } | sort -u
}

# The names a refusal lists after "choose one of: ".
accepted() {
    "$tool" "$@" </dev/null 2>&1 | sed -n 's/.*choose one of: //p' | sed 's/, /\n/g' | sort -u
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
check() {
    local name=$1 expected=$2
    shift 2
    local got
    got=$(offered "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL ($shell): $name"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got") || true
        failures=$((failures + 1))
    fi
}

options=$("$tool" --help | grep -o '^  \(-[a-z], \)\{0,1\}--[a-z-]*' | grep -o -- '--[a-z-]*' | sort -u)
[[ -n $options ]] || { echo "FAIL: no options in the help"; exit 1; }
check "every option the help lists" "$options" "--" 
check "options by their start" "--format" "--fo"
check "formats" "$(accepted --format x)" --format ""
check "formats after =" "$(accepted --format x | grep '^s')" "--format=s"
check "methods" "$(accepted --method x)" --method ""
check "blends by their start" "$(accepted --blend x | grep '^ok')" "--blend=ok"
check "colour names" "rebeccapurple" --start rebecca
check "colour names, end" "$(printf '%s\n' yellow yellowgreen)" --end yellow
check "when to colour" "$(accepted --preview --color x)" --preview --color ""
check "line modes" "$(accepted --lines x)" --lines ""
check "motions" "$(accepted --frames 2 --motion x)" --motion ""
check "forms of frames" "$(accepted --frames 2 --frames-as x)" --frames-as ""
check "nothing to offer for a count of frames" "" --frames ""
check "presets" "$(accepted --preset x)" --preset ""
check "presets by their start" "$(accepted --preset x | grep '^p')" "--preset=p"
check "formats to read, with auto" "$(accepted --from x)" --from ""
check "nothing to offer for a number" "" --percent ""
check "profiles" "$(accepted --profile x)" --profile ""
check "nothing to offer for a template" "" --template ""
check "nothing to offer for a pattern" "" --keep ""

[[ $failures -eq 0 ]] && echo "$shell completes as the tool reads"
[[ $failures -eq 0 ]]
