#!/usr/bin/env bash
# Long fuzz runs, outside CI: builds the libFuzzer targets (clang 14, as
# scripts/test.sh does) and runs every target, or the ones named, for SECONDS
# each, from its seeds (fuzz/corpus/<target>) and with its dictionary
# (fuzz/<target>.dict). New inputs that reach further are kept in
# build-fuzz/corpus-work/<target>, so a later run goes on from there; a target
# stops at its first crash, timeout or memory fault and keeps that input in
# build-fuzz/crashes/<target>/. Prints per target the executions, the coverage
# and features reached, the executions a second and how long ten million of
# them take at that pace, and the result; exits 1 when any target failed.
#
#   scripts/fuzz.sh [-j JOBS] [SECONDS] [TARGET...]
#   scripts/fuzz.sh [-j JOBS] --runs [EXECUTIONS] [TARGET...]
#
# SECONDS defaults to 600; JOBS (targets at once, default 1) should stay below
# the number of cores. With --runs each target runs to EXECUTIONS inputs
# (default 10000000, the depth a long run should reach) however long that
# takes, instead of for a time. TARGET is a name such as schedule_fuzz (or
# schedule).
# RUNQLX_FUZZ_TIMEOUT (seconds for one input, default 10) and
# RUNQLX_FUZZ_RSS_MB (memory limit, default 2048) tune the limits.
set -euo pipefail
cd "$(dirname "$0")/.."

usage()
{
  echo "Usage: scripts/fuzz.sh [-j JOBS] [SECONDS] [TARGET...]   (SECONDS per target, default 600)" >&2
  echo "       scripts/fuzz.sh [-j JOBS] --runs [EXECUTIONS] [TARGET...]   (default 10000000 per target)" >&2
  exit 2
}

# -j JOBS (or -jJOBS) first; getopts is not used, since it takes "--runs"
# for an unknown option.
jobs=1
case "${1:-}" in
  -j) [[ $# -ge 2 ]] || usage; jobs=$2; shift 2 ;;
  -j*) jobs=${1#-j}; shift ;;
  -h|--help) usage ;;
esac
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
seconds=600
runs=""
if [[ $# -gt 0 && "$1" == "--runs" ]]; then
  runs=10000000
  shift
  if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
    runs=$1
    shift
  fi
  ((runs > 0)) || usage
elif [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
timeout=${RUNQLX_FUZZ_TIMEOUT:-10}
rss=${RUNQLX_FUZZ_RSS_MB:-2048}

build=build-fuzz
all=()
for src in fuzz/*_fuzz.cpp; do
  all+=("$(basename "$src" .cpp)")
done
targets=()
for name in "$@"; do
  name=${name%_fuzz}_fuzz
  [[ -f "fuzz/$name.cpp" ]] || { echo "No fuzz target $name (there are: ${all[*]})" >&2; exit 2; }
  targets+=("$name")
done
((${#targets[@]})) || targets=("${all[@]}")

echo "== build (${targets[*]})"
CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DRUNQLX_BUILD_FUZZ=ON -DRUNQLX_BUILD_GUI=OFF \
  -DRUNQLX_BUILD_TESTS=OFF -DRUNQLX_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/fuzz-logs"
# One target: its seeds copied into its work folder (inputs found earlier are
# kept), then libFuzzer on that folder; its output goes to its log.
run_target()
{
  local name=$1
  local work="$build/corpus-work/$name" crashes="$build/crashes/$name/" log="$build/fuzz-logs/$name.log"
  mkdir -p "$work" "$crashes"
  [[ -d "fuzz/corpus/$name" ]] && cp -rn "fuzz/corpus/$name/." "$work/"
  local args=(-timeout="$timeout" -rss_limit_mb="$rss" -print_final_stats=1 -artifact_prefix="$crashes")
  if [[ -n "$runs" ]]; then
    args+=(-runs="$runs")
  else
    args+=(-max_total_time="$seconds")
  fi
  [[ -f "fuzz/$name.dict" ]] && args+=(-dict="fuzz/$name.dict")
  echo "$build/fuzz/$name ${args[*]} $work" >"$log"
  local rc=0 start=$SECONDS
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$build/fuzz/$name" "${args[@]}" "$work" >>"$log" 2>&1 || rc=$?
  echo "rc=$rc" >>"$log"
  echo "elapsed=$((SECONDS - start))" >>"$log"
}

# The figures of a finished run, from its log: the last status line (runs,
# coverage, features, corpus), the final statistics and the outcome.
report()
{
  local name=$1 log="$build/fuzz-logs/$1.log"
  local status runs cov ft corp rate rc elapsed result unit ten
  status=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  elapsed=$(sed -n 's/^elapsed=//p' "$log")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  [[ -n "$runs" ]] || runs=$(sed -E -n 's/^#([0-9]+).*/\1/p' <<<"$status")
  rate=- ten=-
  if [[ -n "$runs" && "${elapsed:-0}" -gt 0 && "$runs" -gt 0 ]]; then
    rate=$((runs / elapsed))
    # Ten million executions at this pace, as h:mm:ss.
    local s=$((10000000 * elapsed / runs))
    ten=$(printf '%d:%02d:%02d' $((s / 3600)) $((s % 3600 / 60)) $((s % 60)))
  fi
  cov=$(sed -E -n 's/.* cov: ([0-9]+).*/\1/p' <<<"$status")
  ft=$(sed -E -n 's/.* ft: ([0-9]+).*/\1/p' <<<"$status")
  corp=$(sed -E -n 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$status")
  rc=$(sed -n 's/^rc=//p' "$log")
  if [[ "$rc" == 0 ]]; then
    result=ok
  else
    result=$(grep -m 1 -E '^SUMMARY: |ERROR: libFuzzer: ' "$log" | sed -E 's/^==[0-9]+== *//' || true)
    [[ -n "$result" ]] || result="exit status $rc"
    unit=$(sed -n 's/.*Test unit written to \(.*\)/\1/p' "$log" | tail -n 1)
    [[ -z "$unit" ]] || result="$result; input kept in $unit"
  fi
  printf '%-18s %6ss %12s %8s %10s %6s %7s %12s  %s\n' "$name" "${elapsed:--}" "${runs:--}" "$rate" "$ten" \
    "${cov:--}" "${ft:--}" "${corp:--}" "$result"
  [[ "$rc" == 0 ]]
}

if [[ -n "$runs" ]]; then
  echo "== fuzzing ${#targets[@]} target(s) to $runs executions each, $jobs at a time (logs in $build/fuzz-logs)"
else
  echo "== fuzzing ${#targets[@]} target(s) for ${seconds}s each, $jobs at a time (logs in $build/fuzz-logs)"
fi
running=0
for name in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  echo "-- $name"
  run_target "$name" &
  running=$((running + 1))
done
wait

echo "== results"
printf '%-18s %7s %12s %8s %10s %6s %7s %12s  %s\n' target time executions exec/s "10M take" cov ft corpus result
failed=()
for name in "${targets[@]}"; do
  report "$name" || failed+=("$name")
done
# The sanitizer's or libFuzzer's report of each failed target, from its first line.
for name in "${failed[@]}"; do
  log="$build/fuzz-logs/$name.log"
  echo "== $name"
  if grep -q 'ERROR: ' "$log"; then sed -n '/ERROR: /,$p' "$log" | head -n 80; else tail -n 40 "$log"; fi
done
((${#failed[@]} == 0))
