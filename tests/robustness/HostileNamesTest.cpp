// Every command over a folder of hostile names (HostileNames.h): each row of
// the table runs one command the way the program does, then checks that no
// item was lost or changed that the command should have left alone, and that
// the names it touched or reported are the bytes on disk. A new command is
// one more row.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChildOutput.h"
#include "FakeTextControl.h"
#include "FileOperationTestSupport.h"
#include "HostileNames.h"
#include "PaneTestBench.h"
#include "PrintableBytes.h"
#include "TemporaryHome.h"
#include "TestArchives.h"
#include "TestFiles.h"
#include "editor/EditorDoc.h"
#include "editor/EditorShared.h"
#include "editor/FileFinder.h"
#include "editor/FileTextModel.h"
#include "editor/SafeFileWriter.h"
#include "fileops/BatchTemplate.h"
#include "fileops/CopiedNames.h"
#include "fileops/FileMerger.h"
#include "fileops/FileSplitter.h"
#include "fileops/FileTransfers.h"
#include "fileops/ListingFile.h"
#include "fileops/NewItemCreator.h"
#include "fileops/PasteHardLink.h"
#include "fileops/SelectionListing.h"
#include "fileops/Shredder.h"
#include "fileops/SyncTouch.h"
#include "fileops/TouchDates.h"
#include "fileops/ViewEditLauncher.h"
#include "frame/CommandMacros.h"
#include "panes/FolderTree.h"
#include "panes/InPlaceRename.h"
#include "panes/TemporaryCopy.h"
#include "search/FindFilesSearch.h"
#include "search/FolderDataCommand.h"
#include "search/PaneTextSearch.h"
#include "search/SynchronizePanes.h"
#include "shell/CopyNames.h"
#include "shell/DesktopPreviewSource.h"
#include "shell/DesktopThumbnailers.h"
#include "shell/FileListFormats.h"
#include "shell/ThumbnailCache.h"
#include "shell/TrashDirectory.h"

namespace quorvane {
namespace {

// The entries no file read may take as a file, nor block on: the FIFO and the link loops.
constexpr const char* kNeverFiles[] = {"fifo", "loop", "ping"};

using namespace testing_support;
using quorvane::testing::RecordingRunner;

// What a row sees: the hostile folder shown in the first pane, an empty
// folder of the same name length in the second, and the snapshot taken
// before the command.
class HostileBench : public PaneTestBench {
public:
    // Builds the whole bench before any row runs. The hostile folder goes in "src" and an empty
    // "dst" sits beside it, both under the current test's root, so the two paths have the same
    // length.
    HostileBench() {
        const std::string root = CurrentTestRoot();
        folder = MakeHostileFolder(root + "/src");
        target = root + "/dst";
        ::mkdir(target.c_str(), 0755);
        // The settings are loaded from the store first and only then is hidden files turned on, so
        // the stored value cannot switch it back off. Names that begin with a dot are then listed
        // like any other.
        general.Load(store);
        general.bShowHiddenFiles = 1;
        // The panes are made and read after the settings are in place, so their first listing
        // already includes the hidden names.
        first = MakePane(0);
        second = MakePane(1);
        first->ReadFolder(folder.path);
        second->ReadFolder(target);
        // The snapshot is taken after the panes have read their folders and before any row runs.
        // Every later ExpectSourceUnchanged and every expected tree built from `before` is
        // measured against it.
        before = SnapshotTree(folder.path);
        // Queues Skip answers in the recording runner's listener before any row starts, so every
        // row begins with the same queue.
        runner.listener.answers.assign(64, OperationAnswer::Skip);
    }

    // The hostile folder's full path, which every other source path is built on.
    const std::string& Source() const { return folder.path; }
    std::string SourcePath(const std::string& name) const { return folder.path + "/" + name; }

    // Replaces the pane's selection with exactly the given names. Each name is looked up through
    // the pane's folder and then mapped to its row, so a name the list does not show fails the
    // assertion instead of being skipped.
    void Select(Pane& pane, const std::vector<std::string>& names) {
        PaneList& list = pane.List();
        list.ClearSelection();
        for (const std::string& name : names) {
            const int row = pane.FindItemIndex(pane.Folder()->FindByName(name));
            ASSERT_GE(row, 0) << PrintableBytes(name) << " not listed";
            list.SetSelected(row, true);
        }
    }
    // Selects every top-level name of the hostile folder. Anything below a folder is not selected;
    // it comes along with its parent.
    void SelectAll(Pane& pane) { Select(pane, folder.Names()); }
    // Collects the names the list shows as a set, so row order does not matter to the callers.
    // Duplicate rows collapse into one, which is why Sort also compares the row count.
    std::set<std::string> Listed(const Pane& pane) const {
        std::set<std::string> names;
        for (const PaneItem* item : pane.List().Entries()) names.insert(item->name);
        return names;
    }
    // Collects the selected items' names as a set, with the same collapsing of duplicates.
    std::set<std::string> SelectedNames(const Pane& pane) const {
        std::set<std::string> names;
        for (const PaneItem* item : pane.List().SelectedItems()) names.insert(item->name);
        return names;
    }
    // The top-level entries the command should have handled, for the figures.
    void Ran(std::size_t names) { namesRun += names; }

    // Checks the tree at path against expected; each difference is one item lost or changed.
    void ExpectTree(const std::string& path, const TreeSnapshot& expected, CompareOptions options = {}) {
        // Compares a fresh snapshot of the path with the expected one. Each reported difference
        // becomes its own failure and also adds one to lostOrChanged, which the test prints at the
        // end.
        const std::vector<std::string> differences = TreeDifferences(expected, SnapshotTree(path), options);
        for (const std::string& difference : differences) ADD_FAILURE() << difference;
        lostOrChanged += differences.size();
    }
    // The source tree must match the snapshot taken before the row ran, with the default compare
    // options.
    void ExpectSourceUnchanged() { ExpectTree(Source(), before); }

