#!/bin/sh
# Installs the build into a scratch folder, by `cmake --install` (prefix) or as the .deb
# that `cpack -G DEB` makes (deb, unpacked with dpkg-deb), and checks what arrived: the
# user tools and nothing else in bin/, every man page of man/, the docs, the bash
# completion under each tool's name; then runs the installed compiler and ardump.
# Usage: check_install.sh prefix|deb BUILD_DIR SOURCE_DIR SCRATCH VERSION TOOL...
set -u
mode=$1 build=$2 src=$3 scratch=$4 version=$5
shift 5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
if [ "$mode" = prefix ]; then
    root=$scratch/prefix
    cmake --install "$build" --prefix "$root" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1; }
else
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
    deb=$(ls "$scratch"/pkg/*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || { echo "FAIL: cpack made no .deb"; exit 1; }
    [ "$(dpkg-deb -f "$deb" Package)" = ardc32 ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is $(dpkg-deb -f "$deb" Version)"
    dpkg-deb -x "$deb" "$scratch/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
    root=$scratch/root/usr
    # Everything in the package lies under /usr.
    outside=$(cd "$scratch/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
    [ -z "$outside" ] || fail "the package puts files outside /usr: $outside"
fi

# The files that must be there, and only they.
expected=$scratch/expected actual=$scratch/actual
{
    for tool in "$@"; do
        echo "bin/$tool"
        echo "share/bash-completion/completions/$tool"
    done
    for page in "$src"/man/*.1; do echo "share/man/man1/${page##*/}"; done
    echo share/doc/ardc32/README.md
    echo share/doc/ardc32/LICENSE
    (cd "$src/docs" && find . -type f | sed 's|^\./|share/doc/ardc32/|')
    (cd "$src/examples" && find . -type f \( -name '*.s' -o -name '*.ui' -o -name '*.inc' \) |
        sed 's|^\./|share/doc/ardc32/examples/|')
    (cd "$src/editors/vim" && find . -type f | sed 's|^\./|share/vim/vimfiles/|')
    (cd "$src/editors/vscode" && find . -type f | sed 's|^\./|share/ardc32/vscode/|')
} | sort >"$expected"
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$actual"
if ! cmp -s "$expected" "$actual"; then
    fail "installed files differ (- expected only, + installed only):"
    diff "$expected" "$actual" | sed -n 's/^</  -/p; s/^>/  +/p'
fi
for tool in "$@"; do
    [ -x "$root/bin/$tool" ] || fail "bin/$tool is not executable"
done
cmp -s "$root/share/bash-completion/completions/ardc32" "$src/completion/ardc32.bash" ||
    fail "the installed completion is not completion/ardc32.bash"

# Every installed man page renders without a warning.
if command -v groff >/dev/null; then
    for page in "$root"/share/man/man1/*.1; do
        out=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff fails on ${page##*/}"
        [ -z "$out" ] || fail "groff warns on ${page##*/}: $out"
    done
else
    fail "groff is missing (the README's install line brings groff-base)"
fi

# The installed programs run: the banner carries the package version, the example
# compiles to the same bytes as with the built compiler, and ardump lists the result.
work=$scratch/work
mkdir -p "$work/installed" "$work/built"
first=$("$root/bin/ardc32" -? </dev/null | head -n 1)
case $first in
    "Ardel Compiler V$version - "*) ;;
    *) fail "the banner's first line is '$first', expected the version $version" ;;
esac
cp "$src/examples/hello.s" "$work/installed/" && cp "$src/examples/hello.s" "$work/built/"
(cd "$work/installed" && "$root/bin/ardc32" -q hello.s >out.txt 2>&1) || fail "the installed ardc32 failed: $(cat "$work/installed/out.txt")"
(cd "$work/built" && "$build/ardc32" -q hello.s >out.txt 2>&1) || fail "the built ardc32 failed"
[ -s "$work/installed/hello.mac" ] || fail "the installed ardc32 wrote no hello.mac"
cmp -s "$work/installed/hello.mac" "$work/built/hello.mac" || fail "hello.mac differs between the installed and the built compiler"
cmp -s "$work/installed/out.txt" "$work/built/out.txt" || fail "the console differs between the installed and the built compiler"
if [ -x "$root/bin/ardump" ]; then
    "$root/bin/ardump" "$work/installed/hello.mac" >"$work/dump.txt" 2>&1 || fail "the installed ardump failed"
    [ -s "$work/dump.txt" ] || fail "the installed ardump listed nothing"
fi

# The installed vim files, found where vim looks for them, recognise an example as Ardel.
if command -v vim >/dev/null; then
    vim -u NONE -i NONE -N -es --cmd "set rtp^=$root/share/vim/vimfiles" -c 'filetype on' \
        -c "edit $work/installed/hello.s" -c "call writefile([&filetype], '$work/ft.txt')" -c 'qall!' </dev/null
    [ "$(cat "$work/ft.txt" 2>/dev/null)" = ardel ] || fail "the installed vim files do not make hello.s ardel"
fi

if [ "$failures" -eq 0 ]; then
    echo "install ($mode): $(wc -l <"$actual") files, all as expected"
    rm -rf "$scratch"
fi
[ "$failures" -eq 0 ]
