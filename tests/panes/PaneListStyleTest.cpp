// Each list-view style bit in the pane's views: grid lines and full-row
// selection in Details, one-click opening, the hot entry underlined, and the
// info and label tips.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "FrameTestBench.h"
#include "TemporaryHome.h"
#include "panes/ListStyle.h"
#include "panes/PaneItemLook.h"
#include "panes/PaneListModel.h"
#include "panes/PaneListStyleInput.h"

using namespace quorvane;

namespace {

// Fixture over a folder holding a.txt, a subfolder and a file whose name is too long for a
// narrowed column. It opens the frame with a chosen list style, so each test can look at pane 0's
// current view.
class PaneListStyle : public testing_support::FrameTestBench {
protected:
    void SetUp() override {
        // The files live under the per-test root, so each test starts from the same three entries.
        folder = testing_support::CurrentTestRoot() + "/files";
        std::filesystem::create_directories(folder + "/sub");
        std::ofstream(folder + "/a.txt") << "a";
        // kLongName exists for the label-tip test, which narrows the name column until this name
        // is cut.
        std::ofstream(folder + "/" + kLongName) << "long";
    }
    // The style is written to the store before OpenFrame, so both panes read it when they are
    // created; the first test depends on that order.
    void Open(int style) {
        store->WriteSettingInt("General Settings", "lvsExtendedStyle", style);
        // The left pane is put in the view style marked Details, so the view has the columns that
        // grid lines and full-row selection act on.
        store->WriteSettingInt("Left Pane Settings", "nViewStyle", 59411);  // Details
        OpenFrame(folder, folder);
        frame->resize(900, 500);
        ASSERT_TRUE(ShowActive());
        Activate(0);
    }
    // Looked up on every call rather than kept, so a test always reads the view pane 0 shows at
    // that moment.
    QAbstractItemView& View() { return *Pane(0).CurrentView(); }
    // Row gives the entry's row in pane 0. The column defaults to the name column, so visual rects
    // can be taken from any cell of that row.
    QModelIndex Index(const std::string& name, int column = PaneListModel::NameColumn) {
        return Pane(0).Model().index(Row(0, name), column);
    }
    QImage Shot() {
        // The repaint is synchronous, so the grabbed image already reflects a style set just
        // before by SetListStyle.
        View().viewport()->repaint();
        return View().viewport()->grab().toImage();
    }

    static constexpr const char* kLongName = "a-name-much-too-long-for-a-narrow-column.txt";
    std::string folder;
};

}  // namespace

// Both panes take the stored style at creation. SetListStyle on pane 0 then changes the style its
// view reports.
TEST_F(PaneListStyle, TakenAtCreationAndChangedLater) {
    Open(0x421);
    for (int index : {0, 1}) {
        EXPECT_EQ(Pane(index).ListStyle(), 0x421);
        EXPECT_EQ(ListStyleOf(Pane(index).CurrentView()), 0x421);
    }
    Pane(0).SetListStyle(0x4000);
    EXPECT_EQ(ListStyleOf(Pane(0).CurrentView()), 0x4000);
}

TEST_F(PaneListStyle, GridLinesInDetails) {
    Open(0x4000);
    // The probe point is on the bottom edge of a.txt's size cell, 5 px in from the left. Its
    // colour must differ from the palette's Mid colour without GridLines and match it once the bit
    // is set.
    QRect cell = View().visualRect(Index("a.txt", PaneListModel::SizeColumn));
    QPoint onBottomLine(cell.left() + 5, cell.bottom());
    QRgb line = View().palette().color(QPalette::Mid).rgb();
    EXPECT_NE(Shot().pixel(onBottomLine), line);
    Pane(0).SetListStyle(0x4000 | liststyle::GridLines);
    EXPECT_EQ(Shot().pixel(onBottomLine), line);
}

