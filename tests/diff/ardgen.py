"""Random Ardel programs for the differential test, and their expected output.

A program is a tree of statements and expressions over integers and strings: every
operator, iif, abs, min, max, str, chr, asc, length, substrings and part stores,
Format, case, in, the loops with break and continue, goto, and procedures with value
and var parameters and string results. The module evaluates each program itself from its
own model of the language (32-bit two's complement integers, strings of at most 255
characters cut to the capacity of what holds them) and prints it twice: once with its
inputs written as literals, so that the compiler folds whatever they reach, and once with
the inputs in global variables that Main sets at run time, so that nothing folds.

The generator steers clear of a few forms whose run-time value the language leaves to
the editor or where the compiler's rules give a value that differs from the folded one
(they are listed in tests/diff/README.md); --raw-bool turns the first of them back on.
"""

import random

MASK = 0xFFFFFFFF
INT_MIN = -(1 << 31)
INT_MAX = (1 << 31) - 1
STR_MAX = 255


def wrap(v):
    v &= MASK
    return v - (1 << 32) if v & 0x80000000 else v


# ---- The tree ----

class N:
    """One node: kind, children in `a`, and plain attributes."""

    def __init__(self, kind, *a, **kw):
        self.kind = kind
        self.a = list(a)
        for k, v in kw.items():
            setattr(self, k, v)

    def become(self, other):
        self.__dict__.clear()
        self.__dict__.update(other.__dict__)


def lit(v):
    return N('lit', v=wrap(v))


def slit(s):
    return N('slit', s=s)


# Binary operators: precedence (lower binds tighter) as the compiler's operator table has it.
PREC = {'*': 3, '/': 3, 'mod': 3, '+': 5, '-': 5, 'shl': 6, 'shr': 6,
        '<': 7, '<=': 7, '>': 7, '>=': 7, '==': 8, '<>': 8,
        '&': 9, '^': 10, '|': 11, 'in': 12, 'and': 13, 'or': 14}
INT_OPS = ['+', '-', '*', '/', 'mod', 'shl', 'shr', '&', '^', '|',
           '<', '<=', '>', '>=', '==', '<>', 'and', 'or']
CMP_OPS = ['<', '<=', '>', '>=', '==', '<>']
BOOL_OPS = set(CMP_OPS) | {'and', 'or'}


def folds_to_text(e):
    """True when a string expression is a constant where the inputs are literals."""
    if e.kind in ('slit', 'sinput'):
        return True
    if e.kind == 'cat':
        return folds_to_text(e.a[0]) and folds_to_text(e.a[1])
    return False


class DivZero(Exception):
    def __init__(self, node):
        self.node = node


class Overlong(Exception):
    def __init__(self, node):
        self.node = node


class EmptyAsc(Exception):
    def __init__(self, node):
        self.node = node


class RunawayModel(Exception):
    pass


# ---- Integer operations, as the machine and the compiler's folding compute them ----

def shift_count(r):
    return 0 if r >= 32 else (r & 31)


def int_binop(op, l, r, node):
    if op == '+':
        return wrap(l + r)
    if op == '-':
        return wrap(l - r)
    if op == '*':
        return wrap(l * r)
    if op in ('/', 'mod'):
        if r == 0:
            raise DivZero(node)
        q = abs(l) // abs(r)
        if (l < 0) != (r < 0):
            q = -q
        return wrap(q) if op == '/' else wrap(l - q * r)
    if op == 'shl':
        return wrap((l & MASK) << shift_count(r))
    if op == 'shr':
        return wrap(l >> shift_count(r))
    if op == '&':
        return wrap(l & r)
    if op == '^':
        return wrap(l ^ r)
    if op == '|':
        return wrap(l | r)
    if op == '<':
        return int(l < r)
    if op == '<=':
        return int(l <= r)
    if op == '>':
        return int(l > r)
    if op == '>=':
        return int(l >= r)
    if op == '==':
        return int(l == r)
    if op == '<>':
        return int(l != r)
    raise AssertionError(op)


def str_cmp(op, l, r):
    a, b = l.encode('latin-1'), r.encode('latin-1')
    return int({'<': a < b, '<=': a <= b, '>': a > b, '>=': a >= b,
                '==': a == b, '<>': a != b}[op])


def digits(n, base):
    """The digits of str() and of a formatted number: a minus sign in base 10, the
    unsigned 32-bit value in the other bases, lower-case letters above 9."""
    neg = base == 10 and n < 0
    v = (-n if neg else n) & MASK
    out = ''
    while True:
        d = v % base
        out = '0123456789abcdefghijklmnopqrstuvwxyz'[d] + out
        v //= base
        if v == 0:
            break
    return '-' + out if neg else out


def pad(text, width, fill):
    f = fill[0] if fill else ' '
    n = abs(width)
    if len(text) >= n:
        return text
    return f * (n - len(text)) + text if width > 0 else text + f * (n - len(text))


def substr(s, start, count):
    if start < 1 or count < 1:
        return ''
    return s[start - 1:start - 1 + count]


def part_store(s, start, count, value, cap):
    count = abs(count)
    first = max(start, 1)
    last = min(start + count - 1, len(s))
    first = min(first, len(s) + 1)
    replaced = max(0, last - first + 1)
    return (s[:first - 1] + value + s[first - 1 + replaced:])[:cap]


# ---- The model ----

class Cell:
    def __init__(self, value, cap=None):
        self.value = value
        self.cap = cap


class Break(Exception):
    pass


class Continue(Exception):
    pass


class Goto(Exception):
    def __init__(self, label):
        self.label = label


class Return(Exception):
    def __init__(self, value):
        self.value = value


