# Sourced by the benchmark scripts: one hyperfine comparison, printed as a
# markdown table under its name.
#   side_by_side RUNS WORK_FOLDER NAME hyperfine-arguments...
side_by_side() {
  local runs="$1" work="$2" name="$3"; shift 3
  hyperfine --warmup 1 --runs "$runs" -N -i "$@" --export-markdown "$work/$name.md" >/dev/null
  echo "### $name"; cat "$work/$name.md"; echo
}
