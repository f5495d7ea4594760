#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs puppeteer-core and axe-core into BUILD_DIR (web-checks/, with its
# own npm cache), as pinned by package-lock.json, and runs page-check.js.
#
#   tests/web/run-page-check.sh BUILD_DIR PAGE_DIR LUMORRA_CLI [--bench]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: run-page-check.sh BUILD_DIR PAGE_DIR LUMORRA_CLI [--bench]"
checks=$(cd "${1:?$usage}" && pwd)/web-checks
page=${2:?$usage}
cli=${3:?$usage}
for tool in node npm chromium; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; ./dev.sh test installs it" >&2; exit 2; }
done
[ -f "$page/index.html" ] || { echo "no page in $page; ./dev.sh web builds it" >&2; exit 2; }
if ! cmp -s "$here/package-lock.json" "$checks/package-lock.json" ||
    [ ! -d "$checks/node_modules/puppeteer-core" ]; then
    mkdir -p "$checks"
    cp "$here/package.json" "$here/package-lock.json" "$checks/"
    (cd "$checks" && npm ci --no-audit --no-fund --loglevel=error --cache "$checks/npm-cache")
fi
NODE_PATH="$checks/node_modules" exec node "$here/page-check.js" "$page" "$cli" ${4:+"$4"}
