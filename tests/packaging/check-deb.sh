#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package in a build directory and checks it:
#   tests/packaging/check-deb.sh BUILD_DIR [--no-install | --keep]
# - cpack -G DEB makes lumorra_VERSION_ARCH.deb (the build must be complete);
# - its contents hold both programs, the desktop entry, the icon, the
#   AppStream metadata, both man pages, the copyright file and the changelog;
# - lintian finds no error and no warning in it (skipped without lintian);
# - its Depends, worked out by dpkg-shlibdeps, name Qt 6 Widgets, and gumbo
#   as soon as a program links it;
# - unpacked into a scratch root, lumorra-cli --version runs;
# - run as root, and unless --no-install is given, apt-get installs it with
#   its dependencies, /usr/bin/lumorra-cli --version runs, and it is removed
#   again;
# - with --keep, the checked package is left in BUILD_DIR.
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
set -- "$out"/lumorra_*.deb
[ -f "$1" ] || { echo "FAIL: no lumorra_*.deb in $out"; ls "$out"; exit 1; }
deb=$1
echo "built $(basename "$deb")"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in \
    ./usr/bin/lumorra \
    ./usr/bin/lumorra-cli \
    ./usr/share/applications/io.github.lumorra.Lumorra.desktop \
    ./usr/share/icons/hicolor/scalable/apps/io.github.lumorra.Lumorra.svg \
    ./usr/share/icons/hicolor/256x256/apps/io.github.lumorra.Lumorra.png \
    ./usr/share/metainfo/io.github.lumorra.Lumorra.metainfo.xml \
    ./usr/share/man/man1/lumorra.1.gz \
    ./usr/share/man/man1/lumorra-cli.1.gz \
    ./usr/share/doc/lumorra/copyright \
    ./usr/share/doc/lumorra/changelog.gz; do
    printf '%s\n' "$contents" | grep -qxF "$path" || fail "package lacks $path"
done
# Nothing of the build (headers, static libraries, tests) may ride along.
stray=$(printf '%s\n' "$contents" | grep -E '\.(a|h)$|/include/|test' || true)
[ -z "$stray" ] || fail "package holds build files: $stray"

if command -v lintian >/dev/null 2>&1; then
    # Errors and warnings fail; notes of lower rank are printed only.
    if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1; then
        cat "$out/lintian.log"
        fail "lintian"
    else
        echo "lintian: no errors or warnings"
        cat "$out/lintian.log"
    fi
else
    echo "note: lintian is not installed; not run"
fi

root=$out/root
dpkg-deb -x "$deb" "$root"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
printf '%s\n' "$depends" | grep -q libqt6widgets6 || fail "Depends does not name libqt6widgets6"
# gumbo comes in with the preview; once a program links it, it must be named.
if readelf -d "$root"/usr/bin/* 2>/dev/null | grep -q 'NEEDED.*libgumbo'; then
    printf '%s\n' "$depends" | grep -q libgumbo || fail "Depends does not name libgumbo"
else
    echo "note: no program links libgumbo yet"
fi
[ "$(dpkg-deb -f "$deb" Package)" = lumorra ] || fail "package name is not lumorra"
if [ -x "$root/usr/bin/lumorra-cli" ]; then
    version=$("$root/usr/bin/lumorra-cli" --version) || fail "unpacked lumorra-cli --version failed"
    echo "unpacked: $version"
fi

if [ "$install" = yes ] && [ "$(id -u)" -eq 0 ]; then
    if apt-get install -y "$deb" >"$out/apt.log" 2>&1; then
        version=$(/usr/bin/lumorra-cli --version) || fail "installed lumorra-cli --version failed"
        echo "installed: $version"
        apt-get remove -y lumorra >/dev/null 2>&1 || fail "apt-get remove lumorra failed"
    else
        cat "$out/apt.log"
        fail "apt-get install $deb"
    fi
fi

if [ "$keep" = yes ]; then
    cp "$deb" "$build/" && echo "left $build/$(basename "$deb")"
fi

[ "$failures" -eq 0 ] && echo "package checks passed"
[ "$failures" -eq 0 ]
