#include "platform/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/error.h"

namespace plat {

namespace {

// The first characters of the file's name are enough to tell its temporary files apart.
constexpr std::size_t kLeafInTempName = 100;

[[noreturn]] void refuse(std::int32_t number, const std::string& reason) {
    raise(number, kPlatformSource, reason);
}

std::string systemReason(int err) {
    return std::string(std::strerror(err)) + ".";
}

[[noreturn]] void refuseWrite(int err, const std::string& what) {
    refuse(err == ENOSPC || err == EDQUOT ? kDiskFull : kDeviceIO, what + systemReason(err));
}

// The temporary file of a write; removed again unless the write got as far as the rename.
class TemporaryFile {
public:
    TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Closes the file; the errno of a failure, or 0.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
    void keep() { kept_ = true; }

private:
    int fd_;
    std::string path_;
    bool kept_ = false;
};

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

bool syncUnsupported(int err) {
    return err == EINVAL || err == EROFS || err == ENOTSUP;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The process that made a temporary file named stem + "<pid>-<n>.tmp", or 0 for another name.
long tempFileOwner(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem) || !name.ends_with(".tmp")) return 0;
    name.remove_prefix(stem.size());
    name.remove_suffix(4);
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !allDigits(name.substr(0, dash)) ||
        !allDigits(name.substr(dash + 1)))
        return 0;
    if (dash > 9) return 0;
    return std::stol(std::string(name.substr(0, dash)));
}

// Removes the temporary files of the same target that a write cut short left behind: those of a
// process that no longer runs, and this program's own (it writes one file at a time).
void removeStaleTemporaries(const std::filesystem::path& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const long owner = tempFileOwner(name, stem);
        if (owner <= 0) continue;
        const bool gone = owner == self || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH);
        if (!gone) continue;
        const std::string path = (folder / name).string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

void replaceFile(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    bool blank = true;
    for (char c : path) blank = blank && c == ' ';
    if (blank) refuse(kBadFileName, "No file name was given.");
    if (path.find('\0') != std::string::npos) refuse(kBadFileName, "The file name is not valid.");

    fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) refuse(kPathAccess, "It is a folder, not a file.");
    // Writing through a link keeps the link and replaces the file it points to.
    if (fs::is_symlink(fs::symlink_status(target, ec)) && fs::exists(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    const std::string leaf = target.filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") refuse(kBadFileName, "The file name is not valid.");
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) refuse(kPathAccess, "It is a folder, not a file.");
        if (!S_ISREG(old.st_mode)) refuse(kPathAccess, "It is a device or a named pipe, not a file.");
        // Write permission for nobody marks a file read-only, also for a user whom permissions
        // would not stop.
        if ((old.st_mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES)) {
            refuse(kPathAccess, "The file is read-only.");
        }
    }

    // A name of its own in the same folder, so that the rename stays on one file system.
    std::string stem = ".";
    stem.append(leaf, 0, kLeafInTempName);
    stem += '.';
    removeStaleTemporaries(folder, stem);
    const std::string ownStem = stem + std::to_string(::getpid()) + '-';
    static unsigned long counter = 0;
    std::string tempPath;
    int fd = -1;
    int err = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = (folder / (ownStem + std::to_string(counter++) + ".tmp")).string();
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        err = errno;
        if (fd < 0 && err != EEXIST) break;
    }
    if (fd < 0) {
        refuse(err == ENOENT || err == ENOTDIR ? kPathNotFound
               : err == ENAMETOOLONG           ? kBadFileName
                                               : kPathAccess,
               "A file cannot be created in the folder \"" + folder.string() + "\": " + systemReason(err));
    }
    TemporaryFile temp(fd, tempPath);
    if (exists) {
        // The new file belongs to whom the old one did, where this process may say so.
        (void)::fchown(fd, old.st_uid, old.st_gid);
        (void)::fchmod(fd, old.st_mode & 07777);
    }

    if (const int e = writeAll(fd, bytes); e != 0) refuseWrite(e, "Writing the file failed: ");
    if (::fsync(fd) != 0 && !syncUnsupported(errno))
        refuseWrite(errno, "Writing the file to the disk failed: ");
    if (const int e = temp.close(); e != 0) refuseWrite(e, "Writing the file failed: ");
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        refuse(kPathAccess, "The new file could not replace the old one: " + systemReason(errno));
    }
    temp.keep();

    // The rename itself reaches the disk with the folder; a folder that cannot be synced is no
    // failure of the write.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

}  // namespace plat
