#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages in a build directory and checks them:
#   tests/packaging/check-deb.sh BUILD_DIR [--no-install | --keep]
# - cpack -G DEB makes lumorra_VERSION_ARCH.deb (the window) and
#   lumorra-cli_VERSION_ARCH.deb (the tool); the build must be complete;
# - the window's holds the program, the desktop entry, the icon, the
#   AppStream metadata and its manual page; the tool's holds the tool, its
#   manual page, its completions for bash, zsh and fish, and the module that
#   holds its ICU and Gumbo parts; each holds the
#   copyright file and the changelog, and nothing of the other;
# - lintian finds no error and no warning in either (skipped without
#   lintian);
# - their Depends, worked out by dpkg-shlibdeps, name Qt 6 Widgets for the
#   window, and for the tool neither Qt nor anything of X or OpenGL, which
#   ldd confirms for the unpacked tool; gumbo wherever a program links it;
# - the programs carry no library search path (RUNPATH or RPATH): they
#   need none, and one would let the loader look beside them;
# - unpacked into a scratch root, lumorra-cli --version runs, and so does a
#   run that opens the module (reading FONT markup back);
# - run as root, and unless --no-install is given, apt-get installs the
#   tool alone with its dependencies, /usr/bin/lumorra-cli --version runs,
#   and it is removed again;
# - with --keep, the checked packages are left in BUILD_DIR.
# Needs cpack, dpkg-deb and dpkg-shlibdeps (Debian package dpkg-dev); exits
# 77 (skip) without them.
set -eu

for tool in cpack dpkg-deb dpkg-shlibdeps readelf; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed; skipped"; exit 77; }
done

build=$(cd "${1:?usage: check-deb.sh BUILD_DIR [--no-install | --keep]}" && pwd)
install=yes
keep=no
case "${2:-}" in
--no-install) install=no ;;
--keep) keep=yes ;;
esac

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >cpack.log 2>&1) || {
    cat "$out/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
}
window=$(ls "$out"/lumorra_*.deb 2>/dev/null || true)
tool=$(ls "$out"/lumorra-cli_*.deb 2>/dev/null || true)
[ -f "$window" ] && [ -f "$tool" ] || {
    echo "FAIL: not both lumorra_*.deb and lumorra-cli_*.deb in $out"
    ls "$out"
    exit 1
}
echo "built $(basename "$window") and $(basename "$tool")"

# has DEB PATH...: the package holds every path.
has() {
    deb=$1
    shift
    contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    for path in "$@"; do
        printf '%s\n' "$contents" | grep -qxF "$path" || fail "$(basename "$deb") lacks $path"
    done
    # Nothing of the build (headers, static libraries, tests) may ride along.
    stray=$(printf '%s\n' "$contents" | grep -E '\.(a|h)$|/include/|test' || true)
    [ -z "$stray" ] || fail "$(basename "$deb") holds build files: $stray"
}
# lacks DEB PATH...: the package holds none of the paths.
lacks() {
    deb=$1
    shift
    contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    for path in "$@"; do
        printf '%s\n' "$contents" | grep -qxF "$path" && fail "$(basename "$deb") holds $path"
    done
    return 0
}
module=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/lumorra/lumorra-unicode.so
has "$window" \
    ./usr/bin/lumorra \
    ./usr/share/applications/io.github.lumorra.Lumorra.desktop \
    ./usr/share/icons/hicolor/scalable/apps/io.github.lumorra.Lumorra.svg \
    ./usr/share/icons/hicolor/256x256/apps/io.github.lumorra.Lumorra.png \
    ./usr/share/metainfo/io.github.lumorra.Lumorra.metainfo.xml \
    ./usr/share/man/man1/lumorra.1.gz \
    ./usr/share/doc/lumorra/copyright \
    ./usr/share/doc/lumorra/changelog.gz
lacks "$window" ./usr/bin/lumorra-cli ./usr/share/man/man1/lumorra-cli.1.gz
has "$tool" \
    ./usr/bin/lumorra-cli \
    ./usr/share/man/man1/lumorra-cli.1.gz \
    ./usr/share/bash-completion/completions/lumorra-cli \
    ./usr/share/zsh/vendor-completions/_lumorra-cli \
    ./usr/share/fish/vendor_completions.d/lumorra-cli.fish \
    ".$module" \
    ./usr/share/doc/lumorra-cli/copyright \
    ./usr/share/doc/lumorra-cli/changelog.gz
# The page, when the build was given one.
if grep -q '^LUMORRA_WEB_PAGE:PATH=.' "$build/CMakeCache.txt"; then
    has "$tool" ./usr/share/lumorra/web/index.html ./usr/share/lumorra/web/app.js \
        ./usr/share/lumorra/web/style.css ./usr/share/lumorra/web/lumorra.js
