#pragma once
// Text for the screen from the bytes of a name or path: UTF-8, with a
// replacement mark for a byte that is not. Only for showing; a name on its
// way to a system call stays bytes.
#include <QString>

#include <string_view>

namespace quorvane {

inline QString QStringFromBytes(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace quorvane
