#!/usr/bin/env bash
# Side by side with hyperfine: shredding one 512 MiB file (zeros written in
# 64 KB blocks, flushed, cut, deleted) through shred_driver against
# `shred -n0 -z -u` on the same file system. The file is copied afresh from a
# random source before each run, and flushed to disk, so both start alike.
#   bench/shred.sh BUILD_DIR [WORK_PARENT]   (a Release build with shred_driver)
# WORK_PARENT defaults to $TMPDIR; it must not be a tmpfs, where nothing reaches a disk.
# SHRED_BENCH_MIB makes the file smaller for a quick try.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [WORK_PARENT]}"
driver="$(realpath "$build/bench/shred_driver")"
mib="${SHRED_BENCH_MIB:-512}"
work="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/shred-XXXXXX")"
trap 'rm -rf "$work"' EXIT

head -c $((mib << 20)) /dev/urandom > "$work/source.bin"
victim="$work/victim.bin"
. "$(dirname "$0")/lib/side_by_side.sh"
side_by_side "${SHRED_BENCH_RUNS:-7}" "$work" "shredding a $mib MiB file" \
  --prepare "sh -c 'cp --reflink=never $work/source.bin $victim && sync'" \
  --command-name "shred -n0 -z -u" "shred -n0 -z -u $victim" \
  --command-name "quorvane shred" "$driver $victim"
