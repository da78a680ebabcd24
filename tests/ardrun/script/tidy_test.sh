#!/bin/sh
# The example of the man page and the README, as a macro writer would run it in CI:
# compile examples/tidy.s, run the body bound to <Alt T> (strip trailing blanks) on a
# sample buffer, compare the buffer with the one expected. Usage: tidy_test.sh BUILD_DIR
set -e
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../../../examples/tidy.s" "$here/sample.txt" "$here/expected.txt" "$work"
cd "$work"
PATH="$build:$PATH"

ardc32 -q tidy.s > /dev/null
ardrun --key '<Alt T>' --buffer sample.txt --print-buffer tidy.mac > actual.txt
diff expected.txt actual.txt
