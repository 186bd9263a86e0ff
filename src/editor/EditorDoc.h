#pragma once
// The document of an editor/viewer window: the file's path and the form its
// bytes had on disc (encoding, line ends), loading the file into the text
// control and saving the control's text back. Saving the text unchanged
// reproduces the file byte for byte; a failed save leaves the old file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor/TextFileFormat.h"

namespace quorvane {

class EditorShared;
class FileTextModel;
class TextControl;
class UserPort;

// Where a viewer shows a plain-text file without loading it: the file model
// goes to the view; rich text goes to the text control as before.
class FileModelSink {
public:
    virtual ~FileModelSink() = default;
    virtual void ShowFileModel(std::unique_ptr<FileTextModel> model) = 0;
    virtual void ShowTextControl() = 0;
};

inline constexpr const char* kSavedOkText = "The file was saved Ok.";
inline constexpr const char* kLoadingText = "Loading... (ESC to abort)";
// The most characters the editor's text control holds.
inline constexpr std::int64_t kEditorTextLimit = 0x10000000;
// Files from this size on load with progress and Esc.
inline constexpr std::uint64_t kLoadProgressFrom = std::uint64_t{16} << 20;

class EditorDoc {
public:
    // readOnly: viewer mode (RTF files load as formatted text).
    EditorDoc(TextControl& control, UserPort& port, EditorShared& shared, bool readOnly);

    // Set by a viewer: plain-text files then open as file models.
    void SetFileModelSink(FileModelSink* sink) { sink_ = sink; }

    const std::string& Path() const { return path_; }
    bool HasPath() const { return !path_.empty(); }
    bool IsReadOnly() const { return readOnly_; }
    bool IsRichText() const { return richText_; }
    // Whether the file held more characters than the text limit lets in.
    bool IsTruncated() const { return truncated_; }
    // Whether the last Open in the editor refused a file with more characters
    // than the control holds (it is for the viewer then).
    bool WasTooLarge() const { return tooLarge_; }
    const TextFileFormat& Format() const { return format_; }
    bool IsModified() const;

    // Loads path into the control (the loading steps: format, modified flag,
    // character format and tab stops, empty undo buffer). On failure tells
    // the user and keeps the previous text and path; returns false.
    bool Open(const std::string& path);
    // Re-reads the file after offering to save a modified text; keeps the
    // selection. False when the user cancelled or the file could not be read.
    bool Refresh();
    // Whether the control holds the character 1 (the non-text check).
    bool LooksNonText() const;

    // Writes the text to the document's path; on success clears the
    // modified flag and shows "The file was saved Ok.". A failure is told and
    // leaves the file on disc as it was.
    bool Save();
    bool SaveAs(const std::string& path);
    // The question before a modified text is dropped: true to go on (saved
    // or discarded), false to stay.
    bool SaveModified();

    // Streams a file in replacing the selection (Insert file); errors are
    // dropped silently.
    void InsertFile(const std::string& path);

private:
    bool OpenAsModel(const std::string& path);
    // The file's bytes, read in blocks with progress and Esc when large;
    // false after a failure was told or Esc was pressed.
    bool ReadFile(const std::string& path, std::string& bytes);
    bool WriteTo(const std::string& path);
    std::optional<TextFileFormat> FormatForSaving(const std::string& text);
    void TellFailure(const std::string& text);

    TextControl& control_;
    UserPort& port_;
    FileModelSink* sink_ = nullptr;
    EditorShared& shared_;
    bool readOnly_;
    std::string path_;
    bool richText_ = false;
    bool truncated_ = false;  // the file holds more than the control took
    bool tooLarge_ = false;
    TextFileFormat format_;
};

}  // namespace quorvane
