#!/usr/bin/env python3
"""Launch to first frame, and the whole process of `pauta --script` with `frames 1`, over many runs.

Each run starts the game with PAUTA_FRAME_STATS=1 and PAUTA_LAUNCHED_NS (CLOCK_MONOTONIC just
before the launch), so the game writes on stderr when its first frame was presented. `warm`
runs on a sound cache filled beforehand; `cold` on an empty one every run (a newcomer's first
start: the key sounds are rendered, the art rasterised). Uses the display and drivers of the
environment; for the reference machine, a real X11 window on Xvfb, with no GPU (SDL's software
renderer; SDL_RENDER_DRIVER=opengl for Mesa's software GL):

  Xvfb :73 -screen 0 1280x720x24 & DISPLAY=:73 SDL_VIDEODRIVER=x11 \\
    python3 bench/first_frame.py build/release/app/pauta warm cold

Prints the median, the 90th percentile and the best of each, in ms.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("PAUTA_BENCH_RUNS", "20"))


def run_once(pauta, script, env):
    env = dict(env, PAUTA_FRAME_STATS="1")
    env["PAUTA_LAUNCHED_NS"] = str(time.clock_gettime_ns(time.CLOCK_MONOTONIC))
    start = time.monotonic()
    done = subprocess.run([pauta, "--script", script], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=False)
    whole = (time.monotonic() - start) * 1000
    found = re.search(r"first frame presented ([0-9.]+) ms", done.stderr)
    if done.returncode != 0 or not found:
        sys.exit(f"the game failed (status {done.returncode}):\n{done.stderr}")
    return float(found.group(1)), whole


def summary(name, values):
    values = sorted(values)
    p90 = values[min(len(values) - 1, len(values) * 9 // 10)]
    return f"{name}: median {statistics.median(values):.0f}, p90 {p90:.0f}, best {values[0]:.0f}"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    pauta = os.path.realpath(sys.argv[1])
    modes = sys.argv[2:] or ["warm", "cold"]
    tmp = tempfile.mkdtemp()
    try:
        script = os.path.join(tmp, "first_frame.pauta")
        with open(script, "w") as f:
            f.write("frames 1\n")
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(tmp, "data"))
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        for mode in modes:
            cache = os.path.join(tmp, "cache")
            env["XDG_CACHE_HOME"] = cache
            if mode == "warm":
                # The key sounds into the cache: a script's key press waits for them.
                fill = os.path.join(tmp, "fill.pauta")
                with open(fill, "w") as f:
                    f.write("frames 1\ndown C4\nframes 1\n")
                subprocess.run([pauta, "--script", fill], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, check=True)
                run_once(pauta, script, env)  # a warm-up
            frames, wholes = [], []
            for _ in range(RUNS):
                if mode == "cold":
                    # The game's own cache only: fontconfig keeps its own beside it.
                    shutil.rmtree(os.path.join(cache, "pauta"), ignore_errors=True)
                frame, whole = run_once(pauta, script, env)
                frames.append(frame)
                wholes.append(whole)
            print(f"{mode} ({RUNS} runs), ms: " + summary("first frame", frames) + "; " +
                  summary("whole process", wholes), flush=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
