#!/usr/bin/env bash
# The viewer on files of any size (whole process, offscreen), side by side:
# the first painted screen of a 1 GiB against a 1 MiB log with peak memory;
# the hex view and a jump to its end, 1 GiB against 1 MiB; a find of a text
# only at the end of 1 GiB beside `grep -F -b -m1`; the editor opening
# 100 MB against 10 MB.
#   bench/viewer_open.sh BUILD_DIR   (a Release build with viewer_open_driver)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/viewer_open_driver"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/side_by_side.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/viewer-open-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" HOME="$work"
tail="needle-at-the-end-$$"

"$driver" --generate 1 "$work/1m.log"
"$driver" --generate 1024 "$work/1g.log" "$tail"
side_by_side 5 "$work" "viewer first screen" \
  --command-name "viewer 1 MiB" "$driver viewer $work/1m.log" \
  --command-name "viewer 1 GiB" "$driver viewer $work/1g.log"
for size in 1m 1g; do
  /usr/bin/time -f "viewer $size: max RSS %M KB" "$driver" viewer "$work/$size.log"
done
side_by_side 5 "$work" "hex view and Ctrl+End" \
  --command-name "hex 1 MiB" "$driver hex $work/1m.log" \
  --command-name "hex 1 GiB" "$driver hex $work/1g.log"
side_by_side 5 "$work" "find at the end of 1 GiB" \
  --command-name "grep -F -b -m1" "grep -F -b -m1 $tail $work/1g.log" \
  --command-name "viewer find" "$driver find $work/1g.log $tail"
rm -f "$work/1g.log" "$work/1m.log"

"$driver" --generate 10 "$work/10m.log"
"$driver" --generate 100 "$work/100m.log"
side_by_side 3 "$work" "editor open" \
  --command-name "editor 10 MB" "$driver editor $work/10m.log" \
  --command-name "editor 100 MB" "$driver editor $work/100m.log"
