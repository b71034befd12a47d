// The one way the program writes a file: the new contents replace the old file in one step, so a
// failed write never leaves the user with half a file.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Replaces the file at `path` by `bytes`: a temporary file in the same folder is written, flushed
// and synced to the disk, given the old file's permissions and renamed over the old one. A link
// stays a link and the file it points to is replaced. Temporary files of earlier writes to the same
// target that were cut short (their process no longer runs) are removed first.
// Refuses a read-only file, a folder, a device or a named pipe. On any failure the old file is
// untouched, the temporary file is gone, and AppError (kPathAccess, kPathNotFound, kBadFileName,
// kDiskFull or kDeviceIO) carries a sentence saying why.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace plat
