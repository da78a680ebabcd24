" The vim support of Ardel, run in the real vim (vim -es, with the syntax engine):
"  - files are detected by their content: Ardel sources as ardel, assembler, a Qt Designer
"    form and an include file of another language as something else;
"  - the sample gets the syntax groups of expected.txt, character by character;
"  - every example source (all of them compile) is detected and has no Error anywhere.
" The environment gives SAMPLE, EXPECTED, DETECT (the folder of detection cases) and
" RESULT (where the verdict goes); the arguments are the example sources.
filetype plugin on
syntax on
let s:out = []
let s:passed = 0
let s:failed = 0

function! s:Check(ok, what) abort
  if a:ok
    let s:passed += 1
  else
    let s:failed += 1
    call add(s:out, 'FAIL: ' . a:what)
  endif
endfunction

function! s:GroupAt(line, col) abort
  return synIDattr(synID(a:line, a:col, 1), 'name')
endfunction

let s:examples = argv()

" Detection.
for [s:file, s:ardel] in [[$SAMPLE, 1], [$DETECT . '/internal.si', 1], [$DETECT . '/gnu.s', 0],
      \ [$DETECT . '/masm.inc', 0], [$DETECT . '/designer.ui', 0]]
  execute 'edit! ' . fnameescape(s:file)
  call s:Check((&filetype ==# 'ardel') == s:ardel,
        \ fnamemodify(s:file, ':t') . ' is detected as "' . &filetype . '"')
endfor

" The sample, against the table.
execute 'edit! ' . fnameescape($SAMPLE)
for s:row in readfile($EXPECTED)
  if s:row ==# '' || s:row[0] ==# '#'
    continue
  endif
  let [s:lnum, s:text, s:group; s:rest] = split(s:row, "\t", 1)
  let s:want = s:group ==# '-' ? '' : s:group
  let s:col = stridx(getline(s:lnum), s:text) + 1
  if s:col == 0
    call s:Check(0, 'sample line ' . s:lnum . " has no '" . s:text . "'")
    continue
  endif
  let s:bad = ''
  for s:c in range(s:col, s:col + len(s:text) - 1)
    if s:GroupAt(s:lnum, s:c) !=# s:want && s:bad ==# ''
      let s:bad = s:GroupAt(s:lnum, s:c) . ' at column ' . s:c
    endif
  endfor
  call s:Check(s:bad ==# '', 'sample line ' . s:lnum . " '" . s:text . "': expected "
        \ . (s:want ==# '' ? 'nothing' : s:want) . ', got ' . s:bad)
endfor

" The examples: detected, and nothing shown as an error.
for s:file in s:examples
  execute 'edit! ' . fnameescape(s:file)
  syntax sync fromstart
  let s:bad = ''
  for s:l in range(1, line('$'))
    for s:c in range(1, len(getline(s:l)))
      if synIDattr(synIDtrans(synID(s:l, s:c, 1)), 'name') ==# 'Error'
        let s:bad = 'line ' . s:l . ' column ' . s:c . ' is ' . s:GroupAt(s:l, s:c) . ': ' . getline(s:l)
        break
      endif
    endfor
    if s:bad !=# ''
      break
    endif
  endfor
  call s:Check(&filetype ==# 'ardel', fnamemodify(s:file, ':t') . ' is detected as "' . &filetype . '"')
  call s:Check(s:bad ==# '', fnamemodify(s:file, ':t') . ': ' . s:bad)
endfor

call writefile(s:out + [printf('vim: %d passed, %d failed', s:passed, s:failed)], $RESULT)
if s:failed
  cquit
endif
qall!
