#!/usr/bin/env bash
# The real Find files results window (offscreen, beside the real main
# window) receiving 100,000 hits: the whole program run side by side with
# `find -name -printf` listing the same files with the same fields, then the
# window's own time from the start of the search to "item(s) found".
#   bench/find_results_window.sh BUILD_DIR   (a Release build with the drivers)
# FIND_RESULTS_FILES makes the tree smaller for a quick try; FIND_RESULTS_TREE
# reuses a tree made by bench/lib/generate_tree.sh.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
files="${FIND_RESULTS_FILES:-100000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/find-results-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The program reads its settings from a home of its own, never the real one.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME"
tree="${FIND_RESULTS_TREE:-$work/tree}"
[ -d "$tree" ] || "$(dirname "$0")/lib/generate_tree.sh" "$tree" "$files"
echo "data: $(find "$tree" -type f -name '*.txt' | wc -l) matching files in $(find "$tree" -mindepth 1 -type d | wc -l) folders"

driver="$build/bench/find_results_window_driver"
. "$(dirname "$0")/lib/side_by_side.sh"
side_by_side "${FIND_RESULTS_RUNS:-5}" "$work" "every file a hit, into the results window" \
  --command-name "find -name -printf" "find $tree -name *.txt -printf '%s %T@ %A@ %B@\\n'" \
  --command-name "quorvane results window" "$driver *.txt $tree"
echo "### the window's own time, start of the search to \"item(s) found\""
for run in 1 2 3 4 5; do "$driver" '*.txt' "$tree" 2>/dev/null; done
