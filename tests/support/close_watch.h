// The close() calls that the program's own code makes while a CloseWatch lives, each with its
// outcome: for tests of code that must close exactly the descriptors it opened. The unit tests are
// linked with --wrap=close, so the calls of the program's and the tests' code pass through here
// (those inside the C library and other shared libraries do not).
#pragma once

#include <vector>

namespace quarnel::testing {

struct ClosedDescriptor {
    int fd;
    int result;  // what close() returned
    int error;   // its errno when it failed, else 0
};

class CloseWatch {
public:
    CloseWatch();
    ~CloseWatch();
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    const std::vector<ClosedDescriptor>& closes() const { return closes_; }

private:
    std::vector<ClosedDescriptor> closes_;
};

// The descriptors this process holds open now, from /proc/self/fd.
std::vector<int> openDescriptors();

}  // namespace quarnel::testing
