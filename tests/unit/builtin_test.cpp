// The built-in command table: its fixed shape (names and order, the entries the editor
// fixes), the numbering rules, the parameter words, the name index and lookup, the call
// routing by class.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/fold.h"
#include "base/token.h"
#include "symbols/builtin.h"
#include "tables/params.h"

namespace {

// The command names in table order, as the editor lists them.
const char* const kNames =
    "AbandonEditor AbandonFile AbandonFile+ About AddAutoLoadMacro AddFFInfoToBuffer "
    "AddFileToRing AddHistoryStr AddLine AddLine+ Addr AddrPageSize AddTrailingSlash AdjPtr "
    "Alarm Ask AskFilename AskNumeric AskPopWin BackSpace BegFile BegLine BegLineTog "
    "BegWindow BegWord BinaryMode BinaryMode+ BreakHookChain BrowseDir BrowseMode "
    "BrowseMode+ BufferSizeK BufferType BufferType+ BufferVideo BuildPickBuffer "
    "BuildPickBufferEx BuildSynhiExtList Capture CfgRange ChainCmd ChangeCurrFilename "
    "ChangeCurrFilename+ ChangedFilesExist ChDir CheckDefaultExt ChooseFont ChrSet ClearBit "
    "ClearBufferDaTmAttr ClearEditWindows ClearPhysicalScreen ClearUndoRedoList ClosePrint "
    "CloseWindow ClrEol ClrScr CmpiStr CompareLines ComputeX1 ComputeY1 Copy Copy+ "
    "CopyAppend CopyAppendToWinClip CopyAppendToWinClip+ CopyBlock CopyBlock+ CopyFile "
    "CopyToClipboard CopyToWinClip CopyToWinClip+ CreateBuffer CreateTempBuffer CReturn "
    "CurrChar CurrChar+ CurrCol CurrDir CurrExt CurrFilename CurrLine CurrLineLen "
    "CurrLineMultiLineDelimiterType CurrLinePtr CurrMacroFilename CurrPos CurrRow CurrX "
    "CurrXoffset Cut Cut+ CutAppend CutAppendToWinClip CutToWinClip DecodeDTA "
    "DecodePickBuffer DelAllBookMarks DelAnyChar DelAnyCharOrBlock DelAutoLoadMacro Delay "
    "DelBlock DelBookMark DelBufferVar DelChar DelCharOrBlock DelGlobalVar DelHistory "
    "DelHistoryStr DelLeftWord DelLine DelRightWord DelStr DelToEol DelWindow Disable "
    "DisablePromptKeys DisplayMode DisplayMode+ DistanceToTab Dos Dos+ DosIOResult Down "
    "DrawBox DupLine EditAutoLoadList EditBuffer EditDistance EditFile EditFile+ EditorType "
    "EditPopWin EditThisFile EditThisFile+ EffectiveWidth EmptyBuffer EmptyBuffer+ "
    "EmptyWinClip Enable EnablePromptKeys EndFile EndLine EndLineTog EndProcess EndWindow "
    "EndWord EntabCurrLine EquiStr EraseDiskFile Escape ExecCmd ExecHook ExecLoadedMacro "
    "ExecMacro ExecMacro+ ExecScrapMacro ExistBufferVar ExistGlobalVar Exit ExpandPath "
    "ExpandTabsToSpaces ExpandTilde fClose fCreate fDup fDup2 FFAttribute FFDate FFDateStr "
    "FFHighDateTime FFisDir FFisLink FFLowDateTime FFName FFSize FFSizeHigh FFSizeStr FFTime "
    "FFTimeStr FileChanged FileChanged+ FileExists FillBlock FillBlock+ Find Find+ "
    "FindFileClose FindFirst FindFirstFile FindHistoryStr FindInfoPtr FindNext FindNextFile "
    "FindThisFile FinishEditWindows FixAndFindPath Flip Flip+ FlushProfile fOpen Format "
    "fRead fRead2 fReadFile FreeWorkBuffer fSeek FullWindow fWrite fWriteFile GenerateIndex2 "
    "GetBit GetBookMarkInfo GetBufferDaTmAttr GetBufferId GetBufferId+ GetBufferInt "
    "GetBufferStr GetCharWidthHeight GetClipBoardBlockType GetClockTicks GetColorTableValue "
    "GetConnectionType GetData GetDate GetDateStr GetDir GetDirSeparator GetDrive GetEnvStr "
    "GetFilename GetFileSize GetFileToken GetFont GetForcedCmd GetFoundText GetFreeHistory "
    "GetGlobalInt GetGlobalStr GetHistoryStr GetHomePath GetHookState GetKey GetKeyFlags "
    "GetLineNumberLength GetMarkedText GetMaxRowsCols GetNextConnection GetNextProfileItem "
    "GetNextProfileSectionName GetOutputDriver GetPositionInfo GetProfileInt GetProfileStr "
    "GetRedoInfoBuffer GetRemoteName GetShortPath GetStr GetStrAttr GetStrAttrXY "
    "GetStrFromClipboard GetStrFromWinClip GetStrXY GetSynFilename GetSynLanguageType "
    "GetSynMultiLnDlmt GetSynQuote GetSynSingleLnDlmt GetSynToEOL GetSystemInfo GetTempPath "
    "GetText GetTime GetTime+ GetTimeStr GetToken GetUndoInfoBuffer GetVideoInfo "
    "GetVolumeInfo GetWheelScrollLines GetWindowHandleHack GetWindowInfo GetWindowTitle "
    "GetWinHandle GetWord GetWorkBuffer GlobalUnDelete GotoBlockBegin GotoBlockBeginCol "
    "GotoBlockEnd GotoBlockEndCol GotoBufferId GotoColumn GotoColumn+ GotoLine GotoLine+ "
    "GotoMark GotoMark+ GotoMouseCursor GotoNextNonWhite GotoNextWhite GotoPos GotoRow "
    "GotoWindow GotoWindow+ GotoXoffset GotoXY HashStr Help Help+ HelperFunctionOffset "
    "HexEdit HexEdit+ HiByte HideMouse HiLiteFoundText HiWord Hook HookDebugger HookDisplay "
    "HWindow InByte InitSynhiCurrFile InsertData InsertFile InsertFile+ InsertFileNow "
    "InsertHelp InsertKeyAssignments InsertLine InsertLine+ InsertText InsertTopic InsStr "
    "Interp Intr InWord is32BitApp isAlpha isAlpha+ isAlphaNum isAlphaNum+ isAutoLoaded "
    "isAutoLoaded2 isBlockDevice isBlockInCurrFile isBlockMarked isBookMarkSet isCharDevice "
    "isCurrLineInBlock isCursorInBlock isDigit isDigit+ isDirSeparator isDiskFileChanged "
    "isFullScreen isGUI isHexDigit isHexDigit+ isKeyAssigned isLower isLower+ isMacroLoaded "
    "isScrapMacro isTrailingSlash isTypeableKey isUpper isUpper+ isWhite isWhite+ isWildPath "
    "isWinClipAvailable isWord isWord+ isZoomed JoinLine KBDMacroBegin KeyCode KeyName "
    "KeyPressed KillBlock KillFile KillFindContext KillLine KillLocation KillPosition "
    "KillToEol lCapture lDos Left LeftStr lFind LineDraw LineTypeMenu LinkSynFile List "
    "ListFooter ListHeader Literal lLeftBtn lList LoadBuffer LoadDir LoadHistory "
    "LoadKeyMacro LoadKeyMacro+ LoadMacro LoadMacro+ LoadProfileSection "
    "LoadProfileSectionNames LoadStartupMacros LoadSynhiAssoc LoadUserInterface LoByte "
    "LocalHelp LoCase LockCurrentFile LockMacroId LogDrive LongestLineInBuffer Lower Lower+ "
    "LoWord lProcess lRead lReadNumeric lRepeatFind lReplace lRightBtn lShowEntryScreen "
    "LTrim lVersion MacroStackAvail MakeEditWindow MakeTempName Mark MarkAll MarkAll+ "
    "MarkBlockBegin MarkBlockEnd MarkChar MarkColumn MarkColumn+ MarkFoundText MarkLine "
    "MarkLine+ MarkStream MarkToEol MarkWord MatchFilename MaxBufferId MemUsedK MenuKey "
    "MenuOption MenuStr Message MkDir MouseHotSpot MouseKeyHeld MouseMarking MouseStatus "
    "MouseWindowId Move MoveBlock MoveBufBack MoveBufForw MoveFile MovePopWin MsgBox "
    "MsgBoxBuff MsgBoxEx NewFile NextChar NextDiskConnection NextFile NextWindow NoOp "
    "NoSound NumFiles NumFileTokens NumHistoryItems NumHistoryNames NumLines NumTokens "
    "NumWindows Ofs OneWindow OutByte OutWord PageDown PageUp Paste Paste+ PasteFromWinClip "
    "PasteFromWinClip+ PasteReplace PasteReplaceFromWinClip PasteUnDelete PBAttribute PBDate "
    "PBDateStr PBisDir PBisLink PBName PBSize PBSizeHigh PBSizeStr PBTime PBTimeStr PeekByte "
    "PeekLong PeekWord PickDir PickDrive PickFile PlaceMark PlaceMark+ PokeByte PokeLong "
    "PokeWord PopBlock PopFindContext PopLocation PopPosition PopUndoMark PopWinClose "
    "PopWinOpen Pos PosFirstNonWhite PosLastNonWhite PressKey PrevChar PrevFile PrevHelp "
    "PrevPosition PrevUpdateDisplayFlags PrevWindow PrintBlock PrintChar PrintFile Process "
    "ProcessHotSpot ProcessInWindow Ptr PurgeKeyMacro PurgeMacro PurgeMacro+ PurgeMacroAt "
    "PurgeSynhi PushBlock PushFindContext PushKey PushKeyStr PushLocation PushPosition "
    "PushUndoMark PutAttr PutAttrXY PutChar PutCharH PutCharHXY PutCharV PutCharXY PutCtrStr "
    "PutHelpLine PutLine PutLineXY PutNCharAttr PutOemChar PutOemCharH PutOemCharV "
    "PutOemLine PutOemStr PutOemStrXY PutStr PutStrAttr PutStrAttrXY PutStrEOL PutStrEOLXY "
    "PutStrXY Query QueryEditState QueryInt QueryStr QuickHelp QuitFile QuotePath Random "
    "Read ReadCompressedLine ReadFile ReadLink ReadNumeric RealToVirtualScreen "
    "RecordKeyMacro Redo RedoCount ReinitVideo RemoveProfileItem RemoveProfileSection "
    "RemoveTrailingSlash RemoveUnloadedFiles RenameAndSaveFile RenameDiskFile "
    "RenameProfileSection RepeatCmd RepeatCmd+ RepeatFind RepeatFind+ RepeatFindBack "
    "RepeatFindForw Replace Replace+ ReplaceFile ReplaceFile+ ReplaceSynFile ResizeFont "
    "ResizeWindow ResizeWindow+ RestoreCursorLine RestoreCursorLineFlag RestoreMsgLevel "
    "RestoreVideoWindow Right RightStr RmDir RollDown RollDown2 RollLeft RollRight RollUp "
    "RollUp2 RootPath RPos RTrim SaveAllAndExit SaveAllFiles SaveAndQuitFile SaveAs SaveAs+ "
    "SaveBlock SaveBlock+ SaveFile SaveHistory SaveKeyMacro SaveKeyMacro+ SaveSettings "
    "SaveVideoWindow ScrollDown ScrollLeft ScrollRight ScrollToBottom ScrollToCenter "
    "ScrollToRow ScrollToTop ScrollUp SearchHelp SearchPath Seg SelfInsert Set SetBit "
    "SetBufferInt SetBufferStr SetColorTableValue SetCurrFilename SetCursorOff SetCursorOn "
    "SetDosIOResult SetDTA SetFileAttr SetFileDateTime SetFont SetFont+ SetGlobalInt "
    "SetGlobalStr SetHookState SetInt SetLastFindUnknown SetMenuBar SetMsgLevel "
    "SetOpenFilenameCustomFilter SetOpenFilenameFilter SetOutputDriver SetPrinterFont "
    "SetPrintMode SetRandomSeed SetRefreshWorld SetStr SetSystemInfo SetUndoOff SetUndoOn "
    "SetupCompressedRead SetVideoRowsCols SetWindowHeight SetWindowTitle SetWindowWidth "
    "Shell Shell+ ShiftText ShowEntryScreen ShowMouse SignOn Sort Sound SplitLine SplitPath "
    "SqueezePath StartedFromDOSPrompt StartPgm Str StrCount StrFind StripFileToken "
    "StripToken StrReplace SubStr Suspend SwapLines SwapPosition SwapPosition+ System "
    "TabLeft TabRight TerminateEvent Toggle ToggleInsert ToggleInt TrackMouseCursor "
    "TranslateToLiteralCh Trim TurnOnOkToEraseFlag UnBufferVideo UnDelete Undo UndoCount "
    "UndoMode UndoMode+ UnHook UnHookDisplay Unknown UnloadAllBuffers UnloadBuffer "
    "UnLockCurrentFile UnlockMacroId UnMarkBlock Up UpCase UpdateBufferDaTmAttr "
    "UpdateBufferDaTmSize UpdateDisplay UpdateDisplayFlags UpdateDisplayNoBlock Upper Upper+ "
    "UserHiliteFoundText Val VerifyHelp Version VersionStr VGotoXY VGotoXYAbs VHomeCursor "
    "ViewFinds VirtualToRealScreen VWhereX VWhereXAbs VWhereY VWhereYAbs VWindow "
    "WaitForKeyPressed WaitForMouseEvent Warn WheelDown WheelUp WhereX WhereXAbs WhereY "
    "WhereYAbs WhichOS Window WindowFooter WindowId WordLeft WordRight WorkLine WrapLine "
    "WrapPara Write WriteFile WriteLine WriteProfileInt WriteProfileStr XlatHelp YesNo "
    "ZoomWindow ";

// Stream extraction splits on whitespace, so the blank at the end of each source line in kNames
// matters: adjacent literals are joined with nothing between them, and without it the last name of
// one line and the first of the next would merge into a single word. The blank after the final
// name yields no extra entry.
std::vector<std::string> split_names() {
    std::vector<std::string> out;
    std::istringstream in(kNames);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A plain scan with an exact, case-sensitive compare. It goes around builtin_lookup on purpose of
// independence: the checks on fixed entries still point at the right row when the name index
// itself is broken. Returns -1 for a name the table lacks, which is no valid argument for
// builtin_entry.
int find_index(const char* name) {
    for (int i = 0; i < BUILTIN_COUNT; i++)
        if (std::strcmp(builtin_entry(i).name, name) == 0) return i;
    return -1;
}

// Holds no state; the table under test is read through builtin_entry and is not changed by the
// tests. The one global that a test here overwrites, cur_token, is saved and put back by that test
// itself.
class BuiltinTest : public ::testing::Test {
protected:
};

// ---- Shape ----

TEST_F(BuiltinTest, NamesAreTheEditorsInItsOrder) {
    // The size check must be an ASSERT and come first: the loop indexes names up to BUILTIN_COUNT,
    // so a shorter list would be read past its end. The names are compared as std::string and with
    // case, so "fread" in place of "fRead" would fail here although a lookup could not tell them
    // apart.
    std::vector<std::string> names = split_names();
    ASSERT_EQ(names.size(), size_t(BUILTIN_COUNT));
    for (int i = 0; i < BUILTIN_COUNT; i++) EXPECT_EQ(builtin_entry(i).name, names[i]) << i;
}

TEST_F(BuiltinTest, SortedByUpperCasedName) {
    // The cast to uint8_t keeps toupper defined, since a negative char is not a valid argument for
    // it. Folding matters for the order: fClose stands between ExpandTilde and fCreate, whereas a
    // raw ASCII compare would put every lower-case f after all capitals.
    auto upper = [](const char* s) {
        std::string u(s);
        for (char& c : u) c = char(toupper(uint8_t(c)));
        return u;
    };
    // The compare is strict, so two names that differ only in case are rejected as well as names
    // out of order; a lookup that ignores case could not tell such a pair apart. '+' sorts before
    // digits and letters in ASCII, which lets AbandonFile+ follow AbandonFile directly and precede
    // About.
    for (int i = 1; i < BUILTIN_COUNT; i++)
        EXPECT_LT(upper(builtin_entry(i - 1).name), upper(builtin_entry(i).name)) << i;
}

// ---- The entries the editor fixes ----

struct Param {
    // One expected parameter: the word that builtin_param_type must return and the word that
    // builtin_param_mode must return for the same position.
    int32_t type, mode;
};

// The expected contents of one table row. FixedEntriesAreExact compares each field with the entry
// of that name, and is_fixed_number_of uses the name and number alone to keep a number tied to its
// command.
struct Telling {
    const char* name;
    // When 1, builtin_lookup finds the command only if its last argument is true; otherwise it
    // answers BUILTIN_NOT_FOUND.
    int si_only;
    int32_t result;
    // Nonzero only for string results (type 40); ResultTypesAndCapacities holds the whole table to
    // that.
    int capacity;
    // A positive value is the command's own number and must be unique in the table. 0 means it has
    // none and may occur in many rows; -1 belongs to Addr alone.
    int number;
    int cls;
    bool repeat;
    // How many parameters, counted from the end of the list, a call may leave out. SubStr has
    // three parameters and the value 1 here, so only its third may be missing.
    int optional;
    // An empty list stands for a null params pointer in the entry, not for a list with a count of
    // zero.
    std::vector<Param> params;
    const char* hint;  // nullptr: none
};

// Short names for the result types, to keep the rows below readable: 17 is the yes-or-no result
// that the is... queries give, and 40 is a string, the one result type that goes with a nonzero
// capacity.
constexpr int32_t B = 17, I = 18, S = 40;
// Mode words with more than a small number in them. The low byte of 0x40FF is 255 and that of
// 0x4020 is 32, while 0x8003 is mode 3 with bit 15 added. As int32_t all three are positive, so
// they compare equal only if the accessor returns them without sign extension from 16 bits.
constexpr int32_t O255 = 0x40FF, O32 = 0x4020, E3 = 0x8003;

// A row here does two jobs: it pins every field of the entry, and a positive number in it becomes
// reserved, so that NumbersAreUniqueAndInTheAllowedRanges fails if another command takes it. Keep
// the positive numbers distinct, because is_fixed_number_of stops at the first row that matches.
const Telling kTelling[] = {
    {"AbandonEditor", 0, B, 0, 291, 0, false, 1, {{18, 3}}, nullptr},
    {"AbandonFile", 0, B, 0, 328, 1, false, 0, {}, nullptr},
    {"AbandonFile+", 0, B, 0, 345, 0, false, 0, {{18, 4}}, nullptr},
    {"About", 0, 0, 0, 1133, 0, false, 0, {}, nullptr},
    {"Addr", 0, I, 0, -1, 0, false, 0, {{2048, 1}}, nullptr},
    {"AddrPageSize", 1, I, 0, 0, 0, false, 0, {}, ""},
    {"AddTrailingSlash", 0, S, 255, 862, 0, false, 0, {{40, O255}}, nullptr},
    {"Ask", 0, B, 0, 1058, 0, false, 1, {{40, 8}, {0xC28, 16}, {18, 7}}, nullptr},
    {"BackSpace", 0, B, 0, 36, 0, true, 0, {}, nullptr},
    {"ChrSet", 0, S, 32, 854, 0, false, 0, {{40, 5}}, nullptr},
    {"CurrChar", 0, I, 0, 278, 1, false, 0, {}, nullptr},
    {"CurrChar+", 0, I, 0, 279, 0, false, 1, {{18, 3}}, nullptr},
    {"DecodeDTA", 0, S, 80, 0, 0, false, 0, {{40, 11}}, "See FFName() and related functions"},
    {"Disable", 0, 0, 0, 1281, 0, false, 0, {{0x3000, 3}}, nullptr},
    {"Enable", 0, B, 0, 1280, 0, false, 1, {{0x3000, 3}, {18, 4}}, nullptr},
    {"Find", 0, B, 0, 1097, 1, false, 0, {}, nullptr},
    {"Find+", 0, B, 0, 1098, 0, false, 0, {{40, 8}, {40, 8}}, nullptr},
    {"FindFirst", 0, B, 0, 0, 0, false, 0, {{40, O255}, {18, 3}}, "See FindFirstFile() command"},
    {"Format", 0, S, 255, 0, 10, false, 0, {}, nullptr},
    {"fRead", 0, I, 0, 359, 0, false, 0, {{18, 3}, {0xC28, 12}, {18, 3}}, nullptr},
    {"GetBit", 0, I, 0, 1296, 0, false, 0, {{1064, 11}, {18, 3}}, nullptr},
    {"GetData", 1, S, 255, 891, 0, false, 0, {{0x6000, 3}, {18, 4}}, nullptr},
    {"GetDir", 0, S, 255, 828, 0, false, 1, {{40, O32}}, nullptr},
    {"Hook", 0, I, 0, 351, 0, false, 0, {{18, 3}, {66, 3}}, nullptr},
    {"HookDisplay", 0, 0, 0, 821, 0, false, 0, {{66, E3}, {66, E3}, {66, E3}, {66, E3}}, nullptr},
    {"Intr", 0, 0, 0, 0, 0, false, 0, {{18, 3}, {256, 4}}, ""},
    {"isAutoLoaded", 0, B, 0, 1383, 1, false, 0, {}, nullptr},
    {"isAutoLoaded2", 0, B, 0, 1384, 0, false, 0, {{40, O255}}, nullptr},
    {"LogDrive", 0, I, 0, 263, 0, false, 0, {{36, 2}}, nullptr},
    {"Lower+", 0, S, 255, 803, 0, false, 0, {{40, 1}}, nullptr},
    {"lProcess", 1, I, 0, 1292, 0, false, 0, {{0x4000, 3}, {18, 3}}, nullptr},
    {"MenuStr", 0, S, 255, 785, 0, false, 0, {{0x5000, 3}, {18, 3}}, nullptr},
    {"Message", 0, 0, 0, 334, 10, false, 0, {}, nullptr},
    {"Ofs", 0, I, 0, 562, 0, false, 0, {{2048, 4}}, nullptr},
    {"PopWinOpen", 0, B, 0, 276, 0, false, 0,
     {{18, 3}, {18, 3}, {18, 3}, {18, 3}, {18, 3}, {40, 5}, {18, 2}}, nullptr},
    {"Query", 0, 0, 0, 0, 2, false, 0, {}, nullptr},
    {"QueryInt", 1, 0, 0, 0, 5, false, 0, {}, nullptr},
    {"QuickHelp", 0, B, 0, 349, 0, false, 0, {{0x7000, 3}}, nullptr},
    {"Read", 0, I, 0, 1056, 0, false, 1, {{0xC28, 16}, {18, 7}}, nullptr},
    {"Set", 0, 0, 0, 0, 4, false, 0, {}, nullptr},
    {"SetBit", 0, 0, 0, 1295, 0, false, 0, {{0xC28, 11}, {18, 3}}, nullptr},
    {"SetInt", 1, 0, 0, 0, 7, false, 0, {}, nullptr},
    {"SetMenuBar", 0, I, 0, 895, 0, false, 0, {{0x5C12, 3}}, nullptr},
    {"SubStr", 0, S, 255, 774, 0, false, 1, {{40, 5}, {18, 3}, {18, 3}}, nullptr},
    {"Toggle", 0, I, 0, 0, 3, false, 0, {}, nullptr},
    {"ToggleInt", 1, I, 0, 0, 9, false, 0, {}, nullptr},
    {"Unknown", 0, 0, 0, 0, 0, false, 0, {}, nullptr},
    {"Val", 0, I, 0, 778, 0, false, 1, {{40, O32}, {18, 3}}, nullptr},
    {"Warn", 0, B, 0, 333, 10, false, 0, {}, nullptr},
    {"Write", 0, 0, 0, 274, 10, false, 0, {}, nullptr},
    {"WriteLine", 0, 0, 0, 275, 10, false, 0, {}, nullptr},
    {"WriteProfileInt", 0, B, 0, 869, 0, false, 1, {{40, O255}, {40, O255}, {18, 4}, {40, O255}}, nullptr},
};

// Walks kTelling, not the table, so a command without a row here is covered only by the general
// rules in the other tests. An entry must agree in every field; the trace names the row, since the
// messages alone show just values.
TEST_F(BuiltinTest, FixedEntriesAreExact) {
    for (const Telling& t : kTelling) {
        SCOPED_TRACE(t.name);
        int i = find_index(t.name);
        // Guards builtin_entry against an index of -1. An ASSERT leaves the whole test function,
        // so a missing name also ends the checks for the rows after it.
        ASSERT_GE(i, 0);
        const BuiltinEntry& e = builtin_entry(i);
        EXPECT_EQ(e.si_only, t.si_only);
        EXPECT_EQ(e.result_type, t.result);
        EXPECT_EQ(e.capacity, t.capacity);
        EXPECT_EQ(e.number, t.number);
        EXPECT_EQ(builtin_class(e), t.cls);
        EXPECT_EQ(builtin_repeatable(e), t.repeat);
        EXPECT_EQ(e.optional, t.optional);
        // The list layout is a count, a zero word, and then the parameters, which are read through
        // the accessors. For Enable the count must be 2, parameter 0 must give type 0x3000 with
        // mode 3, and parameter 1 type 18 with mode 4.
        if (t.params.empty()) {
            EXPECT_EQ(e.params, nullptr);
        } else {
            ASSERT_NE(e.params, nullptr);
            // Fatal because the loop below trusts this count: with fewer parameters in the entry
            // than in the row, the accessors would be asked for positions the list does not have.
            ASSERT_EQ(e.params[0], int32_t(t.params.size()));
            EXPECT_EQ(e.params[1], 0);
            for (size_t k = 0; k < t.params.size(); k++) {
                EXPECT_EQ(builtin_param_type(e, int(k)), t.params[k].type) << k;
                EXPECT_EQ(builtin_param_mode(e, int(k)), t.params[k].mode) << k;
            }
        }
        // A null hint and an empty one are different answers. Intr and AddrPageSize have "", which
        // is a hint that is present but has no text, so the pointer must be checked before the
        // contents.
        if (t.hint == nullptr) {
            EXPECT_EQ(e.hint, nullptr);
        } else {
            ASSERT_NE(e.hint, nullptr);
            EXPECT_STREQ(e.hint, t.hint);
        }
    }
}

// ---- Numbers ----

bool is_fixed_number_of(int number, const char* name) {
    // The first row with this number decides: 1097 gives true for Find and false for every other
    // name. Callers must filter out 0 and -1 beforehand, since 0 is shared by several rows and
    // only the first of them would be compared.
    for (const Telling& t : kTelling)
        if (t.number == number) return std::strcmp(t.name, name) == 0;
    return true;  // not a fixed number at all
}

// Sorts each entry by its number: -1, 0, or a real one. Only real numbers reach the range,
// reservation and uniqueness checks, and the loop covers the whole table so that seen can catch a
// clash between any two commands.
TEST_F(BuiltinTest, NumbersAreUniqueAndInTheAllowedRanges) {
    // Numbers a command entry may not hold although they lie inside the permitted range. 768 to
    // 772 are the operations that builtin_numbered_op gives for QueryInt, QueryStr, SetInt, SetStr
    // and ToggleInt, as RoutesByClass checks.
    const std::set<int> extended = {768, 769, 770, 771, 772, 787, 788, 799, 800};
    // Further numbers inside the permitted range that are closed to command entries. They are kept
    // in a set of their own so that a failure shows which of the two reservations was broken; the
    // order they are written in has no effect.
    const std::set<int> numbered_config = {
        514, 515, 525, 796, 526, 797, 940, 575, 950, 951, 936, 937, 447, 448,
        394, 395, 865, 878, 549, 550, 551, 552, 316, 317, 555, 556, 363, 364,
        306, 307, 962, 963, 941, 938, 939, 311, 312, 326, 327};
    std::set<int> seen;
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        SCOPED_TRACE(e.name);
        int n = e.number, cls = builtin_class(e);
        // Must be handled before the range check: -1 is less than 144 and would pass there as if
        // it were an ordinary one-byte number.
        if (n == -1) {
            EXPECT_STREQ(e.name, "Addr");
            continue;
        }
        // The hint test looks at the pointer alone, so an empty hint is enough: AddrPageSize has
        // class 0 and number 0 and passes by its "". The rule does not run the other way, as
        // Message is of class 10 and still has the number 334.
        if (n == 0) {
            // No operation of its own: configuration access, Format, hinted commands, Unknown.
            EXPECT_TRUE(e.hint || (cls >= 2 && cls <= 10) || std::strcmp(e.name, "Unknown") == 0);
            continue;
        }
        // Values from 144 to 255 and from 1536 up are refused. BackSpace with 36 falls in the
        // lower range, Find with 1097 in the upper one.
        EXPECT_TRUE(n < 144 || (n >= 256 && n <= 1535)) << n;
        EXPECT_EQ(extended.count(n), 0u) << n;
        EXPECT_EQ(numbered_config.count(n), 0u) << n;
        // Catches a fixed number that has wandered to another command. A number with no row in
        // kTelling passes, because it is free to be assigned.
        EXPECT_TRUE(is_fixed_number_of(n, e.name)) << n;
        // insert reports false in second when the value was already there, so the test and the
        // recording are one step. The shared values 0 and -1 have left the loop by now and do not
        // count as duplicates.
        EXPECT_TRUE(seen.insert(n).second) << "number used twice: " << n;
        // String commands take the result buffer off the stack themselves: all below 1024,
        // so no call needs the copy that a higher number would bring.
        if (e.result_type == 40) {
            EXPECT_LT(n, 1024);
        }
    }
}

// The one-byte codes go to the commands keys are bound to: the bare form of every command
// that a key assignment of the example interface binds compiles to a single byte (except
// Find, whose number 1097 is the editor's).
TEST_F(BuiltinTest, KeyBoundCommandsHaveOneByteCodes) {
    // These are spelled without "+", so for a command that has two forms, such as Upper, the entry
    // checked is the bare one. The longer form may have a number of any size.
    const char* const bound[] = {
        "Up", "Down", "Left", "Right", "WordLeft", "WordRight", "BegLineTog", "EndLineTog",
        "BegWindow", "EndWindow", "PageUp", "PageDown", "BegFile", "EndFile", "ScrollUp",
        "ScrollDown", "CReturn", "TabRight", "TabLeft", "BackSpace", "DelChar", "ToggleInsert",
        "DelLeftWord", "DelRightWord", "DelLine", "DelToEol", "DupLine", "JoinLine", "SplitLine",
        "Literal", "Undo", "Redo", "UnDelete", "WrapPara", "Upper", "Lower", "Flip",
        "MarkBlockBegin", "MarkBlockEnd", "UnMarkBlock", "CopyBlock", "MoveBlock", "DelBlock",
        "MarkLine", "MarkWord", "MarkAll", "MarkColumn", "MarkStream", "Copy", "Cut", "Paste",
        "FillBlock", "SaveFile", "SaveAndQuitFile", "QuitFile", "EditFile", "NextFile",
        "PrevFile", "InsertFile", "SaveAs", "RepeatFind", "Replace", "GotoLine",
        "GotoColumn", "GotoBlockBegin", "GotoBlockEnd", "Help", "HWindow", "VWindow",
        "NextWindow", "PrevWindow", "OneWindow", "CloseWindow", "ZoomWindow", "BegLine"};
    for (const char* name : bound) {
        // Looked up with internal mode off, so a name in this list must also be open to ordinary
        // source text.
        int i = builtin_lookup(BUILTIN_COMMANDS, name, false);
        ASSERT_NE(i, BUILTIN_NOT_FOUND) << name;
        // The lower bound is needed as well: 0 and -1 mean that a command has no number of its
        // own, and both would satisfy the test for less than 144.
        EXPECT_GT(builtin_entry(i).number, 0) << name;
        EXPECT_LT(builtin_entry(i).number, 144) << name;
    }
}

// ---- Classes, parameters, results ----

TEST_F(BuiltinTest, EveryBareCommandIsFollowedByItsArgumentForm) {
    // Checks the pairing that builtin_call_entry depends on: a bare command and the form that
    // takes arguments are neighbours in the table. Inserting an entry between the two would send a
    // call with arguments to the wrong command.
    int bare = 0;
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        SCOPED_TRACE(e.name);
        std::string plus = std::string(e.name) + "+";
        // The bounds test comes first so that the last entry does not look at a neighbour beyond
        // the table. isAutoLoaded needs its own clause because its partner ends in "2" instead of
        // "+".
        bool followed = i + 1 < BUILTIN_COUNT && (builtin_entry(i + 1).name == plus ||
                                                  (std::strcmp(e.name, "isAutoLoaded") == 0 &&
                                                   std::strcmp(builtin_entry(i + 1).name, "isAutoLoaded2") == 0));
        // An equality of two conditions, so it fails both ways: for a bare entry without a
        // partner, and for an entry that has a partner but is not marked as bare.
        EXPECT_EQ(builtin_class(e) == BUILTIN_BARE, followed);
        if (builtin_class(e) != BUILTIN_BARE) continue;
        bare++;
        const BuiltinEntry& arg = builtin_entry(i + 1);
        EXPECT_EQ(e.params, nullptr);
        EXPECT_FALSE(builtin_repeatable(e));
        EXPECT_EQ(builtin_class(arg), BUILTIN_ORDINARY);
        EXPECT_NE(arg.params, nullptr);
        // Both forms must be equally visible. Otherwise a name found in ordinary mode could be
        // switched to an internal command merely by giving it arguments.
        EXPECT_EQ(arg.si_only, e.si_only);
    }
    // 63 names ending in "+" and the isAutoLoaded pair. The count keeps the test from passing when
    // no entry is marked as bare at all, and it has to change whenever a pair is added or removed.
    EXPECT_EQ(bare, 64);
}