    // The folder made by MakeHostileFolder, holding its path and the entries it created.
    HostileFolder folder;
    std::string target;
    // Panes 0 and 1. The first shows the hostile folder and the second shows the target, unless a
    // row reads another folder into it.
    std::unique_ptr<Pane> first, second;
    TreeSnapshot before;
    // Declared before transfers, so the runner already exists when transfers is constructed with a
    // reference to it.
    RecordingRunner runner;
    // Built from the base bench's port and general settings together with the runner. Every copy,
    // move, drop, delete and restore a row runs goes through it.
    FileTransfers transfers{port, general, runner};
    // Summed by Ran and printed after the row finishes.
    std::size_t namesRun = 0;
    // Counted by ExpectTree and by the rows that compare trees on their own.
    std::size_t lostOrChanged = 0;
};

// A pattern that the wildcard rules read as the name itself: the blanks that
// patterns lose at their ends, the "," that splits them and the "-" that
// marks an exclusion become "?".
std::string PatternFor(const std::string& name) {
    // Worked example: "-a,b " becomes "?a?b?". The comma becomes "?", and so do the leading "-"
    // and the trailing blank. A name with no such bytes comes back unchanged.
    std::string pattern = name;
    std::replace(pattern.begin(), pattern.end(), ',', '?');
    if (pattern.front() == '-' || pattern.front() == ' ' || pattern.front() == '\t') pattern.front() = '?';
    if (pattern.back() == ' ' || pattern.back() == '\t') pattern.back() = '?';
    return pattern;
}

// What sh prints for a command: the words the shell made of our quoting.
std::string ShellOutput(const std::string& command) { return ChildOutput({"/bin/sh", "-c", command}); }

// Gathers every hit that FindFiles reports, batch by batch, moving each hit into a single vector.
class CollectingSink : public FindHitSink {
public:
    void AddHits(std::vector<FindHit>&& batch) override {
        for (FindHit& hit : batch) hits.push_back(std::move(hit));
    }
    std::vector<FindHit> hits;
};

// Every path of a snapshot below folder, as full paths.
std::set<std::string> FullPaths(const std::string& folder, const TreeSnapshot& snapshot) {
    // Joins the folder with each snapshot key by one "/". For "src" and a key "a/b", the result is
    // "src/a/b".
    std::set<std::string> paths;
    for (const auto& [path, node] : snapshot) paths.insert(folder + "/" + path);
    return paths;
}

// ---- The rows ----------------------------------------------------------

void List(HostileBench& bench) {
    // Every top-level name must be listed exactly once, and each item's path must be the folder,
    // "/" and the item's own name bytes.
    const std::vector<std::string> names = bench.folder.Names();
    EXPECT_EQ(bench.Listed(*bench.first), std::set<std::string>(names.begin(), names.end()));
    for (const PaneItem* item : bench.first->List().Entries())
        EXPECT_EQ(bench.first->ItemPath(*item), bench.SourcePath(item->name));
    // A refresh reads the folder again; the same set of names must come back.
    bench.first->RefreshCommand();
    EXPECT_EQ(bench.Listed(*bench.first), std::set<std::string>(names.begin(), names.end())) << "after a refresh";
    bench.Ran(names.size());
}

void Sort(HostileBench& bench) {
    // The name set taken before any sort, which every key and direction must keep.
    const std::set<std::string> listed = bench.Listed(*bench.first);
    for (SortKey key : {SortKey::Name, SortKey::Type, SortKey::Size, SortKey::Date, SortKey::Unsorted})
        for (int direction = 0; direction < 2; ++direction) {
            // Each of the five keys is run twice. The second pass toggles the direction after
            // setting the key, which gives ten listings in all.
            bench.first->SetSortKey(key);
            if (direction) bench.first->ToggleAscending();
            EXPECT_EQ(bench.Listed(*bench.first), listed);
            // The row count is checked as well, because the set alone would hide a name that is
            // listed twice.
            EXPECT_EQ(bench.first->List().Count(), static_cast<int>(listed.size()));
            bench.Ran(listed.size());
        }
}

void Filter(HostileBench& bench) {
    for (const std::string& name : bench.folder.FileNames()) {
        // SetFilter must accept each pattern, and the file must stay listed under a filter made
        // from its own name.
        ASSERT_TRUE(bench.first->SetFilter(PatternFor(name))) << PrintableBytes(name);
        EXPECT_TRUE(bench.Listed(*bench.first).count(name)) << PrintableBytes(name) << " filtered out by its own pattern";
        bench.Ran(1);
    }
    // "*" brings the full listing back, and every entry must be listed again, not just the files.
    ASSERT_TRUE(bench.first->SetFilter("*"));
    EXPECT_EQ(bench.Listed(*bench.first).size(), bench.folder.entries.size());
}

// Selecting and then unselecting by a file's own pattern must add that name to the selection and
// then take it away again.
void SelectByPattern(HostileBench& bench) {
    PaneSelection& selection = bench.first->Selection();
    for (const std::string& name : bench.folder.FileNames()) {
        // The pattern is put into the history first because ApplyLatestPattern works from the
        // newest pattern there.
        selection.Patterns().History().Add(20, PatternFor(name));
        selection.ApplyLatestPattern(SelectMode::Select);
        EXPECT_TRUE(bench.SelectedNames(*bench.first).count(name)) << PrintableBytes(name) << " not selected";
        selection.ApplyLatestPattern(SelectMode::Unselect);
        EXPECT_FALSE(bench.SelectedNames(*bench.first).count(name)) << PrintableBytes(name) << " still selected";
        bench.Ran(1);
    }
}

void TypeAhead(HostileBench& bench) {
    // Both keys are given the same instant. The row only requires that the item focused afterwards
    // has ".txt" in its name.
    auto now = TypeAheadBuffer::Clock::now();
    ASSERT_TRUE(bench.first->Selection().TypeAheadJump('T', now));
    ASSERT_TRUE(bench.first->Selection().TypeAheadJump('X', now));
    const PaneItem* focused = bench.first->List().At(bench.first->List().Focused());
    EXPECT_NE(focused->name.find(".txt"), std::string::npos) << PrintableBytes(focused->name);
    bench.Ran(bench.folder.entries.size());
}

void Browse(HostileBench& bench) {
    // Into the folder of a hostile name, and down the 4,000-byte path, as Return opens a folder.
    std::vector<std::string> chain;
    // Splits the deep file's path at each "/" and keeps only the parts that come before a slash,
    // so the file name itself is left out. For "a/b/c.txt" the chain is {"a", "b"}.
    for (std::size_t start = 0, slash; (slash = bench.folder.deepFile.find('/', start)) != std::string::npos; start = slash + 1)
        chain.push_back(bench.folder.deepFile.substr(start, slash - start));
    Pane& pane = *bench.first;
    // Two walks, one after the other: a single step into the folder whose name holds a newline,
    // then the whole chain down to the deep file's folder.
    for (const std::vector<std::string>& path : {std::vector<std::string>{"folder\nwith -newline"}, chain}) {
        std::string expected = bench.Source();
        for (const std::string& name : path) {
            // The next level is focused by its exact bytes, and the selection is cleared before
            // OpenItem, so the focused item is what gets opened.
            ASSERT_TRUE(pane.FocusItemByName(name, false)) << PrintableBytes(name);
            pane.List().ClearSelection();
            pane.Navigator().OpenItem(true, pane);
            expected += "/" + name;
            // After each step the pane's path must be the previous path, "/" and the name just
            // opened, byte for byte.
            ASSERT_EQ(pane.DirectoryPath(), expected);
            bench.Ran(1);
        }
        // The path below the source, without its leading "/", selects the part of the first
        // snapshot under the folder reached. Keys without a "/" are that folder's direct children.
        const TreeSnapshot below = SubTree(bench.before, expected.substr(bench.Source().size() + 1));
        std::set<std::string> names;
        for (const auto& [relative, node] : below)
            if (relative.find('/') == std::string::npos) names.insert(relative);
        EXPECT_EQ(bench.Listed(pane), names);
        // Going to the parent once per level taken must bring the pane back to the source folder.
        for (std::size_t up = 0; up < path.size(); ++up) pane.Navigator().GoToParent();
        EXPECT_EQ(pane.DirectoryPath(), bench.Source());
    }
    bench.ExpectSourceUnchanged();
}

void ClipboardCutAndPaste(HostileBench& bench) {
    bench.SelectAll(*bench.first);
    // The full paths of every selected item, used for both clipboard formats.
    const std::vector<std::string> paths = bench.first->SelectedItemPaths();
    // The file-list formats carry every byte of the names.
    EXPECT_EQ(FileListFormats::DecodeUriList(FileListFormats::EncodeUriList(paths)), paths);
    // The second argument marks the data as a cut. The decoded pair gives back the paths, together
    // with a value that is passed on as the drop's second field.
    const auto decoded = FileListFormats::DecodeGnomeCopiedFiles(FileListFormats::EncodeGnomeCopiedFiles(paths, true));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->second, paths);
    // The drop uses the operation decoded from the clipboard data. Afterwards the whole tree must
    // be in the target and the source must be empty, as after a move.
    bench.transfers.DropInto(*bench.second, *bench.first, bench.target, std::nullopt,
                             TransferData{decoded->second, decoded->first}, true);
    bench.ExpectTree(bench.target, bench.before);
    bench.ExpectTree(bench.Source(), {});
    bench.Ran(paths.size());
}

void PasteShortcut(HostileBench& bench) {
    bench.SelectAll(*bench.first);
    const std::vector<std::string> paths = bench.first->SelectedItemPaths();
    // A link drop into the target must create one symbolic link per item, named by its base name
    // and pointing at the item's full source path.
    bench.transfers.DropInto(*bench.second, *bench.first, bench.target, Transfer::Link, TransferData{paths, 0}, true);
    TreeSnapshot expected;
    for (const std::string& path : paths) expected[CopyNames::BaseName(path)] = NodeState{'l', 0, 0, 0, path};
    bench.ExpectTree(bench.target, expected);
    bench.ExpectSourceUnchanged();
    // Into their own folder: "Link to NAME", the longest names cut to fit.
    bench.transfers.DropInto(*bench.first, *bench.second, bench.Source(), Transfer::Link, TransferData{paths, 0}, true);
    // Dropped into their own folder, the links sit beside the originals. Each one is named by
    // FitToNameLength applied to "Link to " and the base name, so the longest names are cut to
    // fit.
    TreeSnapshot withLinks = bench.before;
    for (const std::string& path : paths)
        withLinks[CopyNames::FitToNameLength("Link to " + CopyNames::BaseName(path), "")] = NodeState{'l', 0, 0, 0, path};
    bench.ExpectTree(bench.Source(), withLinks);
    // Two drops of every path, so twice the path count is counted.
    bench.Ran(2 * paths.size());
}

void SyncTouchTimes(HostileBench& bench) {
    // Namesakes with other times over there take ours; their contents stay.
    const HostileFolder twin = MakeHostileFolder(CurrentTestRoot() + "/twn");
    TreeSnapshot expected = SnapshotTree(twin.path);
    // UTIME_NOW in both entries sets the access and modification times of each twin file to the
    // current time. The expected snapshot keeps the source file's time, so after the sync each
    // twin file must carry the source time while its contents stay.
    const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    for (const std::string& name : twin.FileNames()) {
        ASSERT_EQ(::utimensat(AT_FDCWD, (twin.path + "/" + name).c_str(), now, 0), 0);
        expected[name].modifiedNs = bench.before.at(name).modifiedNs;
    }
    bench.second->ReadFolder(twin.path);
    bench.SelectAll(*bench.first);
    // Only the first pane is selected; SyncTouch pushes its times onto the namesakes in the second
    // pane.
    EXPECT_EQ(SyncTouch(*bench.first, *bench.second), SyncTouchEnd::Synced);
    // Times go over in the pane's resolution: compare to the second.
    TreeSnapshot got = SnapshotTree(twin.path);
    for (auto* snapshot : {&expected, &got})
        for (auto& [path, node] : *snapshot) node.modifiedNs -= node.modifiedNs % 1000000000;
    const std::vector<std::string> differences = TreeDifferences(expected, got);
    for (const std::string& difference : differences) ADD_FAILURE() << difference;
    // Counted by hand because this comparison does not go through ExpectTree.
    bench.lostOrChanged += differences.size();
    bench.ExpectSourceUnchanged();
    bench.Ran(bench.folder.entries.size());
}

void Copy(HostileBench& bench) {
    bench.SelectAll(*bench.first);
    // A copy of every selected item from the first pane into the second pane's folder. Any error
    // the listener recorded is reported as a failure on its own.
    bench.transfers.CopyOrMove(*bench.first, *bench.second, Transfer::Copy, true, {});
    for (const OperationError& error : bench.runner.listener.errors)
        ADD_FAILURE() << PrintableBytes(error.path) << ": " << error.reason;
    bench.ExpectTree(bench.target, bench.before);
    // The second pane must list the same names as the first after the copy.
    EXPECT_EQ(bench.Listed(*bench.second), bench.Listed(*bench.first));
    bench.Ran(bench.folder.entries.size());
}

void CopyIntoItsOwnFolder(HostileBench& bench) {
    // Each copy lands beside its original under a new name, the longest names too.
    bench.second->ReadFolder(bench.Source());
    bench.SelectAll(*bench.first);
    bench.transfers.CopyOrMove(*bench.first, *bench.second, Transfer::Copy, true, {});
    for (const OperationError& error : bench.runner.listener.errors)
        ADD_FAILURE() << PrintableBytes(error.path) << ": " << error.reason;
    TreeSnapshot expected = bench.before;
    for (const HostileEntry& entry : bench.folder.entries) {
        // The first collision name for the entry, which must still fit in NAME_MAX.
        const std::string copy = CopyNames::CollisionName(entry.name, 1, entry.kind == HostileKind::Folder);
        EXPECT_LE(copy.size(), std::size_t(NAME_MAX)) << PrintableBytes(entry.name);
        // The snapshot with the entry renamed to its copy's name. Only the copy and the paths
        // under "copy/" are taken from it, so the originals stay in expected as well.
        const TreeSnapshot copied = Renamed(bench.before, entry.name, copy);
        for (const auto& [path, node] : copied)
            if (path == copy || path.rfind(copy + "/", 0) == 0) expected[path] = node;
    }
    bench.ExpectTree(bench.Source(), expected);
    bench.Ran(bench.folder.entries.size());
}

// Moves every item into the given folder. The target must then hold the whole first snapshot, and
// the source must be empty.
void MoveInto(HostileBench& bench, const std::string& target) {
    bench.second->ReadFolder(target);
    bench.SelectAll(*bench.first);
    bench.transfers.CopyOrMove(*bench.first, *bench.second, Transfer::Move, true, {});
    for (const OperationError& error : bench.runner.listener.errors)
        ADD_FAILURE() << PrintableBytes(error.path) << ": " << error.reason;
    bench.ExpectTree(target, bench.before);
    bench.ExpectTree(bench.Source(), {});
    bench.Ran(bench.folder.entries.size());
}

void MoveSameFileSystem(HostileBench& bench) { MoveInto(bench, bench.target); }

void MoveOtherFileSystem(HostileBench& bench) {
    const std::string other = quorvane::testing::OtherFileSystemFolder();
    // An empty result means no second file system is available, and the row is skipped.
    if (other.empty()) GTEST_SKIP() << "no other file system at /dev/shm";
    const std::string target = other + "/moved";
    ::mkdir(target.c_str(), 0755);
    MoveInto(bench, target);
    // The moved tree is removed once the checks are done.
    quorvane::testing::RemoveTree(other);
}

// Half of the entries (links to the folder itself among them): the rest stays as it was.
std::vector<std::string> EveryOtherEntryAndTheLinks(const HostileFolder& folder) {
    // Worked example: with six entries and a link at index 3, the names chosen are those at 0, 2,
    // 3 and 4. Every link is chosen whatever its index.
    std::vector<std::string> names;
    for (std::size_t index = 0; index < folder.entries.size(); ++index)
        if (index % 2 == 0 || folder.entries[index].kind == HostileKind::Link) names.push_back(folder.entries[index].name);
    return names;
}

TreeSnapshot WithoutAll(TreeSnapshot snapshot, const std::vector<std::string>& names) {
    // The snapshot is taken by value, so the caller's copy is left untouched. Each name is removed
    // in turn.
    for (const std::string& name : names) snapshot = Without(snapshot, name);
    return snapshot;
}

void TrashAndRestore(HostileBench& bench) {
    const std::vector<std::string> chosen = EveryOtherEntryAndTheLinks(bench.folder);
    bench.Select(*bench.first, chosen);
    // The false argument sends the items to the trash, as opposed to DeleteForGood's true.
    bench.transfers.Delete(*bench.first, *bench.second, false);
    bench.ExpectTree(bench.Source(), WithoutAll(bench.before, chosen));
    // Long names take shorter names in the trash: pick what the home trash holds.
    bench.second->ReadFolder("trash:");
    PaneList& trashList = bench.second->List();
    const std::string trashFiles = TrashDirectory::Home().FilesFolder() + "/";
    for (int row = 0; row < trashList.Count(); ++row)
        trashList.SetSelected(row, bench.second->ItemPath(*trashList.At(row)).value_or("").rfind(trashFiles, 0) == 0);
    // Exactly one trash row per chosen entry must be selected.
    EXPECT_EQ(trashList.SelectedCount(), static_cast<int>(chosen.size()));
    // Restoring must put every trashed item back under its own name, so the source ends up as it
    // was before.
    bench.transfers.Restore(*bench.second, *bench.first);
    for (const OperationError& error : bench.runner.listener.errors)
        ADD_FAILURE() << PrintableBytes(error.path) << ": " << error.reason;
    bench.ExpectSourceUnchanged();
    bench.Ran(chosen.size());
}

void DeleteForGood(HostileBench& bench) {
    const std::vector<std::string> chosen = EveryOtherEntryAndTheLinks(bench.folder);
    bench.Select(*bench.first, chosen);
    // A single Yes, for the confirmation the permanent delete asks for.
    bench.port.answers = {Answer::Yes};
    bench.transfers.Delete(*bench.first, *bench.second, true);
    bench.ExpectTree(bench.Source(), WithoutAll(bench.before, chosen));
    // The pane must list only the entries that were not chosen.
    EXPECT_EQ(bench.Listed(*bench.first).size(), bench.folder.entries.size() - chosen.size());
    bench.Ran(chosen.size());
}

void Rename(HostileBench& bench) {
    TreeSnapshot expected = bench.before;
    for (const HostileEntry& entry : bench.folder.entries) {
        // Each entry gets its own Begin, Commit and End cycle.
        ASSERT_TRUE(InPlaceRename::Begin(*bench.first));
        PaneItem* item = bench.first->Folder()->FindByName(entry.name);
        ASSERT_NE(item, nullptr) << PrintableBytes(entry.name);
        // Typed names are trimmed: the new name keeps the old bytes inside, within NAME_MAX.
        const std::string renamed = ("R" + entry.name + "R").substr(0, NAME_MAX);
        EXPECT_EQ(InPlaceRename::Commit(*bench.first, *item, renamed), RenameOutcome::Renamed) << PrintableBytes(entry.name);
        InPlaceRename::End(*bench.first);
        // The pane item must carry the new name once End has run.
        EXPECT_EQ(item->name, renamed);
        // Expected is updated after every rename, so the final comparison covers them all.
        expected = Renamed(expected, entry.name, renamed);
        bench.Ran(1);
    }
    bench.ExpectTree(bench.Source(), expected);
}

void NewItems(HostileBench& bench) {
    // Creates one new file (false) and one new folder (true) in the first pane's folder.
    ASSERT_NE(NewItemCreator::Create(*bench.first, false), nullptr);
    ASSERT_NE(NewItemCreator::Create(*bench.first, true), nullptr);
    // The new items' states are copied from the disk itself. Only their presence, the empty file,
    // and the untouched rest are checked.
    const TreeSnapshot after = SnapshotTree(bench.Source());
    bench.ExpectTree(bench.Source(), [&] {
        TreeSnapshot expected = bench.before;
        expected["New File.txt"] = after.at("New File.txt");
        expected["New Folder"] = after.at("New Folder");
        return expected;
    }());
    // The new file must be empty.
    EXPECT_EQ(after.at("New File.txt").size, 0u);
    bench.Ran(bench.folder.entries.size());
}

void Compare(HostileBench& bench) {
    // The same names, contents and times over there, but for one of the two Unicode forms.
    const HostileFolder twin = MakeHostileFolder(CurrentTestRoot() + "/twn");
    // The name bytes the folder uses for one of its files, which is then rewritten in the twin
    // folder.
    const std::string changed = "cafe\xCC\x81";
    // Written after the twin was made, so only this file differs in content and is newer.
    quorvane::testing::WriteBytes(twin.path + "/" + changed, "other");
    bench.second->ReadFolder(twin.path);
    // The changed file is newer over there: marked there, and nothing else is.
    MarkPaneAgainst(*bench.second, *bench.first, ComparisonMode::Differing);
    std::set<std::string> differing;
    for (const std::string& name : bench.SelectedNames(*bench.second))
        if (bench.before.at(name).type == 'f') differing.insert(name);
    EXPECT_EQ(differing, std::set<std::string>{changed});
    // Identical marks are set in the first pane. Every file but the changed one must be marked.
    MarkPaneAgainst(*bench.first, *bench.second, ComparisonMode::Identical);
    const std::set<std::string> identical = bench.SelectedNames(*bench.first);
    for (const std::string& name : bench.folder.FileNames())
        EXPECT_EQ(identical.count(name), name == changed ? 0u : 1u) << PrintableBytes(name);
    bench.ExpectSourceUnchanged();
    bench.Ran(bench.folder.entries.size());
}

void FindText(HostileBench& bench) {
    for (const std::string& name : bench.folder.FileNames()) {
        // Searches for each file's own content line, with matching case and non-text files
        // included. Only that one file may be selected.
        TextSearchRequest request{"contents of " + name + "\n", "*", {}};
        request.options.matchCase = true;
        request.options.searchNonText = true;
        SelectFilesContainingText(*bench.first, request, {});
        EXPECT_EQ(bench.SelectedNames(*bench.first), std::set<std::string>{name}) << PrintableBytes(name);
        bench.Ran(1);
    }
    bench.ExpectSourceUnchanged();
}

void FindFiles(HostileBench& bench) {
    FindRecord record;
    record.lookInFolders = {bench.Source()};
    CollectingSink sink;
    // With no text given, every path in the first snapshot must be found exactly once, as a full
    // path.
    ASSERT_EQ(RunFindFiles(record, sink, {}), FindOutcome::Finished);
    std::set<std::string> found;
    for (const FindHit& hit : sink.hits) found.insert(hit.Path());
    EXPECT_EQ(found, FullPaths(bench.Source(), bench.before));

    // With a text: exactly the file that holds it, in the deep path too.
    const std::string deepName = bench.folder.deepFile.substr(bench.folder.deepFile.rfind('/') + 1);
    // The text is the deep file's content line. Exactly one hit must come back, and it must be at
    // the deep path.
    record.text = FindTextConstraint{"contents of " + bench.folder.deepFile, {true, false, true}};
    CollectingSink textSink;
    ASSERT_EQ(RunFindFiles(record, textSink, {}), FindOutcome::Finished);
    ASSERT_EQ(textSink.hits.size(), 1u);
    EXPECT_EQ(textSink.hits[0].Path(), bench.SourcePath(bench.folder.deepFile));
    bench.ExpectSourceUnchanged();
    // Every path of the snapshot is counted, not only the top-level names.
    bench.Ran(bench.before.size());
}

void Statistics(HostileBench& bench) {
    // Folder data: the pane's folder read with all below it.
    const std::optional<FolderData> data = ReadFolderData(*bench.first, {});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->scannedPath, bench.Source());
    const FolderNode& root = *data->root;
    std::uint64_t files = 0, folders = 0;
    // Anything that is not a folder counts as a file: links and the FIFO included.
    for (const auto& [path, node] : bench.before) {
        files += node.type != 'd';
        folders += node.type == 'd';
    }
    EXPECT_EQ(root.TotalFolders(), folders);
    EXPECT_EQ(root.TotalFiles(), files);
    std::set<std::string> children;
    for (const auto& child : root.children) children.insert(child->fileName);
    // Only two folders are the root's direct children.
    EXPECT_EQ(children, (std::set<std::string>{"folder\nwith -newline", "deep"}));
    bench.ExpectSourceUnchanged();
    bench.Ran(bench.before.size());
}

