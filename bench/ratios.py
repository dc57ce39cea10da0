#!/usr/bin/env python3
"""Prints median(ours) / median(peer) for every benchmark pair in Google Benchmark JSON files.

Naming convention: a benchmark is called "<case>:<implementation>", where the library's own
implementation is "zunlumo". Every other implementation of the same case is a peer; "floor" marks
a hand-written lower bound. Ratios below 1 mean the library is faster than the peer. The files of
one executable (cases run in processes of their own) are read together. A case with a fixed count of
iterations keeps its name: Google Benchmark's suffix "/iterations:<n>" is dropped.

Cases "growth/<shape>/<units>", "bytes/<shape>/<bytes>" and "bound/<shape>/<units>" have no
peer; they make the growth table: for each unbounded shape the time per unit at every size and
the ratio of the largest size's to the smallest's (linear cost keeps it near 1, and below 2); for
each shape that the build's budget bounds, the time per byte of input at two sizes and their
ratio, which must not grow; and for each bounded shape the time of one build at the bound, with
the count the build used of its limit where the case reports one (counters "used" and "limit").
"""
import json
import re
import statistics
import sys
from collections import defaultdict

TABLE_KINDS = ("growth", "bytes", "bound")
# What one unit of a kind is, for the table's columns.
UNIT_NAMES = {"growth": "unit", "bytes": "byte"}


def table_case(case):
    """(kind, shape, units) of a case of the growth table, else None."""
    parts = case.split("/")
    if len(parts) == 3 and parts[0] in TABLE_KINDS and parts[2].isdigit():
        return parts[0], parts[1], int(parts[2])
    return None


def read(paths):
    times = defaultdict(lambda: defaultdict(list))
    filled = {}
    errors = {}
    loads = []
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        loads += data.get("context", {}).get("load_avg", [])[:1]
        for b in data["benchmarks"]:
            name = re.sub(r"/iterations:\d+$", "", b.get("run_name", b["name"]))
            if b.get("error_occurred"):
                errors[name] = b.get("error_message", "")
                continue
            if b.get("run_type") != "iteration":
                continue
            if ":" not in name:
                continue
            case, impl = name.rsplit(":", 1)
            times[case][impl].append(b["real_time"])
            if "used" in b and "limit" in b:
                filled[case] = (int(b["used"]), int(b["limit"]))
    return times, filled, errors, loads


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


def print_growth(times, filled):
    shapes = defaultdict(dict)
    for case, impls in times.items():
        key = table_case(case)
        if key is None or "zunlumo" not in impls:
            continue
        kind, shape, units = key
        shapes[(kind, shape)][units] = statistics.median(impls["zunlumo"])
    if not shapes:
        return
    headings = {
        "growth": "growth table (medians; ratio = time per unit at the largest size / at the smallest)",
        "bytes": "time per input byte of the budget's shapes (ratio = largest size / smallest; must not grow)",
        "bound": "at each bound, the worst script a build accepts (used = what the build counted of its limit)",
    }
    for heading_kind in TABLE_KINDS:
        rows = sorted(item for item in shapes.items() if item[0][0] == heading_kind)
        if not rows:
            continue
        print(headings[heading_kind])
        for (kind, shape), sizes in rows:
            line = f"  {kind + '/' + shape:<28}"
            for units in sorted(sizes):
                if kind == "bound":
                    line += f" {units:>7}: {sizes[units] / 1e6:10.2f} ms per build"
                    if f"{kind}/{shape}/{units}" in filled:
                        used, limit = filled[f"{kind}/{shape}/{units}"]
                        line += f"  used {used} of {limit}"
                else:
                    line += f" {units:>7}: {sizes[units] / units:10.1f} ns/{UNIT_NAMES[kind]}"
            if kind != "bound" and len(sizes) > 1:
                small, large = min(sizes), max(sizes)
                line += f"  ratio {(sizes[large] / large) / (sizes[small] / small):.3f}"
            print(line)


def main(paths):
    times, filled, errors, loads = read(paths)
    if loads:
        print(f"load average (1 min) at the start of each process: {', '.join(f'{x:.1f}' for x in loads)}")
    print_ratios(times)
    print_growth(times, filled)
    for name, message in sorted(errors.items()):
        print(f"{name:<48} error: {message}")


if __name__ == "__main__":
    main(sys.argv[1:])
