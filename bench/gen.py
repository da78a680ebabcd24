#!/usr/bin/env python3
"""Writes the benchmark inputs: equivalent Ardel and Lua programs built from one description.

Every program is first built as a small tree of declarations, statements and expressions
(the description), then printed twice, once as Ardel and once as Lua, so that both compilers
read the same program: the same procedures, parameters, locals, statements, calls, literals
and comments, each in its own language's spelling. Lua reads names, numbers and comments
much as Ardel does, so the two texts end up of similar size (Lua's is a little shorter: it
writes no types).

The inputs (one folder each under the output folder):
  empty/     an empty source
  macro/     a macro of 90 procedures (about 89 KB of Ardel, 80 KB of Lua)
  big/       a 10 MB source that is mostly comments and constant declarations (80,000 names
             in random order)
  many/      50 small macros
  include/   a source of 400 #include lines, each file holding 10 constants
  flat/      the same 4,000 constants in one file

`--tiny` writes the same kinds of input at a few hundred bytes each, for the smoke test.
Everything is deterministic: the same arguments give the same bytes.
"""

import argparse
import os
import random
import sys

# ---------------------------------------------------------------------------------------
# The description: expressions


class Num:
    def __init__(self, v):
        self.v = v


class Str:
    def __init__(self, s):
        self.s = s


class Var:
    def __init__(self, name):
        self.name = name


class Bin:
    """A binary operation; op is one of the keys of ARDEL_OPS."""

    def __init__(self, op, a, b):
        self.op, self.a, self.b = op, a, b


class Not:
    def __init__(self, a):
        self.a = a


class Len:
    def __init__(self, a):
        self.a = a


class CallE:
    """A call of a user procedure or an editor command, as a value or as a statement."""

    def __init__(self, name, args):
        self.name, self.args = name, args


# Statements


class Assign:
    def __init__(self, name, e):
        self.name, self.e = name, e


class CallS:
    def __init__(self, call):
        self.call = call


class If:
    def __init__(self, arms, other):
        self.arms, self.other = arms, other  # arms: [(cond, body)], other: body or None


class While:
    def __init__(self, cond, body):
        self.cond, self.body = cond, body


class For:
    def __init__(self, var, lo, hi, body):
        self.var, self.lo, self.hi, self.body = var, lo, hi, body


class Repeat:
    def __init__(self, body, cond):
        self.body, self.cond = body, cond


class Return:
    def __init__(self, e):
        self.e = e


class LineComment:
    def __init__(self, text):
        self.text = text


# Declarations


class BlockComment:
    def __init__(self, lines):
        self.lines = lines


class Const:
    def __init__(self, name, value, spelling=None, comment=None):
        self.name, self.value = name, value
        self.spelling = spelling  # the Ardel spelling of the number (0x1F, 1Fh, 101b)
        self.comment = comment


class Global:
    def __init__(self, typ, name, init):
        self.typ, self.name, self.init = typ, name, init


class Proc:
    def __init__(self, name, result, params, ints, strs, body, comment):
        self.name, self.result, self.params = name, result, params
        self.ints, self.strs = ints, strs  # local names; integers start at 0, strings at ""
        self.body, self.comment = body, comment


class Include:
    def __init__(self, name):
        self.name = name


class Blank:
    pass


# ---------------------------------------------------------------------------------------
# Printing: Ardel

ARDEL_OPS = {
    "+": "+", "-": "-", "*": "*", "/": "/", "mod": "mod",
    "==": "==", "<>": "<>", "<": "<", ">": ">", "<=": "<=", ">=": ">=",
    "and": "and", "or": "or", "cat": "+",
}
LUA_OPS = {
    "+": "+", "-": "-", "*": "*", "/": "//", "mod": "%",
    "==": "==", "<>": "~=", "<": "<", ">": ">", "<=": "<=", ">=": ">=",
    "and": "and", "or": "or", "cat": "..",
}