void Shred(HostileBench& bench) {
    std::vector<std::string> chosen = EveryOtherEntryAndTheLinks(bench.folder);
    // The FIFO is taken out of the chosen names; it is shredded on its own afterwards.
    chosen.erase(std::remove(chosen.begin(), chosen.end(), "fifo"), chosen.end());
    bench.Select(*bench.first, chosen);
    bench.port.answers = {Answer::Yes};
    // On failure, the port's last message is shown along with the code.
    EXPECT_EQ(Shredder::ShredSelectedItems(*bench.first), ShredCode::Done) << bench.port.LastMessage();
    // After the first shred, the tree must equal the first snapshot without the chosen entries.
    const TreeSnapshot rest = WithoutAll(bench.before, chosen);
    bench.ExpectTree(bench.Source(), rest);
    // A FIFO has no contents to overwrite: it cannot be opened as a file, so it stops the command untouched.
    bench.Select(*bench.first, {"fifo"});
    bench.port.answers = {Answer::Yes};
    // Shredding the FIFO must fail and leave the tree exactly as the first shred left it.
    EXPECT_EQ(Shredder::ShredSelectedItems(*bench.first), ShredCode::Failed);
    bench.ExpectTree(bench.Source(), rest);
    bench.Ran(chosen.size() + 1);
}

