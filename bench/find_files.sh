#!/usr/bin/env bash
# Side by side: the Find files engine (one thread, hits counted, no window)
# against find and ripgrep on the search benchmarks' tree of 200,000 files
# in 2,000 folders: by a name pattern, with a size and a date constraint,
# and with a text constraint.
#   bench/find_files.sh BUILD_DIR   (a Release build with the drivers)
# FIND_BENCH_FILES makes the tree smaller for a quick try; FIND_BENCH_TREE
# reuses a tree made by bench/lib/generate_tree.sh.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
files="${FIND_BENCH_FILES:-200000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/find-files-XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="${FIND_BENCH_TREE:-$work/tree}"
[ -d "$tree" ] || "$(dirname "$0")/lib/generate_tree.sh" "$tree" "$files"
echo "data: $(find "$tree" -type f | wc -l) files in $(find "$tree" -mindepth 1 -type d | wc -l) folders"

driver="$build/bench/find_files_driver"
newest=1704067200  # the generator's newest time; one file per 10 minutes before it
from=$((newest - 600 * (files * 3 / 4) - 300))
until=$((newest - 600 * (files / 4) - 300))
. "$(dirname "$0")/lib/side_by_side.sh"
run() { side_by_side "${FIND_BENCH_RUNS:-10}" "$work" "$@"; }  # name, then hyperfine's arguments
run "by name, a tenth of the files" \
  --command-name "find -name" "find $tree -name *7.txt" \
  --command-name "quorvane find" "$driver *7.txt $tree"
# Each hit carries its size and three times, so every hit is looked at once;
# find -name never looks at a file, find -printf with the same fields does.
run "by name, every file" \
  --command-name "find -name" "find $tree -name *.txt" \
  --command-name "find -name -printf" "find $tree -name *.txt -printf '%s %T@ %A@ %B@\\n'" \
  --command-name "quorvane find" "$driver *.txt $tree"
run "at least 8 kB, modified in a window" \
  --command-name "find -size -newermt" "find $tree ! -type d -size +8191c -newermt @$from ! -newermt @$until" \
  --command-name "quorvane find" "$driver --at-least 8 --modified $from $until * $tree"
run "containing a text, by name" \
  --command-name "rg -uuu -l -F -j1 -g" "rg -uuu -l -F -j1 -g *.txt -- 'Quokka needle' $tree" \
  --command-name "quorvane find" "$driver --text 'Quokka needle' *.txt $tree"
# The answers agree with the standard tools'.
same() { diff <(sort <(eval "$1")) <(sort <(eval "$2")) >/dev/null && echo "$3: same items" || echo "$3: DIFFERENT items"; }
same "find $tree -name '*7.txt'" "$driver --list '*7.txt' $tree" "by name"
same "find $tree ! -type d -size +8191c -newermt @$from ! -newermt @$until" \
  "$driver --list --at-least 8 --modified $from $until '*' $tree" "size and date"
same "rg -uuu -l -F -j1 -g '*.txt' -- 'Quokka needle' $tree" "$driver --list --text 'Quokka needle' '*.txt' $tree" "text"
