#!/usr/bin/env python3
"""Instructions per frame under callgrind: a figure the machine's load does not move.

Runs zendrift_bench under valgrind's callgrind for each benchmark named and
prints the instructions of one engine Tick() called from the benchmark's body
(the inclusive count divided by the calls). For BM_DriveFrame that is exactly
the measured frames; for the physics step it includes its warm-up steps, which
carry the same load.

  bench/process/instructions.py [--bench build/bench/zendrift_bench] [NAME ...]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

DEFAULT = ["BM_DriveFrame", "BM_PhysicsStepDriveScene"]


def measure(bench, name):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        env = dict(os.environ)
        env.setdefault("ZD_ASSETS", "assets")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", bench,
                        f"--benchmark_filter=^{name}", "--benchmark_min_time=0.05"],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        tree = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=caller", "--threshold=100", out],
                              check=True, capture_output=True, text=True).stdout
    # "  264,416,672 (70.01%)  < bench/...:(anonymous namespace)::BM_DriveFrame(...) (6,000x) [...]"
    # directly above the "*  ...zd::Engine::Tick()" line it calls.
    lines = tree.splitlines()
    for i, line in enumerate(lines):
        if "*" in line and re.search(r"zd::Engine::Tick\(\)", line):
            for caller in lines[max(0, i - 20):i]:
                m = re.match(r"\s*([\d,]+) .*< .*::" + re.escape(name) + r"\(.*\((\d[\d,]*)x\)", caller)
                if m:
                    ir = int(m.group(1).replace(",", ""))
                    calls = int(m.group(2).replace(",", ""))
                    return ir / calls, calls
    sys.exit(f"no Tick() call from {name} in the profile")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default="build/bench/zendrift_bench")
    parser.add_argument("names", nargs="*", default=DEFAULT)
    a = parser.parse_args()
    for name in a.names:
        per, calls = measure(a.bench, name)
        print(f"{name}: {per:,.0f} instructions per Tick ({calls:,} Ticks)")


if __name__ == "__main__":
    main()
