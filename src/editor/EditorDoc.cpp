#include "editor/EditorDoc.h"

#include <cstring>

#include "editor/EditorShared.h"
#include "editor/RtfReader.h"
#include "editor/SafeFileWriter.h"
#include "editor/TextControl.h"
#include "core/UserPort.h"
#include "shell/RegularFile.h"

namespace quorvane {

namespace {

bool HasRtfExtension(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == "rtf";
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

EditorDoc::EditorDoc(TextControl& control, UserPort& port, EditorShared& shared, bool readOnly)
    : control_(control), port_(port), shared_(shared), readOnly_(readOnly) {}

bool EditorDoc::IsModified() const { return control_.IsModified(); }

void EditorDoc::TellFailure(const std::string& text) {
    port_.Ask(Question{"Quorvane", text, QuestionIcon::Warning, {Answer::Ok}, Answer::Ok});
}

bool EditorDoc::Open(const std::string& path) {
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error)) {
        TellFailure("Cannot open the file\n" + path + "\n" + ReadErrorText(error));
        return false;
    }
    bool rich = readOnly_ && HasRtfExtension(path);
    if (rich) {
        control_.SetFormattedText(RtfReader::Read(bytes));
        format_ = TextFileFormat{};
    } else {
        bytes = [&] {
            DecodedText decoded = TextFileCodec::Decode(bytes);
            format_ = decoded.format;
            return std::move(decoded.utf8);
        }();
        control_.SetText(bytes);
    }
    // The control takes at most its text limit; such a text must never be
    // saved over the whole file.
    truncated_ = !rich && control_.TextLength() < TextLengthOf(bytes);
    control_.SetModified(false);
    if (!rich) control_.SetCharFormat(shared_.Settings().charFormat);
    control_.SetModified(false);
    control_.EmptyUndoBuffer();
    path_ = path;
    richText_ = rich;
    return true;
}

bool EditorDoc::Refresh() {
    if (!HasPath() || !SaveModified()) return false;
    TextRange selection = control_.GetSelection();
    if (!Open(path_)) return false;
    control_.SetSelection(selection.start, selection.end);
    return true;
}

bool EditorDoc::LooksNonText() const {
    return control_.FindText(TextRange{0, control_.TextLength()}, "\x01", FindOptions{}) >= 0;
}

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

bool EditorDoc::Save() { return HasPath() && WriteTo(path_); }

bool EditorDoc::SaveAs(const std::string& path) {
    if (!WriteTo(path)) return false;
    path_ = path;
    richText_ = false;
    return true;
}

bool EditorDoc::WriteTo(const std::string& path) {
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
        if (result.method == SaveMethod::ReplaceByRename) text += "\nThe file on disc was left as it was.";
        TellFailure(text);
        return false;
    }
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
    if (answer == Answer::Yes) return Save();
    return answer == Answer::No;
}

void EditorDoc::InsertFile(const std::string& path) {
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error)) return;
    control_.ReplaceSelection(TextFileCodec::Decode(bytes).utf8, true);
    control_.SetModified(true);
}

}  // namespace quorvane
