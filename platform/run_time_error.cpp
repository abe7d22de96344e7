/*
 * Maps an errno value to a classic error code; several values can share one code, and an unlisted
 * value, 0 included, becomes DeviceFault.
 */
#include "platform/run_time_error.h"

#include <cerrno>

namespace qv::platform {

ErrorCode ErrorCodeFromErrno(int err) {
    switch (err) {
    case ENOENT: return ErrorCode::FileNotFound;
    case ENOTDIR: return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return ErrorCode::DiskFull;
    case ENAMETOOLONG:
    case EINVAL: return ErrorCode::BadFileName;
    case EISDIR: return ErrorCode::PathFileAccessError;
    default: return ErrorCode::DeviceFault;
    }
}

}  // namespace qv::platform