TEST_F(BuiltinTest, SpecialClassesBelongToTheirCommandsOnly) {
    // Classes 2 to 4 name a configuration variable, 5 to 9 reach one by number, and 10 is the
    // formatting group; RoutesByClass checks what each group leads to. Class 10 is the only one
    // here that several commands share.
    const std::vector<std::pair<const char*, int>> special = {
        {"Query", 2}, {"Toggle", 3}, {"Set", 4}, {"QueryInt", 5}, {"QueryStr", 6}, {"SetInt", 7},
        {"SetStr", 8}, {"ToggleInt", 9}, {"Format", 10}, {"Message", 10}, {"Warn", 10},
        {"Write", 10}, {"WriteLine", 10}};
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        // -1 marks an entry that is not in the list. Every entry then goes down one of the two
        // branches, so the test finds both a listed command with the wrong class and an unlisted
        // one that has picked up a special class.
        int expected = -1;
        for (auto& [name, cls] : special)
            if (std::strcmp(name, e.name) == 0) expected = cls;
        if (expected >= 0) {
            EXPECT_EQ(builtin_class(e), expected) << e.name;
            // Commands of these classes have no parameter list in the table, so code that handles
            // their calls cannot take a count or types from params.
            EXPECT_EQ(e.params, nullptr) << e.name;
        } else {
            // The unlisted commands may only be ordinary (0) or bare (1), the two classes below
            // the special ones.
            EXPECT_LE(builtin_class(e), BUILTIN_BARE) << e.name;
        }
    }
}

