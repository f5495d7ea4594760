#!/bin/sh
# Installs colorjs.io into BUILD_DIR (blend-checks/, with its own npm cache),
# as pinned by package-lock.json, and runs blend-check.mjs.
#
#   tests/blends/run-blend-check.sh BUILD_DIR LUMORRA_CLI ENGINE_ICU_VERSION
set -eu
here=$(cd "$(dirname "$0")" && pwd)
checks=$(cd "${1:?usage: run-blend-check.sh BUILD_DIR LUMORRA_CLI ICU_VERSION}" && pwd)/blend-checks
cli=${2:?usage: run-blend-check.sh BUILD_DIR LUMORRA_CLI ICU_VERSION}
icu=${3:?usage: run-blend-check.sh BUILD_DIR LUMORRA_CLI ICU_VERSION}
for tool in node npm; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; ./dev.sh test installs it" >&2; exit 2; }
done
if ! cmp -s "$here/package-lock.json" "$checks/package-lock.json" ||
    [ ! -d "$checks/node_modules/colorjs.io" ]; then
    mkdir -p "$checks"
    cp "$here/package.json" "$here/package-lock.json" "$checks/"
    (cd "$checks" && npm ci --no-audit --no-fund --loglevel=error --cache "$checks/npm-cache")
fi
exec node "$here/blend-check.mjs" "$cli" "$checks/node_modules" "$icu"
