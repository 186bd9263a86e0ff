#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz into build/fuzz (clang) and runs
# every target in turn for SECONDS each (default 60), starting from its seed
# corpus. New corpus entries and findings go to a work folder outside the
# checkout ($QUORVANE_FUZZ_WORK, default /tmp/quorvane-fuzz/<target>/); copy
# a finding into tests/fuzz/corpus/<target>/ once it is fixed.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
work="${QUORVANE_FUZZ_WORK:-/tmp/quorvane-fuzz}"

"$root/scripts/bootstrap"
"$root/scripts/build.sh" Fuzz --target fuzz_targets -j2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^quorvane_fuzz_target(\([A-Za-z0-9_]*\).*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
fi

# Leaks, hangs (10 s per input) and every sanitizer report count as findings.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
summary=()
failed=0
for target in "${targets[@]}"; do
  folder="$work/$target"
  mkdir -p "$folder/corpus" "$folder/findings"
  status=0
  touch "$folder/started"
  TIMEFORMAT='%U %S'
  { time nice -n 10 "$root/build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$folder/findings/" \
      "$folder/corpus" "$root/tests/fuzz/corpus/$target" >"$folder/log" 2>&1; } 2>"$folder/cpu" || status=$?
  cpu=$(tail -1 "$folder/cpu")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/log" | tail -1)
  # libFuzzer names its findings crash-, leak-, timeout-, oom- and slow-unit- (slow but finished).
  crashes=$(find "$folder/findings" -type f -newer "$folder/started" ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$folder/findings" -type f -newer "$folder/started" -name 'slow-unit-*' | wc -l)
  cpuSeconds=$(awk '{ printf "%.0f", $1 + $2 }' <<<"$cpu")
  line="$target: ${runs:-0} runs, ${cpuSeconds} CPU seconds, $crashes crashes, $slow slow inputs (log $folder/log)"
  [ "$status" -eq 0 ] || { line="$line, exit $status"; failed=1; }
  summary+=("$line")
  echo "$line"
done
printf '\nSummary\n'
printf '%s\n' "${summary[@]}"
exit "$failed"