// Goes over every parameter of every entry, where FixedEntriesAreExact sees only the chosen rows.
// A word outside these sets fails even if it is used just once, so a new type or mode must be
// added here along with its first use.
TEST_F(BuiltinTest, ParameterWordsComeFromTheEditorsSets) {
    const std::set<int32_t> types = {18, 36, 40, 66, 256, 1064, 2048, 0xC12, 0xC28,
                                     0x3000, 0x4000, 0x5000, 0x5C12, 0x6000, 0x7000};
    const std::set<int32_t> modes = {1, 2, 3, 4, 5, 7, 8, 11, 12, 16, 0x4020, 0x40FF, 0x8003};
    // Types whose omitted value is a number (-1 or 0): only these may be left off the end.
    const std::set<int32_t> omittable = {18, 36, 40, 66, 1064, 0xC12, 0xC28};
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        SCOPED_TRACE(e.name);
        // Without a list there is nothing to leave out, so a nonzero optional would be a
        // contradiction. The accessors below are not called for such entries, as there is no list
        // for them to read.
        if (!e.params) {
            EXPECT_EQ(e.optional, 0);
            continue;
        }
        int n = builtin_param_count(e);
        // Having no parameters is expressed by a null pointer only; a list that is present must
        // describe at least one.
        EXPECT_GT(n, 0);
        EXPECT_EQ(e.params[1], 0);
        EXPECT_LE(e.optional, n);
        // Together with the same check on bare commands this leaves repetition to commands without
        // any parameter list, such as BackSpace.
        EXPECT_FALSE(builtin_repeatable(e));
        for (int k = 0; k < n; k++) {
            int32_t type = builtin_param_type(e, k), mode = builtin_param_mode(e, k);
            EXPECT_EQ(types.count(type), 1u) << k << ": type " << type;
            EXPECT_EQ(modes.count(mode), 1u) << k << ": mode " << mode;
            // Selects the last e.optional positions. Enable has two parameters and one optional,
            // so k = 1 with type 18 is checked and passes; with two optional, k = 0 would be
            // checked too and its type 0x3000 is not omittable.
            if (k >= n - e.optional) {
                EXPECT_EQ(omittable.count(type), 1u) << k;
            }
            // Mode 1 leaves the value in the accumulator: only the last argument can.
            if (mode == 1) {
                // The mode is compared as a whole, not as a bit, because 3, 5, 7 and 0x40FF also
                // have their lowest bit set. Lower+ shows the simple case: its single parameter
                // has mode 1, and k = 0 equals n - 1.
                EXPECT_EQ(k, n - 1);
            }
            // An output temporary receives a string.
            if (mode & PASS_OUTPUT) {
                // Here the mode is tested as a flag, so the rule holds whatever size the rest of
                // the word carries.
                EXPECT_EQ(type, 40);
            }
        }
    }
}

