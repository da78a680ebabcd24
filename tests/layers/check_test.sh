#!/usr/bin/env bash
# The layer checker on a small tree: every include it must refuse is reported with its file
# and line, the allowed ones are not, and the exit code says whether any was refused.
# Usage: check_test.sh CHECKER
set -euo pipefail
checker=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
src=$tree/src
mkdir -p "$src"/{platform,tables,base,front,symbols,codegen,sections,output,driver,reader,vm,extra}
put() { printf '%s\n' "${@:2}" > "$src/$1"; }

# Allowed: own folder, a folder below, a name without folder (beside the file), system headers.
put base/ok.cpp '#include "base/ok.h"' '#include "platform/plat.h"' '#include "tables/t.h"' '#include <cstdio>'
put front/ok.cpp '#include "base/diag.h"' '#include "lex.h"'
put driver/ok.cpp '#include "output/out.h"' '#include "sections/key.h"' '#include "platform/plat.h"'
put reader/ok.cpp '#include "base/file.h"' '#include "tables/opcodes.h"'
put vm/ok.cpp '#include "reader/read.h"' '#include "base/mem.h"'
put tables/ok.def '#include "tables/other.def"'
# Refused: each breaks the order once.
put platform/up.cpp '#include "tables/t.h"'
put base/up.h '#pragma once' '#include "front/lex.h"'
put symbols/up.cpp '  #  include "codegen/code.h"'
put codegen/up.cpp '#include "reader/read.h"'
put output/up.cpp '#include "vm/run.h"'
put reader/up.cpp '#include "front/lex.h"'
put vm/up.cpp '#include "codegen/expr.h"'
put extra/up.cpp '#include "base/diag.h"'
put top.cpp '#include "base/diag.h"'

expected='base/up.h:2: includes "front/lex.h" (base may not include front)
codegen/up.cpp:1: includes "reader/read.h" (codegen may not include reader)
extra/up.cpp:1: includes "base/diag.h" (extra may not include base)
output/up.cpp:1: includes "vm/run.h" (output may not include vm)
platform/up.cpp:1: includes "tables/t.h" (platform may not include tables)
reader/up.cpp:1: includes "front/lex.h" (reader may not include front)
symbols/up.cpp:1: includes "codegen/code.h" (symbols may not include codegen)
top.cpp:1: includes "base/diag.h" (src may not include base)
vm/up.cpp:1: includes "codegen/expr.h" (vm may not include codegen)
layers: 9 of 22 include lines break the order'
status=0
actual=$("$checker" "$src") || status=$?
if [[ $actual != "$expected" || $status != 1 ]]; then
    echo "checker on the broken tree, exit $status:"; echo "$actual"
    echo "expected, exit 1:"; echo "$expected"
    exit 1
fi

# Without the refused files the same tree passes.
find "$src" -name 'up.*' -delete
rm "$src/top.cpp"
actual=$("$checker" "$src") || { echo "checker refused the allowed tree:"; echo "$actual"; exit 1; }
[[ $actual == "layers: 0 of 13 include lines break the order" ]] || { echo "unexpected: $actual"; exit 1; }
echo "layer checker: refused and allowed includes as expected"
