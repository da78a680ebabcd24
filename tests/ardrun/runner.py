#!/usr/bin/env python3
"""Runs macros with known results: compiles each case with ardc32, runs it with ardrun and
checks what it prints, its exit status and its standard error against the markers in the
case's source (see README.md). Prints a diff per failure and `N passed, N failed`.

    runner.py --ardc32 build/ardc32 --ardrun build/ardrun tests/ardrun/cases/loops.s
"""

import argparse
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

TIMEOUT = 60


class Case:
    def __init__(self, path):
        self.path = path
        self.compile_args = []
        self.run_args = []
        self.buffer = None
        self.input = None
        self.stdout = ''
        self.stderr = []
        self.exit = 0
        self.compile_exit = None
        with open(path, encoding='latin-1', newline='') as f:
            for raw in f.read().split('\n'):
                line = raw[:-1] if raw.endswith('\r') else raw
                at = line.find('// ')
                if at >= 0:
                    self.marker(line[at + 3:])

    @staticmethod
    def rest(text, key):
        r = text[len(key):]
        return r[1:] if r.startswith(' ') else r

    def marker(self, m):
        if m.startswith('args:'):
            self.run_args += shlex.split(self.rest(m, 'args:'))
        elif m.startswith('compile:'):
            self.compile_args += shlex.split(self.rest(m, 'compile:'))
        elif m.startswith('buffer:'):
            self.buffer = (self.buffer or '') + self.rest(m, 'buffer:') + '\n'
        elif m.startswith('input:'):
            self.input = (self.input or '') + self.rest(m, 'input:') + '\n'
        elif m.startswith('expect partial:'):
            self.stdout += self.rest(m, 'expect partial:')
        elif m.startswith('expect stderr:'):
            self.stderr.append(self.rest(m, 'expect stderr:'))
        elif m.startswith('expect exit:'):
            self.exit = int(self.rest(m, 'expect exit:'))
        elif m.startswith('expect compile exit:'):
            self.compile_exit = int(self.rest(m, 'expect compile exit:'))
        elif m.startswith('expect:'):
            self.stdout += self.rest(m, 'expect:') + '\n'


def diff(expected, actual):
    lines = difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                 'expected', 'actual', n=2)
    return ''.join('    ' + l.replace('\r', '\\r') if l.endswith('\n') else '    ' + l + '\\ no line end\n'
                   for l in lines)


def run_case(args, path):
    case = Case(path)
    name = os.path.splitext(os.path.basename(path))[0]
    work = tempfile.mkdtemp(prefix='ardrun-case.')
    failures = []
    try:
        shutil.copy(path, work)
        src = os.path.basename(path)
        c = subprocess.run([args.ardc32, '-q'] + case.compile_args + [src], cwd=work,
                           capture_output=True, timeout=TIMEOUT)
        if case.compile_exit is not None and c.returncode != case.compile_exit:
            failures.append('compile exit: expected %d, got %d' % (case.compile_exit, c.returncode))
        if c.returncode > 1 and case.compile_exit is None:
            failures.append('compile exit %d:\n%s' % (c.returncode, c.stdout.decode('latin-1')))
            return failures
        run_args = list(case.run_args)
        if case.buffer is not None:
            with open(os.path.join(work, 'buffer.txt'), 'w', encoding='latin-1', newline='') as f:
                f.write(case.buffer)
            run_args = ['--buffer', 'buffer.txt'] + run_args
        if case.input is not None:
            with open(os.path.join(work, 'input.txt'), 'w', encoding='latin-1', newline='') as f:
                f.write(case.input)
            run_args = ['--input', 'input.txt'] + run_args
        r = subprocess.run([args.ardrun] + run_args + [name + '.mac'], cwd=work,
                           capture_output=True, timeout=TIMEOUT)
        out = r.stdout.decode('latin-1')
        err = r.stderr.decode('latin-1')
        if r.returncode != case.exit:
            failures.append('exit status: expected %d, got %d' % (case.exit, r.returncode))
        if out != case.stdout:
            failures.append('standard output differs:\n' + diff(case.stdout, out))
        expected_err = ''.join(e + '\n' for e in case.stderr)
        if err != expected_err:
            failures.append('standard error differs:\n' + diff(expected_err, err))
        return failures
    finally:
        if failures and args.keep:
            print('  scratch folder kept: ' + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--ardc32', required=True)
    ap.add_argument('--ardrun', required=True)
    ap.add_argument('--keep', action='store_true', help='keep the scratch folder of a failure')
    ap.add_argument('cases', nargs='+')
    args = ap.parse_args()
    args.ardc32 = os.path.abspath(args.ardc32)
    args.ardrun = os.path.abspath(args.ardrun)
    paths = []
    for p in args.cases:
        if os.path.isdir(p):
            paths += sorted(os.path.join(d, f) for d, _, fs in os.walk(p) for f in fs
                            if f.endswith(('.s', '.si')))
        else:
            paths.append(p)
    passed = failed = 0
    for p in paths:
        failures = run_case(args, p)
        if failures:
            failed += 1
            print('FAIL ' + p)
            for f in failures:
                print('  ' + f.rstrip('\n'))
        else:
            passed += 1
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