TEST_F(BuiltinTest, ResultTypesAndCapacities) {
    const std::set<int> capacities = {12, 15, 23, 32, 80, 255};
    const std::set<int32_t> results = {0, 17, 18, 36, 40};
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(results.count(e.result_type), 1u);
        if (e.result_type == 40) {
            // The cast makes a failure print the capacity as a number, even if the field has a
            // character-sized type that a stream would show as a letter.
            EXPECT_EQ(capacities.count(e.capacity), 1u) << int(e.capacity);
        } else {
            EXPECT_EQ(e.capacity, 0);
        }
        // CurrLineMultiLineDelimiterType has 30 characters, so the limit cannot be lowered below
        // that without losing a command.
        EXPECT_LE(std::strlen(e.name), size_t(BUILTIN_NAME_MAX));
        // The compare is case-sensitive, so only names starting with a small "is" are meant. The
        // two block queries are exempt from the yes-or-no rule and are held only to the general
        // set of result types.
        if (std::strncmp(e.name, "is", 2) == 0 && std::strcmp(e.name, "isBlockMarked") != 0 &&
            std::strcmp(e.name, "isBlockInCurrFile") != 0) {
            EXPECT_EQ(e.result_type, 17) << "an is... query answers yes or no";
        }
        if (builtin_repeatable(e)) {
            EXPECT_EQ(e.result_type, 17);
        }
    }
}

