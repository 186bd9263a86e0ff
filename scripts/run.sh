#!/usr/bin/env bash
# Installs what is missing, builds Quorvane (Release) and starts it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/bootstrap"
"$root/scripts/build.sh" Release --target quorvane
exec "$root/build/release/quorvane" "$@"
