#pragma once
// Extended attributes carried from one open file or folder to another, as mv
// does: the user.* attributes and the ACLs (system.posix_acl_*) among them.
// An attribute the target's file system does not support is left out, and so
// is a privileged one (trusted.*, security.*) this process may not set; any
// other failure is reported, so a move or a save can keep its original instead.
namespace quorvane {

// Also removes an access ACL that toFd has and fromFd lacks (one the new file
// inherited from its folder's default ACL). 0, or the errno of the first
// attribute that could be neither copied nor left out.
int CopyExtendedAttributes(int fromFd, int toFd);

}  // namespace quorvane
