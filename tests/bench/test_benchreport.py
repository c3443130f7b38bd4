"""The catalogue benchmark's report compares like with like: every contender
gives one figure per run, and the report sets best against best and median
against median. Run by CTest: test_benchreport.py SOURCE_DIR."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1)
BENCH = os.path.join(SOURCE, "bench")
FILES = ["live_categories.json", "live_streams.json", "vod_categories.json",
         "vod_streams.json", "series_categories.json", "series.json"]


class PeersGiveEveryRun(unittest.TestCase):
    def test_python_prints_one_line_per_run(self):
        with tempfile.TemporaryDirectory() as data:
            for name in FILES:
                with open(os.path.join(data, name), "w") as f:
                    json.dump([{"name": "a", "stream_id": 1}] * 50, f)
            out = subprocess.run([sys.executable, os.path.join(BENCH, "peers.py"), data, "4"],
                                 capture_output=True, text=True, timeout=60, check=True).stdout
        lines = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
        self.assertEqual(len(lines), 4)
        self.assertTrue(all(line["mode"] == "python" and line["wall_ms"] > 0 for line in lines))


class ReportComparesMedians(unittest.TestCase):
    def report(self, entries):
        text = "\n".join(json.dumps(e) for e in entries) + "\n"
        return subprocess.run([sys.executable, os.path.join(BENCH, "report.py"), "1000000"], input=text,
                              capture_output=True, text=True, timeout=60, check=True).stdout

    def test_best_with_best_and_median_with_median(self):
        ours = [{"mode": "loadall", "wall_ms": w, "cpu_ms": w, "peak_rss_kb": 1000, "held_rss_kb": 500}
                for w in (100, 120, 400)]
        node = [{"mode": "node", "wall_ms": w, "cpu_ms": w, "peak_rss_kb": 2000} for w in (50, 240, 300)]
        out = self.report(ours + node)
        self.assertIn("loadAll / node    best 2.00x   median 0.50x   cpu (median) 0.50x", out)
        self.assertIn("[met] ahead of node json parsing alone (median)", out)
        node_row = next(line for line in out.splitlines() if line.startswith("node "))
        self.assertEqual(node_row.split()[1:4], ["3", "50", "240"])


if __name__ == "__main__":
    unittest.main()
