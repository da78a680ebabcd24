#!/usr/bin/env python3
"""The folding grid: every integer operator over pairs of edge values (0, 1, -1, shift
counts around 32, the 8-, 16- and 32-bit limits, the most negative number), once folded by
the compiler (both operands literals) and once computed by the machine (both operands in
globals set at run time). One program per operator, compiled by ardc32 and run by ardrun;
each folded result must equal the computed one and the generator's model. Division and
remainder by zero are left out (folding gives 0 with a warning, the machine stops the run:
tests/ardrun/cases/stop_division.s).

    foldgrid.py --ardc32 build/ardc32 --ardrun build/ardrun
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ardgen  # noqa: E402

EDGES = [0, 1, -1, 2, -2, 3, -7, 31, 32, 33, 40, -31, -32, -33, 127, 128, 255, 256, 65535,
         65536, 0x55555555, -0x55555556, ardgen.INT_MAX, ardgen.INT_MIN, ardgen.INT_MAX - 1,
         ardgen.INT_MIN + 1]
BINARY = ['+', '-', '*', '/', 'mod', 'shl', 'shr', '&', '^', '|', '<', '<=', '>', '>=', '==',
          '<>', 'and', 'or']
UNARY = ['-', '~', 'not', 'abs']


def model(op, l, r=None):
    if r is None:
        return {'-': ardgen.wrap(-l), '~': ardgen.wrap(~l), 'not': int(l == 0),
                'abs': ardgen.wrap(abs(l))}[op]
    if op == 'and':
        return int(l != 0 and r != 0)
    if op == 'or':
        return int(l != 0 or r != 0)
    return ardgen.int_binop(op, l, r, None)


def lit(v):
    return ardgen.int_literal(v)


def expression(op, l, r=None):
    if r is None:
        return 'abs(%s)' % l if op == 'abs' else '%s %s' % (op, l)
    return '%s %s %s' % (l, op, r)


def program(op, pairs):
    lines = ['integer a, b', 'proc Main()', '    integer x']
    for l, r in pairs:
        folded = expression(op, lit(l), None if r is None else lit(r))
        lines.append('    x = %s' % folded)
        lines.append('    Write(x)')
        lines.append('    a = %s' % lit(l))
        if r is not None:
            lines.append('    b = %s' % lit(r))
        lines.append('    x = %s' % expression(op, 'a', None if r is None else 'b'))
        lines.append('    WriteLine(" ", x)')
    lines.append('end')
    return '\n'.join(lines) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--ardc32', required=True)
    ap.add_argument('--ardrun', required=True)
    args = ap.parse_args()
    failures = 0
    checked = 0
    work = tempfile.mkdtemp(prefix='foldgrid.')
    jobs = [(op, [(l, r) for l in EDGES for r in EDGES if not (op in ('/', 'mod') and r == 0)])
            for op in BINARY] + [(op, [(l, None) for l in EDGES]) for op in UNARY]
    for n, (op, pairs) in enumerate(jobs):
        src = os.path.join(work, 'grid%d.s' % n)
        mac = os.path.join(work, 'grid%d.mac' % n)
        with open(src, 'w') as f:
            f.write(program(op, pairs))
        c = subprocess.run([args.ardc32, '-q', src, mac], capture_output=True)
        if c.returncode != 0:
            print('FAIL %s: compile exit %d\n%s' % (op, c.returncode, c.stdout.decode()))
            failures += 1
            continue
        r = subprocess.run([args.ardrun, mac], capture_output=True)
        lines = r.stdout.decode().splitlines()
        if r.returncode != 0 or len(lines) != len(pairs):
            print('FAIL %s: ardrun exit %d, %d lines for %d pairs: %s' % (
                op, r.returncode, len(lines), len(pairs), r.stderr.decode().strip()))
            failures += 1
            continue
        for (l, rr), line in zip(pairs, lines):
            folded, computed = (int(v) for v in line.split())
            want = model(op, l, rr)
            checked += 1
            if folded != computed or folded != want:
                failures += 1
                print('FAIL %s: folded %d, computed %d, model %d' % (
                    expression(op, l, rr), folded, computed, want))
    print('%d results compared (%d operators), %d failed' % (checked, len(jobs), failures))
    if failures:
        print('sources and compiled files kept in %s' % work)
        return 1
    shutil.rmtree(work)
    return 0


if __name__ == '__main__':
    sys.exit(main())
