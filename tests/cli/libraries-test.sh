#!/bin/sh
# SPDX-License-Identifier: MIT
# Which runs of the tool load ICU and Gumbo, and where it finds them:
#   libraries-test.sh TOOL INSTALLED_TOOL MODULE MODULE_DIR
# - TOOL (the build tree's) loads neither for --version, a fade (in a
#   profile too) or a conversion of plain text, and loads both for grapheme clusters, reading
#   markup back and --help, and ICU's regular expressions for kept text;
# - INSTALLED_TOOL, put in a scratch prefix's bin with MODULE in its
#   MODULE_DIR, finds the module from its own place; without the module it
#   says so and fails with status 1, writing nothing to standard output.
set -eu
tool=$1
installed=$2
module=$3
module_dir=$4

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# loaded INPUT ARGS...: the ICU and Gumbo libraries the run loads, by name.
loaded() {
    input=$1
    shift
    printf '%s' "$input" | LD_DEBUG=files "$tool" "$@" 2>&1 >/dev/null |
        grep -oE 'file=lib(icu[a-z0-9]*|gumbo)' | sed 's/^file=//' | sort -u | tr '\n' ' ' || true
}

for run in "--version" "--method=Original_Fade" "--format ansi" "--plain-spaces" "--profile cmi"; do
    # shellcheck disable=SC2086
    got=$(loaded "plain text" $run)
    [ -z "$got" ] || fail "lumorra-cli $run loads $got"
done
for run in "--graphemes" "--from font --format ansi" "--help"; do
    # shellcheck disable=SC2086
    got=$(loaded '<font color="#ff0000">e&#x301;</font>' $run)
    case $got in
    *libgumbo*libicu*) ;;
    *) fail "lumorra-cli $run loads '$got', not ICU and Gumbo" ;;
    esac
done
for run in "--keep b+" "--keep-placeholders"; do
    # shellcheck disable=SC2086
    got=$(loaded 'a %name% bb' $run)
    case $got in
    *libicui18n*) ;;
    *) fail "lumorra-cli $run loads '$got', not ICU's regular expressions" ;;
    esac
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/$module_dir"
cp "$installed" "$scratch/bin/lumorra-cli"
cp "$module" "$scratch/$module_dir/"
markup='<font color="#ff0000">a</font>'
out=$(printf '%s' "$markup" | "$scratch/bin/lumorra-cli" --from font --format bbcode) ||
    fail "the installed tool does not find its module beside it"
[ "$out" = "[color=#FF0000]a[/color]" ] || fail "the installed tool read $markup back as '$out'"
rm "$scratch/$module_dir/$(basename "$module")"
status=0
out=$(printf '%s' "$markup" | "$scratch/bin/lumorra-cli" --from font 2>"$scratch/err") || status=$?
[ "$status" -eq 1 ] || fail "without its module the tool exits with $status, not 1"
[ -z "$out" ] || fail "without its module the tool wrote '$out'"
grep -q "^lumorra-cli: cannot load its Unicode and HTML module: " "$scratch/err" ||
    fail "without its module the tool says: $(cat "$scratch/err")"
# Runs that need no module still work without it.
"$scratch/bin/lumorra-cli" --version >/dev/null || fail "without its module --version fails"

[ "$failures" -eq 0 ] && echo "library loading checks passed"
[ "$failures" -eq 0 ]
