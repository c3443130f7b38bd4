"""Summarises the catalogue benchmark lines (JSON, one per run) read from stdin.

Every contender (our load, the floor, Python, Node) gives one line per run. For
every mode: best and median wall time and CPU time, worst main-thread block,
largest peak memory; then the ratios, best against best and median against
median, and the targets (judged on medians).
"""

import json
import statistics
import sys

json_bytes = int(sys.argv[1])
runs = {}
for line in sys.stdin:
    line = line.strip()
    if line.startswith("{"):
        entry = json.loads(line)
        runs.setdefault(entry["mode"], []).append(entry)

summary = {}
print(f"catalogue JSON: {json_bytes / 1e6:.1f} MB")
print(f"{'mode':<18}{'runs':>5}{'best ms':>10}{'median ms':>11}{'cpu med':>9}{'max block ms':>14}"
      f"{'peak RSS MB':>13}{'xJSON':>7}{'held MB':>9}{'xJSON':>7}")
for mode, entries in runs.items():
    walls = [e["wall_ms"] for e in entries]
    peak = max(e["peak_rss_kb"] for e in entries) * 1024
    block = max((e.get("max_block_ms", 0.0) for e in entries), default=0.0)
    cpu = statistics.median(e.get("cpu_ms", 0.0) for e in entries)
    held = max((e.get("held_rss_kb", 0) for e in entries), default=0) * 1024
    summary[mode] = {"best": min(walls), "median": statistics.median(walls), "peak": peak, "block": block,
                     "cpu": cpu, "held": held}
    blocks = f"{block:.0f}" if mode in ("loadall", "floor", "loadall-parental") else "-"
    print(f"{mode:<18}{len(entries):>5}{min(walls):>10.0f}{statistics.median(walls):>11.0f}{cpu:>9.0f}{blocks:>14}"
          f"{peak / 1e6:>13.0f}{peak / json_bytes:>7.2f}"
          + (f"{held / 1e6:>9.0f}{held / json_bytes:>7.2f}" if held else ""))

load = summary.get("loadall")
if load:
    print()
    for other in ("floor", "python", "node"):
        if other in summary:
            print(f"loadAll / {other:<7} best {load['best'] / summary[other]['best']:.2f}x"
                  f"   median {load['median'] / summary[other]['median']:.2f}x"
                  f"   cpu (median) {load['cpu'] / max(summary[other]['cpu'], 1e-9):.2f}x")
    print()
    floor = summary.get("floor")
    checks = [
        ("loadAll within 1.3x of the floor (median)", floor and load["median"] <= 1.3 * floor["median"]),
        ("main thread never blocked > 50 ms", load["block"] <= 50),
        ("peak memory <= 2x JSON bytes", load["peak"] <= 2 * json_bytes),
        ("memory held after the load <= 1x JSON bytes", 0 < load["held"] <= json_bytes),
    ]
    for peer in ("python", "node"):
        if peer in summary:
            checks.append((f"ahead of {peer} json parsing alone (median)", load["median"] < summary[peer]["median"]))
    for text, ok in checks:
        print(f"[{'met' if ok else 'MISSED'}] {text}")