TEST_F(PaneListStyle, FullRowSelectionOrTheNameAlone) {
    Open(0x4000);
    Focus(0, "a.txt");
    // The selection is set in the pane's list. RepushSelection is then called so the model and
    // view show it before the shot.
    Pane(0).Logic().List().SetSelected(Row(0, "a.txt"), true);
    Pane(0).Model().RepushSelection();
    QRect size = View().visualRect(Index("a.txt", PaneListModel::SizeColumn));
    QRect name = View().visualRect(Index("a.txt"));
    // The probes are 3 px inside the size cell's left edge and the name cell's right edge, on the
    // row's vertical centre. Without FullRowSelect they must differ; with it they must match.
    QPoint inSize(size.left() + 3, size.center().y());
    QPoint inName(name.right() - 3, name.center().y());
    QRgb base = View().palette().color(QPalette::Base).rgb();
    QImage nameOnly = Shot();
    EXPECT_NE(nameOnly.pixel(inName), base) << "the name is shown selected";
    EXPECT_NE(nameOnly.pixel(inSize), nameOnly.pixel(inName)) << "the size cell is not";
    Pane(0).SetListStyle(0x4000 | liststyle::FullRowSelect);
    QImage fullRow = Shot();
    EXPECT_EQ(fullRow.pixel(inSize), fullRow.pixel(inName)) << "the whole row is";
}

// Without SingleClickActivation, a click on sub leaves the pane in its folder. With the bit, the
// same click browses into sub and the viewport shows the pointing-hand cursor.
TEST_F(PaneListStyle, OneClickOpensOnlyWithItsBit) {
    Open(0x4000);
    QPoint onSub = View().visualRect(Index("sub")).center();
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, onSub);
    // processEvents lets the queued handling of the click run before the folder is checked.
    QApplication::processEvents();
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), folder) << "one click only selects";

    Pane(0).SetListStyle(0x4000 | liststyle::SingleClickActivation);
    // The rect is taken again after SetListStyle, rather than reusing the first point.
    onSub = View().visualRect(Index("sub")).center();
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, onSub);
    QApplication::processEvents();
    EXPECT_EQ(Pane(0).Logic().Folder()->Path(), folder + "/sub");
    EXPECT_EQ(View().viewport()->cursor().shape(), Qt::PointingHandCursor) << "the hot entry is tracked";
}

// LookOf is tested without a frame. From the messages, its second argument tells whether the view
// has columns. Only a hovered entry with SingleClickActivation is underlined.
TEST_F(PaneListStyle, HotEntryUnderlinedAndSelectionLook) {
    QStyleOptionViewItem hovered;
    hovered.state = QStyle::State_MouseOver | QStyle::State_Selected;
    const int name = PaneListModel::NameColumn, size = PaneListModel::SizeColumn;
    EXPECT_TRUE(PaneItemLook::LookOf(liststyle::SingleClickActivation, false, name, hovered).font.underline());
    EXPECT_FALSE(PaneItemLook::LookOf(liststyle::OneClickActivate | liststyle::TrackSelect, false, name, hovered)
                     .font.underline()) << "without 0x800";
    QStyleOptionViewItem resting;
    EXPECT_FALSE(PaneItemLook::LookOf(liststyle::SingleClickActivation, false, name, resting).font.underline());

    // In a columned view, the selected state is dropped from the size column unless FullRowSelect
    // is set; it stays on the name column. Without columns, it stays in any column.
    EXPECT_FALSE(PaneItemLook::LookOf(0, true, size, hovered).state & QStyle::State_Selected);
    EXPECT_TRUE(PaneItemLook::LookOf(liststyle::FullRowSelect, true, size, hovered).state & QStyle::State_Selected);
    EXPECT_TRUE(PaneItemLook::LookOf(0, true, name, hovered).state & QStyle::State_Selected);
    EXPECT_TRUE(PaneItemLook::LookOf(0, false, size, hovered).state & QStyle::State_Selected) << "icon views have no columns";
}

TEST_F(PaneListStyle, InfoTipsAndLabelTips) {
    Open(0x4000);
    // The cast relies on the Details view being a QTreeView. At 120 px, kLongName is cut and a.txt
    // is not.
    static_cast<QTreeView&>(View()).setColumnWidth(PaneListModel::NameColumn, 120);
    QModelIndex longName = Index(kLongName), shortName = Index("a.txt");
    EXPECT_EQ(PaneListStyleInput::TipFor(View(), longName, 0), QString()) << "no tip bit: no tip";
    EXPECT_EQ(PaneListStyleInput::TipFor(View(), longName, liststyle::LabelTip), QString::fromUtf8(kLongName));
    EXPECT_EQ(PaneListStyleInput::TipFor(View(), shortName, liststyle::LabelTip), QString()) << "it shows whole";
    // InfoTip text is only checked for the Size and Date modified labels, not for their values.
    QString info = PaneListStyleInput::TipFor(View(), shortName, liststyle::InfoTip);
    EXPECT_TRUE(info.contains(QStringLiteral("Size"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Date modified"))) << info.toStdString();
}
