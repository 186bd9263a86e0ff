/*
 * Finds and runs the thumbnailer programs of the XDG data folders. The constructor scans each
 * thumbnailers folder in DataDirectories order and parses each file once per name into a
 * Thumbnailer. Make picks a thumbnailer with For, creates a PrivateFolder, fills the Exec words
 * with Arguments and starts them with RunWithin. RunWithin gives the program its own process group
 * and /dev/null for standard input and output, then polls until it exits or the limit passes. The
 * PNG it wrote is then decoded, and the folder is removed afterwards.
 */
#include "shell/DesktopThumbnailers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMimeDatabase>
#include <QMimeType>
#include <cerrno>
#include <set>
#include <thread>

#include "core/TemporaryFiles.h"
#include "shell/DesktopApplications.h"
#include "shell/DesktopExecLine.h"
#include "shell/FileContents.h"
#include "shell/FolderNames.h"
#include "shell/KeyFileGroups.h"
#include "shell/ProgramLocation.h"

extern char** environ;

namespace quorvane {
namespace {

// The read cap passed to ReadFileContents: 1 << 16, which is 65536 bytes.
constexpr std::size_t kEntryLimit = 1 << 16;
// With the default 10000 ms limit, this allows about 1000 polls.
constexpr std::chrono::milliseconds kPollStep{10};

// The .thumbnailer files of one folder, by file name.
std::vector<std::string> ThumbnailerNames(const std::string& folder) {
    std::vector<std::string> names;
    ReadFolderNames(folder, names);  // a folder that cannot be read offers none
    // This keeps names ending in ".thumbnailer", but not a file named just that.
    std::erase_if(names, [](const std::string& name) { return name == ".thumbnailer" || !name.ends_with(".thumbnailer"); });
    return names;
}

// This works like desktop field codes, but with %i, %o, %s and %u. A '%' at the end is kept, and
// the result is still one argument. For example, "--size=%s" with size 256 gives "--size=256".
std::string ReplaceCodes(const std::string& word, const std::string& input, const std::string& output,
                         const std::string& size, const std::string& uri) {
    std::string result;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            result += word[i];
            continue;
        }
        switch (word[++i]) {
            case 'i': result += input; break;
            case 'o': result += output; break;
            case 's': result += size; break;
            case 'u': result += uri; break;
            case '%': result += '%'; break;
            default: break;  // an unknown code vanishes
        }
    }
    return result;
}

// Ends the program and whatever it started: it runs in a process group of its own.
void KillGroup(pid_t child) {
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    // Reaping the child leaves no zombie behind. The wait is repeated when a signal interrupts it.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A private folder for one thumbnailer's output, removed with the object.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = TemporaryFiles::Folder() + "/quorvane-thumbnail-XXXXXX";
        // mkdtemp rewrites the XXXXXX in place. On failure path_ stays empty, which Make treats as
        // failure.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        if (path_.empty()) return;
        std::vector<std::string> names;
        ReadFolderNames(path_, names);
        for (const std::string& name : names) ::unlink((path_ + "/" + name).c_str());
        ::rmdir(path_.c_str());
    }
    // A copy would remove the same folder twice.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

DesktopThumbnailers::DesktopThumbnailers(std::chrono::milliseconds limit) : limit_(limit) {
    std::set<std::string> seen;
    for (const std::string& data : DesktopApplications::DataDirectories()) {
        std::string folder = data + "/thumbnailers";
        for (const std::string& name : ThumbnailerNames(folder)) {
            // The name is claimed before reading, so an earlier file that cannot be read or parsed
            // still hides later files of the same name.
            if (!seen.insert(name).second) continue;
            std::optional<std::string> text = ReadFileContents(folder + "/" + name, kEntryLimit);
            if (!text) continue;
            if (std::optional<Thumbnailer> parsed = Parse(*text, folder + "/" + name)) thumbnailers_.push_back(*parsed);
        }
    }
}

std::optional<Thumbnailer> DesktopThumbnailers::Parse(const std::string& text, const std::string& file) {
    Groups groups = ParseGroups(text);
    auto entry = groups.find("Thumbnailer Entry");
    if (entry == groups.end()) return std::nullopt;
    // A missing key reads as an empty string. An empty Exec gives no words and fails NamesProgram.
    auto value = [&](const char* key) {
        auto found = entry->second.find(key);
        return found == entry->second.end() ? std::string() : found->second;
    };
    std::optional<std::vector<std::string>> words = DesktopExecLine::Split(value("Exec"));
    // The program and any TryExec must be found now, so For never picks an entry that cannot
    // start.
    if (!words || !DesktopExecLine::NamesProgram(*words) || !LocateProgram(words->front())) return std::nullopt;
    std::string tryExec = value("TryExec");
    if (!tryExec.empty() && !LocateProgram(tryExec)) return std::nullopt;
    return Thumbnailer{file, std::move(*words), SplitList(value("MimeType"), ';')};
}

std::vector<std::string> DesktopThumbnailers::Arguments(const Thumbnailer& thumbnailer, const std::string& input,
                                                        const std::string& output, int size, const std::string& uri) {
    std::vector<std::string> arguments;
    std::string sizeText = std::to_string(size);
    // Each word stays one argument whatever the path holds, so spaces or a leading dash in a path
    // cannot split a word or add one.
    for (const std::string& word : thumbnailer.words) arguments.push_back(ReplaceCodes(word, input, output, sizeText, uri));
    return arguments;
}

bool DesktopThumbnailers::RunWithin(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    if (argv.empty() || argv.front().empty()) return false;
    std::vector<char*> pointers;
    // The pointers point into argv's strings, which outlive the spawn. posix_spawnp takes char*
    // const[], hence the cast.
    for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // With no group set, the child leads a new group with its own pid, which lets KillGroup reach
    // everything it starts.
    int error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    for (int fd = 0; fd <= 2 && error == 0; ++fd)
        error = posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t child = -1;
    if (error == 0) error = posix_spawnp(&child, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;

    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(child, &status, WNOHANG);
        // Only a normal exit with status 0 counts as success. Death by a signal does not.
        if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A return of 0 means the child is still running. EINTR just leads to the next poll.
        if (ended < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            KillGroup(child);
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

// The first matching thumbnailer in scan order wins. A listed type matches exactly or through
// inheritance in Qt's MIME database, and an unknown type only matches exactly.
const Thumbnailer* DesktopThumbnailers::For(const std::string& mimeType) const {
    QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType));
    for (const Thumbnailer& thumbnailer : thumbnailers_)
        for (const std::string& listed : thumbnailer.mimeTypes)
            if (listed == mimeType || (type.isValid() && type.inherits(QString::fromStdString(listed)))) return &thumbnailer;
    return nullptr;
}

DecodedImage DesktopThumbnailers::Make(const std::string& path, const std::string& uri, int size) const {
    const Thumbnailer* thumbnailer = For(DesktopApplications::MimeTypeOf(path));
    // NotAnImage lets the caller treat "no thumbnailer" like "not an image". Other failures return
    // a default-constructed result.
    if (!thumbnailer) return {DecodeOutcome::NotAnImage, {}};
    PrivateFolder folder;
    if (folder.Path().empty()) return {};
    std::string output = folder.Path() + "/thumbnail.png";
    if (!RunWithin(Arguments(*thumbnailer, path, output, size, uri), limit_)) return {};
    // The folder is removed only after this decode has read the output.
    return DecodeImageFile(output, size);
}

}  // namespace quorvane
