# Bash completion for ardc32, ardump and ardrun. Installed as
# share/bash-completion/completions/ardc32 (and under the other two names, so that
# bash-completion loads it for whichever command is completed first).

# ardc32: options glue their value to the letter (-mout.map, -bk32.exe); every argument
# after the first non-option is a file name, so options are offered only before it.
_ardc32() {
    local cur=${COMP_WORDS[COMP_CWORD]} i positional=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            -*) ((positional)) && ((positional++)) ;;
            *) ((positional++)) ;;
        esac
    done
    COMPREPLY=()
    if ((positional == 0)); then
        case $cur in
            --diagnostics=*)
                COMPREPLY=($(compgen -P --diagnostics= -W 'gnu json' -- "${cur#--diagnostics=}"))
                return ;;
            --deps=*) _ardc32_glued --deps= "${cur#--deps=}" '' ; return ;;
            --*)
                COMPREPLY=($(compgen -W '--help --version --diagnostics= --deps --deps=' -- "$cur"))
                [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
                return ;;
            -[bB]*) _ardc32_glued "${cur:0:2}" "${cur:2}" '.exe' ; return ;;
            -[sS]*) _ardc32_glued "${cur:0:2}" "${cur:2}" '/' ; return ;;
            -[mM]*) _ardc32_glued "${cur:0:2}" "${cur:2}" '' ; return ;;
            -[dD]?*) return ;;
            -*)
                COMPREPLY=($(compgen -W '-b -s -m -d -v -! -? -q -i --help --version
                                          --diagnostics= --deps --deps=' -- "$cur"))
                return ;;
            @*) _ardc32_glued @ "${cur:1}" '' ; return ;;
        esac
        _ardc32_files "$cur" '.s .ui .si'
    elif ((positional == 1)); then
        _ardc32_files "$cur" ''
    fi
}

# File names after a glued prefix: only directories for the extension '/', files with that
# extension (or any file for '') and directories otherwise.
_ardc32_glued() {
    local prefix=$1 rest=$2 ext=$3 name
    _ardc32_files "$rest" "$ext"
    for name in "${!COMPREPLY[@]}"; do COMPREPLY[name]=$prefix${COMPREPLY[name]}; done
}

# Directories (with a trailing /, and no blank after them) and files whose extension is
# one of the given ones, in any letter case, as the compiler matches them.
_ardc32_files() {
    local cur=$1 exts=$2 name lower ext keep
    local -a found=()
    while IFS= read -r name; do
        if [[ -d $name ]]; then
            found+=("$name/")
            continue
        fi
        [[ $exts == / ]] && continue
        keep=${exts:+0}
        keep=${keep:-1}
        lower=${name,,}
        for ext in $exts; do [[ $lower == *"$ext" ]] && keep=1; done
        ((keep)) && found+=("$name")
    done < <(compgen -f -- "$cur")
    COMPREPLY=("${found[@]}")
    [[ ${#found[@]} -eq 1 && ${found[0]} == */ ]] && compopt -o nospace 2>/dev/null
    return 0
}

# ardump and ardrun: their long options as their own --help lists them, and compiled
# files (or anything) otherwise.
_ardc32_tool() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()
    if [[ $cur == -* ]]; then
        local opts
        opts=$("$1" --help 2>&1 | grep -oE -- '--[A-Za-z][-A-Za-z0-9]*=?' | sort -u)
        COMPREPLY=($(compgen -W "$opts" -- "$cur"))
        [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        return 0
    fi
    _ardc32_files "$cur" '.mac .dat'
}

complete -F _ardc32 ardc32
complete -F _ardc32_tool ardump ardrun
