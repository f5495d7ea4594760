#!/bin/sh
# Installs the npm packages that read lumorra-cli's formats into BUILD_DIR
# (node-checks/, with its own npm cache), as pinned by package-lock.json, and
# runs consumer-check.py.
#
#   tests/formats/run-consumer-check.sh BUILD_DIR LUMORRA_CLI
set -eu
here=$(cd "$(dirname "$0")" && pwd)
checks=$(cd "${1:?usage: run-consumer-check.sh BUILD_DIR LUMORRA_CLI}" && pwd)/node-checks
cli=${2:?usage: run-consumer-check.sh BUILD_DIR LUMORRA_CLI}
for tool in node npm chromium python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; ./dev.sh test installs it" >&2; exit 2; }
done
if ! cmp -s "$here/package-lock.json" "$checks/package-lock.json" ||
    [ ! -d "$checks/node_modules/@xterm/headless" ]; then
    mkdir -p "$checks"
    cp "$here/package.json" "$here/package-lock.json" "$checks/"
    (cd "$checks" && npm ci --no-audit --no-fund --loglevel=error --cache "$checks/npm-cache")
fi
exec python3 "$here/consumer-check.py" "$cli" "$checks/node_modules"
