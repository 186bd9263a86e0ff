#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz into build/fuzz (clang) and runs
# every target in turn for SECONDS each (default 60), starting from its seed
# corpus. New corpus entries and findings go to a work folder outside the
# checkout ($QUORVANE_FUZZ_WORK, default /tmp/quorvane-fuzz/<target>/); copy
# a finding into tests/fuzz/corpus/<target>/ once it is fixed.
#   scripts/fuzz.sh [--cpu] [SECONDS] [TARGET...]
# With --cpu, SECONDS counts the target's own CPU time rather than the clock,
# so a target run niced beside other work still gets its full share.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cpuBudget=0
if [ "${1:-}" = --cpu ]; then
  cpuBudget=1
  shift
fi
seconds="${1:-60}"
shift || true
work="${QUORVANE_FUZZ_WORK:-/tmp/quorvane-fuzz}"

"$root/scripts/bootstrap"
"$root/scripts/build.sh" Fuzz --target fuzz_targets -j2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^quorvane_fuzz_target(\([A-Za-z0-9_]*\).*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
fi

# User plus system CPU seconds a running process has used so far.
cpu_seconds_of() {
  local fields
  read -r -a fields <"/proc/$1/stat" 2>/dev/null || { echo 0; return; }
  # The command field may hold blanks; count from the end of the line instead.
  local count=${#fields[@]}
  local ticks=$((fields[count - 52 + 13] + fields[count - 52 + 14]))
  echo $((ticks / $(getconf CLK_TCK)))
}

# Runs one target until the clock (default) or its CPU time (--cpu) reaches
# the budget; writes its CPU seconds to $folder/cpu.
run_target() {
  local target="$1" folder="$2" status=0
  local wallLimit="$seconds"
  [ "$cpuBudget" -eq 1 ] && wallLimit=$((seconds * 20))
  nice -n 10 "$root/build/fuzz/tests/fuzz/$target" -max_total_time="$wallLimit" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$folder/findings/" \
    "$folder/corpus" "$root/tests/fuzz/corpus/$target" >"$folder/log" 2>&1 &
  local pid=$! used=0
  while kill -0 "$pid" 2>/dev/null; do
    used=$(cpu_seconds_of "$pid")
    if [ "$cpuBudget" -eq 1 ] && [ "$used" -ge "$seconds" ]; then
      kill -INT "$pid" 2>/dev/null || true
      break
    fi
    sleep 2
  done
  wait "$pid" || status=$?
  # An interrupted run after its CPU budget is a normal end, not a finding.
  if [ "$cpuBudget" -eq 1 ] && [ "$used" -ge "$seconds" ] && ! grep -q '^==[0-9]*== *ERROR' "$folder/log"; then
    status=0
  fi
  echo "$used" >"$folder/cpu"
  return "$status"
}

# Leaks, hangs (10 s per input) and every sanitizer report count as findings.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
summary=()
failed=0
for target in "${targets[@]}"; do
  folder="$work/$target"
  mkdir -p "$folder/corpus" "$folder/findings"
  touch "$folder/started"
  status=0
  run_target "$target" "$folder" || status=$?
  cpuSeconds=$(tail -1 "$folder/cpu")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/log" | tail -1)
  # libFuzzer names its findings crash-, leak-, timeout-, oom- and slow-unit- (slow but finished).
  crashes=$(find "$folder/findings" -type f -newer "$folder/started" ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$folder/findings" -type f -newer "$folder/started" -name 'slow-unit-*' | wc -l)
  line="$target: ${runs:-0} runs, ${cpuSeconds} CPU seconds, $crashes crashes, $slow slow inputs (log $folder/log)"
  [ "$status" -eq 0 ] || { line="$line, exit $status"; failed=1; }
  summary+=("$line")
  echo "$line"
done
printf '\nSummary\n'
printf '%s\n' "${summary[@]}"
exit "$failed"
