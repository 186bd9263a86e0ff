#!/usr/bin/env bash
# The real window (offscreen) under load:
# - a folder of 1,000,000 files opened in a pane (time and peak memory), then
#   select all, each sort key both ways, a filter and a refresh; `ls -lU` on
#   the same folder is timed beside the open for scale;
# - a watched folder, empty and then the one of 1,000,000 files, receiving
#   1,000 new files a second for 10 s: how soon after the burst the pane
#   lists them all, and the longest UI-thread stall.
#   bench/pane_load.sh BUILD_DIR   (a Release build with pane_load_driver)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/pane_load_driver"
count="${PANE_LOAD_COUNT:-1000000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/pane-load-XXXXXX")"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/side_by_side.sh"

# Runs the driver with a throwaway home, so that no settings of an earlier run
# (a filter, a sort) are carried in; the offscreen platform's chatter is dropped.
run_driver() {
  rm -rf "$work/home"
  mkdir "$work/home"
  HOME="$work/home" "$driver" "$@" 2> >(grep -v "does not support\|XDG_RUNTIME_DIR" >&2)
}

"$driver" make "$work/folder" "$count"
side_by_side 3 "$work" list_folder --command-name "ls -lU" "ls -lU $work/folder"
echo "### $count files in a pane"
run_driver open "$work/folder"
echo
mkdir "$work/burst"
echo "### a watched folder receiving 1,000 files a second for 10 s"
run_driver burst "$work/burst" 1000 10
echo
echo "### the folder of $count files receiving 1,000 more a second for 10 s"
run_driver burst "$work/folder" 1000 10
