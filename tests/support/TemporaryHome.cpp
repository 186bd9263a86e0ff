/*
 * Makes a unique folder for each test under QUORVANE_TEST_TMP, or under /tmp when that is unset,
 * and creates home, config, data, cache and tmp below it. HOME, the XDG variables and TMPDIR are
 * then pointed at those folders. A gtest listener makes one TemporaryHome at each test start and
 * destroys it at each test end, so CurrentTestRoot only works while a test runs.
 */
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace testing_support {
namespace {

// Set by OnTestStart and reset by OnTestEnd, so it is null between tests.
std::unique_ptr<TemporaryHome> currentHome;

void MakeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

class TemporaryHomeListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { currentHome = std::make_unique<TemporaryHome>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { currentHome.reset(); }
};

}  // namespace

TemporaryHome::TemporaryHome() {
    const char* base = std::getenv("QUORVANE_TEST_TMP");
    std::string pattern = std::string(base ? base : "/tmp") + "/quorvane-test-XXXXXX";
    // mkdtemp overwrites the six X characters in the string's own buffer, so the changed pattern
    // becomes the root.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    MakeFolder(Path("home"));
    MakeFolder(Path("config"));
    MakeFolder(Path("data"));
    MakeFolder(Path("cache"));
    MakeFolder(Path("tmp"));
    setenv("HOME", Path("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
    setenv("TMPDIR", Path("tmp").c_str(), 1);
    // Unset so that no value from the surrounding environment carries into the test.
    unsetenv("XDG_DESKTOP_DIR");
    unsetenv("XDG_DOCUMENTS_DIR");
}

TemporaryHome::~TemporaryHome() {
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Symbolic links are skipped because permissions follows links and could change a target
        // outside the root.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    // The iterator never visits the root itself, so its permissions are restored here before
    // remove_all.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

void InstallTemporaryHomeListener() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TemporaryHomeListener);
}

const std::string& CurrentTestRoot() {
    if (!currentHome) throw std::logic_error("no test is running");
    return currentHome->Root();
}

}  // namespace testing_support
