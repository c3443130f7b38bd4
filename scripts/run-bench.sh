#!/usr/bin/env bash
# The catalogue benchmark: AppModel's catalogue load against a generated provider
# catalogue of about 110 MB served on 127.0.0.1, next to the floor (the same six
# downloads parsed by simdjson only) and to Python's and Node's JSON parsers.
# Usage: scripts/run-bench.sh BUILD_DIR [RUNS]   (make bench)
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
runs=${2:-${ZLV_BENCH_RUNS:-3}}
src=$(cd "$(dirname "$0")/.." && pwd)
data=$build/bench-data

if [[ ! -s $data/catalog.json ]]; then
  echo "Generating the catalogue in $data (once)..."
  python3 "$src/bench/make_catalog.py" "$data" >/dev/null
fi
json_bytes=$(cat "$data"/live_categories.json "$data"/live_streams.json "$data"/vod_categories.json \
  "$data"/vod_streams.json "$data"/series_categories.json "$data"/series.json | wc -c)

tmp=$(mktemp -d /tmp/zlv-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
# Preferences of the runs stay in a throw-away home.
export HOME=$tmp XDG_CONFIG_HOME=$tmp/.config XDG_DATA_HOME=$tmp/.local/share XDG_CACHE_HOME=$tmp/.cache

bench=$build/bench/zlv_bench_catalog
{
  for ((i = 0; i < runs; i++)); do
    "$bench" floor "$data"
    "$bench" loadall "$data"
    "$bench" loadall "$data" --parental
  done
  python3 "$src/bench/peers.py" "$data" "$runs"
  if command -v node >/dev/null; then
    node "$src/bench/peers.js" "$data" "$runs"
  else
    echo "node not found: its figure is left out" >&2
  fi
} | tee "$tmp/lines" | python3 "$src/bench/report.py" "$json_bytes"
echo "load average during the run: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Catalogue screen filters on the same catalogue:"
"$build/bench/zlv_bench_search" "$data"
echo "load average during the run: $(cut -d' ' -f1-3 /proc/loadavg)"
