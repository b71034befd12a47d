/*
 * Records each wrapped close() with its result and error while a CloseWatch lives, and lists the
 * open descriptors. The wrapper reaches the watch through one shared pointer, so only one watch
 * can be active at a time.
 */
#include "support/close_watch.h"

#include <dirent.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

std::vector<quarnel::testing::ClosedDescriptor>* watching = nullptr;

}  // namespace

// The linker's --wrap=close sends every close() of the linked objects here.
extern "C" int __real_close(int fd);

extern "C" int __wrap_close(int fd) {
    const int result = __real_close(fd);
    const int error = result == 0 ? 0 : errno;
    if (watching) watching->push_back({fd, result, error});
    // push_back may change errno, so the caller gets the value from close() back.
    errno = error;
    return result;
}

namespace quarnel::testing {

CloseWatch::CloseWatch() {
    watching = &closes_;
}

CloseWatch::~CloseWatch() {
    watching = nullptr;
}

std::vector<int> openDescriptors() {
    std::vector<int> fds;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return fds;
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int fd = std::atoi(name.c_str());
        // Leaves out the descriptor that reading the directory itself needs.
        if (fd != own) fds.push_back(fd);
    }
    ::closedir(dir);
    return fds;
}

}  // namespace quarnel::testing
