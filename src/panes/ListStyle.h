#pragma once
// The list-view style bits of the panes (lvsExtendedStyle): what each one
// asks of the pane's views, and how the options pages rebuild the set.
namespace quorvane {

namespace liststyle {
constexpr int GridLines = 0x1;          // lines between the rows and columns in Details
constexpr int TrackSelect = 0x8;        // the entry under the pointer is tracked (hot)
constexpr int FullRowSelect = 0x20;     // the whole row shows selected, not the name alone
constexpr int OneClickActivate = 0x40;  // one click opens an entry
constexpr int CheckBoxes = 0x100;
constexpr int InfoTip = 0x400;          // hovering shows the entry's name, size and date
constexpr int UnderlineHot = 0x800;     // the hot entry's name is underlined
constexpr int LabelTip = 0x4000;        // hovering a cut-off name shows it whole
// "Single click activation" sets and clears these three together.
constexpr int SingleClickActivation = OneClickActivate | TrackSelect | UnderlineHot;
// The bits the options pages leave as they are.
constexpr int KeptHigh = static_cast<int>(0xFFFF0000u);
constexpr int KeptLow = 0xF396;
}  // namespace liststyle

// The four choices of the options page that are list-view style bits.
struct ListStyleChoices {
    bool singleClick = false;
    bool gridLines = false;
    bool infoTips = false;
    bool fullRowSelect = false;

    bool operator==(const ListStyleChoices&) const = default;
};

inline ListStyleChoices ListStyleChoicesOf(int style) {
    return {(style & liststyle::OneClickActivate) != 0, (style & liststyle::GridLines) != 0,
            (style & liststyle::InfoTip) != 0, (style & liststyle::FullRowSelect) != 0};
}

// The page's bits go in afresh: off clears all of a choice's bits, whoever set them.
inline int ListStyleWithChoices(int old, const ListStyleChoices& choices) {
    int style = (old & liststyle::KeptHigh) | (old & liststyle::KeptLow);
    if (choices.singleClick) style += liststyle::SingleClickActivation;
    if (choices.gridLines) style += liststyle::GridLines;
    if (choices.infoTips) style += liststyle::InfoTip;
    if (choices.fullRowSelect) style += liststyle::FullRowSelect;
    return style;
}

}  // namespace quorvane
