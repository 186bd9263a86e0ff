#!/usr/bin/env bash
# Side by side: the thumbnail bar's preview of a 24-megapixel JPEG at 200 × 200
# (through thumb_preview_driver: cache look-up, scaled decoding, write-back to
# the shared cache) against ImageMagick's convert -thumbnail 200x200; then the
# same preview found in the cache.
#   bench/thumb_preview.sh BUILD_DIR   (a Release build with the drivers)
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$(realpath "$build/bench/thumb_preview_driver")"
work="$(mktemp -d "${TMPDIR:-/tmp}/thumb-preview-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CACHE_HOME="$work/cache"
"$driver" --generate 6000 4000 "$work/photo.jpg"
echo "data: 6000 x 4000 JPEG, $(stat -c %s "$work/photo.jpg") bytes"

. "$(dirname "$0")/lib/side_by_side.sh"
side_by_side "${THUMB_BENCH_RUNS:-10}" "$work" "preview of a 24-megapixel JPEG at 200 x 200" \
  --prepare "rm -rf $work/cache" --command-name "quorvane preview" "$driver $work/photo.jpg 200" \
  --prepare "rm -f $work/out.png" --command-name "convert -thumbnail 200x200" \
  "convert $work/photo.jpg -thumbnail 200x200 $work/out.png" \
  --prepare "true" --command-name "quorvane preview, cached" "$driver $work/photo.jpg 200"
