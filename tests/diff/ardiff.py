#!/usr/bin/env python3
"""The differential test of the code generator.

For each seed: a random program from ardgen, its output by ardgen's own model of the
language, and the output of the program compiled by ardc32 and run by ardrun twice -- once
with its inputs written as literals (the compiler folds them) and once with the inputs in
global variables that Main sets at run time (nothing folds). The three must agree. A seed
where they do not is reduced to a small program that still disagrees and saved, with both
sources, the expected and the actual outputs, under --out.

    ardiff.py --ardc32 build/ardc32 --ardrun build/ardrun --seeds 0-299
    ardiff.py --ardc32 build/ardc32 --ardrun build/ardrun --seeds 0-99999 --out diff-failures

Exit status: 0 when every program agreed, 1 when any disagreed, 2 on a usage error.
"""

import argparse
import copy
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ardgen  # noqa: E402

TIMEOUT = 60


class Tools:
    def __init__(self, ardc32, ardrun, raw_bool, scale=1):
        self.ardc32 = ardc32
        self.ardrun = ardrun
        self.raw_bool = raw_bool
        self.scale = scale


def compile_and_run(tools, source, work, name, ext='.s'):
    """(status, output): status 'ok', or what went wrong."""
    src = os.path.join(work, name + ext)
    mac = os.path.join(work, name + '.mac')
    with open(src, 'w', encoding='latin-1', newline='\n') as f:
        f.write(source)
    if os.path.exists(mac):
        os.remove(mac)
    c = subprocess.run([tools.ardc32, '-q', src, mac], capture_output=True, timeout=TIMEOUT)
    if c.returncode > 1 or not os.path.exists(mac):
        return 'compile exit %d' % c.returncode, c.stdout.decode('latin-1')
    r = subprocess.run([tools.ardrun, mac], capture_output=True, timeout=TIMEOUT)
    out = r.stdout.decode('latin-1')
    if r.returncode != 0:
        return 'run exit %d: %s' % (r.returncode, r.stderr.decode('latin-1').strip()), out
    return 'ok', out


def source_extension(prog):
    """Every fourth program is an internal source (.si), where the compiler also folds str()
    of constants and reads integers in the array form."""
    return '.si' if prog.internal else '.s'


def check(tools, prog, expected, work):
    """A list of disagreements (empty: all three agree), and the two runs."""
    runs = {}
    problems = []
    for folded in (True, False):
        name = 'folded' if folded else 'unfolded'
        status, out = compile_and_run(tools, ardgen.source(prog, folded, name), work, name,
                                      source_extension(prog))
        runs[name] = (status, out)
        if status != 'ok':
            problems.append('%s: %s' % (name, status))
        elif out != expected:
            problems.append('%s: output differs from the model' % name)
    return problems, runs


# ---- Reduction ----

def stmt_lists(prog):
    """Every statement list of the program, in a fixed order."""
    out = []

    def walk_list(lst):
        out.append(lst)
        for s in lst:
            walk_stmt(s)

    def walk_stmt(s):
        for arm in getattr(s, 'arms', None) or []:
            walk_list(arm[1])
        for w in getattr(s, 'whens', None) or []:
            walk_list(w[1])
        for attr in ('body', 'orelse'):
            lst = getattr(s, attr, None)
            if isinstance(lst, list):
                walk_list(lst)

    for p in prog.procs + [prog.main]:
        walk_list(p.body)
    return out


def expr_slots(prog):
    """Every (holder list, index) that holds an expression node."""
    out = []

    def walk_node(n):
        for i, c in enumerate(n.a):
            if isinstance(c, ardgen.N):
                if hasattr(c, 't'):
                    out.append((n.a, i))
                walk_node(c)
        for it in getattr(n, 'items', None) or []:
            walk_node(it)
        for arm in getattr(n, 'arms', None) or []:
            walk_node(arm[0])
            for s in arm[1]:
                walk_node(s)
        for w in getattr(n, 'whens', None) or []:
            for v in w[0]:
                walk_node(v)
            for s in w[1]:
                walk_node(s)
        for attr in ('body', 'orelse'):
            lst = getattr(n, attr, None)
            if isinstance(lst, list):
                for s in lst:
                    walk_node(s)
        if getattr(n, 'cond', None) is not None:
            walk_node(n.cond)

    for p in prog.procs + [prog.main]:
        for s in p.body:
            walk_node(s)
    return out


def candidates(prog):
    """Smaller programs, each one edit away, largest cuts first."""
    n_lists = len(stmt_lists(prog))
    for li in range(n_lists):
        for si in range(len(stmt_lists(prog)[li])):
            p = copy.deepcopy(prog)
            lst = stmt_lists(p)[li]
            if si < len(lst):
                del lst[si]
                yield p
            p = copy.deepcopy(prog)
            lst = stmt_lists(p)[li]
            if si < len(lst):
                s = lst[si]
                inner = None
                if getattr(s, 'arms', None):
                    inner = s.arms[0][1]
                elif isinstance(getattr(s, 'body', None), list):
                    inner = s.body
                if inner is not None:
                    lst[si:si + 1] = inner
                    yield p
    for k in range(len(expr_slots(prog))):
        for choice in range(4):
            p = copy.deepcopy(prog)
            slots = expr_slots(p)
            if k >= len(slots):
                break
            holder, i = slots[k]
            node = holder[i]
            kids = [c for c in node.a if isinstance(c, ardgen.N) and getattr(c, 't', None) == node.t]
            if choice < len(kids):
                holder[i] = kids[choice]
            elif choice == 3 and node.kind not in ('lit', 'slit'):
                holder[i] = ardgen.N('lit', v=0, t='int') if node.t == 'int' else \
                    ardgen.N('slit', s='', t='str')
            else:
                continue
            yield p
    for pi in range(len(prog.procs)):
        p = copy.deepcopy(prog)
        del p.procs[pi]
        yield p


