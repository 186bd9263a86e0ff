#!/usr/bin/env bash
# Side by side: copying every member of a zip and a tar.gz of 100,000 members
# out into an empty folder (the file-operation engine's copy out of an archive)
# against `bsdtar -xf` into the same kind of folder.
#   bench/archive_extract.sh BUILD_DIR   (a Release build with archive_driver)
set -euo pipefail
source "$(dirname "$0")/lib/archive_setup.sh"
archive_setup "${1:-}" archive-extract

for kind in zip tar.gz; do
  side_by_side 5 "$work" "extract-$kind" \
    --prepare "sh -c 'rm -rf $work/out && mkdir $work/out'" \
    --command-name "bsdtar -xf ($kind)" "bsdtar -xf $work/in/tree.$kind -C $work/out" \
    --command-name "quorvane copy out ($kind)" "$driver extract $work/out $work/in/tree.$kind"
done
