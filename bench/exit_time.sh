#!/usr/bin/env bash
# How long the desktop game takes to end after its last frame: each given build plays 60 frames
# of Home under one Xvfb, with no sound device and with SDL's dummy sound driver; the time from
# the line the game prints after its last frame ("Frame times ...", line-buffered) to the end of
# the process as its parent sees it, median of ROUNDS (default 9), builds alternated.
# Usage: bench/exit_time.sh [game ...]
set -euo pipefail
games=("$@")
[ ${#games[@]} -gt 0 ] || games=(build/release/app/quarvelin)
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "${games[@]}"; fi
ROUNDS=${ROUNDS:-9} python3 - "${games[@]}" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
games = [os.path.realpath(g) for g in sys.argv[1:]]
rounds = int(os.environ["ROUNDS"])
for driver in ["", "dummy"]:
    times = {g: [] for g in games}
    for r in range(rounds):
        for g in games:
            with tempfile.TemporaryDirectory() as data:
                env = dict(os.environ, SDL_AUDIODRIVER=driver)
                p = subprocess.Popen(["stdbuf", "-oL", g, "--scene", "Home", "--frames", "60",
                                      "--data-dir", data], stdout=subprocess.PIPE, env=env,
                                     stderr=subprocess.DEVNULL, text=True)
                mark = None
                for line in p.stdout:
                    if line.startswith("Frame times"):
                        mark = time.monotonic()
                p.wait()
                if mark is not None:
                    times[g].append((time.monotonic() - mark) * 1000)
            time.sleep(0.3)
    for g in games:
        t = times[g]
        print(f"{g}, sound driver {driver or 'none'}: median {statistics.median(t):.1f} ms "
              f"(min {min(t):.1f}, max {max(t):.1f}, {len(t)} runs)")
print("load average:", " ".join(open("/proc/loadavg").read().split()[:3]))
PY
