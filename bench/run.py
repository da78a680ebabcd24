#!/usr/bin/env python3
"""Times ardc32 against `luac5.4 -p` on equivalent programs, as whole processes.

For each benchmark the two commands run in turn, pair after pair (the order swapped every
other pair, so that a machine slowing down or speeding up weighs on both alike), and the
ratio A / B of each pair is taken: only ratios taken in the same run mean anything on a
machine whose speed changes. The report gives the median ratio with its range, the median
ratio of the pairs' cpu times (user and system, from the kernel's account of each run,
which a busy machine disturbs less), each side's median wall time, the peak memory of the
largest process of each side (GNU time's figure) and the system calls of one run of each
side (counted by strace, children included).

  python3 bench/run.py                     all benchmarks, build/ardc32, 11 pairs each
  python3 bench/run.py --pairs 21 macro    one benchmark, more pairs
  python3 bench/run.py --smoke             each benchmark once on tiny inputs (CTest)

The inputs come from gen.py (equivalent Ardel and Lua from one description). Every run's
exit code is checked, so a generator that stopped producing valid programs fails loudly;
the figures themselves are never judged.
"""

import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen  # noqa: E402


class Side:
    def __init__(self, argv, cwd, rc=0):
        self.argv, self.cwd, self.rc = argv, cwd, rc


class Bench:
    def __init__(self, name, what, a, b, inputs):
        self.name, self.what, self.a, self.b = name, what, a, b
        self.inputs = inputs  # (folder, extension of A's sources, extension of B's)


def benches(work, ardc, luac, size):
    d = lambda sub: os.path.join(work, sub)  # noqa: E731
    loop = 'for f in *.lua; do "$0" -p "$f" || exit 1; done'
    return [
        Bench("start-up", "an empty source (ardc32 reports that it holds no program: exit 2)",
              Side([ardc, "empty.s"], d("empty"), rc=2),
              Side([luac, "-p", "empty.lua"], d("empty")), ("empty", ".s", ".lua")),
        Bench("macro", "a macro of %d procedures" % size["macro_procs"],
              Side([ardc, "macro.s"], d("macro")),
              Side([luac, "-p", "macro.lua"], d("macro")), ("macro", ".s", ".lua")),
        Bench("big", "a source of comments and constant declarations",
              Side([ardc, "big.s"], d("big")),
              Side([luac, "-p", "big.lua"], d("big")), ("big", ".s", ".lua")),
        Bench("many", "ardc32 -q '*.s' against a shell loop of luac5.4 -p over %d files "
              "(so the ratio is also the ratio per file)" % size["many_files"],
              Side([ardc, "-q", "*.s"], d("many")),
              Side(["/bin/sh", "-c", loop, luac], d("many")), ("many", ".s", ".lua")),
        Bench("include", "ardc32 on a source of %d #include lines (%d constants each) against "
              "ardc32 on the same text in one file" % (size["include_files"],
                                                      size["include_per_file"]),
              Side([ardc, "main.s"], d("include")),
              Side([ardc, "flat.s"], d("flat")), ("include", "", ".s")),
    ]


def input_sizes(work, bench):
    """The bytes of A's and of B's sources."""
    sub, ea, eb = bench.inputs
    folder = os.path.join(work, sub)
    if bench.name == "include":
        a = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder)
                if f.endswith((".s", ".inc")))
        return a, os.path.getsize(os.path.join(work, "flat", "flat.s"))
    a = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder) if f.endswith(ea))
    b = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder) if f.endswith(eb))
    return a, b


