#!/usr/bin/env bash
# Compiles every example source of a folder with the given compiler, from a scratch copy of
# that folder (the sources include their neighbours by relative name), and fails when any of
# them reports an error: exit code 0 (notes at most) or 1 (warnings) is a pass.
set -uo pipefail
examples=${1:?usage: check_examples.sh EXAMPLES_DIR COMPILER}
compiler=$(realpath "${2:?usage: check_examples.sh EXAMPLES_DIR COMPILER}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$examples"/. "$scratch"/
chmod -R u+w "$scratch"
cd "$scratch" || exit 2
passed=0 failed=0
for src in *.s *.ui; do
    [ -e "$src" ] || continue
    output=$(timeout 60 "$compiler" -q "$src" </dev/null)
    rc=$?
    if [ "$rc" -le 1 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $src (exit code $rc)"
        printf '%s\n' "$output"
    fi
done
echo "examples: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
