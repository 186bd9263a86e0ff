#pragma once
// Command identifiers of the editor/viewer window. They are routed only
// inside an editor window (its frame, view and modules), so they may share
// numbers with nothing else; the menus and the tool bar are built from them.
namespace quorvane::editor_command {

// File (document and loading).
constexpr int InsertFile = 34000;
constexpr int Refresh = 34001;
constexpr int Save = 34002;
constexpr int SaveAs = 34003;
constexpr int Print = 34004;
constexpr int PageSetup = 34005;
constexpr int Exit = 34006;
constexpr int ToggleToolbar = 34007;
constexpr int ToggleStatusBar = 34008;
constexpr int About = 34009;

// Find and replace.
constexpr int Find = 34020;
constexpr int RepeatFind = 34021;
constexpr int FindSelection = 34022;
constexpr int Replace = 34023;

// Editing commands.
constexpr int Undo = 34040;
constexpr int SelectAll = 34041;
constexpr int Cut = 34042;
constexpr int Copy = 34043;
constexpr int Paste = 34044;
constexpr int Overwrite = 34045;
constexpr int DeleteLine = 34046;
constexpr int InsertDateTime = 34047;
constexpr int MatchBrace = 34048;
constexpr int GotoLine = 34049;
constexpr int SetBookmark = 34050;
constexpr int GotoBookmark = 34051;
constexpr int SetFont = 34052;
constexpr int TabWidth = 34053;
constexpr int SetColors = 34054;
constexpr int WordWrap = 34055;
constexpr int AutoIndent = 34056;
constexpr int IndentIncrease = 34057;
constexpr int IndentDecrease = 34058;

// Hex view.
constexpr int Hexadecimal = 34070;

// AutoText: Define, Mnemonics, and the ten blocks AutoTextBlock0 + n.
constexpr int AutoTextDefine = 34080;
constexpr int AutoTextMnemonics = 34081;
constexpr int AutoTextBlock0 = 34090;  // .. 34099
constexpr int AutoTextBlockCount = 10;

}  // namespace quorvane::editor_command
