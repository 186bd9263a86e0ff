#pragma once
// Command identifiers. Some are stored in settings (view styles, sort keys),
// so their numbers never change.
namespace quorvane::command {

// View styles (stored as nViewStyle).
constexpr int SmallIcons = 59408;
constexpr int LargeIcons = 59409;
constexpr int List = 59410;
constexpr int Details = 59411;

// Sort keys (stored as nSortBy).
constexpr int SortUnsorted = 32776;
constexpr int SortName = 32777;
constexpr int SortType = 32778;
constexpr int SortSize = 32779;
constexpr int SortDate = 32780;
constexpr int SortFolder = 32781;

constexpr int SortAscending = 32790;
constexpr int SortAgain = 32791;
constexpr int Filters = 32792;
constexpr int UseFilter = 32793;
constexpr int FilterHistory = 32794;

constexpr int Refresh = 32800;
constexpr int OpenItem = 32801;
constexpr int ParentFolder = 32802;

constexpr int AppExit = 57665;

// Frame: panes, layouts and bars.
constexpr int EqualPanes = 32850;
constexpr int OnePane = 32851;
constexpr int SwapPanes = 32852;
constexpr int Layout1 = 32853;  // Layout2, Layout3 follow
constexpr int ShowAddressBar = 32856;
constexpr int LayoutDefine1 = 32857;  // LayoutDefine2, LayoutDefine3 follow
constexpr int ShowToolBar = 59392;
constexpr int ShowStatusBar = 59393;

// Navigation, history and bookmarks (also ParentFolder and OpenItem above).
constexpr int GoRoot = 32870;
constexpr int GoDesktop = 32871;
constexpr int GoPrevious = 32872;
constexpr int GoNext = 32873;
constexpr int SameFolder = 32874;
constexpr int MirrorBrowsing = 32875;
constexpr int FindTarget = 32876;
constexpr int GoToBookmark0 = 32880;  // bookmarks 1..5 follow
constexpr int SetBookmark0 = 32890;   // bookmarks 1..5 follow
constexpr int SpecialNetwork = 32930;  // also the drive bar's network button
constexpr int SpecialDocuments = 32931;
constexpr int SpecialControlPanel = 32932;
constexpr int SpecialPrinters = 32933;
constexpr int SpecialRecycleBin = 32934;
constexpr int SpecialStartMenu = 32935;
constexpr int SpecialStartupMenu = 32936;

// Copy, move, delete and restore (F5, F6, Del; Ctrl for direct, Shift for good).
constexpr int CopyTo = 33500;
constexpr int CopyToDirect = 33501;
constexpr int MoveTo = 33502;
constexpr int MoveToDirect = 33503;
constexpr int Delete = 33504;
constexpr int DeleteForGood = 33505;
constexpr int Restore = 33506;

// Clipboard, rename, properties, new file and folder (the pane's shell side).
constexpr int ClipboardCopy = 57634;
constexpr int ClipboardCut = 57635;
constexpr int ClipboardPaste = 57637;
constexpr int PasteShortcut = 57640;
constexpr int Rename = 32824;
constexpr int Properties = 33600;
constexpr int NewFile = 33601;
constexpr int NewFolder = 33602;
constexpr int PasteHardLink = 33050;  // Actions menu: hard links of the clipboard's items

// View and edit of the pane's files (F3, F4).
constexpr int ViewFile = 33400;
constexpr int EditFile = 33401;
// Split and merge (Actions menu).
constexpr int SplitFile = 33060;
constexpr int MergeFiles = 33061;

// Selection ("Mark" menu and keys without a menu entry).
constexpr int SelectAll = 33000;
constexpr int UnselectAll = 33001;
constexpr int StickySelection = 33002;
constexpr int SelectGroup = 33003;
constexpr int UnselectGroup = 33004;
constexpr int InvertSelection = 33005;
constexpr int SelectGroupDirect = 33006;    // Ctrl+Grey +: the latest pattern without the dialog
constexpr int UnselectGroupDirect = 33007;  // Ctrl+Grey -
constexpr int SelectByExtension = 33008;    // Alt+Grey +
constexpr int UnselectByExtension = 33009;  // Alt+Grey -
constexpr int SelectFolders = 33010;        // Alt+D
constexpr int UnselectFolders = 33011;      // Alt+Shift+D
constexpr int StoreSelection = 33012;
constexpr int SelectStored = 33013;
constexpr int UnselectStored = 33014;
// Listings and copied names of the selection (Mark menu).
constexpr int PrintSelection = 33020;
constexpr int CopyNames = 33021;
constexpr int GenerateBatch = 33030;  // "&Generate batch..." (Ctrl+B)
// Shredding and file times (Actions menu; Sync touch in Mark, Advanced).
constexpr int Shred = 33040;
constexpr int TouchDates = 33041;
constexpr int SyncTouch = 33042;

// Pane comparison and synchronisation.
constexpr int SynchronizePanes = 33700;
constexpr int LocateIdentical = 33701;
constexpr int SyncOnContent = 33702;
constexpr int SyncScrolling = 33703;
constexpr int ScrollToTop = 33704;

// Tools menu.
constexpr int FolderData = 33710;
constexpr int FindFiles = 34110;  // "&Find files..." (Ctrl+F)
// The address bar's command line.
constexpr int RunCommand = 33800;
constexpr int DosCommand = 33801;     // F10
constexpr int RunHistory = 33802;     // Ctrl+F10
constexpr int RepeatCommand = 33803;  // Alt+F10
// Search tools of the pane.
constexpr int FindTextInFiles = 34100;  // "Containing &text..." (Ctrl+G)
// The Find files results window's own commands.
constexpr int FindBrowse = 34200;
constexpr int FindViewFile = 34201;
constexpr int FindSelectAll = 34202;
constexpr int FindDelete = 34203;
constexpr int FindCopy = 34204;
constexpr int FindPrintList = 34205;
constexpr int FindBatchFile = 34206;

// Drives: the drive bar's toggle and visibility, the drive dialog (menu: active pane; Alt+F1, Alt+F2).
constexpr int DriveBarToRoot = 33850;
constexpr int ShowDriveBar = 33851;
constexpr int SelectDrive = 33852;
constexpr int SelectDriveFirst = 33853;
constexpr int SelectDriveSecond = 33854;

// The thumbnail bar: its visibility (Alt+P) and "Copy pre&view" (Edit menu).
constexpr int ShowThumbBar = 34350;
constexpr int CopyPreview = 34351;
// The folder tree bar: its visibility (Ctrl+T), following the active pane, Alt+T.
constexpr int ShowTreeBar = 34300;
constexpr int KeepTreeInSync = 34301;
constexpr int LocateInTree = 34302;

// Options and the product menu (help texts, manual, web, About).
constexpr int ProgramOptions = 33820;
constexpr int HelpKeyboard = 33821;
constexpr int HelpNewest = 33822;
constexpr int HelpFeatures = 33823;
constexpr int HelpFaq = 33824;
constexpr int HelpLicence = 33825;
constexpr int HelpFile = 33826;
constexpr int HelpWebsite = 33827;
constexpr int HelpForum = 33828;
constexpr int HelpAbout = 33829;

}  // namespace quorvane::command
