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

}  // namespace quorvane::command