void Touch(HostileBench& bench) {
    bench.SelectAll(*bench.first);
    // Touches every top-level item of the selection.
    TouchSelectedItems(*bench.first);
    const TreeSnapshot after = SnapshotTree(bench.Source());
    TreeSnapshot expected = bench.before;
    // Each file's modification time must have moved. Expected takes the new times, so a change
    // anywhere else still counts as a difference.
    for (const std::string& name : bench.folder.FileNames()) {
        EXPECT_NE(after.at(name).modifiedNs, bench.before.at(name).modifiedNs) << PrintableBytes(name) << " not touched";
        expected[name].modifiedNs = after.at(name).modifiedNs;
    }
    bench.ExpectTree(bench.Source(), expected);
    bench.Ran(bench.folder.entries.size());
}

void HardLinks(HostileBench& bench) {
    std::vector<std::string> sources;
    // Hard links of every top-level item go into the second pane's folder.
    for (const std::string& name : bench.folder.Names()) sources.push_back(bench.SourcePath(name));
    PasteHardLink(*bench.second, sources);
    EXPECT_EQ(bench.Listed(*bench.second), bench.Listed(*bench.first));
    // Links and FIFOs are linked as themselves; folders are made anew.
    bench.ExpectTree(bench.target, bench.before, {.times = true, .modes = false});
    // Each file must be the same inode as its original, which shows it is a hard link rather than
    // a copy.
    for (const std::string& name : bench.folder.FileNames()) {
        struct stat original, linked;
        ASSERT_EQ(::stat(bench.SourcePath(name).c_str(), &original), 0);
        ASSERT_EQ(::stat((bench.target + "/" + name).c_str(), &linked), 0) << PrintableBytes(name);
        EXPECT_EQ(original.st_ino, linked.st_ino) << PrintableBytes(name);
    }
    bench.ExpectSourceUnchanged();
    bench.Ran(sources.size());
}

