#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints the page's size: each file and the whole, raw and compressed with
# gzip -9 as a static host sends them. Fails past 400 KB compressed.
set -eu
cd "${1:?usage: page-size.sh PAGE_DIR}"
total=0
raw=0
for file in *; do
    size=$(wc -c <"$file")
    packed=$(gzip -9c "$file" | wc -c)
    raw=$((raw + size))
    total=$((total + packed))
    printf '  %-12s %8d bytes, %7d gzip\n' "$file" "$size" "$packed"
done
printf 'page: %d bytes, %d bytes gzip (%d KB of 400 KB)\n' "$raw" "$total" $((total / 1024))
[ "$total" -le $((400 * 1024)) ]
