#pragma once
// Gives every test a fresh HOME, XDG folders and TMPDIR of its own, so that
// nothing a test does reaches the real home or leaks into the next test.
#include <string>

namespace testing_support {

class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& Root() const { return root_; }
    // A path below the temporary root.
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

private:
    std::string root_;
};

// Installs a gtest listener that makes a TemporaryHome around every test.
void InstallTemporaryHomeListener();

// The temporary root of the running test.
const std::string& CurrentTestRoot();

}  // namespace testing_support
