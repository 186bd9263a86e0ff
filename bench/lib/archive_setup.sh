# Sourced by the archive benchmarks: the driver, a work folder removed at exit
# holding the generated archives in $work/in, and side_by_side.
#   archive_setup BUILD_DIR NAME
archive_setup() {
  local build="${1:?usage: BUILD_DIR}" name="$2" lib
  lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  driver="$(realpath "$build/bench/archive_driver")"
  work="$(mktemp -d "${TMPDIR:-/tmp}/$name-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  source "$lib/side_by_side.sh"
  mkdir "$work/in"
  "$lib/generate_archives.sh" "$work/in" "${ARCHIVE_COUNT:-100000}"
}
