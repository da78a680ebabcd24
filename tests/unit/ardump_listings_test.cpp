// The inspector on files the real compiler writes: each source is compiled by the built
// ardc32 in a scratch folder and the built ardump lists the result. The listings are the
// readable form of bytes that the golden cases of the same sources check one by one:
// global data as data, code from the entry points, publics and key bodies on, operands
// decoded (signed literals and frame offsets, code offsets, jump destinations, texts).
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace {

// A run that prints nothing on its standard error.
ProgramRun run_tool(const std::string& command) {
    // The command string is run as given, and the result carries status, standard output and
    // standard error separately. That separation lets the stream check here stay strict while both
    // outputs remain available to the caller.
    ProgramRun r = program_run(command);
    // The check is non-fatal: a message on standard error marks the test failed, but the result
    // still goes back, so the caller can report the status and output as well. A fatal ASSERT
    // would not compile here, because it needs a function that returns void. The command is added
    // to the failure text because this one line serves both tools.
    EXPECT_EQ(r.err, "") << command;
    // The exit status is left unchecked on purpose of the two callers: the compile step accepts 0
    // or 1, the listing step only 0.
    return r;
}

// One compile-and-list round. All three members point at string literals, so a row owns nothing
// and stays valid for the whole run. The three belong together: a change to the source moves
// sizes, offsets and often code bytes, so the listing has to change with it.
struct Case {
    // The name goes into the command line without quotes and is also the path written to, so it
    // must be a plain file name without spaces. It needs an extension of its own, such as .s or
    // .si, since the text after the last dot is what gives way to .mac.
    const char* name;     // source file name; the compiled file replaces its extension
    // Small details of the source text reach the expected bytes. In main_84.s the integer takes
    // image bytes 0 to 3, so Main starts at 0x0004. In literals.s two integers take 8 bytes and
    // Main starts at 0x0008. Adding or reordering a global therefore shifts code addresses and the
    // operands that refer to globals.
    const char* source;
    // The sizes in a listing must agree with each other. Without raw text the blocks start at file
    // offset 50, so main_84.s gives 50 + 0 key data + 26 publics + 8 code = 84 bytes. In rich.s
    // the 34 bytes of raw text come first and move the base to 84, and 84 + 33 + 45 + 92 = 254. A
    // block's file offset is that base plus its own offset, for example 84 + 78 = 162 for the code
    // image.
    const char* listing;  // ardump's whole output
};

// Each row fixes different decoding rules. Short jumps count from their operand byte: in while.s,
// d3 08 at 0x000c goes to 0x000d + 8 = 0x0015, and d1 f2 at 0x0013 goes to 0x0014 - 14 = 0x0006.
// Literals take the narrowest signed form: -128 fits one byte, 128 needs two, 32768 needs four. In
// rich.s the frame of 269 bytes is 12 for s[10], a two-byte length plus ten characters, and 257
// for the temporary, hence the offsets -12 and -269.
const Case cases[] = {
    {"main_84.s",
     "integer a = 5\n"
     "proc Main() a = 1 end\n",
     "Signature: compiled macro file (kind 0), version 12411, 84 bytes\n"
     "Entry points:\n"
     "  Main         0x0004\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 50):\n"
     "  key data    size     0  offset     0  file offset 50\n"
     "  publics     size    26  offset     0  file offset 50\n"
     "  code image  size     8  offset    26  file offset 76\n"
     "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
     "Raw text: none\n"
     "Publics: 26 bytes, 1 entry\n"
     "  ++main++                         0x0004  main entry\n"
     "Key data: none\n"
     "Code image: 8 bytes\n"
     "  0000  05 00 00 00             data  ....\n"
     "  0004:  ; Main, ++main++\n"
     "  0004  a5                      LDONE\n"
     "  0005  b6 00                   STGLBINTB 0x0000\n"
     "  0007  97                      RET\n"},

    {"strings.s",
     "string s[10] = \"abc\"\n"
     "string t[] = \"xy\", e[3]\n"
     "string j[4] = \"a\" + \"bc\"\n"
     "constant A = 5, B, C\n"
     "register r\n"
     "forward proc P()\n",
     "Signature: compiled macro file (kind 0), version 12411, 143 bytes\n"
     "Entry points:\n"
     "  Main         none\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 50):\n"
     "  key data    size     0  offset     0  file offset 50\n"
     "  publics     size    26  offset     0  file offset 50\n"
     "  code image  size    67  offset    26  file offset 76\n"
     "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
     "Raw text: none\n"
     "Publics: 26 bytes, 1 entry\n"
     "  ++main++                         0xffff  main entry\n"
     "Key data: none\n"
     "Code image: 67 bytes\n"
     "  0000  03 00 61 62 63 00 00 00 data  ..abc...\n"
     "  0008  00 00 00 00 02 00 78 79 data  ......xy\n"
     "  0010  00 00 00 00 00 03 00 61 data  .......a\n"
     "  0018  62 63 00 00 00 00 00 00 data  bc......\n"
     "  0020  00 00 00 00 00 00 00 00 data  ........\n"
     "  0028  00 00 00 00 00 00 00 00 data  ........\n"
     "  0030  00 00 00 00 00 00 00 00 data  ........\n"
     "  0038  00 00 00 00 00 00 00 00 data  ........\n"
     "  0040  00 00 00                data  ...\n"},

    {"dll.s",
     "dll \"<user32>\"\n"
     "  proc F() : \"ENTRY\"\n"
     "  proc pascal G()\n"
     "end\n",
     "Signature: compiled macro file (kind 0), version 12411, 106 bytes\n"
     "Entry points:\n"
     "  Main         none\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 50):\n"
     "  key data    size     0  offset     0  file offset 50\n"
     "  publics     size    26  offset     0  file offset 50\n"
     "  code image  size    30  offset    26  file offset 76\n"
     "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
     "Raw text: none\n"
     "Publics: 26 bytes, 1 entry\n"
     "  ++main++                         0xffff  main entry\n"
     "Key data: none\n"
     "Code image: 30 bytes\n"
     "  0000  c0 0f 00 00 00 20 16 00 data  ..... ..\n"
     "  0008  00 00 00 1c 00 00 00 75 data  .......u\n"
     "  0010  73 65 72 33 32 00 45 4e data  ser32.EN\n"
     "  0018  54 52 59 00 47 00       data  TRY.G.\n"},

    {"arrays.si",
     "#warning AssignedButNeverUsed 0\n"
     "integer a[] = [1, , 3]\n"
     "integer b[2] = [1, 2, 3]\n",
     "Signature: compiled macro file (kind 0), version 12411, 74 bytes\n"
     "Entry points:\n"
     "  Main         none\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 50):\n"
     "  key data    size     0  offset     0  file offset 50\n"
     "  publics     size     4  offset     0  file offset 50\n"
     "  code image  size    20  offset     4  file offset 54\n"
     "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
     "Raw text: none\n"
     "Publics: 4 bytes, 0 entries\n"
     "Key data: none\n"
     "Code image: 20 bytes\n"
     "  0000  01 00 00 00 00 00 00 00 data  ........\n"
     "  0008  03 00 00 00 01 00 00 00 data  ........\n"
     "  0010  02 00 00 00             data  ....\n"},

    {"literals.s",
     "#warning AssignedButNeverUsed 0\n"
     "integer x, y\n"
     "proc Main()\n"
     "  x = 1\n"
     "  y = x + 1\n"
     "  y = x - 0\n"
     "  y = x == 0\n"
     "  y = -128\n"
     "  y = 128\n"
     "  y = -32768\n"
     "  y = 32768\n"
     "end\n",
     "Signature: compiled macro file (kind 0), version 12411, 124 bytes\n"
     "Entry points:\n"
     "  Main         0x0008\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 50):\n"
     "  key data    size     0  offset     0  file offset 50\n"
     "  publics     size    26  offset     0  file offset 50\n"
     "  code image  size    48  offset    26  file offset 76\n"
     "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
     "Raw text: none\n"
     "Publics: 26 bytes, 1 entry\n"
     "  ++main++                         0x0008  main entry\n"
     "Key data: none\n"
     "Code image: 48 bytes\n"
     "  0000  00 00 00 00 00 00 00 00 data  ........\n"
     "  0008:  ; Main, ++main++\n"
     "  0008  a5                      LDONE\n"
     "  0009  b6 00                   STGLBINTB 0x0000\n"
     "  000b  ad 00                   LDGLBINTB 0x0000\n"
     "  000d  d6                      INC\n"
     "  000e  b6 04                   STGLBINTB 0x0004\n"
     "  0010  ad 00                   LDGLBINTB 0x0000\n"
     "  0012  b6 04                   STGLBINTB 0x0004\n"
     "  0014  ad 00                   LDGLBINTB 0x0000\n"
     "  0016  db                      LNOT\n"
     "  0017  d8                      TOBOOL\n"
     "  0018  b6 04                   STGLBINTB 0x0004\n"
     "  001a  a6 80                   LDLITBYTE -128\n"
     "  001c  b6 04                   STGLBINTB 0x0004\n"
     "  001e  a7 80 00                LDLITINT 128\n"
     "  0021  b6 04                   STGLBINTB 0x0004\n"
     "  0023  a7 00 80                LDLITINT -32768\n"
     "  0026  b6 04                   STGLBINTB 0x0004\n"
     "  0028  a8 00 80 00 00          LDLITLONG 32768\n"
     "  002d  b6 04                   STGLBINTB 0x0004\n"
     "  002f  97                      RET\n"},

    {"while.s",
     "proc Main() integer i i = 0 while i < 3 i = i + 1 endwhile end\n",
     "Signature: compiled macro file (kind 0), version 12411, 98 bytes\n"
     "Entry points:\n"
     "  Main         0x0000\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 50):\n"
     "  key data    size     0  offset     0  file offset 50\n"
     "  publics     size    26  offset     0  file offset 50\n"
     "  code image  size    22  offset    26  file offset 76\n"
     "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
     "Raw text: none\n"
     "Publics: 26 bytes, 1 entry\n"
     "  ++main++                         0x0000  main entry\n"
     "Key data: none\n"
     "Code image: 22 bytes\n"
     "  0000:  ; Main, ++main++\n"
     "  0000  96 04 00                ENTER 4\n"
     "  0003  a4                      LDZERO\n"
     "  0004  b4 fc                   STLOCINTB -4\n"
     "  0006  ab fc                   LDLOCINTB -4\n"
     "  0008  9d                      PUSH\n"
     "  0009  a6 03                   LDLITBYTE 3\n"
     "  000b  e9                      LT\n"
     "  000c  d3 08                   JFS -> 0x0015\n"
     "  000e  ab fc                   LDLOCINTB -4\n"
     "  0010  d6                      INC\n"
     "  0011  b4 fc                   STLOCINTB -4\n"
     "  0013  d1 f2                   JMPS -> 0x0006\n"
     "  0015  97                      RET\n"},

    // Raw lines, key tables, a public procedure, a call with a long literal, string joins
    // through a temporary, an or-condition whose JT lands after the if's JF, a command.
    {"rich.s",
     "$ first raw line\n"
     "$ second\n"
     "string g[8] = \"hey\"\n"
     "integer n\n"
     "proc Helper(integer k)\n"
     "  n = k\n"
     "end\n"
     "public proc Shown()\n"
     "  string s[10]\n"
     "  s = \"ab\" + g\n"
     "  if s == \"x\" or n > 300\n"
     "    Helper(70000)\n"
     "  endif\n"
     "  BegLine()\n"
     "  n = -n\n"
     "end\n"
     "<F1> BegLine()\n"
     "<Ctrl k><b> Shown()\n"
     "proc Main()\n"
     "  Shown()\n"
     "end\n",
     "Signature: compiled macro file (kind 0), version 12411, 254 bytes\n"
     "Entry points:\n"
     "  Main         0x0058\n"
     "  WhenLoaded   none\n"
     "  WhenPurged   none\n"
     "  MainMenu     none\n"
     "Blocks (offsets from file offset 84):\n"
     "  key data    size    33  offset     0  file offset 84\n"
     "  publics     size    45  offset    33  file offset 117\n"
     "  code image  size    92  offset    78  file offset 162\n"
     "  raw text    size    34  (first line 14, packed lines 20)  file offset 50\n"
     "Raw text: 34 bytes, 2 line(s)\n"
     "  1  \"first raw line\"\n"
     "  2  \"second\"\n"
     "Publics: 45 bytes, 2 entries\n"
     "  ++main++                         0x0058  main entry\n"
     "  Shown                            0x0016  public\n"
     "Key data: 33 bytes, 1 table(s)\n"
     "  table 1 at 0x0002: 31 bytes, top-level key assignments\n"
     "    0x1070 <F1>                  -> command 3 BegLine\n"
     "    0x026b <Ctrl K>              -> second keys at 0x0015\n"
     "    second keys at 0x0015:\n"
     "      prompt \"\\x02K\"\n"
     "      0x0062 <b>                   -> code 0x0016 <Shown>\n"
     "Code image: 92 bytes\n"
     "  0000  03 00 68 65 79 00 00 00 data  ..hey...\n"
     "  0008  00 00 00 00 00 00       data  ......\n"
     "  000e:  ; procedure at 0x000e\n"
     "  000e  95 04 00                ENTERARGS 4\n"
     "  0011  ab 0c                   LDLOCINTB 12\n"
     "  0013  b6 0a                   STGLBINTB 0x000a\n"
     "  0015  97                      RET\n"
     "  0016:  ; Shown, key 0x0062 <b>\n"
     "  0016  96 0d 01                ENTER 269\n"
     "  0019  92 f4 ff                CLRLOCSTR -12\n"
     "  001c  aa f4 ff                LDLOCADDR -12\n"
     "  001f  9d                      PUSH\n"
     "  0020  ba 02 00 61 62          LDLITSTR \"ab\"\n"
     "  0025  9d                      PUSH\n"
     "  0026  aa f3 fe                LDLOCADDR -269\n"
     "  0029  cd                      SWAP\n"
     "  002a  bc ff                   STSTR 255\n"
     "  002c  9d                      PUSH\n"
     "  002d  ae 00 00                LDGLBADDR 0x0000\n"
     "  0030  be ff                   CATSTR 255\n"
     "  0032  bc 0a                   STSTR 10\n"
     "  0034  aa f4 ff                LDLOCADDR -12\n"
     "  0037  9d                      PUSH\n"
     "  0038  ba 01 00 78             LDLITSTR \"x\"\n"
     "  003c  f3                      SEQ\n"
     "  003d  d2 0a                   JTS -> 0x0048\n"
     "  003f  ad 0a                   LDGLBINTB 0x000a\n"
     "  0041  9d                      PUSH\n"
     "  0042  a7 2c 01                LDLITINT 300\n"
     "  0045  ea                      GT\n"
     "  0046  d3 0a                   JFS -> 0x0051\n"
     "  0048  a8 70 11 01 00          LDLITLONG 70000\n"
     "  004d  9d                      PUSH\n"
     "  004e  99 0e 00                CALL 0x000e\n"
     "  0051  03                      CMD 3  ; BegLine\n"
     "  0052  ad 0a                   LDGLBINTB 0x000a\n"
     "  0054  dc                      NEG\n"
     "  0055  b6 0a                   STGLBINTB 0x000a\n"
     "  0057  97                      RET\n"
     "  0058:  ; Main, ++main++\n"
     "  0058  99 16 00                CALL 0x0016 <Shown>\n"
     "  005b  97                      RET\n"},
};

// Every row goes through the same chain: write the source, compile it, derive the output name,
// list it, compare the text. The comparison covers compiler and inspector together, so a mismatch
// alone does not tell which of the two changed; the byte column of the listing helps, as it shows
// the code image next to its decoded form.
TEST(ArdumpOfCompiledFiles, ListsWhatTheCompilerWrote) {
    // Both programs are needed, so the lack of either one skips the test. GTEST_SKIP returns from
    // the test body at once, which keeps the loop from running commands that cannot start, and the
    // result is reported as skipped, not failed.
    if (!program_built("ardc32") || !program_built("ardump"))
        GTEST_SKIP() << "no ardc32 and ardump in " << program_build_dir();
    // The rows share no files, so their order does not matter and a new case needs only a new row
    // in the table.
    for (const Case& c : cases) {
        // The checks below sit on the same lines for every row, so the trace adds the source name
        // to each failure message. It also covers the check inside run_tool, because the trace
        // stays active until the end of this loop pass.
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each row gets its own folder and cannot pick up a .mac
        // file from an earlier one. The object is not named again, but it must live until the
        // listing has been read; keep it ahead of the write and both commands.
        ScratchDir scratch;
        // The file is written under its bare name, and the commands below use bare names too, so
        // they must all resolve in the same folder.
        ScratchDir::write(c.name, c.source);
        // A compile that prints to standard error already fails inside run_tool. Standard output
        // is allowed to hold text and is kept for the message of the next check.
        ProgramRun compiled = run_tool(program_path("ardc32") + " -q " + c.name);
        // Status 1 is accepted as well as 0, and the listing step then still expects a compiled
        // file. A higher status ends the whole test, since there would be nothing dependable to
        // list; the remaining rows are not run in that case.
        ASSERT_LE(compiled.status, 1) << compiled.out;
        // Only the part after the last dot is replaced: "main_84.s" has it at index 7, which gives
        // "main_84.mac", and "arrays.si" gives "arrays.mac". The result has to match the name the
        // compiler chooses by itself, as no output name is passed to it.
        std::string mac = std::string(c.name).substr(0, std::string(c.name).rfind('.')) + ".mac";
        // The listing is read from standard output, so ardump gets only the input file as
        // argument.
        ProgramRun listed = run_tool(program_path("ardump") + " " + mac);
        // Non-fatal, so that a wrong status does not hide the text comparison that follows.
        EXPECT_EQ(listed.status, 0);
        // The whole output is compared as one string, so column spacing, the blanks that pad a
        // short byte row and the final newline all count. Any change to the layout of ardump's
        // output has to be carried into every row of the table.
        EXPECT_EQ(listed.out, c.listing);
    }
}

}  // namespace
