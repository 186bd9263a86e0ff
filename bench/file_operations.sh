#!/usr/bin/env bash
# Side by side with hyperfine: the file-operation engine (through
# file_operation_driver) against cp and rm on the same data:
#   - copying one 2 GiB file            vs  cp
#   - copying a tree of 20,000 small files  vs  cp -r
#   - moving 20,000 files (one folder) to the trash one by one  vs  rm -r of a copy
#   bench/file_operations.sh BUILD_DIR [WORK_PARENT]   (a Release build with file_operation_driver)
# WORK_PARENT defaults to $TMPDIR; the trash is the one of $XDG_DATA_HOME, pointed into the work folder.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [WORK_PARENT]}"
driver="$(realpath "$build/bench/file_operation_driver")"
work="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/file-operations-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"

head -c $((2 << 30)) /dev/urandom > "$work/large.bin"
mkdir -p "$work/tree" "$work/flat"
(cd "$work/flat" && for i in $(seq 1 20000); do printf 'file %d\n' "$i" > "item-$i.txt"; done)
for group in $(seq 0 19); do
  mkdir "$work/tree/group-$group"
  (cd "$work/tree/group-$group" && for i in $(seq 1 1000); do printf 'file %d of group %d\n' "$i" "$group" > "small-$i.txt"; done)
done

hyperfine --warmup 1 --runs 7 -N \
  --prepare "sh -c 'rm -rf $work/out && mkdir $work/out'" \
  --command-name "cp (2 GiB)" "cp $work/large.bin $work/out/" \
  --command-name "quorvane copy (2 GiB)" "$driver copy $work/out $work/large.bin" \
  --export-markdown "$work/large.md" >/dev/null
hyperfine --warmup 1 --runs 10 -N \
  --prepare "sh -c 'rm -rf $work/out && mkdir $work/out'" \
  --command-name "cp -r (20,000 files)" "cp -r $work/tree $work/out/" \
  --command-name "quorvane copy (20,000 files)" "$driver copy $work/out $work/tree" \
  --export-markdown "$work/tree.md" >/dev/null
hyperfine --warmup 1 --runs 10 -N \
  --prepare "sh -c 'rm -rf $work/out $XDG_DATA_HOME/Trash && mkdir $work/out && cp -r $work/flat $work/out/'" \
  --command-name "rm -r (20,000 files)" "rm -r $work/out/flat" \
  --command-name "quorvane trash (20,000 files)" "$driver trash-each $work/out/flat" \
  --export-markdown "$work/trash.md" >/dev/null
cat "$work/large.md" "$work/tree.md" "$work/trash.md"
