" Vim filetype detection for Ardel sources, the macros and interfaces of the VKE editor.
" .ui, .si and .inc are Ardel's extensions, but other languages use them too (Qt Designer's
" .ui, assembler .s, many languages' .inc), so a file becomes ardel by its content: a
" procedure header, a key assignment, a section of an interface, or a closing word no other
" language has, within its first 300 lines, and nothing that marks assembler.

function! s:IsArdel() abort
  let l:last = min([line('$'), 300])
  let l:in_comment = 0
  let l:ardel = 0
  for l:n in range(1, l:last)
    let l:line = getline(l:n)
    if l:in_comment
      if l:line !~ '\*/'
        continue
      endif
      let l:in_comment = 0
      let l:line = substitute(l:line, '^.\{-}\*/', '', '')
    endif
    let l:line = substitute(l:line, '/\*.\{-}\*/', '', 'g')
    if l:line =~ '/\*'
      let l:in_comment = 1
      let l:line = substitute(l:line, '/\*.*', '', '')
    endif
    let l:line = substitute(l:line, '//.*', '', '')
    " Assembler: directives (.text, .globl), MASM's PROC/ENDP/SEGMENT; an XML document.
    if l:line =~? '^\s*\.\a' || l:line =~? '^\s*\h\w*\s\+\%(endp\|ends\)\>'
          \ || l:line =~? '^\s*\h\w*\s\+\%(proc\|segment\)\s*\%($\|\%(near\|far\|uses\|c\|stdcall\|pascal\|syscall\|frame\|use16\|use32\)\>\)'
          \ || l:line =~? '^\s*\%(endp\|ends\)\>' || (l:n == 1 && l:line =~ '^\s*<?xml')
      return 0
    endif
    if l:line =~? '^\s*\%(\%(public\|forward\|protected\|integer\|string\|binary\)\s\+\)*proc\s\+\h\w*\s*\%((.*\)\=$'
          \ || l:line =~? '^\s*<[^<>]\+>\%(<[^<>]\+>\)\=\s\+\S'
          \ || l:line =~? '^\s*\%(menu\|menubar\|keydef\|helpdef\|datadef\|cmdmap\)\s\+\%("\|\h\)'
          \ || l:line =~? '^\s*\%(config\|endconfig\|endwhile\|endloop\|endfor\|endcase\|enddo\)\s*$'
      let l:ardel = 1
    endif
  endfor
  return l:ardel
endfunction

autocmd BufNewFile,BufRead *.s,*.S,*.ui,*.si,*.inc if s:IsArdel() | setlocal filetype=ardel | endif
