// Node's JSON.parse over the six list answers of a benchmark catalogue.
// Usage: node peers.js DATA_DIR [RUNS]. Reads the bytes first; times decoding
// and parsing, best of RUNS. Prints one JSON line.
const fs = require('fs');
const path = require('path');

const files = ['live_categories.json', 'live_streams.json', 'vod_categories.json',
               'vod_streams.json', 'series_categories.json', 'series.json'];
const data = process.argv[2];
const runs = Number(process.argv[3] || 3);
const raw = files.map((name) => fs.readFileSync(path.join(data, name)));
let best = Infinity;
let bestCpu = Infinity;
for (let i = 0; i < runs; i++) {
  const start = process.hrtime.bigint();
  const cpu = process.cpuUsage();
  let parsed = raw.map((bytes) => JSON.parse(bytes.toString('utf8')));
  const took = Number(process.hrtime.bigint() - start) / 1e6;
  const used = process.cpuUsage(cpu);
  best = Math.min(best, took);
  bestCpu = Math.min(bestCpu, (used.user + used.system) / 1e3);
  parsed = null;
}
console.log(JSON.stringify({ mode: 'node', wall_ms: best, cpu_ms: bestCpu,
                             peak_rss_kb: process.resourceUsage().maxRSS }));
