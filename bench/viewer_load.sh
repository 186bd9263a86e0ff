#!/usr/bin/env bash
# The viewer opening a 1 MB against a 100 MB text file (whole process, offscreen),
# then load time and peak memory for 1 MB, 100 MB and 1 GB one by one.
#   bench/viewer_load.sh BUILD_DIR   (a Release build with viewer_load_driver)
#   VIEWER_SIZES="1 100 1024" to choose the single runs (megabytes).
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
driver="$build/bench/viewer_load_driver"
work="$(mktemp -d "${TMPDIR:-/tmp}/viewer-load-XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" HOME="$work"

for mb in 1 100; do "$driver" --generate "$mb" "$work/text-$mb.txt"; done
hyperfine --warmup 1 --runs 5 \
  --command-name "viewer 1 MB" "'$driver' '$work/text-1.txt'" \
  --command-name "viewer 100 MB" "'$driver' '$work/text-100.txt'" \
  --export-markdown "$work/viewer_load.md" >/dev/null
cat "$work/viewer_load.md"

for mb in ${VIEWER_SIZES:-1 100 1024}; do
  file="$work/text-$mb.txt"
  [ -f "$file" ] || "$driver" --generate "$mb" "$file"
  echo "== $mb MB"
  /usr/bin/time -f "elapsed %e s, max RSS %M KB, exit %x" "$driver" "$file" || echo "failed with status $?"
  rm -f "$file"
done
