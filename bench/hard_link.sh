#!/usr/bin/env bash
# Side by side: Paste hard link's engine (through hard_link_driver) against
# cp -al, hard-linking the benchmarks' tree of 100,000 files in 1,000 folders
# into a fresh folder of the same file system.
#   bench/hard_link.sh BUILD_DIR [WORK_PARENT]   (a Release build with the drivers)
# HARD_LINK_BENCH_FILES makes the tree smaller for a quick try.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [WORK_PARENT]}"
files="${HARD_LINK_BENCH_FILES:-100000}"
driver="$(realpath "$build/bench/hard_link_driver")"
work="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/hard-link-XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/lib/generate_tree.sh" "$work/tree" "$files"
echo "data: $(find "$work/tree" -type f | wc -l) files in $(find "$work/tree" -mindepth 1 -type d | wc -l) folders"

. "$(dirname "$0")/lib/side_by_side.sh"
side_by_side "${HARD_LINK_BENCH_RUNS:-10}" "$work" "hard-linking $files files" \
  --prepare "sh -c 'rm -rf $work/out && mkdir $work/out'" \
  --command-name "cp -al" "cp -al $work/tree $work/out/" \
  --command-name "quorvane hard link" "$driver $work/out $work/tree"
# The result: the same files under the same names, each the same inode.
rm -rf "$work/out" && mkdir "$work/out" && "$driver" "$work/out" "$work/tree"
inodes() { (cd "$1" && find . ! -type d -printf '%P %i\n' | sort); }
diff <(inodes "$work/tree") <(inodes "$work/out/tree") >/dev/null && echo "same inodes: yes" || echo "same inodes: NO"
