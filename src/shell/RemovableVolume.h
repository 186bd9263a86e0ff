#pragma once
// A file system on a removable drive that is not mounted yet.
#include <string>

namespace quorvane {

struct RemovableVolume {
    std::string objectPath;  // the UDisks2 block object
    std::string device;      // such as /dev/sdb1
    std::string label;       // "Untitled" when it has none
};

}  // namespace quorvane
