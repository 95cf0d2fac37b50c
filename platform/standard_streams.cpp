// Closed standard streams and whole writes.
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace vellumio {

namespace {

// open() takes the lowest free descriptor, which is fd itself while fd is closed.
bool fillWithNull(int fd, int flags) {
    // Only EBADF means that fd is closed; an open stream is left alone.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
        return false;
    }
    const int opened = open("/dev/null", flags | O_NOCTTY);
    // With a lower descriptor also free, open() returns that one, so the null device is moved to
    // fd and the extra descriptor closed.
    if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
    }
    return true;
}

}  // namespace

ClosedStreams reopenClosedStreams() {
    ClosedStreams closed;
    // Lowest first: with 0 and 1 both closed, filling 0 leaves 1 as the lowest free one for the
    // next call.
    closed.in = fillWithNull(STDIN_FILENO, O_RDONLY);
    closed.out = fillWithNull(STDOUT_FILENO, O_RDONLY);
    closed.err = fillWithNull(STDERR_FILENO, O_WRONLY);
    return closed;
}

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        // A write may take only part of the data; the loop goes on with the rest.
        if (n >= 0) {
            data += n;
            size -= std::size_t(n);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, -1) >= 0 || errno == EINTR) {
                continue;
            }
        }
        return errno;
    }
    return 0;
}

std::function<void(const std::string&)> standardOutputLines(int& writeError) {
    // Holds writeError by reference, so the caller's variable must outlive the returned function.
    return [&writeError](const std::string& line) {
        if (writeError != 0) {
            return;
        }
        const std::string out = line + '\n';
        writeError = writeAll(STDOUT_FILENO, out.data(), out.size());
    };
}

}  // namespace vellumio