def ardel_expr(e):
    if isinstance(e, Num):
        return str(e.v)
    if isinstance(e, Str):
        return '"' + e.s + '"'
    if isinstance(e, Var):
        return e.name
    if isinstance(e, Bin):
        return "(" + ardel_expr(e.a) + " " + ARDEL_OPS[e.op] + " " + ardel_expr(e.b) + ")"
    if isinstance(e, Not):
        return "not " + ardel_expr(e.a)
    if isinstance(e, Len):
        return "Length(" + ardel_expr(e.a) + ")"
    if isinstance(e, CallE):
        return e.name + "(" + ", ".join(ardel_expr(a) for a in e.args) + ")"
    raise TypeError(e)


def ardel_body(out, body, ind):
    pad = "    " * ind
    for s in body:
        if isinstance(s, Assign):
            out.append(pad + s.name + " = " + ardel_expr(s.e))
        elif isinstance(s, CallS):
            out.append(pad + ardel_expr(s.call))
        elif isinstance(s, If):
            for i, (cond, arm) in enumerate(s.arms):
                out.append(pad + ("if " if i == 0 else "elseif ") + ardel_expr(cond))
                ardel_body(out, arm, ind + 1)
            if s.other is not None:
                out.append(pad + "else")
                ardel_body(out, s.other, ind + 1)
            out.append(pad + "endif")
        elif isinstance(s, While):
            out.append(pad + "while " + ardel_expr(s.cond))
            ardel_body(out, s.body, ind + 1)
            out.append(pad + "endwhile")
        elif isinstance(s, For):
            out.append(pad + "for " + s.var + " = " + ardel_expr(s.lo) + " to " + ardel_expr(s.hi))
            ardel_body(out, s.body, ind + 1)
            out.append(pad + "endfor")
        elif isinstance(s, Repeat):
            out.append(pad + "repeat")
            ardel_body(out, s.body, ind + 1)
            out.append(pad + "until " + ardel_expr(s.cond))
        elif isinstance(s, Return):
            out.append(pad + "return(" + ("" if s.e is None else ardel_expr(s.e)) + ")")
        elif isinstance(s, LineComment):
            out.append(pad + "// " + s.text)
        else:
            raise TypeError(s)


def ardel_program(items):
    out = []
    for d in items:
        if isinstance(d, BlockComment):
            out.append("/*")
            out.extend(" * " + line for line in d.lines)
            out.append(" */")
        elif isinstance(d, LineComment):
            out.append("// " + d.text)
        elif isinstance(d, Const):
            line = "constant " + d.name + " = " + (d.spelling or str(d.value))
            out.append(line + ("  // " + d.comment if d.comment else ""))
        elif isinstance(d, Global):
            if d.typ == "int":
                out.append("integer " + d.name + " = " + str(d.init))
            else:
                out.append("string " + d.name + "[80] = \"" + d.init + "\"")
        elif isinstance(d, Include):
            out.append('#include "' + d.name + '"')
        elif isinstance(d, Blank):
            out.append("")
        elif isinstance(d, Proc):
            if d.comment:
                out.append("// " + d.comment)
            head = {"int": "integer proc ", "str": "string proc ", None: "proc "}[d.result]
            params = ", ".join(("integer " if t == "int" else "string ") + n for t, n in d.params)
            out.append(head + d.name + "(" + params + ")")
            if d.ints:
                out.append("    integer " + ", ".join(n + " = 0" for n in d.ints))
            for n in d.strs:
                out.append("    string " + n + "[80] = \"\"")
            out.append("")
            ardel_body(out, d.body, 1)
            out.append("end")
        else:
            raise TypeError(d)
    return "\n".join(out) + "\n"


# Printing: Lua


def lua_expr(e):
    if isinstance(e, Num):
        return str(e.v)
    if isinstance(e, Str):
        return '"' + e.s + '"'
    if isinstance(e, Var):
        return e.name
    if isinstance(e, Bin):
        return "(" + lua_expr(e.a) + " " + LUA_OPS[e.op] + " " + lua_expr(e.b) + ")"
    if isinstance(e, Not):
        return "not " + lua_expr(e.a)
    if isinstance(e, Len):
        return "#" + lua_expr(e.a)
    if isinstance(e, CallE):
        return e.name + "(" + ", ".join(lua_expr(a) for a in e.args) + ")"
    raise TypeError(e)


