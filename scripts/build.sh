#!/usr/bin/env bash
# Configures and builds one build type into build/<type>. Used by run.sh and test.sh.
# The type Sanitize is a Debug build with AddressSanitizer and UBSan; the type
# Fuzz builds only the libFuzzer targets of tests/fuzz, with clang.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
type="${1:-Release}"
shift || true
build="$root/build/${type,,}"
configure=(-DCMAKE_BUILD_TYPE="$type")
if [ "$type" = Sanitize ]; then
  configure=(-DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON)
elif [ "$type" = Fuzz ]; then
  configure=(-DCMAKE_BUILD_TYPE=Fuzz -DQUORVANE_FUZZ=ON)
  export CC=clang CXX=clang++
fi
# Paths relative to the checkout, so that ccache serves other checkouts too.
export CCACHE_BASEDIR="$root"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja "${configure[@]}" >/dev/null
fi
cmake --build "$build" "$@"
