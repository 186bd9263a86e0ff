// Opens archives the way a pane does, for timing beside bsdtar:
//   archive_driver list ARCHIVE                 reads the archive's top into pane items
//   archive_driver enter ARCHIVE FOLDER [N]     opens the archive, then enters FOLDER inside it
//                                               N times (default 1000) and prints the mean time
//   archive_driver extract TARGET ARCHIVE       copies every item of the archive into TARGET
// Existing targets are overwritten without a question; any error ends the run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "panes/PaneFolder.h"
#include "shell/FileOperationJob.h"
#include "shell/ShellNamespace.h"

namespace {

using namespace quorvane;

class Unattended : public FileOperationListener {
public:
    OperationAnswer AskOverwrite(const OverwriteQuestion&) override { return OperationAnswer::YesToAll; }
    OperationAnswer AskAboutError(const OperationError& error) override {
        std::fprintf(stderr, "cannot %s %s: %s\n", error.action.c_str(), error.path.c_str(), error.reason.c_str());
        return OperationAnswer::Cancel;
    }
};

constexpr std::uint32_t kFlags = enumflags::Pane | enumflags::IncludeHidden;

int List(Namespace& shellNamespace, const std::string& archive) {
    PaneFolder folder(shellNamespace, kFlags);
    if (folder.Open(archive, true) == EnumerateResult::Failed) {
        std::fprintf(stderr, "cannot open %s\n", archive.c_str());
        return 1;
    }
    std::printf("%zu\n", folder.Items().size());
    return 0;
}

int Enter(Namespace& shellNamespace, const std::string& archive, const std::string& inside, int times) {
    if (List(shellNamespace, archive) != 0) return 1;
    std::string location = archive + "/" + inside;
    auto start = std::chrono::steady_clock::now();
    std::size_t items = 0;
    for (int i = 0; i < times; ++i) {
        PaneFolder folder(shellNamespace, kFlags);
        if (folder.Open(location, true) == EnumerateResult::Failed) {
            std::fprintf(stderr, "cannot open %s\n", location.c_str());
            return 1;
        }
        items = folder.Items().size();
    }
    double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / times;
    std::printf("entering %s (%zu items): %.1f us\n", inside.c_str(), items, micros);
    return 0;
}

int Extract(Namespace& shellNamespace, const std::string& target, const std::string& archive) {
    FileOperationRequest request;
    request.kind = FileOperationKind::ExtractFromArchive;
    request.targetFolder = target;
    request.askConfirmation = false;
    std::optional<ShellFolder> top = shellNamespace.Bind(archive);
    if (!top) return 1;
    shellNamespace.Enumerate(*top, kFlags, [&](ShellItem&& item) { request.sources.push_back(item.location); });
    Unattended listener;
    FileOperationResult result = FileOperationJob(request, listener).Run();
    return result.Succeeded() ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr, "usage: archive_driver list ARCHIVE | enter ARCHIVE FOLDER [N] | extract TARGET ARCHIVE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string verb = argv[1];
    auto shellNamespace = ShellNamespace::CreateDefault();
    if (verb == "list") return List(*shellNamespace, argv[2]);
    if (verb == "enter" && argc >= 4) return Enter(*shellNamespace, argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 1000);
    if (verb == "extract" && argc >= 4) return Extract(*shellNamespace, argv[2], argv[3]);
    return Usage();
}
