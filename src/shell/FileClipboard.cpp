/*
 * Builds and reads clipboard data for lists of files, and tracks this program's last cut. Put
 * encodes the paths in all four formats through MakeMimeData and hands the object to the
 * clipboard. For a cut, it also stores that object's address and the paths in one process-wide
 * CutRecord. CutPaths compares the stored address with the clipboard's current data and drops the
 * record once they differ, so the ghosting ends when anything replaces the cut. Read prefers the
 * GNOME form, falls back to the uri list and the KDE flag, and marks any other format as other
 * data.
 */
#include "shell/FileClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "shell/FileListFormats.h"

namespace quorvane {
namespace {

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }
std::string Text(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

// The cut paths belong to one mime data object; once the clipboard holds another, they are void.
struct CutRecord {
    // Only compared by address with the clipboard's current data, never read through.
    const QMimeData* data = nullptr;
    std::set<std::string> paths;
};

// A function-local static, created on first use and shared by every FileClipboard call.
CutRecord& Cut() {
    static CutRecord record;
    return record;
}

}  // namespace

QMimeData* FileClipboard::MakeMimeData(const std::vector<std::string>& paths, bool cut) {
    auto* data = new QMimeData;
    data->setData(FileListFormats::kUriList, Bytes(FileListFormats::EncodeUriList(paths)));
    data->setData(FileListFormats::kGnomeCopiedFiles, Bytes(FileListFormats::EncodeGnomeCopiedFiles(paths, cut)));
    data->setData(FileListFormats::kKdeCutSelection, Bytes(FileListFormats::EncodeKdeCutSelection(cut)));
    // Text editors get the paths as text; a name that is not UTF-8 shows with replacement marks there.
    data->setData(FileListFormats::kPlainText, Bytes(FileListFormats::EncodePlainText(paths)));
    return data;
}

FileListData FileClipboard::Read(const QMimeData* data) {
    FileListData list;
    if (!data) return list;
    // A malformed GNOME entry leaves the list empty, so the formats below still fill it in.
    if (data->hasFormat(FileListFormats::kGnomeCopiedFiles)) {
        if (auto gnome = FileListFormats::DecodeGnomeCopiedFiles(Text(data->data(FileListFormats::kGnomeCopiedFiles)))) {
            list.preferredEffect = gnome->first;
            list.paths = std::move(gnome->second);
        }
    }
    // The uri list is used only when GNOME gave no paths, which also covers a GNOME header
    // followed by no valid URI.
    if (list.paths.empty() && data->hasFormat(FileListFormats::kUriList))
        list.paths = FileListFormats::DecodeUriList(Text(data->data(FileListFormats::kUriList)));
    // The KDE flag decides only when GNOME named no effect: a leading '1' means move, and anything
    // else means copy.
    if (list.preferredEffect == 0 && data->hasFormat(FileListFormats::kKdeCutSelection))
        list.preferredEffect = data->data(FileListFormats::kKdeCutSelection).startsWith('1') ? FileListFormats::kEffectMove
                                                                                             : FileListFormats::kEffectCopy;
    // Any format besides the three list formats and every text/plain variant (charset ones too)
    // means the data carries more than files.
    for (const QString& format : data->formats()) {
        if (format != FileListFormats::kUriList && format != FileListFormats::kGnomeCopiedFiles &&
            format != FileListFormats::kKdeCutSelection && !format.startsWith(QStringLiteral("text/plain")))
            list.hasOtherData = true;
    }
    // Plain text that yielded no paths is ordinary text, so it counts as other data.
    if (list.paths.empty() && data->hasFormat(FileListFormats::kPlainText)) list.hasOtherData = true;
    return list;
}

void FileClipboard::Put(const std::vector<std::string>& paths, bool cut) {
    QMimeData* data = MakeMimeData(paths, cut);
    QGuiApplication::clipboard()->setMimeData(data);
    CutRecord& record = Cut();
    // A copy clears the record, so copying right after a cut ends the cut's ghosting at once.
    record.data = cut ? data : nullptr;
    record.paths = cut ? std::set<std::string>(paths.begin(), paths.end()) : std::set<std::string>();
}

FileListData FileClipboard::ReadClipboard() { return Read(QGuiApplication::clipboard()->mimeData()); }

void FileClipboard::Empty() {
    QGuiApplication::clipboard()->clear();
    Cut() = {};
}

const std::set<std::string>& FileClipboard::CutPaths() {
    CutRecord& record = Cut();
    // The record is cleared lazily here, the first time the clipboard is found holding a different
    // object.
    if (record.data && QGuiApplication::clipboard()->mimeData() != record.data) record = {};
    return record.paths;
}

}  // namespace quorvane