class Model:
    """Runs a program and collects what it prints, as ardrun shows it."""

    STEP_LIMIT = 200000

    def __init__(self, prog):
        self.prog = prog
        self.out = []
        self.line_open = False
        self.steps = 0

    def run(self):
        self.call(self.prog.main, [])
        if self.line_open:
            pass  # ardrun leaves an open Write line as it is
        return ''.join(self.out)

    # output
    def message(self, text):
        if self.line_open:
            self.out.append('\n')
            self.line_open = False
        self.out.append(text + '\n')

    def write(self, text):
        self.out.append(text)
        self.line_open = True

    def end_line(self):
        self.out.append('\n')
        self.line_open = False

    # procedures
    def call(self, proc, args):
        env = {}
        for (pname, ptype), arg in zip(proc.params, args):
            env[pname] = arg
        for name, cap in proc.locals:
            env[name] = Cell('' if cap is not None else 0, cap)
        try:
            self.exec_list(proc.body, env)
        except Return as r:
            return r.value
        return None

    def tick(self):
        self.steps += 1
        if self.steps > self.STEP_LIMIT:
            raise RunawayModel()

    def exec_list(self, stmts, env):
        i = 0
        while i < len(stmts):
            s = stmts[i]
            try:
                self.exec(s, env)
            except Goto as g:
                for j, t in enumerate(stmts):
                    if t.kind == 'label' and t.name == g.label:
                        i = j
                        break
                else:
                    raise
            i += 1

    def exec(self, s, env):
        self.tick()
        k = s.kind
        if k == 'asg':
            env[s.name].value = self.int(s.a[0], env)
        elif k == 'sasg':
            cell = env[s.name]
            cell.value = self.str(s.a[0], env)[:cell.cap]
        elif k == 'pstore':
            cell = env[s.name]
            start = self.int(s.a[0], env)
            if s.form == ':':
                count = self.int(s.a[1], env)
            elif s.form == '..':
                count = wrap(self.int(s.a[1], env) - start + 1)
            else:
                count = 1
            value = self.str(s.a[2], env)
            cell.value = part_store(cell.value, start, count, value, cell.cap)
        elif k == 'if':
            for cond, body in s.arms:
                if self.int(cond, env):
                    self.exec_list(body, env)
                    return
            if s.orelse is not None:
                self.exec_list(s.orelse, env)
        elif k == 'while':
            env[s.counter].value = 0
            while True:
                if not env[s.counter].value < s.limit:
                    break
                if s.cond is not None and not self.int(s.cond, env):
                    break
                try:
                    env[s.counter].value += 1
                    self.exec_list(s.body, env)
                except Break:
                    break
                except Continue:
                    pass
                self.tick()
        elif k == 'loop':
            env[s.counter].value = 0
            while True:
                try:
                    env[s.counter].value += 1
                    if env[s.counter].value > s.limit:
                        break
                    self.exec_list(s.body, env)
                except Break:
                    break
                except Continue:
                    pass
                self.tick()
        elif k == 'repeat':
            env[s.counter].value = 0
            while True:
                try:
                    env[s.counter].value += 1
                    self.exec_list(s.body, env)
                except Break:
                    break
                if env[s.counter].value >= s.limit:
                    break
                if s.cond is not None and self.int(s.cond, env):
                    break
                self.tick()
        elif k == 'do':
            n = self.int(s.a[0], env)
            while n > 0:
                try:
                    self.exec_list(s.body, env)
                except Break:
                    break
                n -= 1
                self.tick()
        elif k == 'for':
            v = env[s.name]
            v.value = self.int(s.a[0], env)
            limit = self.int(s.a[1], env)
            step = self.int(s.a[2], env) if s.a[2] is not None else 1
            while True:
                if s.up and limit < v.value:
                    break
                if not s.up and v.value < limit:
                    break
                try:
                    self.exec_list(s.body, env)
                except Break:
                    break
                v.value = wrap(v.value + step if s.up else v.value - step)
                self.tick()
        elif k == 'case':
            self.exec_case(s, env)
        elif k == 'break':
            raise Break()
        elif k == 'continue':
            raise Continue()
        elif k == 'goto':
            raise Goto(s.label)
        elif k == 'label':
            pass
        elif k == 'return':
            if s.a[0] is None:
                raise Return(None)
            if s.rtype == 'int':
                raise Return(self.int(s.a[0], env))
            raise Return(self.str(s.a[0], env)[:STR_MAX])
        elif k == 'pcall':
            self.call(s.proc, self.args(s.proc, s.a, env))
        elif k == 'message':
            self.message(self.format(s.items, env))
        elif k == 'write':
            self.write(self.format(s.items, env))
        elif k == 'writeline':
            self.write(self.format(s.items, env))
            self.end_line()
        else:
            raise AssertionError(k)

    def exec_case(self, s, env):
        sel = self.value(s.a[0], env)
        for values, body in s.whens:
            hit = False
            for v in values:
                if v.kind == 'range':
                    lo, hi = self.value(v.a[0], env), self.value(v.a[1], env)
                    hit = not self.less(sel, lo) and not self.less(hi, sel)
                else:
                    hit = self.equal(sel, self.value(v, env))
                if hit:
                    break
            if hit:
                self.exec_list(body, env)
                return
        if s.orelse is not None:
            self.exec_list(s.orelse, env)

    def value(self, e, env):
        return self.int(e, env) if e.t == 'int' else self.str(e, env)

    @staticmethod
    def less(a, b):
        return a < b if isinstance(a, int) else str_cmp('<', a, b) == 1

    @staticmethod
    def equal(a, b):
        return a == b

    def args(self, proc, exprs, env):
        out = []
        for (pname, ptype), e in zip(proc.params, exprs):
            if ptype in ('var int', 'var str'):
                out.append(env[e.name])
            elif ptype == 'str':
                if e.kind == 'svar':
                    out.append(env[e.name])       # strings pass by address
                else:
                    out.append(Cell(self.str(e, env)[:STR_MAX], STR_MAX))
            else:
                out.append(Cell(self.int(e, env)))
        return out

    def format(self, items, env):
        text = ''
        for it in items:
            if it.kind == 'blank':
                piece = ' '
            else:
                e = it.a[0]
                width = self.int(it.width, env) if it.width is not None else None
                fill = self.str(it.fill, env) if it.fill is not None else ''
                if e.t == 'int':
                    base = self.int(it.base, env) if it.base is not None else 10
                    piece = digits(self.int(e, env), base or 10)
                else:
                    piece = self.str(e, env)
                if width is not None:
                    piece = pad(piece, width, fill)
            text = (text + piece)[:STR_MAX]
        return text

    # expressions
    def int(self, e, env):
        k = e.kind
        if k == 'lit':
            return e.v
        if k == 'input':
            return self.prog.int_inputs[e.index]
        if k == 'var':
            return env[e.name].value
        if k == 'un':
            v = self.int(e.a[0], env)
            if e.op == '-':
                return wrap(-v)
            if e.op == '~':
                return wrap(~v)
            if e.op == 'not':
                return int(v == 0)
            return v
        if k == 'bin':
            if e.op == 'and':
                return int(bool(self.int(e.a[0], env)) and bool(self.int(e.a[1], env)))
            if e.op == 'or':
                return int(bool(self.int(e.a[0], env)) or bool(self.int(e.a[1], env)))
            return int_binop(e.op, self.int(e.a[0], env), self.int(e.a[1], env), e)
        if k == 'scmp':
            return str_cmp(e.op, self.str(e.a[0], env), self.str(e.a[1], env))
        if k == 'abs':
            return wrap(abs(self.int(e.a[0], env)))
        if k == 'min':
            return min(self.int(e.a[0], env), self.int(e.a[1], env))
        if k == 'max':
            return max(self.int(e.a[0], env), self.int(e.a[1], env))
        if k == 'iif':
            return self.int(e.a[1] if self.int(e.a[0], env) else e.a[2], env)
        if k == 'asc':
            s = self.str(e.a[0], env)
            if not s:
                raise EmptyAsc(e)
            return ord(s[0])
        if k == 'len':
            if e.a[0].kind == 'chr':
                return 1   # the size of a character: its operand is not computed
            return len(self.str(e.a[0], env))
        if k == 'in':
            x = self.value(e.a[0], env)
            for el in e.a[1:]:
                if el.kind == 'range':
                    lo, hi = self.value(el.a[0], env), self.value(el.a[1], env)
                    if not self.less(x, lo) and not self.less(hi, x):
                        return 1
                elif self.equal(x, self.value(el, env)):
                    return 1
            return 0
        if k == 'call':
            return self.call(e.proc, self.args(e.proc, e.a, env))
        raise AssertionError(k)

    def str(self, e, env):
        k = e.kind
        if k == 'slit':
            return e.s
        if k == 'sinput':
            return self.prog.str_inputs[e.index]
        if k == 'svar':
            return env[e.name].value
        if k == 'cat':
            r = self.str(e.a[0], env) + self.str(e.a[1], env)
            if len(r) > STR_MAX:
                raise Overlong(e)
            return r
        if k == 'chr':
            return chr(self.int(e.a[0], env))
        if k == 'sub':
            s = env[e.name].value
            start = self.int(e.a[0], env)
            if e.form == ':':
                count = self.int(e.a[1], env)
            elif e.form == '..':
                count = wrap(self.int(e.a[1], env) - start + 1)
            else:
                count = 1
            return substr(s, start, count)
        if k == 'str':
            base = self.int(e.a[1], env) if e.a[1] is not None else 10
            return digits(self.int(e.a[0], env), base or 10)
        if k == 'siif':
            return self.str(e.a[1] if self.int(e.a[0], env) else e.a[2], env)
        if k == 'format':
            return self.format(e.items, env)
        if k == 'scall':
            return self.call(e.proc, self.args(e.proc, e.a, env))
        raise AssertionError(k)


