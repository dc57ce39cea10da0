#!/usr/bin/env python3
"""Prints median(ours) / median(peer) for every benchmark pair in Google Benchmark JSON files.

Naming convention: a benchmark is called "<case>:<implementation>", where the library's own
implementation is "zunlumo". Every other implementation of the same case is a peer; "floor" marks
a hand-written lower bound. Ratios below 1 mean the library is faster than the peer. The files of
one executable (cases run in processes of their own) are read together.

Cases "growth/<shape>/<units>" and "bound/<shape>/<units>" have no peer; they make the growth
table: for each unbounded shape the time per unit at every size and the ratio of the largest
size's to the smallest's (linear cost keeps it near 1, and below 2), and for each bounded shape
the time of one build at the bound.
"""
import json
import statistics
import sys
from collections import defaultdict

TABLE_KINDS = ("growth", "bound")


def table_case(case):
    """(kind, shape, units) of a case of the growth table, else None."""
    parts = case.split("/")
    if len(parts) == 3 and parts[0] in TABLE_KINDS and parts[2].isdigit():
        return parts[0], parts[1], int(parts[2])
    return None


def read(paths):
    times = defaultdict(lambda: defaultdict(list))
    errors = {}
    loads = []
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        loads += data.get("context", {}).get("load_avg", [])[:1]
        for b in data["benchmarks"]:
            if b.get("error_occurred"):
                errors[b.get("run_name", b["name"])] = b.get("error_message", "")
                continue
            if b.get("run_type") != "iteration":
                continue
            name = b.get("run_name", b["name"])
            if ":" not in name:
                continue
            case, impl = name.rsplit(":", 1)
            times[case][impl].append(b["real_time"])
    return times, errors, loads


def print_ratios(times):
    for case in sorted(times):
        if table_case(case):
            continue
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


def print_growth(times):
    shapes = defaultdict(dict)
    for case, impls in times.items():
        key = table_case(case)
        if key is None or "zunlumo" not in impls:
            continue
        kind, shape, units = key
        shapes[(kind, shape)][units] = statistics.median(impls["zunlumo"])
    if not shapes:
        return
    print("growth table (medians; ratio = time per unit at the largest size / at the smallest)")
    for (kind, shape), sizes in sorted(shapes.items()):
        line = f"  {kind + '/' + shape:<28}"
        for units in sorted(sizes):
            if kind == "bound":
                line += f" {units:>7}: {sizes[units] / 1e6:10.2f} ms per build"
            else:
                line += f" {units:>7}: {sizes[units] / units:10.1f} ns/unit"
        if kind == "growth" and len(sizes) > 1:
            small, large = min(sizes), max(sizes)
            line += f"  ratio {(sizes[large] / large) / (sizes[small] / small):.3f}"
        print(line)


def main(paths):
    times, errors, loads = read(paths)
    if loads:
        print(f"load average (1 min) at the start of each process: {', '.join(f'{x:.1f}' for x in loads)}")
    print_ratios(times)
    print_growth(times)
    for name, message in sorted(errors.items()):
        print(f"{name:<48} error: {message}")


if __name__ == "__main__":
    main(sys.argv[1:])
