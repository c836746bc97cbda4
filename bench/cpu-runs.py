#!/usr/bin/env python3
"""cpu-runs.py RUNS GROUP:LABEL COMMAND [GROUP:LABEL COMMAND ...]

Runs each COMMAND (a shell-quoted string; the word @LINES=FILE stands for
the lines of FILE as separate arguments) RUNS times, the commands in turn
round by round so that the machine's changing load falls on all alike.
Measures each process's CPU time (user and system, from wait4) and wall
time, and prints the median, minimum and maximum of each, and each
command's median CPU time against that of the first command of its GROUP."""

import os
import shlex
import statistics
import subprocess
import sys
import time


def expand(command):
    words = []
    for word in shlex.split(command):
        if word.startswith("@LINES="):
            with open(word[len("@LINES="):], encoding="utf-8") as handle:
                words += [line.rstrip("\n") for line in handle if line.strip()]
        else:
            words.append(word)
    return words


def run_once(argv):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdout=null, stderr=null)
        _, _, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
    return (usage.ru_utime + usage.ru_stime) * 1000, wall * 1000


def main():
    if len(sys.argv) < 4 or len(sys.argv) % 2 != 0:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    pairs = [(sys.argv[i], expand(sys.argv[i + 1])) for i in range(2, len(sys.argv), 2)]
    cpu = {label: [] for label, _ in pairs}
    wall = {label: [] for label, _ in pairs}
    for _ in range(runs):
        for label, argv in pairs:
            c, w = run_once(argv)
            cpu[label].append(c)
            wall[label].append(w)
    reference = {}
    for label, _ in pairs:
        group = label.split(":")[0]
        reference.setdefault(group, statistics.median(cpu[label]))
        c, w = cpu[label], wall[label]
        print(f"{label:40} CPU median {statistics.median(c):8.2f} ms (min {min(c):.2f}, max {max(c):.2f})"
              f"  wall median {statistics.median(w):8.2f} ms (min {min(w):.2f}, max {max(w):.2f})"
              f"  CPU x{statistics.median(c) / reference[group]:.2f} of the group's first, {runs} runs")


if __name__ == "__main__":
    main()
