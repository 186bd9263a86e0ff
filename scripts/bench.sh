#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, then the side-by-side comparisons.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/bootstrap"
"$root/scripts/build.sh" Release
for script in "$root"/bench/*.sh; do
  [ -x "$script" ] && "$script" "$root/build/release"
done