void SplitAndMerge(HostileBench& bench) {
    for (const std::string& name : bench.folder.FileNames()) {
        const std::string path = bench.SourcePath(name);
        const std::uint64_t size = bench.before.at(name).size;
        // The number of 1024-byte chunks, computed the way the splitter itself counts them.
        const std::uint64_t count = FileSplitter::ChunkCount(size, 1024);
        // A chunk name is the file name, one more byte, and as many digits as the last index
        // takes. If the last index takes one digit, a 254-byte name needs 256 bytes, which is over
        // NAME_MAX.
        if (name.size() + 1 + std::size_t(FileSplitter::DigitCount(count - 1)) > NAME_MAX) {
            // No chunk name can exist beside it: the split fails before writing anything.
            EXPECT_FALSE(FileSplitter(bench.port).Split(path, 1024)) << PrintableBytes(name);
            bench.Ran(1);
            continue;
        }
        ASSERT_TRUE(FileSplitter(bench.port).Split(path, 1024)) << PrintableBytes(name);
        std::vector<std::string> chunks;
        for (std::uint64_t index = 0; index < count; ++index)
            chunks.push_back(FileSplitter::ChunkName(path, index, FileSplitter::DigitCount(count - 1)));
        const std::string merged = bench.target + "/" + name;
        // The chunks are merged into the target, and the result must match the original bytes.
        EXPECT_EQ(FileMerger(bench.port).Merge(chunks, merged), FileMerger::Outcome::Merged) << PrintableBytes(name);
        EXPECT_EQ(quorvane::testing::ReadBytes(merged), bench.before.at(name).data) << PrintableBytes(name);
        // The chunks sit beside the source file. Removing them lets the source compare unchanged.
        for (const std::string& chunk : chunks) EXPECT_EQ(::unlink(chunk.c_str()), 0) << PrintableBytes(chunk);
        bench.Ran(1);
    }
    bench.ExpectSourceUnchanged();
}

