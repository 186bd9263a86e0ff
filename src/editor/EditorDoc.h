#pragma once
// The document of an editor/viewer window: the file's path and the form its
// bytes had on disc (encoding, line ends), loading the file into the text
// control and saving the control's text back. Saving the text unchanged
// reproduces the file byte for byte; a failed save leaves the old file.
#include <optional>
#include <string>

#include "editor/TextFileFormat.h"

namespace quorvane {

class EditorShared;
class TextControl;
class UserPort;

inline constexpr const char* kSavedOkText = "The file was saved Ok.";

class EditorDoc {
public:
    // readOnly: viewer mode (RTF files load as formatted text).
    EditorDoc(TextControl& control, UserPort& port, EditorShared& shared, bool readOnly);

    const std::string& Path() const { return path_; }
    bool HasPath() const { return !path_.empty(); }
    bool IsReadOnly() const { return readOnly_; }
    bool IsRichText() const { return richText_; }
    // Whether the file held more characters than the text limit lets in.
    bool IsTruncated() const { return truncated_; }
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
    bool WriteTo(const std::string& path);
    std::optional<TextFileFormat> FormatForSaving(const std::string& text);
    void TellFailure(const std::string& text);

    TextControl& control_;
    UserPort& port_;
    EditorShared& shared_;
    bool readOnly_;
    std::string path_;
    bool richText_ = false;
    bool truncated_ = false;  // the file holds more than the control took
    TextFileFormat format_;
};

}  // namespace quorvane
