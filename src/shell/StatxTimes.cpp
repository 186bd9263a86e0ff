/*
 * Converts one statx result into the three FileTime values, indexed by DateKind.
 */
#include "shell/StatxTimes.h"

namespace quorvane {

ItemTimes ItemTimesOf(const struct statx& status) {
    ItemTimes times{};
    times[int(DateKind::Modified)] = FileTimeFromUnix(status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec);
    // Birth time is read only when stx_mask reports it; otherwise Created keeps 0.
    if (status.stx_mask & STATX_BTIME)
        times[int(DateKind::Created)] = FileTimeFromUnix(status.stx_btime.tv_sec, status.stx_btime.tv_nsec);
    times[int(DateKind::Accessed)] = FileTimeFromUnix(status.stx_atime.tv_sec, status.stx_atime.tv_nsec);
    return times;
}

}  // namespace quorvane
