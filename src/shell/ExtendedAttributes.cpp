#include "shell/ExtendedAttributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace quorvane {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// Asks query(buffer, size) until the buffer holds the whole answer (the
// answer may grow between asking its size and reading it).
template <typename Query>
int ReadGrowing(Query query, std::vector<char>& buffer) {
    for (;;) {
        ssize_t needed = query(nullptr, 0);
        if (needed < 0) return errno;
        buffer.resize(static_cast<std::size_t>(needed));
        ssize_t got = needed == 0 ? 0 : query(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
}

bool NotSupportedOrNotPermitted(int error) { return error == ENOTSUP || error == ENOSYS || error == EPERM; }

}  // namespace

int CopyExtendedAttributes(int from, int to) {
    std::vector<char> names;
    int error = ReadGrowing([&](char* buffer, std::size_t size) { return ::flistxattr(from, buffer, size); }, names);
    if (error != 0) return NotSupportedOrNotPermitted(error) ? 0 : error;
    bool fromHasAcl = false;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        fromHasAcl = fromHasAcl || std::strcmp(name, kAccessAcl) == 0;
        error =
            ReadGrowing([&](char* buffer, std::size_t size) { return ::fgetxattr(from, name, buffer, size); }, value);
        if (error == ENODATA) continue;  // removed meanwhile
        if (error != 0) return error;
        if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0 && !NotSupportedOrNotPermitted(errno))
            return errno;
    }
    if (!fromHasAcl && ::fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && !NotSupportedOrNotPermitted(errno))
        return errno;
    return 0;
}

}  // namespace quorvane