# ---- The generator ----

INT_POOL = [0, 1, -1, 2, 3, 5, 7, 10, 31, 32, 33, 100, 255, 256, -128, 127, 128,
            -32768, 32767, 65535, 65536, INT_MAX, INT_MIN, -7, -32, 1 << 30, 12345, -99999]
ALPHABET = 'abcdefxyzABCXYZ0129 _-.,!'


class Proc:
    def __init__(self, name, rtype, params):
        self.name = name
        self.rtype = rtype          # None, 'int', 'str'
        self.params = params        # [(name, 'int'|'str'|'var int'|'var str')]
        self.locals = []            # [(name, cap or None)]
        self.body = []


class Program:
    def __init__(self):
        self.int_inputs = []
        self.str_inputs = []
        self.global_order = []
        self.internal = False   # compiled as an internal source (.si)
        self.procs = []
        self.main = None


class Scope:
    """What the statements being generated may use."""

    def __init__(self, proc):
        self.proc = proc
        self.ints = []        # readable integer names
        self.strs = []        # readable string names (locals and parameters)
        self.int_targets = []  # assignable integer names
        self.str_targets = []  # (name, cap) assignable strings; cap None for var params
        self.counters = []    # free loop counter names
        self.loops = []       # kinds of the enclosing loops, innermost last
        self.labels = []      # labels a goto may reach from here
        self.caps = {}        # capacity of each string local
        self.label_count = 0