def model_output(prog):
    try:
        return ardgen.Model(prog).run()
    except Exception:   # the edit made a program the model refuses (a goto without a label...)
        return None


def reduce_program(tools, prog, work, budget=3000):
    """Greedy reduction: keep any edit after which the three runs still disagree."""
    tries = 0
    changed = True
    while changed and tries < budget:
        changed = False
        for cand in candidates(prog):
            tries += 1
            if tries > budget:
                break
            expected = model_output(cand)
            if expected is None:
                continue
            problems, _ = check(tools, cand, expected, work)
            if problems and not any('compile' in p for p in problems):
                prog = cand
                changed = True
                break
    return prog


# ---- Running seeds ----

def run_seed(args):
    tools, seed, out_dir, reduce = args
    try:
        return run_one_seed(tools, seed, out_dir, reduce)
    except (OSError, subprocess.SubprocessError) as e:   # a tool that cannot be run
        return seed, 'error', ['%s: %s' % (type(e).__name__, e)]


def run_one_seed(tools, seed, out_dir, reduce):
    work = tempfile.mkdtemp(prefix='ardiff.')
    try:
        made = ardgen.generate(seed, raw_bool=tools.raw_bool, scale=tools.scale)
        if made is None:
            return seed, 'skipped', None
        prog, expected = made
        problems, runs = check(tools, prog, expected, work)
        if not problems:
            return seed, 'ok', None
        if reduce:
            prog = reduce_program(tools, prog, work)
            expected = ardgen.Model(prog).run()
            problems, runs = check(tools, prog, expected, work)
        save_failure(out_dir, seed, prog, expected, problems, runs)
        return seed, 'disagree', problems
    finally:
        shutil.rmtree(work, ignore_errors=True)


def save_failure(out_dir, seed, prog, expected, problems, runs):
    d = os.path.join(out_dir, 'seed%d' % seed)
    os.makedirs(d, exist_ok=True)
    for folded in (True, False):
        name = 'folded' if folded else 'unfolded'
        with open(os.path.join(d, name + source_extension(prog)), 'w', encoding='latin-1',
                  newline='\n') as f:
            f.write(ardgen.source(prog, folded, 'ardiff seed %d, reduced' % seed))
        status, out = runs.get(name, ('', ''))
        with open(os.path.join(d, name + '.out'), 'w', encoding='latin-1', newline='\n') as f:
            f.write(out)
    with open(os.path.join(d, 'expected.out'), 'w', encoding='latin-1', newline='\n') as f:
        f.write(expected)
    with open(os.path.join(d, 'problems.txt'), 'w', encoding='latin-1', newline='\n') as f:
        f.write('\n'.join(problems) + '\n')


def parse_seeds(text):
    if '-' in text:
        a, b = text.split('-', 1)
        return range(int(a), int(b) + 1)
    return [int(x) for x in text.split(',')]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--ardc32', required=True)
    ap.add_argument('--ardrun', required=True)
    ap.add_argument('--seeds', default='0-299', help='A-B or a list: 1,5,9')
    ap.add_argument('--out', default='ardiff-failures', help='where disagreements are saved')
    ap.add_argument('--jobs', type=int, default=min(8, os.cpu_count() or 1))
    ap.add_argument('--no-reduce', action='store_true', help='save disagreements as generated')
    ap.add_argument('--scale', type=int, default=1,
                    help='larger programs: N times the statements, expressions N-1 levels deeper')
    ap.add_argument('--raw-bool', action='store_true',
                    help='also use and/or and "<> 0" values where the compiled code leaves them '
                         'unconverted (see README.md)')
    args = ap.parse_args()
    for tool in (args.ardc32, args.ardrun):
        if not os.access(tool, os.X_OK):
            print('ardiff: %s is not an executable' % tool, file=sys.stderr)
            return 2
    tools = Tools(os.path.abspath(args.ardc32), os.path.abspath(args.ardrun), args.raw_bool,
                  args.scale)
    seeds = list(parse_seeds(args.seeds))
    work = [(tools, s, args.out, not args.no_reduce) for s in seeds]
    counts = {'ok': 0, 'disagree': 0, 'skipped': 0, 'error': 0}
    with multiprocessing.Pool(args.jobs) as pool:
        for seed, status, problems in pool.imap_unordered(run_seed, work):
            counts[status] += 1
            if status == 'disagree':
                print('seed %d: %s (saved in %s)' % (seed, '; '.join(problems),
                                                     os.path.join(args.out, 'seed%d' % seed)))
            elif status == 'error':
                print('seed %d: %s' % (seed, '; '.join(problems)))
            sys.stdout.flush()
    print('%d programs: %d agreed, %d disagreed, %d skipped (the model ran away), %d could not run' % (
        len(seeds), counts['ok'], counts['disagree'], counts['skipped'], counts['error']))
    return 1 if counts['disagree'] or counts['error'] else 0


if __name__ == '__main__':
    sys.exit(main())
