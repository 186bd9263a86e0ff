#!/usr/bin/env bash
# Side by side: opening a zip and a tar.gz of 100,000 members in a pane (every
# header read, the top folder's items made) against `bsdtar -tvf` on the same
# archive; then the time to enter a folder of the opened archive, for the large
# archive and for a small one holding only that folder.
#   bench/archive_list.sh BUILD_DIR   (a Release build with archive_driver)
set -euo pipefail
source "$(dirname "$0")/lib/archive_setup.sh"
archive_setup "${1:-}" archive-list

for kind in zip tar.gz; do
  side_by_side 10 "$work" "list-$kind" \
    --command-name "bsdtar -tvf ($kind)" "bsdtar -tvf $work/in/tree.$kind" \
    --command-name "quorvane open ($kind)" "$driver list $work/in/tree.$kind"
done
echo "### entering a folder of an opened archive"
"$driver" enter "$work/in/tree.zip" d00/f0000
"$driver" enter "$work/in/small.zip" d00/f0000
"$driver" enter "$work/in/tree.tar.gz" d00/f0000