def lua_body(out, body, ind):
    pad = "    " * ind
    for s in body:
        if isinstance(s, Assign):
            out.append(pad + s.name + " = " + lua_expr(s.e))
        elif isinstance(s, CallS):
            out.append(pad + lua_expr(s.call))
        elif isinstance(s, If):
            for i, (cond, arm) in enumerate(s.arms):
                out.append(pad + ("if " if i == 0 else "elseif ") + lua_expr(cond) + " then")
                lua_body(out, arm, ind + 1)
            if s.other is not None:
                out.append(pad + "else")
                lua_body(out, s.other, ind + 1)
            out.append(pad + "end")
        elif isinstance(s, While):
            out.append(pad + "while " + lua_expr(s.cond) + " do")
            lua_body(out, s.body, ind + 1)
            out.append(pad + "end")
        elif isinstance(s, For):
            out.append(pad + "for " + s.var + " = " + lua_expr(s.lo) + ", " + lua_expr(s.hi) + " do")
            lua_body(out, s.body, ind + 1)
            out.append(pad + "end")
        elif isinstance(s, Repeat):
            out.append(pad + "repeat")
            lua_body(out, s.body, ind + 1)
            out.append(pad + "until " + lua_expr(s.cond))
        elif isinstance(s, Return):
            out.append(pad + "return" + ("" if s.e is None else " " + lua_expr(s.e)))
        elif isinstance(s, LineComment):
            out.append(pad + "-- " + s.text)
        else:
            raise TypeError(s)


def lua_program(items):
    out = []
    for d in items:
        if isinstance(d, BlockComment):
            out.append("--[[")
            out.extend(" - " + line for line in d.lines)
            out.append("]]")
        elif isinstance(d, LineComment):
            out.append("-- " + d.text)
        elif isinstance(d, Const):
            out.append(d.name + " = " + str(d.value) + ("  -- " + d.comment if d.comment else ""))
        elif isinstance(d, Global):
            out.append(d.name + " = " + (str(d.init) if d.typ == "int" else '"' + d.init + '"'))
        elif isinstance(d, Include):
            out.append('dofile("' + d.name + '")')
        elif isinstance(d, Blank):
            out.append("")
        elif isinstance(d, Proc):
            if d.comment:
                out.append("-- " + d.comment)
            out.append("function " + d.name + "(" + ", ".join(n for _, n in d.params) + ")")
            if d.ints:
                out.append("    local " + ", ".join(d.ints) + " = " + ", ".join("0" for _ in d.ints))
            if d.strs:
                out.append("    local " + ", ".join(d.strs) + " = " + ", ".join('""' for _ in d.strs))
            out.append("")
            lua_body(out, d.body, 1)
            out.append("end")
        else:
            raise TypeError(d)
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------
# Building descriptions

WORDS = (
    "the line cursor block marked text column buffer window file name word first last "
    "next previous count width margin paragraph blank tab character string number value "
    "result table field list entry key menu help prompt history search replace found left "
    "right begin end top bottom page screen insert delete copy move keep skip check set "
    "clear read write open close save load mark position length index offset limit step"
).split()

# Editor commands the generated procedures call, with their result and parameter types.
INT_COMMANDS = [("CurrLine", []), ("CurrPos", []), ("CurrLineLen", []), ("Pos", ["str", "str"])]
STR_COMMANDS = [("GetText", ["int", "int"]), ("Str", ["int"]), ("SubStr", ["str", "int", "int"])]
STMT_COMMANDS = [("Up", []), ("Down", []), ("BegLine", []), ("EndLine", []),
                 ("PushPosition", []), ("PopPosition", []), ("GotoLine", ["int"]),
                 ("GotoPos", ["int"]), ("Warn", ["str"]), ("InsertText", ["str"])]


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def words(self, lo, hi):
        return " ".join(self.r.choice(WORDS) for _ in range(self.r.randint(lo, hi)))

    def literal(self):
        return self.words(1, 3)


