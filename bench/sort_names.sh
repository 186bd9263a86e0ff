#!/usr/bin/env bash
# Side by side: our Name sort of 1,000,000 generated names against `sort -f`
# on the same file, whole process for both: with the environment's locale and
# with the byte-order C locale (its fastest mode).
#   bench/sort_names.sh BUILD_DIR   (a Release build with sort_names_driver)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/sort_names_driver"
work="$(mktemp -d "${TMPDIR:-/tmp}/sort-names-XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$driver" --generate 1000000 "$work/names.txt"
hyperfine --warmup 2 --runs 10 \
  --command-name "sort -f" "sort -f '$work/names.txt' -o '$work/by-sort.txt'" \
  --command-name "sort -f (LC_ALL=C)" "LC_ALL=C sort -f '$work/names.txt' -o '$work/by-sort-c.txt'" \
  --command-name "quorvane Name sort" "'$driver' '$work/names.txt' '$work/by-quorvane.txt'"
