/*
 * Loads a file into the text control or, for a viewer with a FileModelSink, hands a file model to
 * the view, and writes the control's text back through TextFileCodec and SafeFileWriter. Open
 * reads the bytes, in 8 MiB blocks with progress and Esc for large files, then either parses RTF
 * or decodes the text, and records format_, truncated_, tooLarge_, richText_ and path_. WriteTo
 * refuses a truncated text, offers UTF-8 when the stored 8-bit encoding cannot hold the text, and
 * clears the modified flag only after a successful write. Refresh and SaveModified put the save
 * question before a modified text is re-read or dropped.
 */
#include "editor/EditorDoc.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "editor/EditorShared.h"
#include "editor/FileTextModel.h"
#include "editor/RtfReader.h"
#include "editor/SafeFileWriter.h"
#include "editor/TextControl.h"
#include "core/UserPort.h"
#include "shell/RegularFile.h"

namespace quorvane {

namespace {

// The dot must come after the last slash, so "d.v/readme" has no extension, and ASCII case is
// folded by hand: "A.RTF" matches but "notes.rtf.bak" yields "bak" and does not.
bool HasRtfExtension(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == "rtf";
}

// Example: "/d/a.txt" gives "a.txt"; a path without a slash is returned whole.
std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the whole file in large blocks; ECANCELED when Esc was pressed.
int ReadInSteps(const std::string& path, std::string& bytes, UserPort& port) {
    RegularFile file = OpenRegularFile(path, FinalLink::Follow);
    if (!file.IsOpen()) return file.Error();
    const std::uint64_t size = file.Size();
    // Files below kLoadProgressFrom (16 MiB) are read in one call, with no progress bar and no Esc
    // check.
    if (size < kLoadProgressFrom) return ReadAll(file, std::numeric_limits<std::size_t>::max(), bytes);
    constexpr std::size_t kBlock = std::size_t{8} << 20;
    port.BeginStatusProgress(kLoadingText);
    // The progress total is the block count rounded up: a 20 MiB file gives (20 + 8 - 1) / 8 = 3
    // steps.
    ProgressAccumulator progress(port, static_cast<double>((size + kBlock - 1) / kBlock));
    int error = 0;
    std::size_t done = 0, sinceStep = 0;
    bytes.clear();
    // The extra block lets the resize below reach done + kBlock without reallocating, as long as
    // the file does not grow while it is read.
    bytes.reserve(static_cast<std::size_t>(size) + kBlock);
    for (;;) {
        // The string is grown one block ahead so read can write straight into its buffer; the
        // resize after the loop trims it to the bytes actually read.
        bytes.resize(done + kBlock);
        const ssize_t got = ::read(file.Fd(), bytes.data() + done, kBlock);
        if (got < 0 && errno == EINTR) continue;
        // Zero is end of file and ends the loop with no error; a negative result other than EINTR
        // keeps its errno.
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        done += static_cast<std::size_t>(got);
        sinceStep += static_cast<std::size_t>(got);
        // Short reads add up in sinceStep, so progress and the Esc check come once per kBlock
        // bytes, not once per read call.
        if (sinceStep < kBlock) continue;
        sinceStep = 0;
        progress.ItemDone();
        // After Esc the partial bytes stay in the string, but ReadFile treats ECANCELED as
        // failure, so they are never shown.
        if (port.PollEscape()) {
            error = ECANCELED;
            break;
        }
    }
    bytes.resize(done);
    // Reached on every way out of the loop, after an error or Esc too, so the status bar always
    // leaves progress mode.
    port.EndStatusProgress();
    return error;
}

}  // namespace

EditorDoc::EditorDoc(TextControl& control, UserPort& port, EditorShared& shared, bool readOnly)
    : control_(control), port_(port), shared_(shared), readOnly_(readOnly) {}

bool EditorDoc::IsModified() const { return control_.IsModified(); }

void EditorDoc::TellFailure(const std::string& text) {
    port_.Ask(Question{"Quorvane", text, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
}

// The viewer reads the file as it is shown, so any size opens at once.
bool EditorDoc::OpenAsModel(const std::string& path) {
    int error = 0;
    std::unique_ptr<FileTextModel> model = FileTextModel::Open(path, error);
    if (!model) {
        TellFailure("Cannot open the file\n" + path + "\n" + ReadErrorText(error));
        return false;
    }
    format_ = model->Format();
    truncated_ = false;
    richText_ = false;
    path_ = path;
    sink_->ShowFileModel(std::move(model));
    return true;
}

bool EditorDoc::ReadFile(const std::string& path, std::string& bytes) {
    const int error = ReadInSteps(path, bytes, port_);
    // Esc was the user's own choice, so it returns false without a message.
    if (error == ECANCELED) return false;
    if (error != 0) TellFailure("Cannot open the file\n" + path + "\n" + ReadErrorText(error));
    return error == 0;
}

bool EditorDoc::Open(const std::string& path) {
    // Cleared first so WasTooLarge reports only this call; with a sink only .rtf paths come past
    // the next line to be read here.
    tooLarge_ = false;
    if (sink_ && !HasRtfExtension(path)) return OpenAsModel(path);
    std::string bytes;
    if (!ReadFile(path, bytes)) return false;
    // Only the viewer parses RTF; the editor decodes an .rtf file as plain text.
    bool rich = readOnly_ && HasRtfExtension(path);
    if (sink_) sink_->ShowTextControl();
    if (rich) {
        control_.SetFormattedText(RtfReader::Read(bytes));
        format_ = TextFileFormat{};
    } else {
        bytes = [&] {
            DecodedText decoded = TextFileCodec::Decode(bytes);
            format_ = decoded.format;
            return std::move(decoded.utf8);
        }();
        // A cut text must never be edited and saved over the file: the
        // editor leaves such a file to the viewer.
        if (!readOnly_ && TextLengthOf(bytes) > kEditorTextLimit) {
            // Setting tooLarge_ before returning lets EditorFrame::Open reopen the file in a
            // viewer; the control's text and path_ are not touched.
            tooLarge_ = true;
            return false;
        }
        control_.SetText(bytes);
    }
    // The control takes at most its text limit; such a text must never be
    // saved over the whole file.
    truncated_ = !rich && control_.TextLength() < TextLengthOf(bytes);
    // The flag is cleared again after SetCharFormat, so applying the stored character format
    // cannot make a freshly loaded text count as modified.
    control_.SetModified(false);
    if (!rich) control_.SetCharFormat(shared_.Settings().charFormat);
    control_.SetModified(false);
    // Undo cannot step back past the load into the previous file's text.
    control_.EmptyUndoBuffer();
    path_ = path;
    richText_ = rich;
    return true;
}

bool EditorDoc::Refresh() {
    // The save question comes first; Cancel or a failed save leaves the text and selection as they
    // were.
    if (!HasPath() || !SaveModified()) return false;
    TextRange selection = control_.GetSelection();
    if (!Open(path_)) return false;
    control_.SetSelection(selection.start, selection.end);
    return true;
}

bool EditorDoc::LooksNonText() const {
    return control_.FindText(TextRange{0, control_.TextLength()}, "\x01", FindOptions{}) >= 0;
}

// Encode yields nothing when the text does not fit format_; Yes keeps the rest of format_ and
// changes only the encoding, and No gives nullopt, which stops WriteTo without a further message.
std::optional<TextFileFormat> EditorDoc::FormatForSaving(const std::string& text) {
    if (TextFileCodec::Encode(text, format_)) return format_;
    Answer answer = port_.Ask(Question{"Quorvane",
                                       "The text holds characters that the file's 8-bit encoding cannot hold.\n"
                                       "Save it in UTF-8 instead?",
                                       QuestionIcon::Question, {Answer::Yes, Answer::No}, Answer::Yes});
    if (answer != Answer::Yes) return std::nullopt;
    TextFileFormat utf8 = format_;
    utf8.encoding = TextEncoding::Utf8;
    return utf8;
}

// Without a path this returns false; EditorFrame::SaveCommand sends such a document to Save As
// instead.
bool EditorDoc::Save() { return HasPath() && WriteTo(path_); }

// path_ changes only after a successful write, and richText_ is cleared because the text was
// written through the plain-text codec.
bool EditorDoc::SaveAs(const std::string& path) {
    if (!WriteTo(path)) return false;
    path_ = path;
    richText_ = false;
    return true;
}

bool EditorDoc::WriteTo(const std::string& path) {
    // The check belongs to the document, not the path, so Save As to a new file is refused as
    // well.
    if (truncated_) {
        TellFailure("The file is larger than the editor can hold, so only its start is shown.\n"
                    "Saving would cut it short; it was not saved.");
        return false;
    }
    std::string text = control_.GetText();
    std::optional<TextFileFormat> format = FormatForSaving(text);
    if (!format) return false;
    std::optional<std::string> bytes = TextFileCodec::Encode(text, *format);
    if (!bytes) return false;
    FileSaveResult result = SafeFileWriter::Write(path, *bytes);
    if (!result.ok) {
        std::string text = "Cannot save the file\n" + path + "\n" + result.failedStep + ": " + std::strerror(result.error);
        // Only the rename method promises that the old file survived, so only it adds that line.
        if (result.method == SaveMethod::ReplaceByRename) text += "\nThe file on disc was left as it was.";
        TellFailure(text);
        return false;
    }
    // After a Yes to UTF-8, format_ becomes UTF-8, so the next save writes UTF-8 without asking
    // again.
    format_ = *format;
    control_.SetModified(false);
    port_.ShowStatusMessage(kSavedOkText, false);
    return true;
}

bool EditorDoc::SaveModified() {
    if (!control_.IsModified()) return true;
    std::string name = HasPath() ? NameOf(path_) : std::string("Untitled");
    Answer answer = port_.Ask(Question{"Quorvane", "Save changes to " + name + "?", QuestionIcon::Warning,
                                       {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Yes});
    // Yes returns what Save returns, so a failed save keeps the caller from going on; No discards
    // and Cancel stays.
    if (answer == Answer::Yes) return Save();
    return answer == Answer::No;
}

void EditorDoc::InsertFile(const std::string& path) {
    std::string bytes;
    int error = 0;
    // The whole file is read with no progress bar or Esc, and a read failure returns without
    // telling the user.
    if (!ReadWholeFile(path, bytes, error)) return;
    control_.ReplaceSelection(TextFileCodec::Decode(bytes).utf8, true);
    // The insertion counts as a change even if the inserted text was empty.
    control_.SetModified(true);
}

}  // namespace quorvane