class ProcGen:
    """Builds one procedure body. Scope: the names it may read and assign, with their types."""

    def __init__(self, g, ints, strs, callable_procs, depth, locals_=None):
        self.g, self.r = g, g.r
        self.ints, self.strs = ints, strs
        self.locals = locals_ or []  # the integer locals, which alone serve as loop variables
        self.set_ints, self.set_strs = ints, strs  # the names it may assign
        self.procs = callable_procs  # [(name, result, params)]
        self.depth = depth
        self.loop_vars = set()

    def int_expr(self, d):
        r = self.r
        k = r.random()
        if d <= 0 or k < 0.3:
            return Num(r.randint(0, 99)) if r.random() < 0.4 else Var(r.choice(self.ints))
        if k < 0.65:
            return Bin(r.choice(["+", "-", "*", "+", "-"]), self.int_expr(d - 1), self.int_expr(d - 1))
        if k < 0.72:
            return Bin(r.choice(["/", "mod"]), self.int_expr(d - 1), Num(r.randint(2, 9)))
        if k < 0.82:
            return Len(self.str_expr(d - 1))
        if k < 0.92 or not self.int_procs():
            name, ps = r.choice(INT_COMMANDS)
            return CallE(name, [self.arg(t, d - 1) for t in ps])
        name, ps = r.choice(self.int_procs())
        return CallE(name, [self.arg(t, d - 1) for t in ps])

    def int_procs(self):
        return [(n, ps) for n, res, ps in self.procs if res == "int"]

    def str_procs(self):
        return [(n, ps) for n, res, ps in self.procs if res == "str"]

    def str_expr(self, d):
        r = self.r
        k = r.random()
        if d <= 0 or k < 0.35:
            return Str(self.g.literal()) if r.random() < 0.4 else Var(r.choice(self.strs))
        if k < 0.7:
            return Bin("cat", self.str_expr(d - 1), self.str_expr(d - 1))
        if k < 0.9 or not self.str_procs():
            name, ps = r.choice(STR_COMMANDS)
            return CallE(name, [self.arg(t, d - 1) for t in ps])
        name, ps = r.choice(self.str_procs())
        return CallE(name, [self.arg(t, d - 1) for t in ps])

    def arg(self, t, d):
        return self.int_expr(d) if t == "int" else self.str_expr(d)

    def cond(self, d):
        r = self.r
        k = r.random()
        if k < 0.45:
            return Bin(r.choice(["==", "<>", "<", ">", "<=", ">="]), self.int_expr(d), self.int_expr(d))
        if k < 0.6:
            return Bin(r.choice(["==", "<>"]), self.str_expr(d), self.str_expr(d))
        if k < 0.7:
            return Not(Bin(r.choice(["<", ">"]), self.int_expr(d), self.int_expr(d)))
        return Bin(r.choice(["and", "or"]), self.cond(d - 1) if d > 0 else self.cond(0),
                   Bin(r.choice(["<", ">", "=="]), self.int_expr(d - 1), Num(r.randint(0, 50))))

    def assignable_ints(self):
        return [n for n in self.set_ints if n not in self.loop_vars]

    def stmt(self, d):
        r = self.r
        k = r.random()
        if d <= 0:
            k = r.random() * 0.5
        if k < 0.22 and self.assignable_ints():
            return Assign(r.choice(self.assignable_ints()), self.int_expr(2))
        if k < 0.34:
            return Assign(r.choice(self.set_strs), self.str_expr(2))
        if k < 0.44:
            name, ps = r.choice(STMT_COMMANDS)
            return CallS(CallE(name, [self.arg(t, 1) for t in ps]))
        if k < 0.5:
            voids = [(n, ps) for n, res, ps in self.procs if res is None]
            if voids:
                name, ps = r.choice(voids)
                return CallS(CallE(name, [self.arg(t, 1) for t in ps]))
            return LineComment(self.g.words(3, 9))
        if k < 0.66:
            arms = [(self.cond(1), self.block(d - 1))]
            while r.random() < 0.3:
                arms.append((self.cond(1), self.block(d - 1)))
            return If(arms, self.block(d - 1) if r.random() < 0.5 else None)
        if k < 0.74:
            v = r.choice(self.assignable_ints())
            body = self.block(d - 1) + [Assign(v, Bin("+", Var(v), Num(1)))]
            return While(Bin("<", Var(v), Num(r.randint(5, 40))), body)
        free = [n for n in self.locals if n not in self.loop_vars]
        if k < 0.84 and free:
            v = r.choice(free)
            self.loop_vars.add(v)
            body = self.block(d - 1)
            self.loop_vars.discard(v)
            return For(v, Num(1), self.int_expr(1), body)
        if k < 0.9:
            return Repeat(self.block(d - 1), self.cond(1))
        return LineComment(self.g.words(3, 9))

    def block(self, d):
        return [self.stmt(d) for _ in range(self.r.randint(1, 3))]


