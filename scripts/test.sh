#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
#   scripts/test.sh [--sanitize] [ctest arguments...]
# --sanitize: the same suite built with AddressSanitizer and UBSan in build/sanitize.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
type=Debug
if [ "${1:-}" = --sanitize ]; then
  shift
  type=Sanitize
  # Any finding fails its test; leaks of the libraries we stand on are suppressed.
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi
"$root/scripts/bootstrap"
"$root/scripts/build.sh" "$type"
cd "$root/build/${type,,}"
ctest --output-on-failure -j"$(nproc)" "$@"
