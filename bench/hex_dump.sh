#!/usr/bin/env bash
# Side by side: the viewer's hex dump of a 100 MB file (built in memory, then
# written out) against `xxd` of the same file, both to /dev/null (whole process).
#   bench/hex_dump.sh BUILD_DIR   (a Release build with hex_dump_driver)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/hex_dump_driver"
megabytes="${HEX_DUMP_MB:-100}"
work="$(mktemp -d "${TMPDIR:-/tmp}/hex-dump-XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$driver" --generate "$megabytes" "$work/data.bin"
hyperfine --warmup 1 --runs 5 \
  --command-name "xxd" "xxd '$work/data.bin' > /dev/null" \
  --command-name "quorvane hex dump" "'$driver' '$work/data.bin' > /dev/null" \
  --export-markdown "$work/hex_dump.md" >/dev/null
cat "$work/hex_dump.md"
"$driver" "$work/data.bin" --memory > /dev/null
# The same conversion with the window's port: progress in a status bar and an
# Esc poll per line that lets pending events run (offscreen platform).
"$build/bench/hex_dump_window_driver" "$work/data.bin"