def make_proc(g, name, result, params, globals_, procs, nstmts):
    """A procedure with typed parameters, some integer and string locals, a body of nstmts
    statements reading and assigning them and the globals, ending in a statement that reads
    every parameter and local (so that nothing is assigned and never used)."""
    r = g.r
    ints = ["i", "n", "k"][: r.randint(2, 3)]
    strs = ["t", "u"][: r.randint(1, 2)]
    pints = [n for t, n in params if t == "int"]
    pstrs = [n for t, n in params if t == "str"]
    gints = [n for t, n in globals_ if t == "int"]
    gstrs = [n for t, n in globals_ if t == "str"]
    pg = ProcGen(g, ints + pints + gints, strs + pstrs + gstrs, procs, 3, ints)
    body = []
    for n in ints:
        body.append(Assign(n, pg.int_expr(1)))
    for n in strs:
        body.append(Assign(n, pg.str_expr(1)))
    pg.set_ints = ints + gints  # parameters are only read
    pg.set_strs = strs + gstrs
    for _ in range(nstmts):
        s = pg.stmt(2)
        body.append(s)
        if r.random() < 0.3:
            body.append(LineComment(g.words(4, 10)))
    total = Var(ints[0])
    for n in ints[1:] + pints:
        total = Bin("+", total, Var(n))
    text = Var(strs[0])
    for n in strs[1:] + pstrs:
        text = Bin("cat", text, Var(n))
    if result == "int":
        body.append(Return(Bin("+", total, Len(text))))
    elif result == "str":
        body.append(Return(Bin("cat", text, CallE("Str", [total]))))
    else:
        body.append(CallS(CallE("Warn", [Bin("cat", text, CallE("Str", [total]))])))
    comment = name + ": " + g.words(5, 12)
    return Proc(name, result, params, ints, strs, body, comment)


def macro_items(seed, nprocs, nstmts, nglobals=16):
    """A macro: a header comment, constants, globals, nprocs procedures (each may call the
    ones before it), and a Main that calls every procedure and reads every global."""
    g = Gen(seed)
    r = g.r
    items = [BlockComment(["generated benchmark macro: " + str(nprocs) + " procedures",
                           g.words(8, 14), g.words(8, 14)]), Blank()]
    for i in range(6):
        items.append(Const("LIMIT_" + str(i), r.randint(1, 500), comment=g.words(2, 5)))
    items.append(Blank())
    globals_ = []
    for i in range(nglobals):
        t = "int" if i % 3 else "str"
        name = ("g_" if t == "int" else "gs_") + r.choice(WORDS) + str(i)
        globals_.append((t, name))
        items.append(Global(t, name, r.randint(0, 9) if t == "int" else g.literal()))
    items.append(Blank())
    procs = []
    for i in range(nprocs):
        result = r.choice(["int", "str", None, None])
        params = []
        for j in range(r.randint(1, 3)):
            params.append((r.choice(["int", "str"]), "p" + str(j)))
        if not any(t == "int" for t, _ in params):
            params.append(("int", "p" + str(len(params))))
        if not any(t == "str" for t, _ in params):
            params.append(("str", "p" + str(len(params))))
        name = "P%03d_%s" % (i, r.choice(WORDS).capitalize())
        items.append(make_proc(g, name, result, params, globals_, procs, nstmts))
        items.append(Blank())
        procs.append((name, result, [t for t, _ in params]))
    # Main: every procedure called once, every global read.
    body = []
    pg = ProcGen(g, ["i"], ["t"], [], 1)
    for name, result, ps in procs:
        call = CallE(name, [pg.arg(t, 0) for t in ps])
        if result == "int":
            body.append(Assign("i", Bin("+", Var("i"), call)))
        elif result == "str":
            body.append(Assign("t", call))
        else:
            body.append(CallS(call))
    total = Var("i")
    text = Var("t")
    for t, n in globals_:
        if t == "int":
            total = Bin("+", total, Var(n))
        else:
            text = Bin("cat", text, Var(n))
    body.append(CallS(CallE("Warn", [Bin("cat", text, CallE("Str", [total]))])))
    items.append(Proc("Main", None, [], ["i"], ["t"], body, "Main: calls every procedure"))
    return items