// ---- Lookup ----

TEST_F(BuiltinTest, EveryNameIsFoundInAnyCase) {
    // Three spellings must lead to the same index, which works only because SortedByUpperCasedName
    // rules out names that are equal apart from case. The fourth lookup turns internal mode off
    // and expects exactly the si_only entries to vanish.
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        std::string lower(e.name), upper(e.name);
        for (char& c : lower) c = char(tolower(uint8_t(c)));
        for (char& c : upper) c = char(toupper(uint8_t(c)));
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, e.name, true), i) << e.name;
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, lower, true), i) << lower;
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, upper, true), i) << upper;
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, e.name, false), e.si_only ? BUILTIN_NOT_FOUND : i)
            << e.name;
    }
}

TEST_F(BuiltinTest, NamesThatAreNotCommands) {
    // Each miss lies close to something real: a beginning of a name (Abandon, Fi), a name with one
    // character too many, or a first character next to the letters. '[' follows 'Z' and '{'
    // follows 'z' in ASCII, so a letter range one too wide would let them in. The last one has 31
    // characters, one more than the longest of its kind in the table.
    const char* const misses[] = {"", "_Find", "_find", "Abandon", "AbandonFileX", "Aardvark",
                                  "Zzz", "ZoomWindows", "1Find", "Find_", "Fi", "[", "{",
                                  "CurrLineMultiLineDelimiterTypeX"};
    for (const char* name : misses)
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, name, true), BUILTIN_NOT_FOUND) << name;
    // A name is compared in full, not up to an embedded NUL or its 30th character.
    EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, std::string_view("Find\0x", 6), true), BUILTIN_NOT_FOUND);
    // A length of 300 does not fit in a byte: cut to eight bits it would become 44. The lookup has
    // to judge the full length.
    EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, std::string(300, 'a'), true), BUILTIN_NOT_FOUND);
}

