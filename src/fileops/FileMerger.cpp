#include "fileops/FileMerger.h"

#include <unistd.h>

#include "shell/RegularFile.h"
#include "shell/WriteTarget.h"

namespace quorvane {

bool FileMerger::CreationOutOfOrder(const std::vector<MergeSource>& sources) {
    for (std::size_t i = 1; i < sources.size(); ++i)
        if (sources[i - 1].created > sources[i].created) return true;
    return false;
}

std::string FileMerger::ProposedTargetName(const std::string& lastName) {
    const std::size_t dot = lastName.rfind('.');
    return dot == std::string::npos ? lastName : lastName.substr(0, dot);
}

FileMerger::Outcome FileMerger::Merge(const std::vector<std::string>& sources, const std::string& target) {
    port_.BeginStatusProgress(kProgressText);
    std::vector<FileIdentity> beingRead;
    Outcome outcome = Prepare(sources, target, beingRead);
    int out = -1;
    if (outcome == Outcome::Merged && OpenWriteTarget(target, beingRead, out) != 0) outcome = Outcome::Failed;
    if (outcome == Outcome::Merged) {
        const FileIdentity targetIdentity = IdentityOf(out);
        ProgressAccumulator progress(port_, double(sources.size()));
        for (const std::string& source : sources) {
            progress.ItemDone();
            if (!Append(source, out, targetIdentity)) {
                outcome = Outcome::Failed;
                break;
            }
        }
        if (::close(out) != 0) outcome = Outcome::Failed;
    }
    port_.EndStatusProgress();
    return outcome;
}

// Everything that is decided before the target is touched: a folder there,
// the target being one of the sources, and the overwrite question.
FileMerger::Outcome FileMerger::Prepare(const std::vector<std::string>& sources, const std::string& target,
                                        std::vector<FileIdentity>& beingRead) {
    for (const std::string& source : sources)
        for (const FileIdentity& identity : IdentitiesOf(source)) beingRead.push_back(identity);
    const TargetKind kind = TargetKindOf(target);
    if (kind == TargetKind::Missing) return Outcome::Merged;
    if (kind != TargetKind::File) return Outcome::Failed;
    for (const FileIdentity& identity : IdentitiesOf(target))
        for (const FileIdentity& read : beingRead)
            if (identity == read) return Outcome::Failed;
    const Answer answer = port_.Ask(Question{"Quorvane", target + "\n\nMerge target file exists, overwrite anyway?",
                                             QuestionIcon::Warning, {Answer::Yes, Answer::No}, Answer::No});
    return answer == Answer::Yes ? Outcome::Merged : Outcome::Declined;
}

// Copies one source to its end as it is read now (a growing file gives what
// was there when the end was reached).
bool FileMerger::Append(const std::string& source, int out, FileIdentity targetIdentity) {
    RegularFile in = OpenRegularFile(source, FinalLink::Follow);
    // Checked again on the open file: the name may have changed since.
    if (!in.IsOpen() || IdentityOf(in.Fd()) == targetIdentity) return false;
    for (;;) {
        if (port_.PollEscapeOrQuit()) return false;
        const std::int64_t copied = copier_.Step(in.Fd(), out, SteppedCopier::kStepBytes);
        if (copied < 0) return false;
        if (copied == 0) return true;
    }
}

}  // namespace quorvane
