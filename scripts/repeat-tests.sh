#!/usr/bin/env bash
# Runs the whole suite RUNS times on one build, each run in the sandbox of
# run-tests.sh, and reports every test that failed with how often and where.
# Usage: repeat-tests.sh [build] [runs]. Logs stay in <build>/repeat-logs.
set -uo pipefail
build=${1:-build}
runs=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
logs=$build/repeat-logs/$(date +%Y%m%d-%H%M%S)
mkdir -p "$logs"

declare -A failed_runs   # test -> number of runs it failed in
declare -A failed_cases  # "test<TAB>case" -> count
red=0
for i in $(seq 1 "$runs"); do
  load_before=$(cut -d' ' -f1 /proc/loadavg)
  started=$(date +%s)
  log=$logs/run-$i.log
  if bash "$here/run-tests.sh" "$build" >"$log" 2>&1; then
    verdict=green
  else
    verdict=red
    red=$((red + 1))
  fi
  load_after=$(cut -d' ' -f1 /proc/loadavg)
  # ctest's closing list: "  12 - tst_foo (Failed)" or "(Timeout)".
  tests=$(sed -n '/The following tests FAILED:/,$p' "$log" | sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) \((.*)\).*/\1 \2/p')
  # A run that ended without that list (the sandbox did not start) names no test.
  if [[ $verdict == red && -z $tests ]]; then
    tests="(no-test-list) see-$log"
  fi
  while read -r name why; do
    [[ -n $name ]] || continue
    failed_runs[$name]=$(( ${failed_runs[$name]:-0} + 1 ))
    # QtTest names the failing function (and data row) of that test's output.
    cases=$(awk -v t="$name" '
      $0 ~ "^ *[0-9]+/[0-9]+ Test +#[0-9]+: " t " " { inside = 1; next }
      inside && /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { inside = 0 }
      inside && /^FAIL!  : / { sub(/^FAIL!  : [^:]*::/, ""); print }
    ' "$log" | cut -c1-160)
    [[ -n $cases ]] || cases="($why)"
    while IFS= read -r c; do
      key="$name"$'\t'"$c"
      failed_cases[$key]=$(( ${failed_cases[$key]:-0} + 1 ))
    done <<<"$cases"
  done <<<"$tests"
  echo "run $i/$runs: $verdict in $(( $(date +%s) - started )) s, load $load_before -> $load_after${tests:+, failed: $(echo "$tests" | cut -d' ' -f1 | tr '\n' ' ')}"
done

echo
echo "$((runs - red)) of $runs runs green; logs in $logs"
if (( red > 0 )); then
  echo "failed tests (runs failed of $runs):"
  for name in "${!failed_runs[@]}"; do
    printf '  %3d  %s\n' "${failed_runs[$name]}" "$name"
  done | sort -k1,1nr -k2
  echo "failing cases (times):"
  for key in "${!failed_cases[@]}"; do
    printf '  %3d  %s\n' "${failed_cases[$key]}" "${key/$'\t'/: }"
  done | sort -k1,1nr -k2
  exit 1
fi
