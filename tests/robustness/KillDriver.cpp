// A child for the kill tests: does one piece of work that must survive a
// SIGKILL at any moment without losing data, the way the program does it.
//   kill_driver move SOURCE_FOLDER TARGET_FOLDER   every entry of the source moved into the target
//   kill_driver save PATH CONTENTS_FILE            PATH saved by the editor's writer with those contents
//   kill_driver settings PROFILE COUNT VALUE       COUNT settings written, each VALUE and its number
//   kill_driver check-settings PROFILE COUNT       prints the one VALUE all COUNT settings hold, else "mixed"
//   kill_driver ready                              does nothing: how long starting takes
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "editor/SafeFileWriter.h"
#include "shell/FileOperationJob.h"
#include "shell/IniSettingsStore.h"

namespace {

using namespace quorvane;

class AnsweringListener : public FileOperationListener {
public:
    OperationAnswer AskOverwrite(const OverwriteQuestion&) override { return OperationAnswer::YesToAll; }
    OperationAnswer AskAboutError(const OperationError& error) override {
        std::fprintf(stderr, "error: %s: %s\n", error.path.c_str(), error.reason.c_str());
        return OperationAnswer::Skip;
    }
};

int Move(const std::string& source, const std::string& target) {
    FileOperationRequest request;
    request.kind = FileOperationKind::Move;
    request.targetFolder = target;
    request.askConfirmation = false;
    DIR* dir = ::opendir(source.c_str());
    if (!dir) return 2;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") request.sources.push_back(source + "/" + name);
    }
    ::closedir(dir);
    AnsweringListener listener;
    return FileOperationJob(std::move(request), listener).Run().Succeeded() ? 0 : 1;
}

int Save(const std::string& path, const std::string& contentsFile) {
    std::ifstream in(contentsFile, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return SafeFileWriter::Write(path, bytes).ok ? 0 : 1;
}

std::string Key(int index) { return "Key" + std::to_string(index); }

int WriteSettings(const std::string& profile, int count, const std::string& value) {
    IniSettingsStore store(profile);
    for (int index = 0; index < count; ++index)
        store.WriteSettingString("Kill Test", Key(index), value + " " + std::to_string(index));
    store.Flush();
    return 0;
}

int CheckSettings(const std::string& profile, int count) {
    IniSettingsStore store(profile);
    std::string common;
    for (int index = 0; index < count; ++index) {
        const std::string text = store.ReadSettingString("Kill Test", Key(index), "");
        const std::string suffix = " " + std::to_string(index);
        if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
            std::printf("mixed");
            return 0;
        }
        const std::string value = text.substr(0, text.size() - suffix.size());
        if (index > 0 && value != common) {
            std::printf("mixed");
            return 0;
        }
        common = value;
    }
    std::printf("%s", common.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "ready") return 0;
    if (args.size() == 3 && args[0] == "move") return Move(args[1], args[2]);
    if (args.size() == 3 && args[0] == "save") return Save(args[1], args[2]);
    if (args.size() == 4 && args[0] == "settings") return WriteSettings(args[1], std::atoi(args[2].c_str()), args[3]);
    if (args.size() == 3 && args[0] == "check-settings") return CheckSettings(args[1], std::atoi(args[2].c_str()));
    std::fprintf(stderr, "usage: kill_driver move|save|settings|check-settings ...\n");
    return 2;
}
