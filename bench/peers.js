// Node's JSON.parse over the six list answers of a benchmark catalogue.
// Usage: node peers.js DATA_DIR [RUNS]. Reads the bytes first; times decoding
// and parsing. Prints one JSON line per run, as the catalogue benchmark does,
// so that the report takes the same best and median of every contender.
const fs = require('fs');
const path = require('path');

const files = ['live_categories.json', 'live_streams.json', 'vod_categories.json',
               'vod_streams.json', 'series_categories.json', 'series.json'];
const data = process.argv[2];
const runs = Number(process.argv[3] || 3);
const raw = files.map((name) => fs.readFileSync(path.join(data, name)));
for (let i = 0; i < runs; i++) {
  const start = process.hrtime.bigint();
  const cpu = process.cpuUsage();
  let parsed = raw.map((bytes) => JSON.parse(bytes.toString('utf8')));
  const took = Number(process.hrtime.bigint() - start) / 1e6;
  const used = process.cpuUsage(cpu);
  parsed = null;
  console.log(JSON.stringify({ mode: 'node', wall_ms: took, cpu_ms: (used.user + used.system) / 1e3,
                               peak_rss_kb: process.resourceUsage().maxRSS }));
}
