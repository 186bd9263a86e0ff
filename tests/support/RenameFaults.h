#pragma once
// Plays a file system without RENAME_NOREPLACE (NFS, CIFS, many FUSE mounts):
// while one of these lives, every renameat2 of the test program that asks for
// that flag fails with EINVAL, as it does there. Other renames are untouched.
namespace testing_support {

class NoReplaceRenameRefused {
public:
    NoReplaceRenameRefused();
    ~NoReplaceRenameRefused();
    NoReplaceRenameRefused(const NoReplaceRenameRefused&) = delete;
    NoReplaceRenameRefused& operator=(const NoReplaceRenameRefused&) = delete;

    // How many calls were refused so far.
    static int Refusals();
};

}  // namespace testing_support