void Listings(HostileBench& bench) {
    bench.SelectAll(*bench.first);
    std::vector<ListingEntry> entries;
    for (const PaneItem* item : bench.first->List().SelectedItems())
        entries.push_back({item->DisplayName(), bench.first->SizeText(*item), bench.first->DateText(*item), item->size, {}});
    ListingRequest request{bench.Source()};
    // Name, size and date are separated by "|", so each name must appear followed by "|".
    request.format = ListingFormat::FromSetting("%s|%s|%s\n");
    const std::string text = SelectionListingText(request, entries);
    // The listing is written to a file, which must read back byte for byte as the text.
    const std::optional<std::string> path = WriteListingFile(text);
    ASSERT_TRUE(path);
    const std::string written = quorvane::testing::ReadBytes(*path);
    EXPECT_EQ(written, text);
    for (const ListingEntry& entry : entries)
        EXPECT_NE(written.find(entry.name + "|"), std::string::npos) << PrintableBytes(entry.name);
    bench.ExpectSourceUnchanged();
    bench.Ran(entries.size());
}

void CopyNames(HostileBench& bench) {
    std::vector<std::string> paths;
    for (const std::string& name : bench.folder.Names()) paths.push_back(bench.SourcePath(name));
    // The plain text is the paths joined by one byte each. For three paths of 10, 20 and 30 bytes,
    // that makes 2 + 60 = 62 bytes.
    EXPECT_EQ(CopiedNamesText(paths, false).size(), [&] {
        std::size_t size = paths.size() - 1;
        for (const std::string& path : paths) size += path.size();
        return size;
    }());
    std::string joined;
    for (const std::string& path : paths) {
        // Each quoted path is one word for sh, whatever its bytes.
        EXPECT_EQ(ShellOutput("printf '%s' " + ShellQuoted(path)), path) << PrintableBytes(path);
        joined += (joined.empty() ? "" : "\n") + ShellQuoted(path);
        bench.Ran(1);
    }
    // With quoting on, the text is the quoted paths joined by newlines.
    EXPECT_EQ(CopiedNamesText(paths, true), joined);
}

void BatchExpansion(HostileBench& bench) {
    const BatchFolders folders{bench.Source(), bench.target, bench.target};
    std::vector<std::string> paths;
    // The script is the header, then one expanded line per path: the template's "$N" and "$P"
    // become the name and the source folder, unquoted.
    std::string expected = kBatchScriptHeader;
    for (const std::string& name : bench.folder.Names()) {
        paths.push_back(bench.SourcePath(name));
        expected += "x " + name + " " + bench.Source() + "\n";
        bench.Ran(1);
    }
    EXPECT_EQ(BuildBatchScript({"x $N $P"}, paths, folders), expected);
}

void CommandMacros(HostileBench& bench) {
    for (const std::string& name : bench.folder.Names()) {
        // The macro values give the current name and the two folders.
        MacroValues values{bench.Source(), bench.target, bench.Source(), bench.target, name};
        const std::string command = ReplaceCommandMacros("printf '%s|' $N $P", values);
        // A name that begins with "-" must come out of $N as "./name", so that printf does not
        // read it as an option.
        const std::string word = name.front() == '-' ? "./" + name : name;
        EXPECT_EQ(ShellOutput(command), word + "|" + bench.Source() + "|") << PrintableBytes(name);
        bench.Ran(1);
    }
}

void ViewEditOpenAndSave(HostileBench& bench) {
    bench.SelectAll(*bench.first);
    bench.port.answers = {Answer::Yes};  // more than ten items
    std::vector<std::string> opened;
    // The two callbacks give each item's file path and record what would be opened, so nothing is
    // launched.
    ViewEditLauncher::Run(
        *bench.first, false, [&](PaneItem& item) { return ViewEditLauncher::ItemFilePath(*bench.first, item); },
        [&](const std::string& path, bool) { opened.push_back(path); });
    std::set<std::string> expectedPaths;
    // Folders are the only names that must not be opened. is_directory with an error code does not
    // throw, and a broken link or a link loop gives false.
    for (const std::string& name : bench.folder.Names())
        if (std::error_code error; !std::filesystem::is_directory(bench.SourcePath(name), error))
            expectedPaths.insert(bench.SourcePath(name));
    EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()), expectedPaths);

    // Each file through the editor's document: opened, saved unchanged (byte for byte the
    // same file), then saved with a line added at its end.
    TreeSnapshot expected = bench.before;
    EditorShared shared(bench.store, bench.general);
    // Each file gets a fresh document and a fresh control.
    for (const std::string& name : bench.folder.FileNames()) {
        FakeTextControl control;
        EditorDoc document(control, bench.port, shared, false);
        ASSERT_TRUE(document.Open(bench.SourcePath(name))) << PrintableBytes(name) << ": " << bench.port.LastMessage();
        EXPECT_EQ(document.Path(), bench.SourcePath(name));
        // Saving the document unchanged must leave the file byte for byte as it was.
        ASSERT_TRUE(document.Save()) << PrintableBytes(name);
        EXPECT_EQ(quorvane::testing::ReadBytes(bench.SourcePath(name)), bench.before.at(name).data) << PrintableBytes(name);
        control.text_ += "saved\n";
        // Marked modified, so the second Save writes the added line.
        control.modified_ = true;
        ASSERT_TRUE(document.Save()) << PrintableBytes(name);
        const std::string saved = quorvane::testing::ReadBytes(bench.SourcePath(name));
        // The original bytes must stay at the front of the saved file. Expected takes the new
        // contents and size.
        EXPECT_EQ(saved.substr(0, bench.before.at(name).data.size()), bench.before.at(name).data) << PrintableBytes(name);
        expected[name].data = saved;
        expected[name].size = saved.size();
        bench.Ran(1);
    }
    // The FIFO and the link loops open as no file, and nothing blocks.
    for (const char* name : kNeverFiles) {
        std::string bytes;
        int error = 0;
        // ReadWholeFile must refuse the FIFO and both link loops, without blocking.
        EXPECT_FALSE(ReadWholeFile(bench.SourcePath(name), bytes, error)) << name;
        bench.Ran(1);
    }
    // Times are left out because every file was rewritten; modes are still compared.
    bench.ExpectTree(bench.Source(), expected, {.times = false, .modes = true});
}

