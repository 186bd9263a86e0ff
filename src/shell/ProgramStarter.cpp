/*
 * Implements the platform side of starting commands. Programs are spawned detached in their own
 * session, documents open in the first application registered for their MIME type, and a program
 * name maps to its desktop entry's Exec line split and expanded with no files.
 */
#include "shell/ProgramStarter.h"

#include <sys/stat.h>

#include "shell/DesktopApplications.h"
#include "shell/DesktopExecLine.h"
#include "shell/ProcessSpawn.h"

namespace quorvane {
namespace {

constexpr std::string_view kEntrySuffix = ".desktop";

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool SystemProgramStarter::Start(const std::vector<std::string>& argv) {
    // Empty folder keeps our current directory, and true puts the program in a new session.
    return SpawnDetached(argv, {std::string(), true}) == 0;
}

bool SystemProgramStarter::OpenDocument(const std::string& path) {
    struct stat status;
    // The path must exist, with links followed.
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
    std::vector<DesktopApplication> applications =
        DesktopApplications::ForMimeType(DesktopApplications::MimeTypeOf(path));
    // Only the first application for the MIME type is tried.
    return !applications.empty() && DesktopApplications::Launch(applications.front(), {path});
}

std::optional<std::vector<std::string>> SystemProgramStarter::RegisteredCommand(const std::string& program) {
    // "editor" becomes "editor.desktop", while "editor.desktop" is used unchanged.
    const std::string id = EndsWith(program, kEntrySuffix) ? program : program + std::string(kEntrySuffix);
    std::optional<DesktopApplication> entry = DesktopApplications::FindEntry(id);
    if (!entry) return std::nullopt;
    std::optional<std::vector<std::string>> words = DesktopExecLine::Split(entry->exec);
    if (!words) return std::nullopt;
    // Expanded with no files and the entry's name, icon and file, and only the first resulting
    // command is returned.
    std::vector<std::vector<std::string>> runs = DesktopExecLine::Expand(*words, {}, {entry->name, entry->icon, entry->file});
    if (runs.empty() || runs.front().empty()) return std::nullopt;
    return runs.front();
}

}  // namespace quorvane
