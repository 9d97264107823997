#!/usr/bin/env bash
# The browser page's figures, as medians over several runs of the browser test (tests/web/play.mjs):
# the compressed download, the first frame after the page starts (first visit and reload), and
# the frame work during a level's play. Usage: bench/web-page.sh [RUNS] (after scripts/web).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
    node tests/web/play.mjs build/web/page "$out/$i" >/dev/null
done
node - "$out" "$runs" <<'JS'
const fs = require("fs");
const [dir, runs] = process.argv.slice(2);
const all = [];
for (let i = 1; i <= Number(runs); i++) all.push(JSON.parse(fs.readFileSync(`${dir}/${i}/figures.json`, "utf8")));
const median = xs => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const work = f => Number(/work p50 [\d.]+ ms, p99 ([\d.]+) ms/.exec(f.frameStats)[1]);
const d = all[0].downloadBytes;
console.log(`download (wasm + js + data): raw ${(d.raw / 1e6).toFixed(2)} MB, gzip -9 ${(d.gzip / 1e6).toFixed(2)} MB, brotli 11 ${(d.br / 1e6).toFixed(2)} MB`);
console.log(`first frame after the page starts, median of ${runs}: first visit ${median(all.map(f => f.firstFrameMs)).toFixed(0)} ms, reload ${median(all.map(f => f.firstFrameReloadMs)).toFixed(0)} ms`);
console.log(`frame work p99 during level 1, median of ${runs}: ${median(all.map(work)).toFixed(1)} ms (runs: ${all.map(work).join(", ")})`);
JS
