#!/bin/sh
# SPDX-License-Identifier: MIT
# validate.sh TOOL ARGS...: runs a validator, failing on any message it
# prints (warnings too, not only errors); exit 77 (skip) without the tool.
command -v "$1" >/dev/null 2>&1 || { echo "$1 is not installed; skipped"; exit 77; }
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || exit 1
# appstreamcli reports success in a line of its own; any other line is a finding.
findings=$(printf '%s\n' "$out" | grep -v -e '^$' -e 'Validation was successful')
[ -z "$findings" ]