fi
lacks "$tool" ./usr/bin/lumorra ./usr/share/man/man1/lumorra.1.gz \
    ./usr/share/applications/io.github.lumorra.Lumorra.desktop

if command -v lintian >/dev/null 2>&1; then
    # Errors and warnings fail; notes of lower rank are printed only.
    for deb in "$window" "$tool"; do
        if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1; then
            cat "$out/lintian.log"
            fail "lintian $(basename "$deb")"
        else
            echo "lintian $(basename "$deb"): no errors or warnings"
            cat "$out/lintian.log"
        fi
    done
else
    echo "note: lintian is not installed; not run"
fi

# reads_back PROGRAM WHICH: PROGRAM reads FONT markup back, which opens its
# module.
reads_back() {
    colours=$(printf '<font color="#ff0000">a</font>' | "$1" --from font --format ansi) ||
        fail "$2 lumorra-cli could not read markup back"
    [ "$colours" = "$(printf '\033[38;2;255;0;0ma\033[0m')" ] ||
        fail "$2 lumorra-cli read markup back as $colours"
}

root=$out/root
dpkg-deb -x "$window" "$root"
dpkg-deb -x "$tool" "$root"

# The libraries of a desktop, which a server has no need of.
desktop='libqt|libx11|libxcb|libxkb|libgl|libegl|libopengl|libwayland|libfontconfig|libfreetype'
for deb in "$window" "$tool"; do
    echo "$(dpkg-deb -f "$deb" Package): Depends: $(dpkg-deb -f "$deb" Depends)"
done
dpkg-deb -f "$window" Depends | grep -q libqt6widgets6 || fail "lumorra does not depend on libqt6widgets6"
if dpkg-deb -I "$tool" | grep '^ Depends:' | grep -qiE "$desktop"; then
    fail "lumorra-cli depends on a desktop library"
fi
if command -v ldd >/dev/null 2>&1; then
    linked=$(ldd "$root/usr/bin/lumorra-cli") || fail "ldd lumorra-cli"
    if printf '%s\n' "$linked" | grep -qiE "$desktop"; then
        printf '%s\n' "$linked"
        fail "lumorra-cli links a desktop library"
    fi
fi
# gumbo comes in with the preview; a package whose program or module links
# it must name it.
for deb in "$window" "$tool"; do
    if dpkg-deb -c "$deb" | awk '{print $NF}' | grep -E '^./usr/(bin/|lib/.*\.so$)' |
        sed 's|^.|'"$root"'|' |
        xargs readelf -d 2>/dev/null | grep -q 'NEEDED.*libgumbo'; then
        dpkg-deb -f "$deb" Depends | grep -q libgumbo ||
            fail "$(basename "$deb") does not depend on libgumbo"
    fi
done
# Neither program needs a search path of its own: their libraries are the
# system's.
"$(dirname "$0")/check-runpath.sh" --none "$root/usr/bin/lumorra" "$root/usr/bin/lumorra-cli" \
    "$root$module" ||
    fail "a packaged program carries a library search path"
[ "$(dpkg-deb -f "$window" Package)" = lumorra ] || fail "the window's package is not lumorra"
[ "$(dpkg-deb -f "$tool" Package)" = lumorra-cli ] || fail "the tool's package is not lumorra-cli"
if [ -x "$root/usr/bin/lumorra-cli" ]; then
    version=$("$root/usr/bin/lumorra-cli" --version) || fail "unpacked lumorra-cli --version failed"
    echo "unpacked: $version"
    # The module is found beside the program, wherever the package was put.
    reads_back "$root/usr/bin/lumorra-cli" unpacked
fi

if [ "$install" = yes ] && [ "$(id -u)" -eq 0 ]; then
    if apt-get install -y "$tool" >"$out/apt.log" 2>&1; then
        version=$(/usr/bin/lumorra-cli --version) || fail "installed lumorra-cli --version failed"
        echo "installed: $version"
        reads_back /usr/bin/lumorra-cli installed
        apt-get remove -y lumorra-cli >/dev/null 2>&1 || fail "apt-get remove lumorra-cli failed"
    else
        cat "$out/apt.log"
        fail "apt-get install $tool"
    fi
fi

if [ "$keep" = yes ]; then
    cp "$window" "$tool" "$build/" &&
        echo "left $build/$(basename "$window") and $build/$(basename "$tool")"
fi

[ "$failures" -eq 0 ] && echo "package checks passed"
[ "$failures" -eq 0 ]
