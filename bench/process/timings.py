#!/usr/bin/env python3
"""Whole-process timings of the zendrift executable.

  start   `zendrift --headless --frames 1`: wall time from exec to exit
  run     the default headless run (up to 180 s of game time): game seconds
          simulated per wall second, as a multiple of real time

The start figure runs with one settings folder made by a first run (a player's
usual case); each headless run gets a fresh one, so stored coins and unlocks do
not carry over. The machine may be shared: the figures are medians of many
runs, with the quartiles beside them.

  bench/process/timings.py [--exe build/app/zendrift] [--runs N] [start|run ...]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(exe, args, data=None):
    with tempfile.TemporaryDirectory() as fresh:
        env = dict(os.environ, ZENDRIFT_DATA_DIR=data or fresh)
        env.pop("DISPLAY", None)
        begin = time.perf_counter_ns()
        done = subprocess.run([exe, *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        wall = (time.perf_counter_ns() - begin) / 1e9
    if done.returncode != 0:
        sys.exit(f"{exe} {' '.join(args)} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return wall, done.stdout


def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], statistics.median(values), q[2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", default="build/app/zendrift")
    parser.add_argument("--runs", type=int, default=0, help="runs per figure (default: 200 start, 30 run)")
    parser.add_argument("figures", nargs="*", default=["start", "run"])
    a = parser.parse_args()
    for figure in a.figures:
        if figure == "start":
            runs = a.runs or 200
            with tempfile.TemporaryDirectory() as data:
                args = ["--headless", "--frames", "1"]
                run_once(a.exe, args, data)
                walls = [run_once(a.exe, args, data)[0] * 1e3 for _ in range(runs)]
            lo, mid, hi = quartiles(walls)
            print(f"start: --headless --frames 1: median {mid:.2f} ms wall (quartiles {lo:.2f} .. {hi:.2f}, {runs} runs)")
        elif figure == "run":
            runs = a.runs or 30
            speeds, seconds = [], []
            for _ in range(runs):
                wall, out = run_once(a.exe, ["--headless"])
                game = float(re.search(r"after ([0-9.]+) s", out).group(1))
                seconds.append(game)
                speeds.append(game / wall)
            lo, mid, hi = quartiles(speeds)
            print(f"run: default headless run: median {mid:,.0f}x real time (quartiles {lo:,.0f} .. {hi:,.0f}, "
                  f"{runs} runs, median {statistics.median(seconds):.1f} s of game time)")
        else:
            sys.exit(f"unknown figure '{figure}' (start or run)")


if __name__ == "__main__":
    main()
