#pragma once
// Command identifiers of the editor/viewer window. They are routed only
// inside an editor window (its frame, view and modules), so they may share
// numbers with nothing else; the menus and the tool bar are built from them.
namespace quorvane::editor_command {

// File (document and loading).
constexpr int InsertFile = 33000;
constexpr int Refresh = 33001;
constexpr int Save = 33002;
constexpr int SaveAs = 33003;
constexpr int Print = 33004;
constexpr int PageSetup = 33005;
constexpr int Exit = 33006;
constexpr int ToggleToolbar = 33007;
constexpr int ToggleStatusBar = 33008;
constexpr int About = 33009;

// Find and replace.
constexpr int Find = 33020;
constexpr int RepeatFind = 33021;
constexpr int FindSelection = 33022;
constexpr int Replace = 33023;

// Editing commands.
constexpr int Undo = 33040;
constexpr int SelectAll = 33041;
constexpr int Cut = 33042;
constexpr int Copy = 33043;
constexpr int Paste = 33044;
constexpr int Overwrite = 33045;
constexpr int DeleteLine = 33046;
constexpr int InsertDateTime = 33047;
constexpr int MatchBrace = 33048;
constexpr int GotoLine = 33049;
constexpr int SetBookmark = 33050;
constexpr int GotoBookmark = 33051;
constexpr int SetFont = 33052;
constexpr int TabWidth = 33053;
constexpr int SetColors = 33054;
constexpr int WordWrap = 33055;
constexpr int AutoIndent = 33056;
constexpr int IndentIncrease = 33057;
constexpr int IndentDecrease = 33058;

// Hex view.
constexpr int Hexadecimal = 33070;

// AutoText: Define, Mnemonics, and the ten blocks AutoTextBlock0 + n.
constexpr int AutoTextDefine = 33080;
constexpr int AutoTextMnemonics = 33081;
constexpr int AutoTextBlock0 = 33090;  // .. 33099
constexpr int AutoTextBlockCount = 10;

}  // namespace quorvane::editor_command
