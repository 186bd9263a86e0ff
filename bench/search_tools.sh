#!/usr/bin/env bash
# Side by side: the text search's file scan, folder statistics and Sync on
# Content against ripgrep, grep, du and cmp on generated data: a tree of
# 200,000 files in 2,000 folders (about 1.5 GB of text-like content, a rare
# text in 1 % of the files) and a pair of 1 GiB files differing in the last byte.
#   bench/search_tools.sh BUILD_DIR   (a Release build with the drivers)
# SEARCH_BENCH_FILES and SEARCH_BENCH_PAIR_MIB make the data smaller for a quick try.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
files="${SEARCH_BENCH_FILES:-200000}"
pair_mib="${SEARCH_BENCH_PAIR_MIB:-1024}"
work="$(mktemp -d "${TMPDIR:-/tmp}/search-tools-XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/lib/generate_tree.sh" "$work/tree" "$files"
head -c 65536 "$work/tree/d00/f0000/file000000.txt" > "$work/seed"
while [ "$(stat -c %s "$work/seed")" -lt 1048576 ]; do cat "$work/seed" "$work/seed" > "$work/seed2"; mv "$work/seed2" "$work/seed"; done
for _ in $(seq "$pair_mib"); do head -c 1048576 "$work/seed"; done > "$work/first"
cp "$work/first" "$work/second"
printf 'X' | dd of="$work/second" bs=1 seek=$(( $(stat -c %s "$work/second") - 1 )) conv=notrunc status=none
echo "data: $(du -sh "$work/tree" | cut -f1) in $(find "$work/tree" -type f | wc -l) files; pair of $(du -h "$work/first" | cut -f1)"

tree="$work/tree"
. "$(dirname "$0")/lib/side_by_side.sh"
run() { side_by_side "${SEARCH_BENCH_RUNS:-5}" "$work" "$@"; }  # name, then hyperfine's arguments
run "Sync on Content of two 1 GiB files" \
  --command-name "cmp" "cmp -s $work/first $work/second" \
  --command-name "quorvane compare" "$build/bench/content_compare_driver $work/first $work/second"
run "file scan, case-sensitive fixed string" \
  --command-name "rg -uuu -l -F -j1" "rg -uuu -l -F -j1 'Quokka needle' $tree" \
  --command-name "grep -rlF" "grep -rlF 'Quokka needle' $tree" \
  --command-name "quorvane scan" "$build/bench/text_scan_driver 'Quokka needle' $tree"
run "file scan, case-insensitive" \
  --command-name "rg -j1 -i" "rg -uuu -l -F -j1 -i 'quokka NEEDLE' $tree" \
  --command-name "quorvane scan -i" "$build/bench/text_scan_driver -i 'quokka NEEDLE' $tree"
run "file scan, whole words" \
  --command-name "rg -j1 -w" "rg -uuu -l -F -j1 -w 'needle' $tree" \
  --command-name "quorvane scan -w" "$build/bench/text_scan_driver -w 'needle' $tree"
run "folder statistics" \
  --command-name "du -sb" "du -sb $tree" \
  --command-name "quorvane statistics" "$build/bench/folder_statistics_driver $tree"
# The answers agree with the standard tools'.
diff <(rg -uuu -l -F -j1 'Quokka needle' "$tree" | sort) <("$build/bench/text_scan_driver" 'Quokka needle' "$tree" | sort) \
  && echo "scan: same files as rg"
