// A key bound to a lone call of a procedure stores the procedure's address.
// args: --key '<Shift F3>'
proc Show()
    Message("show"; CurrLine())            // expect: show 1
end

<Shift F3>  Show()
