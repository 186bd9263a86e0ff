#pragma once
// Bytes that hold file names, made editable in a text widget and turned back
// into the same bytes: valid UTF-8 shows as its characters; a byte that is
// not part of a well-formed character, a control character other than line
// feed and tab, and the characters a text document would read as a break of
// its own (paragraph separator, frame marks) each travel as one code unit of
// the range U+DC00..U+DCFF, which text never holds on its own. A script of
// names then runs or saves with every name as it is on disk, edited or not.
#include <QString>
#include <string>
#include <string_view>

namespace quorvane {

QString EditableTextFromBytes(std::string_view bytes);
// The inverse; a paragraph separator (a text document's line end) becomes "\n".
std::string BytesFromEditableText(const QString& text);

}  // namespace quorvane
