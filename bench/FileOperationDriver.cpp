// Runs one file-operation job from the command line, as the program would
// without its dialog, for timing beside cp and rm:
//   file_operation_driver copy|move TARGET_FOLDER SOURCE...
//   file_operation_driver trash|delete SOURCE...
//   file_operation_driver trash-each FOLDER      (every item of FOLDER, one by one)
// Existing targets are overwritten without a question; any error ends the run.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/CopyNames.h"
#include "shell/FileOperationJob.h"
#include "shell/FolderNames.h"

namespace {

class Unattended : public quorvane::FileOperationListener {
public:
    quorvane::OperationAnswer AskOverwrite(const quorvane::OverwriteQuestion&) override {
        return quorvane::OperationAnswer::YesToAll;
    }
    quorvane::OperationAnswer AskAboutError(const quorvane::OperationError& error) override {
        std::fprintf(stderr, "cannot %s %s: %s\n", error.action.c_str(), error.path.c_str(), error.reason.c_str());
        return quorvane::OperationAnswer::Cancel;
    }
};

int Usage() {
    std::fprintf(stderr, "usage: file_operation_driver copy|move TARGET SOURCE... | trash|delete SOURCE... | trash-each FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string verb = argv[1];
    quorvane::FileOperationRequest request;
    request.askConfirmation = false;
    int first = 2;
    if (verb == "copy" || verb == "move") {
        if (argc < 4) return Usage();
        request.kind = verb == "copy" ? quorvane::FileOperationKind::Copy : quorvane::FileOperationKind::Move;
        request.targetFolder = argv[2];
        first = 3;
    } else if (verb == "trash-each") {
        request.kind = quorvane::FileOperationKind::Trash;
        std::vector<std::string> names;
        if (quorvane::ReadFolderNames(argv[2], names) != 0) return 1;
        for (const std::string& name : names) request.sources.push_back(quorvane::CopyNames::Join(argv[2], name));
        first = argc;
    } else if (verb == "trash" || verb == "delete") {
        request.kind = verb == "trash" ? quorvane::FileOperationKind::Trash : quorvane::FileOperationKind::Delete;
    } else {
        return Usage();
    }
    for (int i = first; i < argc; ++i) request.sources.emplace_back(argv[i]);
    Unattended listener;
    quorvane::FileOperationJob job(request, listener);
    quorvane::FileOperationResult result = job.Run();
    return result.Succeeded() ? 0 : 1;
}