// The current token's word is looked up by the length and hash the lexer gave it: the
// bytes after its NUL are never part of it. Any other text is measured to its NUL.
TEST_F(BuiltinTest, TheCurrentWordIsLookedUpByItsMeasuredLength) {
    // cur_token is global and is overwritten below, so it is copied first and put back at the end.
    // The checks in between are EXPECTs, which do not leave the function, so a failed one cannot
    // skip the restore.
    const Token saved = cur_token;
    for (const char* word : {"gettext", "GETTEXT", "Up", "Fi", "Upq"}) {
        // Fills the buffer with letters so that reading on past the word's NUL would yield a
        // different, longer name instead of harmless zeros.
        std::memset(cur_token.text, 'x', sizeof cur_token.text);
        size_t length = std::strlen(word);
        // Copies the NUL too, which the second lookup below needs to find the end of the word.
        std::memcpy(cur_token.text, word, length + 1);
        cur_token.length = int32_t(length);
        // Length, hash and flag are set together, as they describe one and the same text. A hash
        // left over from the previous word would make this lookup search for the wrong name.
        cur_token.text_hash = fold_hash(word, length);
        cur_token.text_hashed = true;
        // Passes the token's own buffer and compares with a lookup of the separate literal. For
        // "Fi" and "Upq" both sides must be BUILTIN_NOT_FOUND, which shows that neither a partial
        // name nor a longer one is taken for Find or Up.
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, cur_token.text, true),
                  builtin_lookup(BUILTIN_COMMANDS, std::string_view(word), true)) << word;
        cur_token.text_hashed = false;   // a text the lexer did not measure: up to its NUL
        // Cleared so that a lookup which still used the stored length, in spite of the flag, would
        // see an empty word and disagree with the other side.
        cur_token.length = 0;
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, cur_token.text, true),
                  builtin_lookup(BUILTIN_COMMANDS, std::string_view(word), true)) << word;
    }
    // The loop only compares two lookups with each other and would also pass if both found
    // nothing. This line makes sure that a real match was among the cases.
    EXPECT_NE(builtin_lookup(BUILTIN_COMMANDS, "gettext", true), BUILTIN_NOT_FOUND);
    cur_token = saved;
}

