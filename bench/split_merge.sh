#!/usr/bin/env bash
# Side by side: Split file at 1420 K-bytes and Merge files of the chunks
# (through split_merge_driver) against split -b 1420k followed by cat, on one
# file of 2 GiB of random bytes.
#   bench/split_merge.sh BUILD_DIR [WORK_PARENT]   (a Release build with split_merge_driver)
# SPLIT_MERGE_MIB makes the file smaller where the work folder has less than
# three times its size free.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [WORK_PARENT]}"
driver="$(realpath "$build/bench/split_merge_driver")"
mib="${SPLIT_MERGE_MIB:-2048}"
work="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/split-merge-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/tools" "$work/ours"
head -c $((mib << 20)) /dev/urandom > "$work/tools/big.bin"
ln "$work/tools/big.bin" "$work/ours/big.bin"

. "$(dirname "$0")/lib/side_by_side.sh"
side_by_side "${SPLIT_MERGE_RUNS:-5}" "$work" "split at 1420 K-bytes and merge back, $mib MiB" \
  --prepare "sh -c 'rm -f $work/tools/chunk.* $work/tools/merged $work/ours/big.bin.* $work/ours/merged'" \
  --command-name "split -b 1420k + cat" \
  "sh -c 'cd $work/tools && split -b 1420k big.bin chunk. && cat chunk.* > merged'" \
  --command-name "quorvane split + merge" "$driver $work/ours/big.bin 1420 $work/ours/merged"
cmp "$work/tools/big.bin" "$work/ours/merged"
