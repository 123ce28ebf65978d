#!/usr/bin/env python3
"""Where the resident memory of a started player goes: starts the player
(or, with --floor, a bare Qt Widgets window) on a private X server and sound
server, as compare_players.py does, waits until the window has been shown
for --settle seconds, and prints VmRSS, RssAnon and RssFile with the
largest resident mappings, grouped by file (anonymous ones by kind).
Medians over --rounds starts; the mapping table is the last round's.

Run from the source tree after a build:  bench/resident_map.py [--floor]
"""
import argparse
import collections
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_players as cp  # noqa: E402


def mappings(pid):
    """Resident KB per mapped file (or per kind of anonymous mapping)."""
    sizes = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if "-" in fields[0] and not line.startswith(("Rss", "Size")) and not fields[0].endswith(":"):
                name = os.path.basename(fields[5]) if len(fields) > 5 else "[anonymous]"
            elif fields[0] == "Rss:":
                sizes[name] += int(fields[1])
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--floor", action="store_true", help="measure the bare Qt window instead of the player")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--settle", type=float, default=3.0, help="seconds after the window shows (default 3)")
    parser.add_argument("--top", type=int, default=40, help="mappings listed (default 40)")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    command = [os.path.join(build, "bench", "qt_repaint_floor")] if args.floor else [os.path.join(build, "vardeck")]
    player = cp.Player("floor" if args.floor else "vardeck", command, lambda song: [song])
    figures = collections.defaultdict(list)
    with tempfile.TemporaryDirectory(prefix="resident-") as folder:
        servers = cp.Servers(folder)
        try:
            for _ in range(args.rounds):
                proc, t0 = cp.launch(servers, player, [])
                cp.wait_shown(servers, proc, t0)
                time.sleep(args.settle)
                if proc.poll() is not None:
                    print(f"a start ended early (exit status {proc.returncode}); round left out", file=sys.stderr)
                    continue
                for key in ("VmRSS", "RssAnon", "RssFile"):
                    figures[key].append(cp.status_value(proc.pid, key) / 1024)
                table = mappings(proc.pid)
                threads = len(os.listdir(f"/proc/{proc.pid}/task"))
                cp.finish(proc)
        finally:
            servers.close()
    for key, values in figures.items():
        print(f"{key:8} {statistics.median(values):6.1f} MB  ({min(values):.1f}-{max(values):.1f})")
    print(f"threads  {threads}")
    for name, kb in table.most_common(args.top):
        print(f"{kb:8} KB  {name}")


if __name__ == "__main__":
    main()
