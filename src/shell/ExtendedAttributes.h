#pragma once
// Extended attributes of open files; POSIX ACLs are among them
// (system.posix_acl_access).

namespace quorvane {

// Gives the file open as to every extended attribute of the file open as
// from. An attribute the target does not support, or that the user may not
// set, is skipped. An access ACL that to has and from lacks (one inherited
// from a folder's default ACL) is removed. 0, or the errno of the failing call.
int CopyExtendedAttributes(int from, int to);

}  // namespace quorvane
