#!/usr/bin/env bash
# The layer check: every #include "..." of every file under src/ names a header of the file's
# own folder or of a folder below it. From the bottom: platform and tables, base, front,
# symbols, codegen, sections, output, driver. The reader of compiled files uses only
# platform, tables and base; the machine that runs compiled code those and the reader; no
# compiler folder includes either. Prints each include that breaks the order and the count;
# exits 1 when there is one. Usage: tools/check_layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}

# The folders each folder may include besides itself. A folder not listed here is unknown
# to the order, and every include of or from it is reported.
declare -A allowed=(
    [platform]=""
    [tables]=""
    [base]="platform tables"
    [front]="platform tables base"
    [symbols]="platform tables base front"
    [codegen]="platform tables base front symbols"
    [sections]="platform tables base front symbols codegen"
    [output]="platform tables base front symbols codegen sections"
    [driver]="platform tables base front symbols codegen sections output"
    [reader]="platform tables base"
    [vm]="platform tables base reader"
)

upward=0
lines=0
while IFS= read -r file; do
    rel=${file#"$src"/}
    folder=${rel%%/*}
    [[ $rel == */* ]] || folder=""
    n=0
    while IFS= read -r line; do
        n=$((n + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        target=${BASH_REMATCH[1]}
        lines=$((lines + 1))
        # A name without a folder is a file beside the includer.
        if [[ $target == */* ]]; then to=${target%%/*}; else to=$folder; fi
        [[ $to == "$folder" && -n $folder && -v "allowed[$folder]" ]] && continue
        if [[ -n $folder && -v "allowed[$folder]" ]] && [[ " ${allowed[$folder]} " == *" $to "* ]]; then
            continue
        fi
        echo "$rel:$n: includes \"$target\" (${folder:-src} may not include $to)"
        upward=$((upward + 1))
    done < "$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.def' \) | LC_ALL=C sort)

echo "layers: $upward of $lines include lines break the order"
((upward == 0))