// The hostile folder packed into a tar (pax keeps every name's bytes, the
// 4,000-byte path too) and browsed as a folder; every top-level item copied
// out through the engine into the second folder, and every file member opened
// through its temporary copy, as F3 does.
void ArchiveCopyOut(HostileBench& bench) {
    std::vector<TestMember> members;
    for (const auto& [path, node] : bench.before) {
        // The modification time is split into whole seconds and the nanosecond remainder. For
        // example, 5,750,000,000 ns gives 5 s and 750,000,000 ns.
        TestMember member{path, node.data, AE_IFREG, "", "", node.mode, node.modifiedNs / 1000000000,
                          static_cast<long>(node.modifiedNs % 1000000000)};
        // Folders get a "/" after the name. Links carry their target in the member's link field.
        if (node.type == 'd') member = {path + "/", "", AE_IFDIR, "", "", node.mode, 1600000000, 0};
        if (node.type == 'l') member = {path, "", AE_IFLNK, node.data, "", 0777, 1600000000, 0};
        if (node.type == 'p') continue;  // a FIFO is never copied out of an archive
        members.push_back(member);
    }
    const std::string archive = CurrentTestRoot() + "/hostile.tar";
    WriteTestArchive(archive, TestArchiveKind::Pax, members);
    // The archive is read as a folder in the second pane, which must list every name except the
    // FIFO's.
    ASSERT_NE(bench.second->ReadFolder(archive), ReadResult::Failed);
    std::set<std::string> expectedNames;
    for (const std::string& name : bench.folder.Names())
        if (name != "fifo") expectedNames.insert(name);
    EXPECT_EQ(bench.Listed(*bench.second), expectedNames);

    // A job that extracts every listed top-level member into the target folder.
    FileOperationRequest request;
    request.kind = FileOperationKind::ExtractFromArchive;
    for (const std::string& name : expectedNames) request.sources.push_back(archive + "/" + name);
    request.targetFolder = bench.target;
    quorvane::testing::ScriptedListener listener;
    const FileOperationResult result = RunJob(request, listener);
    // On failure, the first error's reason is shown.
    EXPECT_TRUE(result.Succeeded()) << (listener.errors.empty() ? "" : listener.errors[0].reason);
    // The target must hold the first snapshot without the FIFO.
    bench.ExpectTree(bench.target, Without(bench.before, "fifo"));
    bench.Ran(expectedNames.size());

    for (const std::string& name : bench.folder.FileNames()) {
        PaneItem* item = bench.second->Folder()->FindByName(name);
        ASSERT_NE(item, nullptr) << PrintableBytes(name);
        // Each file member is extracted to a temporary copy, which must hold the original bytes.
        const std::optional<std::string> copy = TemporaryCopy::OfVirtualItem(*item, bench.general);
        ASSERT_TRUE(copy) << PrintableBytes(name);
        EXPECT_EQ(quorvane::testing::ReadBytes(*copy), bench.before.at(name).data) << PrintableBytes(name);
        bench.Ran(1);
    }
    bench.ExpectSourceUnchanged();
}

// The folder tree bar: the hostile folder located and expanded (its
// sub-folders by their bytes), the 4,000-byte path located level by level,
// a drop of the files onto the node of a hostile name and Del of that node,
// as the tree's drops and Del run them through the engine.
void FolderTreeBar(HostileBench& bench) {
    // The tree is built with a do-nothing callback and fixed options.
    FolderTree tree(*bench.shellNamespace, [](std::function<void()>) {}, [] { return FolderTree::Options{false, true}; });
    FolderTreeNode* node = tree.Locate(bench.Source());
    ASSERT_NE(node, nullptr);
    // Expanding the hostile folder must show exactly its top-level folders, matched by their
    // bytes.
    ASSERT_TRUE(tree.Expand(*node));
    std::set<std::string> children, folders;
    for (const auto& child : node->children) children.insert(child->item->name);
    for (const std::string& name : bench.folder.Names())
        if (std::error_code error; std::filesystem::is_directory(bench.SourcePath(name), error)) folders.insert(name);
    EXPECT_EQ(children, folders);
    // The deep file's folder: the deep path without its last part.
    const std::string deepFolder = bench.SourcePath(bench.folder.deepFile.substr(0, bench.folder.deepFile.rfind('/')));
    FolderTreeNode* deep = tree.Locate(deepFolder);
    ASSERT_NE(deep, nullptr);
    // The located node must give back the same path.
    EXPECT_EQ(tree.PathOf(*deep), deepFolder);
    bench.Ran(children.size() + 1);

    // The folder name holding a newline, used as the drop target.
    const std::string inner = "folder\nwith -newline";
    std::vector<std::string> files;
    TreeSnapshot expected = bench.before;
    for (const std::string& name : bench.folder.FileNames()) {
        files.push_back(bench.SourcePath(name));
        // Each file is also expected inside that folder, with its original state.
        expected[inner + "/" + name] = bench.before.at(name);
    }
    // Copies every top-level file into the folder of the hostile name.
    bench.transfers.DropInto(*bench.first, *bench.second, bench.SourcePath(inner), Transfer::Copy,
                             TransferData{files, 0}, true);
    bench.ExpectTree(bench.Source(), expected);
    bench.port.answers = {Answer::Yes};
    // One Yes for the confirmation. Deleting the node must remove that folder together with the
    // copies just dropped into it.
    bench.transfers.DeleteFolder(*bench.first, *bench.second, bench.SourcePath(inner), true);
    bench.ExpectTree(bench.Source(), Without(expected, inner));
    bench.Ran(files.size() + 1);
}

