#!/bin/bash
# The bash completion, run as bash runs it: COMP_WORDS and COMP_CWORD set, the completion
# function called, COMPREPLY compared (sorted) with what a user must be offered, in a
# scratch folder of known files.
# Usage: completion_test.sh COMPLETION_FILE ARDUMP SCRATCH
set -u
completion=$1 ardump=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch/sub" "$scratch/out.mac.d" && cd "$scratch" || exit 1
touch prog.s Lib.S menu.ui core.si notes.txt prog.mac k32.exe sub/inner.s
mkdir -p bin && ln -s "$ardump" bin/ardump
PATH=$scratch/bin:$PATH
source "$completion" || exit 1

failures=0 cases=0
# expect FUNCTION 'WANTED WORDS' WORD...: completing the last WORD offers exactly WANTED.
expect() {
    local fn=$1 want=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$fn" "$1" >/dev/null 2>&1
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    want=$(printf '%s\n' $want | sort | tr '\n' ' ')
    cases=$((cases + 1))
    if [ "$got" != "$want" ]; then
        echo "FAIL: [$*]: offered '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

# Options only before the source; sources by extension in any case, and directories.
expect _ardc32 '-b -s -m -d -v -! -? -q -i --help --version --diagnostics= --deps --deps=' ardc32 -
expect _ardc32 '--deps --deps= --diagnostics=' ardc32 --d
expect _ardc32 '--diagnostics=gnu --diagnostics=json' ardc32 -q --diagnostics=
expect _ardc32 '--diagnostics=json' ardc32 --diagnostics=j
expect _ardc32 '--deps=notes.txt' ardc32 --deps=no
expect _ardc32 'Lib.S core.si menu.ui prog.s bin/ out.mac.d/ sub/' ardc32 --deps ''
expect _ardc32 'Lib.S core.si menu.ui prog.s bin/ out.mac.d/ sub/' ardc32 ''
expect _ardc32 'Lib.S core.si menu.ui prog.s bin/ out.mac.d/ sub/' ardc32 -q -m ''
expect _ardc32 'prog.s prog.mac' ardc32 prog.s pr
expect _ardc32 '' ardc32 prog.s -
expect _ardc32 '' ardc32 prog.s out.mac ''
expect _ardc32 'sub/inner.s' ardc32 sub/
# Glued values: the editor's executable, a directory, any file; a list file after @.
expect _ardc32 '-bk32.exe -bbin/ -bout.mac.d/ -bsub/' ardc32 -b
expect _ardc32 '-sbin/ -sout.mac.d/ -ssub/' ardc32 -s
expect _ardc32 '-mprog.s -mprog.mac' ardc32 -mpr
expect _ardc32 '@notes.txt' ardc32 @no
expect _ardc32 '' ardc32 -dDEBUG
# ardump: its long options from its own --help; compiled files otherwise.
expect _ardc32_tool '--all-settings' ardump --a
expect _ardc32_tool 'prog.mac bin/ out.mac.d/ sub/' ardump ''

echo "completion: $((cases - failures)) passed, $failures failed"
cd / && rm -rf "$scratch"
[ "$failures" -eq 0 ]
