#!/usr/bin/env python3
"""The start of a windowed game: seconds from the launch to the log's first line of the outside services
(they start as the loading bar's 100 waits end, 0.1 s before the garage opens), median of N runs after
one warm-up run per binary (which fills its sound cache). Given several binaries (this build and an
earlier one), they run in turn in one loop. Run under a display, pinned, e.g.
    xvfb-run -a -s "-screen 0 2400x1200x24" taskset -c 12,13 bench/loading_window_time.py 5 2340x1080 60 \\
        build/default/src/redline OTHER_BUILD/src/redline
Usage: bench/loading_window_time.py N WxH FPS BINARY..."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MARKER = b"social: initialised"


def one_start(binary, data, size, fps, env):
    log = os.path.join(data, "redline.log")
    if os.path.exists(log):
        os.remove(log)
    t0 = time.monotonic()
    p = subprocess.Popen([binary, "--data-dir", data, "--window", size, "--fps", fps], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = None
    while time.monotonic() - t0 < 20:
        try:
            with open(log, "rb") as f:
                if MARKER in f.read():
                    seconds = time.monotonic() - t0
                    break
        except FileNotFoundError:
            pass
        time.sleep(0.002)
    p.terminate()
    p.wait()
    return seconds


def main():
    n, size, fps, binaries = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    folders = {b: tempfile.mkdtemp(prefix="redline-start-") for b in binaries}
    times = {b: [] for b in binaries}
    for run in range(n + 1):
        for b in binaries:
            t = one_start(b, folders[b], size, fps, env)
            if run > 0 and t is not None:
                times[b].append(t)
    for b in binaries:
        v = times[b]
        print(f"{b} {size} {fps} fps: median {statistics.median(v):.3f} s, "
              f"{min(v):.3f} to {max(v):.3f} (n={len(v)})")
        shutil.rmtree(folders[b], ignore_errors=True)


if __name__ == "__main__":
    main()