// The thumbnail bar: every hostile entry asked for a preview (text gives none,
// the FIFO and the link loops none at once); a PNG under each hostile file
// name previewed, and its thumbnail found again in the cache under the bytes
// of its path; a thumbnailer gets each path as one whole argument.
void Previews(HostileBench& bench) {
    const std::string cacheRoot = CurrentTestRoot() + "/thumbnails";
    DesktopPreviewSource source(ThumbnailCache(cacheRoot), nullptr);
    // No entry of the hostile folder may yield a preview.
    for (const std::string& name : bench.folder.Names()) {
        EXPECT_FALSE(source.Preview(bench.SourcePath(name), 64, 64)) << PrintableBytes(name);
        bench.Ran(1);
    }
    // A 128 by 64 PNG is held in memory and written under each file name in the target folder.
    QImage image(128, 64, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 200));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    const ThumbnailCache cache(cacheRoot);
    // A thumbnailer entry whose Exec line uses all four placeholders.
    const std::optional<Thumbnailer> thumbnailer =
        DesktopThumbnailers::Parse("[Thumbnailer Entry]\nExec=sh -s %s %u %i %o\n", "fake.thumbnailer");
    ASSERT_TRUE(thumbnailer);
    for (const std::string& name : bench.folder.FileNames()) {
        const std::string path = bench.target + "/" + name;
        WriteFileBytes(path, png.toStdString());
        const std::optional<PreviewPixels> preview = source.Preview(path, 64, 64);
        ASSERT_TRUE(preview) << PrintableBytes(name);
        // The 128 by 64 image, fitted into 64 by 64 with its 2:1 shape kept, comes out as 64 by
        // 32.
        EXPECT_EQ(std::pair(preview->width, preview->height), std::pair(64, 32)) << PrintableBytes(name);
        struct stat status;
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The thumbnail must be found in the cache under this path and its modification second.
        EXPECT_TRUE(cache.LookUp(path, status.st_mtim.tv_sec, 64)) << PrintableBytes(name);
        const std::string uri = ThumbnailCache::FileUri(path);
        // The size, URI, input path and output path must each become a single argument, whatever
        // bytes the path holds.
        EXPECT_EQ(DesktopThumbnailers::Arguments(*thumbnailer, path, "/out.png", 128, uri),
                  (std::vector<std::string>{"sh", "-s", "128", uri, path, "/out.png"}))
            << PrintableBytes(name);
        bench.Ran(1);
    }
    bench.ExpectSourceUnchanged();
}

// The viewer's model of a file: every hostile file opened by its bytes and
// read back whole, its first words found; the FIFO and the loops refused at once.
void ViewerModel(HostileBench& bench) {
    EditorSettings settings;
    for (const std::string& name : bench.folder.FileNames()) {
        int error = 0;
        // Opens each hostile file into the viewer's model. On failure, the error number is shown.
        std::unique_ptr<FileTextModel> model = FileTextModel::Open(bench.SourcePath(name), error);
        ASSERT_TRUE(model) << PrintableBytes(name) << ": " << error;
        const std::string& data = bench.before.at(name).data;
        // Reading the model from 0 to its length must give the file's bytes exactly.
        EXPECT_EQ(model->Bytes().ReadString(0, model->Length()), data) << PrintableBytes(name);
        FileFinder finder(*model, bench.port, settings);
        const std::optional<ByteRange> found = finder.Search("contents of", ByteRange{}, false);
        ASSERT_TRUE(found) << PrintableBytes(name);
        // "contents of" is 11 bytes long and found at offset 0, hence the range 0 to 11.
        EXPECT_EQ(*found, (ByteRange{0, 11})) << PrintableBytes(name);
        bench.Ran(1);
    }
    for (const char* name : kNeverFiles) {
        int error = 0;
        // The FIFO and both loops must be refused, with a nonzero error.
        EXPECT_FALSE(FileTextModel::Open(bench.SourcePath(name), error)) << name;
        EXPECT_NE(error, 0) << name;
        bench.Ran(1);
    }
    bench.ExpectSourceUnchanged();
}

// One row of the table: the name the test is shown under, and the function it runs.
struct HostileCommand {
    const char* name;
    void (*run)(HostileBench&);
};

// Makes gtest print a row by its name.
void PrintTo(const HostileCommand& command, std::ostream* out) { *out << command.name; }

// Each row names a function above. The name also becomes the test's suffix, so it must stay a
// valid identifier.
const HostileCommand kCommands[] = {
    {"List", List},
    {"Sort", Sort},
    {"Filter", Filter},
    {"SelectByPattern", SelectByPattern},
    {"TypeAhead", TypeAhead},
    {"Browse", Browse},
    {"Copy", Copy},
    {"CopyIntoItsOwnFolder", CopyIntoItsOwnFolder},
    {"MoveSameFileSystem", MoveSameFileSystem},
    {"MoveOtherFileSystem", MoveOtherFileSystem},
    {"ClipboardCutAndPaste", ClipboardCutAndPaste},
    {"PasteShortcut", PasteShortcut},
    {"TrashAndRestore", TrashAndRestore},
    {"DeleteForGood", DeleteForGood},
    {"Rename", Rename},
    {"NewItems", NewItems},
    {"Compare", Compare},
    {"FindText", FindText},
    {"FindFiles", FindFiles},
    {"Statistics", Statistics},
    {"Shred", Shred},
    {"Touch", Touch},
    {"SyncTouch", SyncTouchTimes},
    {"HardLinks", HardLinks},
    {"SplitAndMerge", SplitAndMerge},
    {"Listings", Listings},
    {"CopyNames", CopyNames},
    {"BatchExpansion", BatchExpansion},
    {"CommandMacros", CommandMacros},
    {"ViewEditOpenAndSave", ViewEditOpenAndSave},
    {"ArchiveCopyOut", ArchiveCopyOut},
    {"FolderTreeBar", FolderTreeBar},
    {"Previews", Previews},
    {"ViewerModel", ViewerModel},
};

// The test's parameter is one row of kCommands.
class HostileNamesTest : public ::testing::TestWithParam<HostileCommand> {};

TEST_P(HostileNamesTest, LosesAndChangesNothingAndKeepsNamesByteExact) {
    // A fresh bench for every row, so no row sees another row's changes.
    HostileBench bench;
    GetParam().run(bench);
    // Prints the figures whether or not the row failed.
    std::printf("[hostile] %s: %zu names run, %zu lost or changed\n", GetParam().name, bench.namesRun,
                bench.lostOrChanged);
}

// One test per row, named after the row's name field.
INSTANTIATE_TEST_SUITE_P(EveryCommand, HostileNamesTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<HostileCommand>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvane
