#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/bootstrap"
"$root/scripts/build.sh" Debug
cd "$root/build/debug"
ctest --output-on-failure -j"$(nproc)" "$@"
