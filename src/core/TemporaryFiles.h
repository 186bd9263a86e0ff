#pragma once
// The temporary files this run made (batch script, listing, extracted
// copies); all are deleted at exit, failures ignored.
#include <map>
#include <set>
#include <string>

namespace quorvane {

class TemporaryFiles {
public:
    static TemporaryFiles& Instance();

    // The user's temporary folder ($TMPDIR, else /tmp), without a trailing "/".
    static std::string Folder();

    void Register(const std::string& path) { paths_.insert(path); }
    // The path of a file of a fixed name in the temporary folder: fixed on
    // its first use in the run, so that later uses rewrite the same file
    // even if the folder setting changes, and deleted at exit.
    const std::string& FixedPath(const std::string& name);
    void Forget(const std::string& path) { paths_.erase(path); }
    // At exit: deletes the files and forgets the fixed paths.
    void DeleteAll();

private:
    std::set<std::string> paths_;
    std::map<std::string, std::string> fixedPaths_;  // by name
};

}  // namespace quorvane