def random_name(r, i):
    letters = "abcdefghijklmnopqrstuvwxyz"
    head = "".join(r.choice(letters) for _ in range(r.randint(4, 10)))
    return head.capitalize() + "_" + base36(i)


def base36(i):
    digits = "0123456789abcdefghijklmnopqrstuvwxyz"
    s = ""
    while True:
        s = digits[i % 36] + s
        i //= 36
        if i == 0:
            return s


def big_items(seed, target_bytes):
    """Groups of a block comment and a few constant declarations with trailing comments,
    until the Ardel text reaches target_bytes. Names are random, so they arrive in no
    particular order."""
    g = Gen(seed)
    r = g.r
    items = []
    size = 0
    i = 0
    while size < target_bytes:
        group = [BlockComment([g.words(6, 12) for _ in range(r.randint(2, 5))])]
        for _ in range(r.randint(2, 5)):
            v = r.randint(0, 65535)
            spelling = r.choice([None, None, "0x%X" % v, "0%Xh" % v if v < 4096 else None])
            group.append(Const(random_name(r, i), v, spelling,
                               g.words(2, 8) if r.random() < 0.8 else None))
            i += 1
        if r.random() < 0.3:
            group.append(LineComment(g.words(8, 16)))
        group.append(Blank())
        size += len(ardel_program(group))
        items.extend(group)
    return items


def include_items(seed, nfiles, per_file):
    """(the main source's items, {file name: items}) for nfiles include files of per_file
    constants each."""
    g = Gen(seed)
    files = {}
    main = [LineComment("one include per file of constants")]
    for f in range(nfiles):
        name = "inc%03d.inc" % f
        body = [LineComment("constants of group " + str(f))]
        for c in range(per_file):
            body.append(Const("C%03d_%d" % (f, c), g.r.randint(0, 9999)))
        files[name] = body
        main.append(Include(name))
    return main, files


# ---------------------------------------------------------------------------------------
# Writing

SIZES = {
    # name: (full, tiny)
    "macro_procs": (90, 3),
    "macro_stmts": (3, 2),
    "big_bytes": (10_000_000, 2_000),
    "many_files": (50, 3),
    "many_procs": (3, 1),
    "include_files": (400, 3),
    "include_per_file": (10, 10),
}


def write(path, text):
    with open(path, "w", newline="\n") as f:
        f.write(text)


def generate(out, tiny):
    k = 1 if tiny else 0
    size = {name: v[k] for name, v in SIZES.items()}
    for sub in ("empty", "macro", "big", "many", "include", "flat"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)

    write(os.path.join(out, "empty", "empty.s"), "")
    write(os.path.join(out, "empty", "empty.lua"), "")

    items = macro_items(1, size["macro_procs"], size["macro_stmts"])
    write(os.path.join(out, "macro", "macro.s"), ardel_program(items))
    write(os.path.join(out, "macro", "macro.lua"), lua_program(items))

    items = big_items(2, size["big_bytes"])
    write(os.path.join(out, "big", "big.s"), ardel_program(items))
    write(os.path.join(out, "big", "big.lua"), lua_program(items))

    for f in range(size["many_files"]):
        items = macro_items(100 + f, size["many_procs"], 6, nglobals=4)
        write(os.path.join(out, "many", "m%02d.s" % f), ardel_program(items))
        write(os.path.join(out, "many", "m%02d.lua" % f), lua_program(items))

    main, files = include_items(3, size["include_files"], size["include_per_file"])
    write(os.path.join(out, "include", "main.s"), ardel_program(main))
    flat = [main[0]]
    for name, body in files.items():
        write(os.path.join(out, "include", name), ardel_program(body))
        flat.extend(body)
    write(os.path.join(out, "flat", "flat.s"), ardel_program(flat))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("out", help="folder to write the inputs into (created if missing)")
    ap.add_argument("--tiny", action="store_true", help="tiny inputs, for the smoke test")
    args = ap.parse_args()
    generate(args.out, args.tiny)
    return 0


if __name__ == "__main__":
    sys.exit(main())
