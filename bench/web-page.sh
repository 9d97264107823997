#!/usr/bin/env bash
# The browser page's figures, from the browser test (tests/web/play.mjs), which measures them as
# a phone would meet them: the compressed download; the first frame after the page starts on a
# first visit and on a cached one (each a median of 5 in one run), and on a cached one over Fast
# 3G with the CPU four times slower; the frame work during a puzzle level's play and during a
# battle. With RUNS > 1 (bench/web-page.sh RUNS, after scripts/web) the figures are medians over
# the runs as well.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in $(seq "$runs"); do
    node tests/web/play.mjs build/web/page "$out/$i" >/dev/null || echo "run $i: the browser test failed (figures kept)" >&2
done
node - "$out" "$runs" <<'JS'
const fs = require("fs");
const [dir, runs] = process.argv.slice(2);
const all = [];
for (let i = 1; i <= Number(runs); i++) all.push(JSON.parse(fs.readFileSync(`${dir}/${i}/figures.json`, "utf8")));
const median = xs => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const work = text => Number((/work p50 [\d.]+ ms, p99 ([\d.]+) ms/.exec(text || "") || [0, NaN])[1]);
const game = text => Number((/game p50 [\d.]+ ms, p99 ([\d.]+) ms/.exec(text || "") || [0, NaN])[1]);
const d = all[0].downloadBytes;
console.log(`download (wasm + js + data): raw ${(d.raw / 1e6).toFixed(2)} MB, gzip -9 ${(d.gzip / 1e6).toFixed(2)} MB, brotli 11 ${(d.br / 1e6).toFixed(2)} MB`);
const m = key => median(all.map(f => f[key]));
console.log(`first frame after the page starts, median of 5${runs > 1 ? ` (median over ${runs} runs)` : ""}: first visit ${m("firstFrameFirstVisitMedianMs").toFixed(0)} ms, cached ${m("firstFrameCachedMedianMs").toFixed(0)} ms`);
console.log(`first frame of a cached visit on Fast 3G with 4x CPU slowdown: ${m("firstFrameCachedSlowMs").toFixed(0)} ms`);
console.log(`frame work p99 during puzzle level 1: ${median(all.map(f => work(f.frameStats))).toFixed(1)} ms (runs: ${all.map(f => work(f.frameStats)).join(", ")})`);
console.log(`frame work p99 during battle level 1: ${median(all.map(f => work(f.battleFrameStats))).toFixed(1)} ms (runs: ${all.map(f => work(f.battleFrameStats)).join(", ")})`);
console.log(`the game's own work p99 (the engine's frame, no drawing): puzzle level 1 ${median(all.map(f => game(f.frameStats))).toFixed(2)} ms, battle level 1 ${median(all.map(f => game(f.battleFrameStats))).toFixed(2)} ms`);
JS
