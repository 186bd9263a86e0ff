/*
 * Finds help files in the program folder or its installed share folder, using a file test passed
 * in by the caller, and formats the build text of the About box.
 */
#include "frame/HelpFiles.h"

namespace quorvane {

std::vector<std::string> HelpFolders(const std::string& programFolder) {
    return {programFolder, programFolder + "/../share/quorvane/help"};
}

// With programFolder "/opt/q/bin", "faq.txt" is tried as "/opt/q/bin/faq.txt", then as
// "/opt/q/bin/../share/quorvane/help/faq.txt"; an empty string means neither exists.
std::string FindHelpFile(const std::string& programFolder, const std::string& name,
                         const std::function<bool(const std::string&)>& isFile) {
    for (const std::string& folder : HelpFolders(programFolder))
        if (isFile(folder + "/" + name)) return folder + "/" + name;
    return {};
}

std::string LocateHelpFile(const std::string& programFolder, const std::string& name,
                           const std::function<bool(const std::string&)>& isFile) {
    std::string found = FindHelpFile(programFolder, name, isFile);
    return found.empty() ? programFolder + "/" + name : found;
}

std::string ProductBuildText(const std::string& version) {
    std::string shown = version.empty() ? "[unknown]" : version;
    for (std::size_t at = shown.find(", "); at != std::string::npos; at = shown.find(", ", at + 1))
        shown.replace(at, 2, ".");
    return "Product Build: " + shown;
}

}  // namespace quorvane
