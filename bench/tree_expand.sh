#!/usr/bin/env bash
# Side by side: expanding a folder of 10,000 sub-folders in the folder tree
# (read, nodes inserted, laid out; offscreen, whole process) against
# `find DIR -maxdepth 1 -type d` on the same folder.
#   bench/tree_expand.sh BUILD_DIR   (a Release build with tree_expand_driver)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/tree_expand_driver"
count="${TREE_EXPAND_COUNT:-10000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/tree-expand-XXXXXX")"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib/side_by_side.sh"

mkdir "$work/folder"
(cd "$work/folder" && seq -f "folder-%05g" 1 "$count" | xargs mkdir)
side_by_side 15 "$work" tree_expand \
  --command-name "find -maxdepth 1 -type d" "find $work/folder -maxdepth 1 -type d" \
  --command-name "quorvane tree expand" "$driver $work/folder"
"$driver" "$work/folder" --time