def run_once(side):
    """Runs one side once: (wall seconds, cpu seconds, exit code). The cpu time (user and
    system, children included) is the kernel's account of the finished run; on a busy
    machine it varies less than the wall time.

    The kernel's peak-memory figure of a process started from here would include this
    script's own memory (a spawned child is charged its parent's resident set until it
    executes the command), so memory is measured apart, through GNU time."""
    devnull = os.open(os.devnull, os.O_RDWR)
    try:
        old = os.getcwd()
        os.chdir(side.cwd)
        try:
            t0 = time.perf_counter()
            pid = os.posix_spawnp(side.argv[0], side.argv, os.environ,
                                  file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 0),
                                                (os.POSIX_SPAWN_DUP2, devnull, 1),
                                                (os.POSIX_SPAWN_DUP2, devnull, 2)])
            _, status, ru = os.wait4(pid, 0)
            wall = time.perf_counter() - t0
        finally:
            os.chdir(old)
    finally:
        os.close(devnull)
    return wall, ru.ru_utime + ru.ru_stime, os.waitstatus_to_exitcode(status)


def check_rc(bench, side, rc):
    if rc != side.rc:
        out = subprocess.run(side.argv, cwd=side.cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout
        sys.stderr.write("%s: %s exited with %d, not %d; its output:\n%s\n" % (
            bench.name, " ".join(side.argv), rc, side.rc, out.decode("latin-1")[-4000:]))
        sys.exit(1)


def count_syscalls(strace, side):
    """System calls of one run, children included, by strace's summary."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as log:
        env = dict(os.environ)
        # A traced process cannot run LeakSanitizer; a counting run is no leak check.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        p = subprocess.run([strace, "-f", "-c", "-o", log.name, "--"] + side.argv,
                           cwd=side.cwd, env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if p.returncode != side.rc:
            sys.stderr.write("strace %s: exit %d, not %d\n%s\n" % (
                " ".join(side.argv), p.returncode, side.rc, p.stderr.decode("latin-1")))
            sys.exit(1)
        for line in log.read().splitlines():
            f = line.split()
            if f and f[-1] == "total":
                return int(f[3])
    sys.stderr.write("strace %s: no summary line\n" % " ".join(side.argv))
    sys.exit(1)


def peak_memory(gnu_time, side):
    """The peak resident set of the largest process of one run, in KiB, by GNU time
    (a small process, so the figure is the command's own)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as log:
        p = subprocess.run([gnu_time, "-f", "%M", "-o", log.name, "--"] + side.argv,
                           cwd=side.cwd, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if p.returncode != side.rc:
            sys.exit("time %s: exit %d, not %d" % (" ".join(side.argv), p.returncode, side.rc))
        return int(log.read().split()[-1])


def measure(bench, pairs, warmup):
    """Runs the pairs; returns (wall ratios, cpu ratios, walls A, walls B)."""
    ratios, cpu_ratios, wa, wb = [], [], [], []
    for i in range(warmup + pairs):
        order = (bench.a, bench.b) if i % 2 == 0 else (bench.b, bench.a)
        got = {}
        for side in order:
            wall, cpu, rc = run_once(side)
            check_rc(bench, side, rc)
            got[id(side)] = (wall, cpu)
        if i < warmup:
            continue
        (ta, ca), (tb, cb) = got[id(bench.a)], got[id(bench.b)]
        ratios.append(ta / tb)
        if cb > 0:
            cpu_ratios.append(ca / cb)
        wa.append(ta)
        wb.append(tb)
    return ratios, cpu_ratios, wa, wb


def kib(n):
    return "%d KiB" % n if n < 10240 else "%.1f MiB" % (n / 1024)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter,
                                 epilog=__doc__[__doc__.index("\n") + 1:])
    ap.add_argument("only", nargs="*", help="benchmarks to run (default: all)")
    ap.add_argument("--ardc32", default=os.path.join(HERE, "..", "build", "ardc32"),
                    help="the compiler to time (default: build/ardc32)")
    ap.add_argument("--luac", default="luac5.4", help="the Lua compiler (default: luac5.4)")
    ap.add_argument("--strace", default="strace", help="strace (default: strace)")
    ap.add_argument("--time", default="/usr/bin/time",
                    help="GNU time, for peak memory (default: /usr/bin/time)")
    ap.add_argument("--memory-runs", type=int, default=3,
                    help="runs of each side for the peak memory (median; default 3)")
    ap.add_argument("--pairs", type=int, default=11, help="counted pairs per benchmark")
    ap.add_argument("--warmup", type=int, default=1, help="pairs run first and not counted")
    ap.add_argument("--work", help="folder for the generated inputs (default: a new "
                    "temporary folder, removed at the end)")
    ap.add_argument("--no-strace", action="store_true", help="do not count system calls")
    ap.add_argument("--smoke", action="store_true",
                    help="tiny inputs, one pair, no warm-up: checks that everything runs")
    args = ap.parse_args()

    ardc = os.path.abspath(args.ardc32)
    if not os.access(ardc, os.X_OK):
        sys.exit("no compiler at %s (build it, or give --ardc32)" % ardc)
    luac = shutil.which(args.luac)
    if not luac:
        sys.exit("%s not found (Debian package lua5.4)" % args.luac)
    strace = None
    if not args.no_strace:
        strace = shutil.which(args.strace)
        if not strace:
            sys.exit("%s not found (Debian package strace; or give --no-strace)" % args.strace)
    gnu_time = shutil.which(args.time)
    if not gnu_time:
        sys.exit("%s not found (Debian package time)" % args.time)
    if args.smoke:
        args.pairs, args.warmup, args.memory_runs = 1, 0, 1

    tmp = None
    work = args.work
    if not work:
        tmp = tempfile.mkdtemp(prefix="ardc-bench-")
        work = tmp
    try:
        gen.generate(work, args.smoke)
        # A program just linked, and the inputs just written, are dirty in the page cache
        # until they are written out; page faults on such pages are dearer, and a compiler
        # timed right after its build measured 5 to 10 % slower at start-up than a copy of it.
        if not args.smoke:
            os.sync()
        size = {name: v[1 if args.smoke else 0] for name, v in gen.SIZES.items()}
        todo = benches(work, ardc, luac, size)
        names = [b.name for b in todo]
        for n in args.only:
            if n not in names:
                sys.exit("unknown benchmark %s (one of: %s)" % (n, ", ".join(names)))
        todo = [b for b in todo if not args.only or b.name in args.only]

        print("ardc32: %s\nluac:   %s\npairs:  %d counted after %d warm-up%s" % (
            ardc, luac, args.pairs, args.warmup,
            "  (smoke run on tiny inputs: the figures mean nothing)" if args.smoke else ""))
        print()
        hdr = "%-9s %-22s %-8s %-19s %-27s %s" % ("bench", "time A/B median [min-max]",
                                                  "cpu A/B", "wall A | B (median)",
                                                  "peak memory A | B (A/B)", "syscalls A | B")
        print(hdr)
        print("-" * len(hdr))
        for b in todo:
            ratios, cpu_ratios, wa, wb = measure(b, args.pairs, args.warmup)
            if b.name == "include":
                # The two sources hold the same declarations, so they compile to the same file.
                if not filecmp.cmp(os.path.join(work, "include", "main.mac"),
                                   os.path.join(work, "flat", "flat.mac"), shallow=False):
                    sys.exit("include: main.mac and flat.mac differ")
            pa = statistics.median(peak_memory(gnu_time, b.a) for _ in range(args.memory_runs))
            pb = statistics.median(peak_memory(gnu_time, b.b) for _ in range(args.memory_runs))
            sc = ""
            if strace:
                sc = "%d | %d" % (count_syscalls(strace, b.a), count_syscalls(strace, b.b))
            unit = 1000.0
            print("%-9s %-22s %-8s %-19s %-27s %s" % (
                b.name,
                "%.2fx [%.2f-%.2f]" % (statistics.median(ratios), min(ratios), max(ratios)),
                "%.2fx" % statistics.median(cpu_ratios) if cpu_ratios else "-",
                "%.1f | %.1f ms" % (statistics.median(wa) * unit, statistics.median(wb) * unit),
                "%s | %s (%.2fx)" % (kib(pa), kib(pb), pa / pb),
                sc))
        print()
        for b in todo:
            sa, sb = input_sizes(work, b)
            print("%-9s %s; %d | %d bytes" % (b.name, b.what, sa, sb))
    finally:
        if tmp:
            shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
