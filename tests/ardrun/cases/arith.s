// Integer arithmetic at run time (operands in globals, so nothing folds) and folded by the
// compiler (constant operands): 32-bit two's complement, division truncating toward zero,
// the sign of a remainder that of the dividend, shift counts of 32 or more.
integer a, b, c, m, big, z, one, s31, s32, s33, s40, sneg

proc Main()
    integer x
    a = -7
    b = 2
    c = 40
    m = -2147483647 - 1
    big = 2147483647
    z = 0
    one = 1
    s31 = 31
    s32 = 32
    s33 = 33
    s40 = 40
    sneg = -1
    Message(a / b; a mod b; 7 / -b; 7 mod -b)                 // expect: -3 -1 -3 1
    Message(-7 / 2; -7 mod 2; 7 / -2; 7 mod -2)                // expect: -3 -1 -3 1
    Message(m / -one; m mod -one; -m; abs(m))                  // expect: -2147483648 0 -2147483648 -2147483648
    Message(a * c; a + c; a - c; big + one; m - one)           // expect: -280 33 -47 -2147483648 2147483647
    Message(c * 100000000; 40 * 100000000)                     // expect: -294967296 -294967296
    Message(one shl s31; one shl s32; one shl s33; one shl s40; one shl sneg)  // expect: -2147483648 1 1 1 -2147483648
    Message(1 shl 31; 1 shl 32; 1 shl 33; 1 shl 40; 1 shl -1)  // expect: -2147483648 1 1 1 -2147483648
    Message(a shr one; -8 shr 1; m shr s31; b shl s31)         // expect: -4 -4 -1 0
    Message(a & c; a | c; a ^ c; ~a; ~z)                       // expect: 40 -7 -47 6 -1
    Message(a < b; a > b; a <= -7; a >= b; a == -7; a <> -7)   // expect: 1 0 1 0 1 0
    x = c and b
    Write(x)
    x = z or c
    Write(" ", x)
    x = not c
    Write(" ", x)
    x = not z
    WriteLine(" ", x)                                          // expect: 1 1 0 1
    Message(a + b * c; (a + b) * c; c - b - b; c / b / b)      // expect: 73 -200 36 10
    Message(one shl b + one; b | one & z; b ^ one | c)         // expect: 8 2 43
    x = a + b < c and c > a
    Message(x; min(a, b); max(a, b); abs(a); iif(a < 0, 10, 20))  // expect: 1 -7 2 7 10
    Message(-a; - -a; ~ ~a; +a)                                // expect: 7 -7 -7 -7
end
