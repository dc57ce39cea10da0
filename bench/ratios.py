#!/usr/bin/env python3
"""Prints median(ours) / median(peer) for every benchmark pair in a Google Benchmark JSON file.

Naming convention: a benchmark is called "<case>:<implementation>", where the library's own
implementation is "zunlumo". Every other implementation of the same case is a peer; "floor" marks
a hand-written lower bound. Ratios below 1 mean the library is faster than the peer.
"""
import json
import statistics
import sys
from collections import defaultdict


def main(path):
    with open(path) as f:
        data = json.load(f)
    times = defaultdict(lambda: defaultdict(list))
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b.get("run_name", b["name"])
        if ":" not in name:
            continue
        case, impl = name.rsplit(":", 1)
        times[case][impl].append(b["real_time"])
    for case in sorted(times):
        impls = times[case]
        ours = impls.get("zunlumo")
        line = f"{case:<48}"
        if ours:
            m = statistics.median(ours)
            line += f" zunlumo {m:12.1f} ns"
            for impl in sorted(k for k in impls if k != "zunlumo"):
                line += f"  {impl}: {m / statistics.median(impls[impl]):.3f}"
        else:
            line += "  " + ", ".join(f"{k} {statistics.median(v):.1f} ns" for k, v in sorted(impls.items()))
        print(line)


if __name__ == "__main__":
    main(sys.argv[1])
