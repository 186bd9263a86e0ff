/*
 * Copies the extended attributes of one open file to another. The name list and each value are
 * read by asking for the size, then reading, and asking again when the data grew in between. An
 * attribute the target cannot hold, or a privileged one this process may not set, is dropped. Any
 * other error stops the copy and is returned. After the loop, the target loses an access ACL the
 * source did not have.
 */
#include "shell/ExtendedAttributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace quorvane {
namespace {

// A failed call that left errno at zero would otherwise report 0, which means success here, so EIO
// stands in.
int LastError() { return errno != 0 ? errno : EIO; }

constexpr const char* kAccessAcl = "system.posix_acl_access";

bool IsUnsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// Only privileged processes set these; a user's copy goes without them, as mv's does.
bool IsPrivileged(std::string_view name) { return name.rfind("trusted.", 0) == 0 || name.rfind("security.", 0) == 0; }

// flistxattr/fgetxattr into text, asking again when it grew between size and read.
template <typename Read>
int ReadSized(std::string& text, Read read) {
    for (;;) {
        // A null buffer of size 0 only asks for the current size; nothing is read.
        ssize_t size = read(nullptr, 0);
        if (size < 0) return LastError();
        text.resize(std::size_t(size));
        if (size == 0) return 0;
        ssize_t got = read(text.data(), text.size());
        if (got >= 0) {
            text.resize(std::size_t(got));
            return 0;
        }
        // ERANGE means the list or value grew past the size just measured, so the loop measures
        // again; any other error ends it.
        if (errno != ERANGE) return LastError();
    }
}

int CopyOne(int fromFd, int toFd, const char* name) {
    std::string value;
    int error = ReadSized(value, [&](char* into, std::size_t size) { return ::fgetxattr(fromFd, name, into, size); });
    if (error == ENODATA) return 0;  // removed meanwhile
    if (error != 0) return error;
    if (::fsetxattr(toFd, name, value.data(), value.size(), 0) == 0) return 0;
    error = LastError();
    if (IsUnsupported(error) || ((error == EPERM || error == EACCES) && IsPrivileged(name))) return 0;
    return error;
}

}  // namespace

int CopyExtendedAttributes(int fromFd, int toFd) {
    std::string names;
    int error = ReadSized(names, [&](char* into, std::size_t size) { return ::flistxattr(fromFd, into, size); });
    if (IsUnsupported(error)) return 0;  // a source without attributes at all
    if (error != 0) return error;
    bool fromHasAcl = false;
    // The names come as one run of NUL-terminated strings, so "user.a\0user.b\0" gives "user.a" at
    // 0 and "user.b" at 7.
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.c_str() + at;
        at += std::string_view(name).size() + 1;
        if (*name == '\0') continue;
        fromHasAcl = fromHasAcl || std::string_view(name) == kAccessAcl;
        error = CopyOne(fromFd, toFd, name);
        if (error != 0) return error;
    }
    // When the source had an access ACL, it was already copied over. Otherwise the target's own
    // ACL is removed, and ENODATA (the target had none) counts as success.
    if (fromHasAcl || ::fremovexattr(toFd, kAccessAcl) == 0) return 0;
    error = LastError();
    return error == ENODATA || IsUnsupported(error) ? 0 : error;
}

}  // namespace quorvane
