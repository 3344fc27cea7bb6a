#!/usr/bin/env python3
"""Frame times of the busiest scenes against the empty frame, as --bench-frames measures them
(interleaved), run several times in turns so that a shared machine's load falls on every scene
alike; prints the median of the runs' medians, 99th percentiles and ratios, and the machine's
load when each run started. Run under a display, with the raster threads and cores to measure:

  LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" bench/frame_ratios.py build/default/kerbside 5
  LP_NUM_THREADS=2 taskset -c 6,7 xvfb-run -a -s "-screen 0 1280x720x24" bench/frame_ratios.py build/default/kerbside 5
"""

import os
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = [("City1", []), ("Village1", []),
          ("Busy", ["--assets", os.path.join(HERE, "..", "tests", "fixtures", "windowed")])]
FIGURES = {
    "scene median": r"frame time: median ([\d.]+) ms",
    "scene p99": r"frame time: .*99th percentile ([\d.]+) ms",
    "empty median": r"empty frame: median ([\d.]+) ms",
    "empty p99": r"empty frame: .*99th percentile ([\d.]+) ms",
    "ratio": r"ratio to empty: ([\d.]+)x",
    "triangles": r"sent to the GL: median ([\d.]+) triangles",
}


def one_run(kerbside, scene, extra):
    with open("/proc/loadavg") as f:
        load = float(f.read().split()[0])
    text = subprocess.run([kerbside, "--temp-data-dir", "--offline", "--scene", scene, "--bench-frames", "600"]
                          + extra, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    figures = {"load": load}
    for name, pattern in FIGURES.items():
        found = re.search(pattern, text)
        if not found:
            sys.exit(f"{scene}: no '{name}' in the output of --bench-frames: is there a display?")
        figures[name] = float(found.group(1))
    return figures


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    results = {scene: [] for scene, _ in SCENES}
    for _ in range(runs):
        for scene, extra in SCENES:
            results[scene].append(one_run(sys.argv[1], scene, extra))
    print(f"runs: {runs} of 600 scene frames each, LP_NUM_THREADS={os.environ.get('LP_NUM_THREADS', 'unset')}")
    for scene, rows in results.items():
        median = {name: statistics.median(row[name] for row in rows) for name in FIGURES}
        ratios = " ".join(f"{row['ratio']:.2f}" for row in rows)
        loads = [row["load"] for row in rows]
        print(f"{scene}: scene {median['scene median']:.2f} ms (p99 {median['scene p99']:.2f}), "
              f"empty {median['empty median']:.2f} ms (p99 {median['empty p99']:.2f}), "
              f"ratio {median['ratio']:.2f}x (runs {ratios}), {median['triangles']:.0f} triangles, "
              f"load {min(loads):.0f}-{max(loads):.0f}")


if __name__ == "__main__":
    main()