TEST_F(BuiltinTest, InternalOnlyCommandsNeedInternalMode) {
    // The same name is tried in both modes, so a miss in the first line is due to the mode and not
    // to a misspelt or absent command.
    for (const char* name : {"SetInt", "QueryInt", "ToggleInt", "GetData", "lProcess", "AddrPageSize"}) {
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, name, false), BUILTIN_NOT_FOUND) << name;
        EXPECT_NE(builtin_lookup(BUILTIN_COMMANDS, name, true), BUILTIN_NOT_FOUND) << name;
    }
    EXPECT_NE(builtin_lookup(BUILTIN_COMMANDS, "find", false), BUILTIN_NOT_FOUND);
}

TEST_F(BuiltinTest, EveryCommandIsFoundInAnyCaseAndNoNearName) {
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        const BuiltinEntry& e = builtin_entry(i);
        std::string upper(e.name), lower(e.name);
        for (char& c : upper) c = char(toupper(uint8_t(c)));
        for (char& c : lower) c = char(tolower(uint8_t(c)));
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, upper, true), i) << e.name;
        // Internal mode is turned on only for entries that need it, so every other command must be
        // found in lower case by an ordinary lookup too.
        EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, lower, e.si_only != 0), i) << e.name;
        // A name one character longer or shorter is no command unless the table has it.
        for (const std::string& near : {std::string(e.name) + "q", std::string(e.name).substr(1)}) {
            int found = builtin_lookup(BUILTIN_COMMANDS, near, true);
            if (found != BUILTIN_NOT_FOUND) {
                EXPECT_EQ(strcasecmp(builtin_entry(found).name, near.c_str()), 0);
            }
        }
    }
    // The explicit length of 3 makes the NUL part of the name, so this is a three-character text
    // that differs from Up and not a second spelling of it.
    EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, std::string_view("Up\0", 3), true), BUILTIN_NOT_FOUND);
    EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, "", true), BUILTIN_NOT_FOUND);
}

