#!/usr/bin/env python3
"""Measures the event bus against its peers and checks the aims, in one command.

    python3 bench/bus_fit.py [--build build/dev] [--core N] [--runs 3] [--repetitions 10] [--min-time 0.2]

Runs bus_bench and bus_sigc2_bench in turn, --runs times each, pinned to one
core (the idlest one over a second unless --core is given), each run with
interleaved repetitions in random order. For every family measured at 1, 8, 64
and 512 handlers it fits a straight line through the medians (least squares):
the slope is the cost per handler, the intercept the fixed cost of a call.
Prints each run's fit, then the medians over all runs' repetitions, the fits
and the aims as Markdown tables.
"""
import argparse
import json
import statistics
import subprocess
import sys
import time
from collections import defaultdict
from pathlib import Path

SIZES = (1, 8, 64, 512)
MAIN = "bus_bench"
SIGC2 = "bus_sigc2_bench"


def idlest_core():
    def sample():
        out = {}
        for line in Path("/proc/stat").read_text().splitlines():
            name, *fields = line.split()
            if name.startswith("cpu") and name != "cpu":
                values = [int(f) for f in fields]
                out[int(name[3:])] = (values[3] + values[4], sum(values))  # idle + iowait, total
        return out

    first = sample()
    time.sleep(1.0)
    second = sample()

    def idle(cpu):
        (i0, t0), (i1, t1) = first[cpu], second[cpu]
        return (i1 - i0) / max(1, t1 - t0)

    return max(second, key=idle)


