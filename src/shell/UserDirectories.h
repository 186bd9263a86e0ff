#pragma once
// The user's folders by the freedesktop.org rules: home, the XDG base
// folders and the "user dirs" (desktop, documents, templates) that
// user-dirs.dirs or the environment name.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

class UserDirectories {
public:
    // $HOME, else the password database's home, else "/".
    static std::string Home();
    // $XDG_CONFIG_HOME when absolute, else ~/.config.
    static std::string ConfigHome();
    // $XDG_DATA_HOME when absolute, else ~/.local/share.
    static std::string DataHome();
    // $XDG_CACHE_HOME when absolute, else ~/.cache.
    static std::string CacheHome();
    // XDG_DESKTOP_DIR when it names an existing folder, else home.
    static std::string Desktop();
    // XDG_DOCUMENTS_DIR when it names an existing folder, else home.
    static std::string Documents();
    // XDG_TEMPLATES_DIR when it names an existing folder, else empty (no templates).
    static std::string Templates();
    // The folder XDG_<key>_DIR names in the environment, else in $XDG_CONFIG_HOME/user-dirs.dirs
    // ("$HOME" expanded); nullopt when neither names an absolute path.
    static std::optional<std::string> Lookup(std::string_view key);
};

}  // namespace quorvane
