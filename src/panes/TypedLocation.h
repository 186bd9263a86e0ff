#pragma once
// What a text typed where locations go asks for: a folder to read, a filter
// for the folder shown, or both. "~" is the home folder; a relative path is
// taken from the folder shown.
#include <string>

namespace quorvane {

struct TypedLocation {
    enum class Kind {
        Folder,           // read location
        Filter,           // apply filter to the folder shown
        FolderAndFilter,  // set filter, then read location
        Rejected,         // "The CPU cannot make any sense of the last input"
    };
    Kind kind = Kind::Rejected;
    std::string location;
    std::string filter;
};

TypedLocation ParseTypedLocation(const std::string& text, const std::string& currentFolderPath, const std::string& home);

}  // namespace quorvane