def run(program, core, repetitions, min_time):
    out = subprocess.run(
        ["taskset", "-c", str(core), str(program), f"--benchmark_repetitions={repetitions}",
         f"--benchmark_min_time={min_time}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        capture_output=True, text=True, check=True)
    times = defaultdict(list)
    counters = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        assert b["time_unit"] == "ns", b["time_unit"]
        times[b["run_name"]].append(b["real_time"])
        if "allocs" in b:
            counters[b["run_name"]] = max(counters.get(b["run_name"], 0.0), b["allocs"])
    return times, counters


def fit(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    mx, my = statistics.fmean(xs), statistics.fmean(ys)
    slope = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x in xs)
    return slope, my - slope * mx


def family(medians, name):
    points = [(n, medians[f"{name}/{n}"]) for n in SIZES if f"{name}/{n}" in medians]
    return points if len(points) == len(SIZES) else None


def segment_slopes(points):
    """The cost of one more handler between neighbouring sizes, by the upper size."""
    return {b[0]: (b[1] - a[1]) / (b[0] - a[0]) for a, b in zip(points, points[1:])}


def fmt(v):
    return f"{v:.3g}" if abs(v) < 100 else f"{v:.0f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/dev", help="folder holding the benchmark programs")
    parser.add_argument("--core", type=int, help="core to pin to (default: the idlest)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each program")
    parser.add_argument("--repetitions", type=int, default=10, help="repetitions within a run")
    parser.add_argument("--min-time", type=float, default=0.2, help="seconds of each repetition")
    args = parser.parse_args()
    programs = {p: Path(args.build) / p for p in (MAIN, SIGC2)}
    for p in programs.values():
        if not p.exists():
            sys.exit(f"bus_fit.py: {p} not found; build it first (cmake --build {args.build} --target {p.name})")
    core = args.core if args.core is not None else idlest_core()
    print(f"pinned to core {core}; {args.runs} runs of each program, {args.repetitions} repetitions each\n")

    pooled = {p: defaultdict(list) for p in programs}
    allocs = {}
    print("| run | program | family | per handler (ns) | fixed (ns) |\n|---|---|---|---:|---:|")
    for r in range(1, args.runs + 1):
        for p, path in programs.items():
            times, counters = run(path, core, args.repetitions, args.min_time)
            allocs.update({k: max(v, allocs.get(k, 0.0)) for k, v in counters.items()})
            for k, v in times.items():
                pooled[p][k].extend(v)
            medians = {k: statistics.median(v) for k, v in times.items()}
            for name in sorted({k.split("/")[0] for k in medians}):
                if points := family(medians, name):
                    slope, icpt = fit(points)
                    print(f"| {r} | {p} | {name} | {fmt(slope)} | {fmt(icpt)} |")

    med = {p: {k: statistics.median(v) for k, v in pooled[p].items()} for p in programs}
    fits = {p: {} for p in programs}
    print("\nMedians over all runs (ns per call):\n")
    print("| program | benchmark | " + " | ".join(f"{n}" for n in SIZES) + " | per handler | fixed |")
    print("|---|---|" + "---:|" * (len(SIZES) + 2))
    for p in programs:
        for name in sorted({k.split("/")[0] for k in med[p]}):
            if points := family(med[p], name):
                fits[p][name] = (*fit(points), points)
                slope, icpt, _ = fits[p][name]
                cells = " | ".join(fmt(y) for _, y in points)
                print(f"| {p} | {name} | {cells} | {fmt(slope)} | {fmt(icpt)} |")
        for name in sorted(k for k in med[p] if k.split("/")[0] not in fits[p]):
            extra = f" (allocations per pair: {allocs[name]:g})" if name in allocs else ""
            print(f"| {p} | {name}{extra} | {fmt(med[p][name])} |" + " |" * (len(SIZES) + 1))

    bus = fits[MAIN]["BM_BusInvoke"]
    aims = []

    def per_handler(peer, limit, program=MAIN, bus_fit=bus):
        slope_b, _, pts_b = bus_fit
        slope_p, _, pts_p = fits[program][peer]
        seg_b, seg_p = segment_slopes(pts_b), segment_slopes(pts_p)
        ratios = [slope_b / slope_p] + [seg_b[n] / seg_p[n] for n in SIZES[1:]]
        cells = f"fit {ratios[0]:.2f}; " + ", ".join(f"{n}: {q:.2f}" for n, q in zip(SIZES[1:], ratios[1:]))
        return cells, all(q <= limit for q in ratios)

    def totals(peer, limit, program=MAIN, bus_fit=bus):
        pts_b, pts_p = bus_fit[2], fits[program][peer][2]
        ratios = [yb / yp for (_, yb), (_, yp) in zip(pts_b, pts_p)]
        return ", ".join(f"{n}: {q:.2f}" for n, q in zip(SIZES, ratios)), all(q <= limit for q in ratios)

    aims.append(("per handler ≤ 1.1 × std::function vector", *per_handler("BM_StdFunctionVector", 1.1)))
    aims.append(("per handler ≤ 0.2 × Signals2", *per_handler("BM_Signals2", 0.2)))
    aims.append(("whole call ≤ 1.0 × sigc++ 3", *totals("BM_Sigcpp3", 1.0)))
    aims.append(("per handler ≤ 1.0 × sigc++ 3", *per_handler("BM_Sigcpp3", 1.0)))
    aims.append(("fixed cost of an Invoke ≤ 2.5 ns", f"{bus[1]:.2f} ns", bus[1] <= 2.5))
    one, call = med[MAIN].get("BM_BusInvoke/1"), med[MAIN].get("BM_StdFunctionCall")
    if one and call:
        aims.append(("one handler ≤ 1.0 × one std::function call", f"{one / call:.2f}", one / call <= 1.0))
    if "BM_BusBindUnbind" in allocs:
        aims.append(("Bind + Unbind allocate nothing", f"{allocs['BM_BusBindUnbind']:g} per pair",
                     allocs["BM_BusBindUnbind"] == 0))
    sigc2_bus = fits[SIGC2].get("BM_BusInvoke")
    if sigc2_bus and "BM_Sigcpp2" in fits[SIGC2]:
        aims.append(("(no aim) whole call against sigc++ 2", totals("BM_Sigcpp2", 1.0, SIGC2, sigc2_bus)[0], None))
        aims.append(("(no aim) per handler against sigc++ 2",
                     per_handler("BM_Sigcpp2", 1.0, SIGC2, sigc2_bus)[0], None))
    mixed = fits[MAIN].get("BM_BusInvokeMixed")
    if mixed and "BM_StdFunctionVectorMixed" in fits[MAIN]:
        aims.append(("two member functions in turn: whole call ≤ 1.0 × the vector of the same",
                     *totals("BM_StdFunctionVectorMixed", 1.0, MAIN, mixed)))
        aims.append(("two member functions in turn: per handler ≤ 1.0 × the vector of the same",
                     *per_handler("BM_StdFunctionVectorMixed", 1.0, MAIN, mixed)))

    print("\nAims (ratio of the bus to its peer; per handler: the fit's slope, then the slope up to each size):\n")
    print("| aim | ratio | met |\n|---|---|---|")
    for aim, ratio, met in aims:
        print(f"| {aim} | {ratio} | {'—' if met is None else 'yes' if met else 'no'} |")


if __name__ == "__main__":
    main()
