#pragma once
// The help texts and addresses of the product menu, where the help texts are
// looked for, and the About box's build text.
#include <functional>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr const char* kKeyboardHelp = "Keyboard.txt";
inline constexpr const char* kNewestHelp = "Newest.txt";
inline constexpr const char* kFeaturesHelp = "Quorvane.rtf";
inline constexpr const char* kFaqHelp = "faq.txt";
inline constexpr const char* kLicenceHelp = "Licence.txt";
// The manual, shown in the browser.
inline constexpr const char* kHelpFile = "Quorvane.html";

inline constexpr const char* kWebsiteAddress = "https://quorvane.org/";
inline constexpr const char* kForumAddress = "https://forum.quorvane.org/";
inline constexpr const char* kContactAddress = "support@quorvane.org";

inline constexpr const char* kHelpFileMissingQuestion =
    "The help file Quorvane.html cannot be located in the installation folder.\n"
    "Do you want to be redirected to the website to download your copy?";
inline constexpr const char* kUnableToConnect = "Unable to connect to %s";

// The program's own folder first, then the shared folder an installation puts them in.
std::vector<std::string> HelpFolders(const std::string& programFolder);
// The first of HelpFolders that holds name as a file; else the name in the
// program's folder (whoever opens it reports it missing).
std::string LocateHelpFile(const std::string& programFolder, const std::string& name,
                           const std::function<bool(const std::string&)>& isFile);
// Like LocateHelpFile, but nothing when no folder holds it.
std::string FindHelpFile(const std::string& programFolder, const std::string& name,
                         const std::function<bool(const std::string&)>& isFile);

// "Product Build: " and the version, its ", " separators made dots; "[unknown]" without one.
std::string ProductBuildText(const std::string& version);

}  // namespace quorvane
