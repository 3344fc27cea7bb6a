#!/usr/bin/env python3
"""Start-up of the game in a window, as a player waits for it: from exec to the first frame
shown, and from exec to the menu on screen with the boot's wait for the menu promotion picture
(3 s) taken off. Runs the game several times and prints the medians. Run under a display:

  xvfb-run -a -s "-screen 0 1280x720x24" bench/startup_times.py build/default/kerbside [RUNS]

The times are read from the game's own log lines ("First frame shown", 'scene "MenuScene" on
screen') as they arrive on its standard error.
"""

import statistics
import subprocess
import sys
import time

PROMOTION_WAIT_MS = 3000.0


def one_run(kerbside):
    started = time.monotonic()
    game = subprocess.Popen([kerbside, "--log", "--offline", "--temp-data-dir", "--frames", "400"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, bufsize=1)
    first = menu = None
    for line in game.stderr:
        now = (time.monotonic() - started) * 1000.0
        if first is None and "First frame shown" in line:
            first = now
        elif menu is None and 'scene "MenuScene" on screen' in line:
            menu = now - PROMOTION_WAIT_MS
            game.terminate()
    game.wait()
    return first, menu


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    firsts, menus = [], []
    for _ in range(runs):
        first, menu = one_run(sys.argv[1])
        if first is None or menu is None:
            sys.exit("a run showed no first frame or no menu: is there a display?")
        firsts.append(first)
        menus.append(menu)
    print(f"runs: {runs}")
    print(f"exec to first frame shown: median {statistics.median(firsts):.0f} ms "
          f"(fastest {min(firsts):.0f}, slowest {max(firsts):.0f})")
    print(f"exec to menu on screen, the promotion wait aside: median {statistics.median(menus):.0f} ms "
          f"(fastest {min(menus):.0f}, slowest {max(menus):.0f})")


if __name__ == "__main__":
    main()
