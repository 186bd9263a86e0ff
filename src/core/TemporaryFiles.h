#pragma once
// The temporary files this run made (batch script, listing, extracted
// copies); all are deleted at exit, failures ignored.
#include <set>
#include <string>

namespace quorvane {

class TemporaryFiles {
public:
    static TemporaryFiles& Instance();

    // The user's temporary folder ($TMPDIR, else /tmp), without a trailing "/".
    static std::string Folder();

    void Register(const std::string& path) { paths_.insert(path); }
    void Forget(const std::string& path) { paths_.erase(path); }
    void DeleteAll();

private:
    std::set<std::string> paths_;
};

}  // namespace quorvane