class Gen:
    def __init__(self, seed, raw_bool=False, max_stmts=None, scale=1):
        self.r = random.Random(seed)
        self.seed = seed
        self.raw_bool = raw_bool
        self.prog = Program()
        self.scale = scale      # larger programs: more statements, deeper expressions
        self.stmt_budget = max_stmts if max_stmts is not None else self.r.randint(6, 30) * scale

    # -- inputs
    def make_inputs(self):
        r = self.r
        for _ in range(r.randint(1, 4)):
            if r.random() < 0.6:
                self.prog.int_inputs.append(r.choice(INT_POOL))
            elif r.random() < 0.5:
                self.prog.int_inputs.append(r.randint(-20, 40))
            else:
                self.prog.int_inputs.append(wrap(r.getrandbits(32)))
        for _ in range(r.randint(0, 3)):
            self.prog.str_inputs.append(self.rand_text(r.choice([0, 1, 1, 2, 3, 5, 8, 12])))
        # globals past offset 255 are reached by the long forms of the global loads
        self.prog.global_order = [('int', i) for i in range(len(self.prog.int_inputs))] + \
            [('str', i) for i in range(len(self.prog.str_inputs))]
        r.shuffle(self.prog.global_order)

    def rand_text(self, n):
        return ''.join(self.r.choice(ALPHABET) for _ in range(n))

    # -- integer expressions
    def int_expr(self, sc, depth, leak_ok=False):
        e = self._int_expr(sc, depth)
        if not leak_ok and not self.raw_bool and self.leaky(e):
            e = N('bin', e, lit(0), op='+', t='int')
        return e

    def zero_one(self, e):
        """True when the value is always 0 or 1 whatever the compiler does with it."""
        if e.kind == 'lit':
            return e.v in (0, 1)
        if e.kind == 'bin' and e.op in CMP_OPS and e.op != '<>':
            return True
        if e.kind == 'bin' and e.op == '<>':
            return self.zero_one(e.a[0])
        if e.kind == 'bin' and e.op in ('and', 'or'):
            return self.zero_one(e.a[0]) and self.zero_one(e.a[1])
        if e.kind in ('scmp', 'in'):
            return True
        if e.kind == 'un' and e.op == 'not':
            return True
        if e.kind == 'iif':
            return self.zero_one(e.a[1]) and self.zero_one(e.a[2])
        return False

    def leaky(self, e):
        """A value the compiled code may leave unconverted where folding gives 0 or 1:
        `and`/`or` with an operand that is not 0 or 1, and `x <> 0` with such an x."""
        if e.kind == 'bin' and e.op in ('and', 'or', '<>'):
            return not self.zero_one(e)
        if e.kind == 'iif':
            return self.leaky(e.a[1]) or self.leaky(e.a[2])
        return False

    def int_leaf(self, sc):
        r = self.r
        choices = ['lit']
        if self.prog.int_inputs:
            choices += ['input'] * 3
        if sc.ints:
            choices += ['var'] * 3
        c = r.choice(choices)
        if c == 'input':
            return N('input', index=r.randrange(len(self.prog.int_inputs)), t='int')
        if c == 'var':
            return N('var', name=r.choice(sc.ints), t='int')
        if r.random() < 0.5:
            return N('lit', v=r.choice(INT_POOL), t='int')
        return N('lit', v=r.randint(-9, 40), t='int')

    def _int_expr(self, sc, depth):
        r = self.r
        if depth <= 0 or r.random() < 0.25:
            return self.int_leaf(sc)
        c = r.choices(['bin', 'un', 'abs', 'minmax', 'iif', 'asc', 'len', 'scmp', 'in', 'call'],
                      [10, 2, 1, 1, 1, 1, 1, 1.5, 0.7, 1])[0]
        if c == 'bin':
            op = r.choice(INT_OPS)
            a = self._int_expr(sc, depth - 1)
            b = self._int_expr(sc, depth - 1)
            if op in ('shl', 'shr') and r.random() < 0.7:
                b = N('lit', v=r.choice([0, 1, 2, 5, 31, 32, 33, 40, -1, -31, -33]), t='int')
            return N('bin', a, b, op=op, t='int')
        if c == 'un':
            return N('un', self._int_expr(sc, depth - 1), op=r.choice(['-', '~', 'not', '+']), t='int')
        if c == 'abs':
            return N('abs', self.int_expr(sc, depth - 1), t='int')
        if c == 'minmax':
            return N(r.choice(['min', 'max']), self.int_expr(sc, depth - 1),
                     self.int_expr(sc, depth - 1), t='int')
        if c == 'iif':
            return N('iif', self._int_expr(sc, depth - 1), self.int_expr(sc, depth - 1),
                     self.int_expr(sc, depth - 1), t='int')
        if c == 'asc':
            s = self.str_expr(sc, depth - 1)
            if folds_to_text(s):
                # asc of a constant empty text does not compile
                s = N('cat', s, N('slit', s='k', t='str'), t='str')
            return N('asc', s, t='int')
        if c == 'len':
            return N('len', self.str_expr(sc, depth - 1), t='int')
        if c == 'scmp':
            return N('scmp', self.str_expr(sc, depth - 1), self.str_expr(sc, depth - 1),
                     op=r.choice(CMP_OPS), t='int')
        if c == 'in':
            if r.random() < 0.7:
                x = self.int_expr(sc, depth - 1)
                mk = lambda: self.int_expr(sc, 0)
            else:
                x = self.str_expr(sc, depth - 1)
                mk = lambda: self.case_string(sc, 0)
            els = []
            for _ in range(r.randint(1, 3)):
                if r.random() < 0.4:
                    els.append(N('range', mk(), mk()))
                else:
                    els.append(mk())
            return N('in', x, *els, t='int')
        if c == 'call':
            procs = [p for p in self.prog.procs if p.rtype == 'int']
            if procs:
                p = r.choice(procs)
                return N('call', *self.call_args(sc, p, depth - 1), proc=p, t='int')
        return self.int_leaf(sc)

    # -- string expressions
    def str_leaf(self, sc):
        r = self.r
        choices = ['lit']
        if self.prog.str_inputs:
            choices += ['input'] * 2
        if sc.strs:
            choices += ['var'] * 3
        c = r.choice(choices)
        if c == 'input':
            return N('sinput', index=r.randrange(len(self.prog.str_inputs)), t='str')
        if c == 'var':
            return N('svar', name=r.choice(sc.strs), t='str')
        return N('slit', s=self.rand_text(r.choice([0, 1, 1, 2, 3, 4, 6])), t='str')

    def str_expr(self, sc, depth):
        r = self.r
        if depth <= 0 or r.random() < 0.3:
            return self.str_leaf(sc)
        c = r.choices(['cat', 'chr', 'sub', 'str', 'iif', 'format', 'call'],
                      [5, 1, 3, 1, 1, 0.7, 1])[0]
        if c == 'cat':
            return N('cat', self.str_expr(sc, depth - 1), self.str_expr(sc, depth - 1), t='str')
        if c == 'chr':
            mask = r.choice([127, 255, 63])
            return N('chr', N('bin', self.int_expr(sc, depth - 1), lit(mask), op='&', t='int'),
                     t='str')
        if c == 'sub' and sc.strs:
            name = r.choice(sc.strs)
            form = r.choice([':', '..', '[]'])
            i = self.small_int(sc, depth - 1)
            n = self.small_int(sc, depth - 1) if form != '[]' else None
            return N('sub', i, n, name=name, form=form, t='str')
        if c == 'str':
            base = None
            if r.random() < 0.5:
                base = N('lit', v=r.choice([2, 8, 10, 16, 36, 0]), t='int')
            return N('str', self.int_expr(sc, depth - 1), base, t='str')
        if c == 'iif':
            return N('siif', self._int_expr(sc, depth - 1), self.str_expr(sc, depth - 1),
                     self.str_expr(sc, depth - 1), t='str')
        if c == 'format':
            return N('format', items=self.format_items(sc, depth - 1), t='str')
        if c == 'call':
            procs = [p for p in self.prog.procs if p.rtype == 'str']
            if procs:
                p = r.choice(procs)
                return N('scall', *self.call_args(sc, p, depth - 1), proc=p, t='str')
        return self.str_leaf(sc)

    def case_string(self, sc, depth):
        """A string for a `when` value or an `in` element. Against a character selector the
        compiler compares a value whose size is 1 as its first character, and a computed
        string of capacity 1 may be empty, so such values are left out."""
        for _ in range(20):
            e = self.str_expr(sc, depth)
            if not self.maybe_size_one(e, sc):
                return e
        return N('slit', s=self.rand_text(2), t='str')

    def maybe_size_one(self, e, sc):
        if e.kind in ('sub', 'siif'):
            return True
        if e.kind == 'svar':
            return sc.caps.get(e.name, 255) <= 1
        return False

    def small_int(self, sc, depth):
        """An index or count near the lengths strings have: mostly -2..14."""
        r = self.r
        if r.random() < 0.5:
            return N('lit', v=r.randint(-2, 14), t='int')
        e = self.int_expr(sc, max(depth, 0))
        return N('bin', e, N('lit', v=r.choice([7, 15, 3]), t='int'), op=r.choice(['&', 'mod']),
                 t='int')

    def call_args(self, sc, proc, depth):
        out = []
        for pname, ptype in proc.params:
            if ptype == 'int':
                out.append(self.int_expr(sc, depth))
            elif ptype == 'str':
                out.append(self.str_expr(sc, depth))
            elif ptype == 'var int':
                out.append(N('var', name=self.r.choice(sc.int_targets), t='int'))
            else:
                out.append(N('svar', name=self.r.choice(sc.str_targets)[0], t='str'))
        return out

    def format_items(self, sc, depth):
        r = self.r
        items = []
        for i in range(r.randint(1, 4)):
            if i and r.random() < 0.3:
                items.append(N('blank'))
            e = self.int_expr(sc, depth) if r.random() < 0.5 else self.str_expr(sc, depth)
            it = N('item', e, width=None, fill=None, base=None)
            if r.random() < 0.4:
                it.width = N('lit', v=r.choice([0, 1, 3, 5, 8, -1, -4, -9, 12]), t='int')
                if r.random() < 0.4:
                    it.fill = N('slit', s=r.choice(['0', '*', '.', 'ab', ' ']), t='str')
                    if e.t == 'int' and r.random() < 0.5:
                        it.base = N('lit', v=r.choice([2, 8, 10, 16, 36]), t='int')
            items.append(it)
        return items

    # -- statements
    def stmts(self, sc, depth, n=None):
        r = self.r
        out = []
        count = n if n is not None else r.randint(1, 4)
        label = None
        if depth > 0 and r.random() < 0.15:
            sc.label_count += 1
            label = '%s_l%d' % (sc.proc.name, sc.label_count)
            sc.labels.append(label)
        for _ in range(count):
            if self.stmt_budget <= 0:
                break
            self.stmt_budget -= 1
            out.append(self.stmt(sc, depth))
        if label is not None:
            sc.labels.remove(label)
            out.insert(r.randint(1, len(out)) if out else 0, N('label', name=label))
            # gotos placed after the label would jump backward: drop them
            seen = False
            for s in out:
                if s.kind == 'label' and s.name == label:
                    seen = True
                elif seen:
                    self.drop_gotos(s, label)
        return out

    def drop_gotos(self, s, label):
        for attr in ('body', 'orelse'):
            lst = getattr(s, attr, None)
            if lst:
                self.drop_gotos_list(lst, label)
        for arm in getattr(s, 'arms', []) or []:
            self.drop_gotos_list(arm[1], label)
        for w in getattr(s, 'whens', []) or []:
            self.drop_gotos_list(w[1], label)

    def drop_gotos_list(self, lst, label):
        for i, s in enumerate(lst):
            if s.kind == 'goto' and s.label == label:
                lst[i] = N('label', name=None)
            else:
                self.drop_gotos(s, label)

    def stmt(self, sc, depth):
        r = self.r
        kinds = ['asg', 'sasg', 'pstore', 'print']
        weights = [6, 3, 2, 2]
        if depth > 0:
            kinds += ['if', 'while', 'loop', 'repeat', 'do', 'for', 'case']
            weights += [3, 1, 1, 1, 1, 1.5, 1.5]
        if sc.loops:
            kinds.append('break')
            weights.append(0.6)
            cont_owner = [k for k in sc.loops if k != 'repeat']
            if cont_owner and cont_owner[-1] in ('while', 'loop'):
                kinds.append('continue')
                weights.append(0.5)
        if sc.labels:
            kinds.append('goto')
            weights.append(0.6)
        if any(p.rtype is None for p in self.prog.procs):
            kinds.append('pcall')
            weights.append(1)
        if sc.proc.rtype is not None and depth < 2:
            kinds.append('return')
            weights.append(0.3)
        k = r.choices(kinds, weights)[0]
        if k == 'asg' and sc.int_targets:
            name = r.choice(sc.int_targets)
            depth = r.choice([0, 1, 2, 3, 3, 4, 5]) + self.scale - 1
            return N('asg', self.int_expr(sc, depth, leak_ok=True), name=name)
        if k == 'sasg' and sc.str_targets:
            name, cap = r.choice(sc.str_targets)
            if r.random() < 0.1:
                # a long literal makes the jumps around it long ones
                return N('sasg', N('slit', s=self.rand_text(r.randint(100, 200)), t='str'), name=name)
            return N('sasg', self.str_expr(sc, r.randint(0, 4)), name=name)
        if k == 'pstore' and sc.str_targets:
            name, cap = r.choice(sc.str_targets)
            form = r.choice([':', '..', '[]'])
            i = self.small_int(sc, 1)
            n = self.small_int(sc, 1) if form != '[]' else None
            return N('pstore', i, n, self.str_expr(sc, r.randint(0, 2)), name=name, form=form)
        if k == 'print':
            which = r.choices(['message', 'write', 'writeline'], [4, 1, 1])[0]
            return N(which, items=self.format_items(sc, 2))
        if k == 'if':
            arms = [(self.cond(sc), self.stmts(sc, depth - 1))]
            while r.random() < 0.3:
                arms.append((self.cond(sc), self.stmts(sc, depth - 1)))
            orelse = self.stmts(sc, depth - 1) if r.random() < 0.5 else None
            return N('if', arms=arms, orelse=orelse)
        if k in ('while', 'loop', 'repeat') and sc.counters:
            counter = sc.counters.pop()
            sc.loops.append(k)
            limit = r.randint(0, 4)
            cond = self.cond(sc) if k != 'loop' and r.random() < 0.4 else None
            body = self.stmts(sc, depth - 1)
            sc.loops.pop()
            sc.counters.append(counter)
            return N(k, counter=counter, limit=limit, cond=cond, body=body)
        if k == 'do':
            count = N('bin', self.int_expr(sc, 1), lit(r.choice([5, 7, 3])),
                      op=r.choice(['mod', '&']), t='int')
            sc.loops.append('do')
            body = self.stmts(sc, depth - 1)
            sc.loops.pop()
            return N('do', count, body=body)
        if k == 'for' and len(sc.int_targets) > 1:
            name = r.choice(sc.int_targets)
            sc.int_targets.remove(name)
            start = N('bin', self.int_expr(sc, 1), lit(7), op='&', t='int')
            limit = N('bin', self.int_expr(sc, 1), lit(r.choice([7, 5])), op=r.choice(['&', 'mod']),
                      t='int')
            step = None
            if r.random() < 0.4:
                step = N('bin', N('bin', self.int_expr(sc, 1), lit(3), op='&', t='int'), lit(1),
                         op='+', t='int')
            sc.loops.append('for')
            body = self.stmts(sc, depth - 1)
            sc.loops.pop()
            sc.int_targets.append(name)
            return N('for', start, limit, step, name=name, up=r.random() < 0.6, body=body)
        if k == 'case':
            is_str = r.random() < 0.4
            mk = (lambda d: self.case_string(sc, d)) if is_str else (lambda d: self.int_expr(sc, d))
            sel = mk(2)
            whens = []
            for _ in range(r.randint(1, 3)):
                values = []
                for _ in range(r.randint(1, 3)):
                    if r.random() < 0.3:
                        values.append(N('range', mk(0), mk(0)))
                    else:
                        values.append(mk(r.randint(0, 1)))
                whens.append((values, self.stmts(sc, depth - 1)))
            orelse = self.stmts(sc, depth - 1) if r.random() < 0.5 else None
            return N('case', sel, whens=whens, orelse=orelse)
        if k == 'break':
            return N('break')
        if k == 'continue':
            return N('continue')
        if k == 'goto':
            return N('if', arms=[(self.cond(sc), [N('goto', label=r.choice(sc.labels))])],
                     orelse=None)
        if k == 'pcall':
            p = r.choice([p for p in self.prog.procs if p.rtype is None])
            if (not sc.int_targets and any(t == 'var int' for _, t in p.params)) or \
               (not sc.str_targets and any(t == 'var str' for _, t in p.params)):
                return self.stmt(sc, 0)
            return N('pcall', *self.call_args(sc, p, 2), proc=p)
        if k == 'return':
            e = self.int_expr(sc, 2) if sc.proc.rtype == 'int' else self.str_expr(sc, 2)
            return N('return', e, rtype=sc.proc.rtype)
        return N('asg', self.int_expr(sc, 2, leak_ok=True), name=sc.int_targets[0]) \
            if sc.int_targets else N('message', items=self.format_items(sc, 1))

    def cond(self, sc):
        return self._int_expr(sc, self.r.randint(1, 3))

    # -- procedures
    def make_proc(self, name, rtype, params, nint, nstr, ncounters, depth):
        r = self.r
        p = Proc(name, rtype, params)
        sc = Scope(p)
        for pname, ptype in params:
            if ptype == 'int':
                sc.ints.append(pname)
            elif ptype == 'var int':
                sc.ints.append(pname)
                sc.int_targets.append(pname)
            elif ptype == 'str':
                sc.strs.append(pname)
            else:
                sc.strs.append(pname)
                sc.str_targets.append((pname, None))
        for i in range(nint):
            p.locals.append(('%s_v%d' % (name, i), None))
            sc.ints.append('%s_v%d' % (name, i))
            sc.int_targets.append('%s_v%d' % (name, i))
        for i in range(nstr):
            cap = r.choice([1, 2, 3, 5, 8, 12, 20, 40, 255, 255])
            p.locals.append(('%s_w%d' % (name, i), cap))
            sc.caps['%s_w%d' % (name, i)] = cap
            sc.strs.append('%s_w%d' % (name, i))
            sc.str_targets.append(('%s_w%d' % (name, i), cap))
        for i in range(ncounters):
            p.locals.append(('%s_c%d' % (name, i), None))
            sc.counters.append('%s_c%d' % (name, i))
        # the order of declaration decides the frame offsets, and with them the short and
        # long forms of the local loads and stores
        r.shuffle(p.locals)
        # every local starts with a value
        for lname, cap in p.locals:
            if cap is None:
                if lname in sc.counters:
                    p.body.append(N('asg', lit(0), name=lname))
                else:
                    p.body.append(N('asg', self.int_expr(sc, 1, leak_ok=True), name=lname))
            else:
                p.body.append(N('sasg', self.str_expr(sc, 1), name=lname))
        p.body += self.stmts(sc, depth, n=r.randint(1, 5))
        if rtype == 'int':
            p.body.append(N('return', self.int_expr(sc, 2), rtype='int'))
        elif rtype == 'str':
            p.body.append(N('return', self.str_expr(sc, 2), rtype='str'))
        return p

    def program(self):
        r = self.r
        self.prog.internal = (self.seed // 10) % 4 == 3   # every fourth seed of generate()
        self.make_inputs()
        for i in range(r.randint(0, 3)):
            rtype = r.choice(['int', 'str', None])
            params = []
            for j in range(r.randint(0, 3)):
                if rtype is None:
                    ptype = r.choice(['int', 'str', 'var int', 'var str'])
                else:
                    ptype = r.choice(['int', 'str'])
                params.append(('p%d_%d' % (i, j), ptype))
            budget = self.stmt_budget
            self.stmt_budget = r.randint(2, 6)
            p = self.make_proc('fn%d' % i, rtype, params, r.randint(0, 2), r.randint(0, 2), 1, 2)
            self.stmt_budget = budget
            self.prog.procs.append(p)
        main = self.make_proc('Main', None, [], r.randint(1, 4), r.randint(1, 3), 3, 3)
        # print every local at the end
        for lname, cap in main.locals:
            e = N('var', name=lname, t='int') if cap is None else N('svar', name=lname, t='str')
            main.body.append(N('message', items=[N('item', N('slit', s=lname + '=', t='str'),
                                                   width=None, fill=None, base=None),
                                                 N('item', e, width=None, fill=None, base=None)]))
        self.prog.main = main
        return self.prog


def settle(prog, limit=200):
    """Runs the model, mending the spots where a program would divide by zero, build a
    string longer than 255 characters or take asc of an empty string; returns the output."""
    for _ in range(limit):
        try:
            return Model(prog).run()
        except DivZero as d:
            n = d.node
            n.a[1] = N('bin', n.a[1], lit(1), op='|', t='int')
        except Overlong as o:
            o.node.become(o.node.a[0])
        except EmptyAsc as a:
            n = a.node
            n.a[0] = N('cat', n.a[0], N('slit', s='k', t='str'), t='str')
    raise RunawayModel()


def generate(seed, raw_bool=False, scale=1):
    """A settled program and its expected output, or None when the model ran away."""
    for attempt in range(10):
        g = Gen(seed * 10 + attempt, raw_bool=raw_bool, scale=scale)
        prog = g.program()
        try:
            out = settle(prog)
        except RunawayModel:
            continue
        return prog, out
    return None


# ---- Printing ----

def int_literal(v):
    if v == INT_MIN:
        return '(-2147483647 - 1)'
    if v < 0:
        return '(-%d)' % -v
    return str(v)


def str_literal(s):
    q = "'" if '"' in s else '"'
    return q + s + q


class Printer:
    def __init__(self, prog, folded):
        self.prog = prog
        self.folded = folded
        self.lines = []

    # expressions: returns (text, precedence); 0 is a primary
    def e(self, n):
        k = n.kind
        if k == 'lit':
            return int_literal(n.v), 0
        if k == 'slit':
            return str_literal(n.s), 0
        if k == 'input':
            if self.folded:
                return int_literal(self.prog.int_inputs[n.index]), 0
            return 'in%d' % n.index, 0
        if k == 'sinput':
            if self.folded:
                return str_literal(self.prog.str_inputs[n.index]), 0
            return 'ins%d' % n.index, 0
        if k in ('var', 'svar'):
            return n.name, 0
        if k == 'un':
            t, p = self.e(n.a[0])
            if p != 0:
                t = '(' + t + ')'
            sep = ' ' if n.op == 'not' or t[0] in '-+~' else ''
            return n.op + sep + t, 0
        if k == 'bin':
            p = PREC[n.op]
            lt, lp = self.e(n.a[0])
            rt, rp = self.e(n.a[1])
            if lp > p or lp < 0:
                lt = '(' + lt + ')'
            if rp >= p or rp < 0:
                rt = '(' + rt + ')'
            return '%s %s %s' % (lt, n.op, rt), p
        if k in ('scmp', 'cat'):
            op = n.op if k == 'scmp' else '+'
            lt, lp = self.e(n.a[0])
            rt, rp = self.e(n.a[1])
            if lp != 0 and not (k == 'cat' and n.a[0].kind == 'cat'):
                lt = '(' + lt + ')'
            if rp != 0:
                rt = '(' + rt + ')'
            return '%s %s %s' % (lt, op, rt), -1   # -1: parenthesize as an operand
        if k == 'abs':
            return 'abs(%s)' % self.e(n.a[0])[0], 0
        if k in ('min', 'max'):
            return '%s(%s, %s)' % (k, self.e(n.a[0])[0], self.e(n.a[1])[0]), 0
        if k in ('iif', 'siif'):
            return 'iif(%s, %s, %s)' % tuple(self.e(x)[0] for x in n.a), 0
        if k == 'asc':
            return 'asc(%s)' % self.e(n.a[0])[0], 0
        if k == 'len':
            return 'length(%s)' % self.e(n.a[0])[0], 0
        if k == 'chr':
            return 'chr(%s)' % self.e(n.a[0])[0], 0
        if k == 'str':
            if n.a[1] is None:
                return 'str(%s)' % self.e(n.a[0])[0], 0
            return 'str(%s, %s)' % (self.e(n.a[0])[0], self.e(n.a[1])[0]), 0
        if k == 'sub':
            i = self.e(n.a[0])[0]
            if n.form == '[]':
                return '%s[%s]' % (n.name, i), 0
            return '%s[%s%s%s]' % (n.name, i, n.form, self.e(n.a[1])[0]), 0
        if k == 'in':
            xt, xp = self.e(n.a[0])
            if xp != 0:
                xt = '(' + xt + ')'
            els = []
            for el in n.a[1:]:
                if el.kind == 'range':
                    els.append('%s..%s' % (self.operand(el.a[0]), self.operand(el.a[1])))
                else:
                    els.append(self.operand(el))
            return '(%s in %s)' % (xt, ', '.join(els)), 0
        if k in ('call', 'scall'):
            return '%s(%s)' % (n.proc.name, ', '.join(self.e(x)[0] for x in n.a)), 0
        if k == 'format':
            return 'Format(%s)' % self.items(n.items), 0
        raise AssertionError(k)

    def operand(self, n):
        t, p = self.e(n)
        return t if p == 0 else '(' + t + ')'

    def top(self, n):
        return self.e(n)[0]

    def items(self, items):
        out = ''
        for i, it in enumerate(items):
            if it.kind == 'blank':
                out += ';'
                continue
            if i and items[i - 1].kind != 'blank':
                out += ', '
            elif i:
                out += ' '
            t = self.top(it.a[0])
            if it.width is not None:
                t = self.operand(it.a[0]) + ':' + self.operand(it.width)
                if it.fill is not None:
                    t += ':' + self.operand(it.fill)
                    if it.base is not None:
                        t += ':' + self.operand(it.base)
            out += t
        return out

    # statements
    def put(self, indent, text):
        self.lines.append('    ' * indent + text)

    def body(self, stmts, indent):
        for s in stmts:
            self.s(s, indent)

    def s(self, n, ind):
        k = n.kind
        if k == 'asg':
            self.put(ind, '%s = %s' % (n.name, self.top(n.a[0])))
        elif k == 'sasg':
            self.put(ind, '%s = %s' % (n.name, self.top(n.a[0])))
        elif k == 'pstore':
            i = self.top(n.a[0])
            if n.form == '[]':
                target = '%s[%s]' % (n.name, i)
            else:
                target = '%s[%s%s%s]' % (n.name, i, n.form, self.top(n.a[1]))
            self.put(ind, '%s = %s' % (target, self.top(n.a[2])))
        elif k == 'if':
            for j, (cond, body) in enumerate(n.arms):
                self.put(ind, '%s %s' % ('if' if j == 0 else 'elseif', self.top(cond)))
                self.body(body, ind + 1)
            if n.orelse is not None:
                self.put(ind, 'else')
                self.body(n.orelse, ind + 1)
            self.put(ind, 'endif')
        elif k == 'while':
            self.put(ind, '%s = 0' % n.counter)
            c = '%s < %d' % (n.counter, n.limit)
            if n.cond is not None:
                c += ' and ' + self.operand(n.cond)
            self.put(ind, 'while ' + c)
            self.put(ind + 1, '%s = %s + 1' % (n.counter, n.counter))
            self.body(n.body, ind + 1)
            self.put(ind, 'endwhile')
        elif k == 'loop':
            self.put(ind, '%s = 0' % n.counter)
            self.put(ind, 'loop')
            self.put(ind + 1, '%s = %s + 1' % (n.counter, n.counter))
            self.put(ind + 1, 'if %s > %d' % (n.counter, n.limit))
            self.put(ind + 2, 'break')
            self.put(ind + 1, 'endif')
            self.body(n.body, ind + 1)
            self.put(ind, 'endloop')
        elif k == 'repeat':
            self.put(ind, '%s = 0' % n.counter)
            self.put(ind, 'repeat')
            self.put(ind + 1, '%s = %s + 1' % (n.counter, n.counter))
            self.body(n.body, ind + 1)
            c = '%s >= %d' % (n.counter, n.limit)
            if n.cond is not None:
                c += ' or ' + self.operand(n.cond)
            self.put(ind, 'until ' + c)
        elif k == 'do':
            self.put(ind, 'do %s times' % self.top(n.a[0]))
            self.body(n.body, ind + 1)
            self.put(ind, 'enddo')
        elif k == 'for':
            line = 'for %s = %s %s %s' % (n.name, self.top(n.a[0]), 'to' if n.up else 'downto',
                                         self.top(n.a[1]))
            if n.a[2] is not None:
                line += ' by ' + self.top(n.a[2])
            self.put(ind, line)
            self.body(n.body, ind + 1)
            self.put(ind, 'endfor')
        elif k == 'case':
            self.put(ind, 'case ' + self.top(n.a[0]))
            for values, body in n.whens:
                vs = []
                for v in values:
                    if v.kind == 'range':
                        vs.append('%s..%s' % (self.operand(v.a[0]), self.operand(v.a[1])))
                    else:
                        vs.append(self.top(v) if v.t == 'int' else self.operand(v))
                self.put(ind + 1, 'when ' + ', '.join(vs))
                self.body(body, ind + 2)
            if n.orelse is not None:
                self.put(ind + 1, 'otherwise')
                self.body(n.orelse, ind + 2)
            self.put(ind, 'endcase')
        elif k == 'break':
            self.put(ind, 'break')
        elif k == 'continue':
            self.put(ind, 'continue')
        elif k == 'goto':
            self.put(ind, 'goto ' + n.label)
        elif k == 'label':
            if n.name is not None:
                self.put(max(ind - 1, 0), n.name + ':')
        elif k == 'return':
            self.put(ind, 'return(%s)' % self.top(n.a[0]))
        elif k == 'pcall':
            self.put(ind, '%s(%s)' % (n.proc.name, ', '.join(self.top(x) for x in n.a)))
        elif k in ('message', 'write', 'writeline'):
            name = {'message': 'Message', 'write': 'Write', 'writeline': 'WriteLine'}[k]
            self.put(ind, '%s(%s)' % (name, self.items(n.items)))
        else:
            raise AssertionError(k)

    def proc(self, p, is_main):
        params = []
        for pname, ptype in p.params:
            params.append({'int': 'integer', 'str': 'string', 'var int': 'var integer',
                           'var str': 'var string'}[ptype] + ' ' + pname)
        head = {'int': 'integer proc ', 'str': 'string proc ', None: 'proc '}[p.rtype]
        self.put(0, '%s%s(%s)' % (head, p.name, ', '.join(params)))
        for lname, cap in p.locals:
            self.put(1, 'integer %s' % lname if cap is None else 'string %s[%d]' % (lname, cap))
        if is_main and not self.folded:
            for i, v in enumerate(self.prog.int_inputs):
                self.put(1, 'in%d = %s' % (i, int_literal(v)))
            for i, v in enumerate(self.prog.str_inputs):
                self.put(1, 'ins%d = %s' % (i, str_literal(v)))
        self.body(p.body, 1)
        self.put(0, 'end')
        self.put(0, '')

    def program(self, title):
        self.put(0, '// %s (%s)' % (title, 'inputs as literals' if self.folded else
                                   'inputs in global variables'))
        if not self.folded:
            for kind, i in self.prog.global_order:
                self.put(0, 'integer in%d' % i if kind == 'int' else 'string ins%d[255]' % i)
        self.put(0, '')
        for p in self.prog.procs:
            self.proc(p, False)
        self.proc(self.prog.main, True)
        return '\n'.join(self.lines) + '\n'


def source(prog, folded, title='generated program'):
    return Printer(prog, folded).program(title)
