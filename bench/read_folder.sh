#!/usr/bin/env bash
# Side by side: reading a generated folder of 100,000 files into pane items
# against `ls -lU` and `find -printf` on the same folder (whole process).
#   bench/read_folder.sh BUILD_DIR   (a Release build with read_folder_driver)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/read_folder_driver"
count="${READ_FOLDER_COUNT:-100000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/read-folder-XXXXXX")"
trap 'rm -rf "$work"' EXIT

mkdir "$work/folder"
(cd "$work/folder" && seq -f "file-%06g.dat" 1 "$count" | xargs touch)
hyperfine --warmup 3 --runs 15 -N \
  --command-name "ls -lU" "ls -lU $work/folder" \
  --command-name "find -printf" "find $work/folder -maxdepth 1 -printf '%s %T@ %p\n'" \
  --command-name "quorvane read" "$driver $work/folder" \
  --export-markdown "$work/read_folder.md" >/dev/null
cat "$work/read_folder.md"
"$driver" "$work/folder" --memory
