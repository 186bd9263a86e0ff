#pragma once
// The applications of this desktop for a MIME type, read from the
// freedesktop desktop entries (applications folders of the XDG data
// directories) and the mimeapps.list files (default, added and removed
// associations), and started with posix_spawnp of their Exec line: no shell.
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvane {

struct DesktopApplication {
    std::string id;    // "org.example.Editor.desktop"
    std::string file;  // path of the entry
    std::string name;
    std::string exec;
    std::string icon;
    std::vector<std::string> mimeTypes;
    bool hidden = false;  // Hidden, NoDisplay or not an application: not offered unless associated
    bool terminal = false;
};

// What the mimeapps.list files say about one MIME type.
struct MimeAssociations {
    std::vector<std::string> defaults, added;
    std::set<std::string> removed;
};

class DesktopApplications {
public:
    // Parses the [Desktop Entry] group; nullopt when it is not a usable application
    // (an Exec line that names no program is not).
    static std::optional<DesktopApplication> ParseEntry(const std::string& text, const std::string& id,
                                                        const std::string& file);

    // Adds what one mimeapps.list text says about the MIME type; ids removed by an
    // earlier text are not added.
    static void ReadMimeAppsList(const std::string& text, const std::string& mimeType, MimeAssociations& associations);
    // Applications for the MIME type and then for its ancestors: the defaults first,
    // then added associations, then every entry that lists the type; removed ones left out.
    static std::vector<DesktopApplication> ForMimeType(const std::string& mimeType);
    // The MIME type of a file by name and contents ("inode/directory" for folders).
    static std::string MimeTypeOf(const std::string& path);
    static std::string TypeDescription(const std::string& mimeType);

    // The usable entry with this id ("name.desktop"; "sub-name.desktop" for
    // applications/sub/name.desktop), the first found in DataDirectories.
    static std::optional<DesktopApplication> FindEntry(const std::string& id);

    // Starts the application with the files; false when its Exec line is broken or no process started.
    static bool Launch(const DesktopApplication& application, const std::vector<std::string>& paths);

    // $XDG_DATA_HOME then $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
    static std::vector<std::string> DataDirectories();
    // $XDG_CONFIG_HOME then $XDG_CONFIG_DIRS (default /etc/xdg).
    static std::vector<std::string> ConfigDirectories();
};

}  // namespace quorvane
