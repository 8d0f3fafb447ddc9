#!/usr/bin/env python3
"""How fast the game starts and how much memory it holds, as a player sees it.

Runs the real game in a 1280x720 window on a private Xvfb (Mesa's software
GL) and a bare SDL2 + GL window (bench_bare_window) on the same display,
RUNS times each, and prints the median of each figure:

  first frame   launch to the first frame that is not black,
  fully drawn   launch to the last change of the picture before SETTLE
                seconds (the start screen complete: every text and picture
                on it; the menu is still once it has drawn),
  peak RSS      the process's largest resident size over the run,

and, with --level N, the peak RSS of driving that level for a few seconds
(throttle and steering held by an input script).

The screen is read straight from Xvfb's frame buffer file (-fbdir), polled
in a loop, so the figures include everything up to the pixels reaching the
screen and nothing of the measuring in the game itself.

  bench/start_time.py [--runs 5] [--settle 3.0] [--level 1] [--build DIR] [--game BINARY]

--game measures another build of the game (an older one, for a before and
after) beside this build's bare window.
"""
import argparse
import mmap
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_xvfb(work):
    """A private Xvfb writing its screen to work/Xvfb_screen0; (process, DISPLAY)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x720x24", "-fbdir", work,
         "-br", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = os.read(read_fd, 64).decode().strip()
    os.close(read_fd)
    if not number:
        sys.exit("start_time: Xvfb did not start")
    return xvfb, ":" + number


class FrameBuffer:
    """The pixels of Xvfb's screen 0 (an XWD file it keeps mapped)."""

    def __init__(self, work):
        f = open(os.path.join(work, "Xvfb_screen0"), "rb")
        self.map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        header = struct.unpack(">25I", self.map[:100])
        self.begin = header[0] + header[19] * 12  # header, then the colour map
        self.black = bytes(len(self.map) - self.begin)

    def pixels(self):
        return self.map[self.begin:]


def run(command, env, screen, settle):
    """Launches the command and watches the screen; (first frame s, fully drawn s, peak MiB)."""
    changes = []  # (seconds since launch, is black) at each change of the picture
    last = None
    launched = time.monotonic()
    game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    while True:
        now = time.monotonic() - launched
        if now > settle:
            break
        pixels = screen.pixels()
        if pixels != last:
            changes.append((now, pixels == screen.black))
            last = pixels
        if game.poll() is not None:
            sys.exit("start_time: %s ended early:\n%s" % (command[0], game.stderr.read().decode()))
    _, status, usage = os.wait4(game.pid, 0)
    game.returncode = status
    if status != 0:
        sys.exit("start_time: %s failed:\n%s" % (command[0], game.stderr.read().decode()))
    first = next((t for t, black in changes if not black), None)
    if first is None:
        sys.exit("start_time: %s drew nothing in %.1f s" % (command[0], settle))
    return first, changes[-1][0], usage.ru_maxrss / 1024.0


def script_file(work, name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--settle", type=float, default=3.0)
    p.add_argument("--level", type=int, default=0, help="also drive this level (peak RSS)")
    p.add_argument("--build", default=os.environ.get("CURBSIDE_BUILD_DIR", ROOT + "/build"))
    p.add_argument("--game", help="the game binary (default: the build's)")
    args = p.parse_args()
    game = args.game or os.path.join(args.build, "src/app/curbside")
    bare = os.path.join(args.build, "bench/render/bench_bare_window")
    for program in (game, bare):
        if not os.access(program, os.X_OK):
            sys.exit("start_time: %s is missing; run scripts/build" % program)

    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_xvfb(work)
        try:
            env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
            screen = FrameBuffer(work)
            quit_after = script_file(work, "quit.txt", ["%.2f quit" % (args.settle + 0.3)])
            data = os.path.join(work, "data")
            game_cmd = [game, "--windowed", "--size", "1280x720", "--data-dir", data,
                        "--input-script", quit_after]
            bare_cmd = [bare, "--size", "1280x720", "--seconds", "%.2f" % (args.settle + 0.3)]
            rows = [("game, start screen", game_cmd), ("bare SDL2 + GL window", bare_cmd)]
            print("start_time: 1280x720 on Xvfb, median of %d runs" % args.runs)
            for label, command in rows:
                runs = [run(command, env, screen, args.settle) for _ in range(args.runs)]
                first, drawn, peak = (statistics.median(r[i] for r in runs) for i in range(3))
                print("%-24s first frame %5.3f s   fully drawn %5.3f s   peak RSS %6.1f MiB" %
                      (label, first, drawn, peak))
            if args.level:
                drive = script_file(work, "drive.txt", [
                    "0.5 axis Vertical 1.0", "2.0 axis Horizontal 1.0", "4.0 axis Horizontal -1.0",
                    "6.0 quit"])
                command = [game, "--windowed", "--size", "1280x720", "--data-dir", data,
                           "--level", str(args.level), "--input-script", drive]
                peaks = [run(command, env, screen, 5.5)[2] for _ in range(args.runs)]
                print("%-24s peak RSS %6.1f MiB" % ("game, driving level %d" % args.level,
                                                     statistics.median(peaks)))
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
