"""Python's json.loads over the six list answers of a benchmark catalogue.

Usage: peers.py DATA_DIR [RUNS]. Reads the bytes first; times the parsing only.
Prints one JSON line per run, as the catalogue benchmark does, so that the
report takes the same best and median of every contender.
"""

import json
import os
import resource
import sys
import time

FILES = ["live_categories.json", "live_streams.json", "vod_categories.json",
         "vod_streams.json", "series_categories.json", "series.json"]

data = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
raw = [open(os.path.join(data, name), "rb").read() for name in FILES]
for _ in range(runs):
    start = time.perf_counter()
    cpu = time.process_time()
    parsed = [json.loads(b) for b in raw]
    took = (time.perf_counter() - start) * 1000
    cpu_took = (time.process_time() - cpu) * 1000
    del parsed
    print(json.dumps({"mode": "python", "wall_ms": took, "cpu_ms": cpu_took,
                      "peak_rss_kb": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss}), flush=True)
