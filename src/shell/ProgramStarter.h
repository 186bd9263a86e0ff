#pragma once
// What the command runner needs of the platform to start a typed command:
// a process from its words, a document in its program, and the command an
// application is registered under.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program (argv[0], searched on PATH unless it holds a "/")
    // without a shell and without waiting; false when it could not start.
    virtual bool Start(const std::vector<std::string>& argv) = 0;
    // Opens an existing file or folder with its default application.
    virtual bool OpenDocument(const std::string& path) = 0;
    // The command of the desktop entry named after the program
    // ("program.desktop" in the applications folders): its Exec line without
    // field codes. None when there is no usable entry.
    virtual std::optional<std::vector<std::string>> RegisteredCommand(const std::string& program) = 0;
};

// The real thing: posix_spawnp, the desktop's default applications and its desktop entries.
class SystemProgramStarter : public ProgramStarter {
public:
    bool Start(const std::vector<std::string>& argv) override;
    bool OpenDocument(const std::string& path) override;
    std::optional<std::vector<std::string>> RegisteredCommand(const std::string& program) override;
};

}  // namespace quorvane