TEST_F(BuiltinTest, ConfigurationNamesShareTheLookup) {
    // The result is an index into config_var_table, not into the command table, so the first
    // argument of the lookup decides which table the index may be used with. internal_only hides a
    // variable just as si_only hides a command.
    for (int i = 0; i < CONFIG_VAR_COUNT; i++) {
        const ConfigVar& v = config_var_table[i];
        std::string upper(v.name);
        for (char& c : upper) c = char(toupper(uint8_t(c)));
        EXPECT_EQ(builtin_lookup(BUILTIN_CONFIG_VARS, upper, true), i) << v.name;
        EXPECT_EQ(builtin_lookup(BUILTIN_CONFIG_VARS, v.name, false), v.internal_only ? BUILTIN_NOT_FOUND : i)
            << v.name;
    }
    // A name of the configuration table, of the command table, and of neither.
    int tab = builtin_lookup(BUILTIN_CONFIG_VARS, "tabwidth", false);
    // Fatal because tab is used as an array index in the next line.
    ASSERT_NE(tab, BUILTIN_NOT_FOUND);
    EXPECT_STREQ(config_var_table[tab].name, "TabWidth");
    // The same name missing in one mode and found in the other shows that HelpLevel is in the
    // table but reserved for internal use.
    EXPECT_EQ(builtin_lookup(BUILTIN_CONFIG_VARS, "HelpLevel", false), BUILTIN_NOT_FOUND);
    EXPECT_NE(builtin_lookup(BUILTIN_CONFIG_VARS, "HelpLevel", true), BUILTIN_NOT_FOUND);
    // From here each name is asked of a table that must not answer: Find is a command only, and
    // TabWidth a configuration variable only. A single index shared by both tables has to keep
    // them apart.
    EXPECT_EQ(builtin_lookup(BUILTIN_CONFIG_VARS, "_Insert", true), BUILTIN_NOT_FOUND);
    EXPECT_EQ(builtin_lookup(BUILTIN_CONFIG_VARS, "Find", true), BUILTIN_NOT_FOUND);
    EXPECT_EQ(builtin_lookup(BUILTIN_COMMANDS, "TabWidth", true), BUILTIN_NOT_FOUND);
    // ListFooter names both a command and a string setting: each table finds its own.
    EXPECT_STREQ(builtin_entry(builtin_lookup(BUILTIN_COMMANDS, "ListFooter", false)).name, "ListFooter");
    EXPECT_STREQ(config_var_table[builtin_lookup(BUILTIN_CONFIG_VARS, "ListFooter", false)].name,
                 "ListFooter");
}

// ---- Call routing ----

TEST_F(BuiltinTest, BareCommandGivesWayToItsArgumentForm) {
    struct Case {
        const char* name;
        bool has_arguments;
        const char* used;
    };
    // Only a bare command that is given arguments moves on to the next entry. AbandonEditor is
    // ordinary and stays where it is although AbandonFile follows it, and AbandonFile+ stays as
    // well, where a second step would land on About. BackSpace has no parameters and still stays:
    // choosing the entry does not judge whether the arguments are allowed.
    const Case cases[] = {
        {"AbandonFile", false, "AbandonFile"},   {"AbandonFile", true, "AbandonFile+"},
        {"isAutoLoaded", true, "isAutoLoaded2"}, {"isAutoLoaded", false, "isAutoLoaded"},
        {"AbandonEditor", true, "AbandonEditor"}, {"BackSpace", true, "BackSpace"},
        {"AbandonFile+", true, "AbandonFile+"}};
    for (const Case& c : cases) {
        int i = builtin_lookup(BUILTIN_COMMANDS, c.name, true);
        EXPECT_STREQ(builtin_entry(builtin_call_entry(i, c.has_arguments)).name, c.used)
            << c.name << (c.has_arguments ? "(x)" : "()");
    }
}

TEST_F(BuiltinTest, RoutesByClass) {
    struct Case {
        const char* name;
        BuiltinRoute route;
        // Equal to the class for the three commands that take a configuration name (2, 3 and 4),
        // and 0 for everything else.
        int config_kind;
        // All zero unless the route is ROUTE_CONFIG_NUMBER. value_type is 0 where no new value is
        // passed, so QueryInt has {768, 18, 0} and SetInt {770, 18, 18}.
        BuiltinNumberedOp op;
    };
    // The operations follow the classes in step: class 5 (QueryInt) gives 768 and class 9
    // (ToggleInt) gives 772, that is 768 plus the class minus 5. Changing the order of either side
    // breaks this match.
    const Case cases[] = {
        {"AbandonEditor", ROUTE_COMMAND, 0, {0, 0, 0}},
        {"Find", ROUTE_COMMAND, 0, {0, 0, 0}},
        {"Query", ROUTE_CONFIG_NAME, 2, {0, 0, 0}},
        {"Toggle", ROUTE_CONFIG_NAME, 3, {0, 0, 0}},
        {"Set", ROUTE_CONFIG_NAME, 4, {0, 0, 0}},
        {"QueryInt", ROUTE_CONFIG_NUMBER, 0, {768, 18, 0}},
        {"QueryStr", ROUTE_CONFIG_NUMBER, 0, {769, 40, 0}},
        {"SetInt", ROUTE_CONFIG_NUMBER, 0, {770, 18, 18}},
        {"SetStr", ROUTE_CONFIG_NUMBER, 0, {771, 40, 40}},
        {"ToggleInt", ROUTE_CONFIG_NUMBER, 0, {772, 18, 0}},
        {"Format", ROUTE_FORMAT, 0, {0, 0, 0}},
        {"WriteLine", ROUTE_FORMAT, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Internal mode is required here, because QueryInt, SetInt and ToggleInt are not found
        // without it and the result goes straight into builtin_entry.
        const BuiltinEntry& e = builtin_entry(builtin_lookup(BUILTIN_COMMANDS, c.name, true));
        EXPECT_EQ(builtin_call_route(e), c.route);
        EXPECT_EQ(builtin_config_kind(e), c.config_kind);
        BuiltinNumberedOp op = builtin_numbered_op(e);
        EXPECT_EQ(op.operation, c.op.operation);
        EXPECT_EQ(op.result_type, c.op.result_type);
        EXPECT_EQ(op.value_type, c.op.value_type);
    }
    // Works on a copy, so the table stays as it is for the other tests. 11 is one past the highest
    // class in use and must be reported as invalid rather than treated as an ordinary command.
    BuiltinEntry odd = builtin_entry(0);
    odd.call_class = 11;
    EXPECT_EQ(builtin_call_route(odd), ROUTE_INVALID);
}

}  // namespace
