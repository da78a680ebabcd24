#!/bin/sh
# Runs vim_test.vim in the real vim (not vim-tiny, which has no syntax highlighting), with
# nothing of the user's configuration and the checkout's editors/vim first in 'runtimepath'.
# Usage: vim_test.sh EDITORS_VIM TESTS_EDITORS SCRATCH EXAMPLE...
vimdir=$1 here=$2 scratch=$3
shift 3
command -v vim >/dev/null || { echo "FAIL: no vim (the README's install line brings it)"; exit 1; }
vim --version | grep -q '+syntax' || { echo "FAIL: this vim has no syntax highlighting (install the vim package)"; exit 1; }
mkdir -p "$scratch" || exit 1
result=$scratch/vim_result.txt
rm -f "$result"
SAMPLE=$here/sample.s EXPECTED=$here/expected.txt DETECT=$here/detect RESULT=$result \
    vim -u NONE -i NONE -N -es -n --cmd "set rtp^=$vimdir" -S "$here/vim_test.vim" -- "$@" </dev/null
rc=$?
if [ -f "$result" ]; then cat "$result"; else echo "FAIL: vim wrote no result (exit code $rc)"; rc=1; fi
exit $rc
