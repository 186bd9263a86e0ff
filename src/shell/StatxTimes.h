#pragma once
// The three item times (modified, birth, accessed) from one statx answer;
// the birth time stays 0 where the file system does not record it.
#include <sys/stat.h>

#include "shell/ShellItem.h"

namespace quorvane {

ItemTimes ItemTimesOf(const struct statx& status);

}  // namespace quorvane
