/*
 * Finds the user's home, the XDG base folders and the named user folders. Home comes from $HOME,
 * then the password database, then "/"; each base folder takes its variable when absolute and
 * otherwise a path under home. Lookup tries the XDG_<key>_DIR environment variable, then
 * user-dirs.dirs under ConfigHome, expanding a leading $HOME in either; Desktop, Documents and
 * Templates also require an existing folder.
 */
#include "shell/UserDirectories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "shell/FileContents.h"

namespace quorvane {
namespace {

constexpr std::size_t kUserDirsLimit = 64 * 1024;

// A relative or empty value counts as unset and gives an empty string, so callers fall back to
// their defaults.
std::string AbsoluteEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

bool IsExistingFolder(const std::string& path) {
    struct stat status;
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// "$HOME/x" → home + "/x"; only absolute results count.
std::optional<std::string> ExpandHome(const std::string& value) {
    std::string expanded = value;
    // Only "$HOME" alone or followed by "/" is replaced: "$HOME/Desktop" becomes home +
    // "/Desktop", while "$HOMEDIR" stays as it is and, not starting with "/", gives nullopt.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
        expanded = UserDirectories::Home() + value.substr(5);
    if (expanded.empty() || expanded[0] != '/') return std::nullopt;
    while (expanded.size() > 1 && expanded.back() == '/') expanded.pop_back();
    // Trailing slashes are gone by here: "/data//" comes back as "/data", while "/" alone stays
    // "/".
    return expanded;
}

// The value of a shell-style assignment: "quoted with \"escapes\"" or bare.
std::string UnquoteValue(std::string_view text) {
    std::string value;
    bool quoted = !text.empty() && text.front() == '"';
    if (quoted) text.remove_prefix(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // In a quoted value the first unescaped quote ends it and the rest of the line is ignored;
        // a bare value runs to the end of the line.
        if (quoted && c == '"') break;
        if (c == '\\' && i + 1 < text.size()) c = text[++i];
        value += c;
    }
    return value;
}

std::optional<std::string> LookupInUserDirsFile(const std::string& variable) {
    std::optional<std::string> text = ReadFileContents(UserDirectories::ConfigHome() + "/user-dirs.dirs", kUserDirsLimit);
    if (!text) return std::nullopt;
    std::optional<std::string> found;
    std::string_view rest = *text;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Comment lines and other variables fail this prefix test, and the "=" in the prefix keeps
        // out longer names that merely begin with the variable.
        if (line.rfind(variable + "=", 0) != 0) continue;
        // Each match overwrites found, so a last line whose value is not absolute leaves nullopt
        // even after a valid earlier one.
        found = ExpandHome(UnquoteValue(line.substr(variable.size() + 1)));  // the last assignment wins
    }
    return found;
}

}  // namespace

std::string UserDirectories::Home() {
    std::string home = AbsoluteEnvironment("HOME");
    if (!home.empty()) return home;
    // getpwuid_r writes the entry's strings into this buffer; on failure, no entry or a relative
    // home the result is "/".
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        result->pw_dir[0] == '/')
        return result->pw_dir;
    return "/";
}

std::string UserDirectories::ConfigHome() {
    std::string configured = AbsoluteEnvironment("XDG_CONFIG_HOME");
    return configured.empty() ? Home() + "/.config" : configured;
}

std::string UserDirectories::DataHome() {
    std::string configured = AbsoluteEnvironment("XDG_DATA_HOME");
    return configured.empty() ? Home() + "/.local/share" : configured;
}

std::string UserDirectories::CacheHome() {
    std::string configured = AbsoluteEnvironment("XDG_CACHE_HOME");
    return configured.empty() ? Home() + "/.cache" : configured;
}

std::optional<std::string> UserDirectories::Lookup(std::string_view key) {
    std::string variable = "XDG_" + std::string(key) + "_DIR";
    // An empty or relative environment value falls through to user-dirs.dirs.
    if (const char* value = std::getenv(variable.c_str()); value && *value) {
        if (auto expanded = ExpandHome(value)) return expanded;
    }
    return LookupInUserDirsFile(variable);
}

std::string UserDirectories::Desktop() {
    std::optional<std::string> desktop = Lookup("DESKTOP");
    return desktop && IsExistingFolder(*desktop) ? *desktop : Home();
}

std::string UserDirectories::Documents() {
    std::optional<std::string> documents = Lookup("DOCUMENTS");
    return documents && IsExistingFolder(*documents) ? *documents : Home();
}

std::string UserDirectories::Templates() {
    std::optional<std::string> templates = Lookup("TEMPLATES");
    // xdg-user-dirs sets a disabled entry to $HOME itself: then there are no templates.
    if (!templates || *templates == Home() || !IsExistingFolder(*templates)) return std::string();
    return *templates;
}

}  // namespace quorvane
