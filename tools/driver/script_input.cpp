// Reads the script program's input in chunks, line by line, with LF, CR and CR LF line ends.
#include "tools/driver/script_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vellumio {

// Opens the named file or takes standard input, then serves it as lines cut from a chunk buffer
// that readLine empties and fill reloads. A failure at any stage is kept as text in m_problem, and
// from then on readLine returns End, so the caller looks at the problem after the loop. Standard
// input is never marked as owned, so the destructor leaves it open.
ScriptInput::ScriptInput(const std::optional<std::string>& path, bool stdinClosed)
    : m_name(path ? *path : "standard input") {
    if (!path) {
        m_fd = STDIN_FILENO;
        if (stdinClosed) {
            m_problem = "cannot read standard input: it is closed";
            return;
        }
    } else {
        m_fd = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        m_ownsFd = m_fd >= 0;
        if (m_fd < 0) {
            fail(errno);
            return;
        }
    }
    // A directory opens, and only reading it fails: say so before the program starts Qt.
    struct stat info {};
    if (fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        fail(EISDIR);
    }
}

ScriptInput::~ScriptInput() {
    if (m_ownsFd) {
        close(m_fd);
    }
}

void ScriptInput::fail(int error) {
    m_problem = "cannot read " + m_name + ": " + std::strerror(error);
}

// Overwrites the buffer, so it may be called only once m_pos has reached m_end. False means end of
// input or failure; only a failure sets m_problem.
bool ScriptInput::fill() {
    for (;;) {
        const ssize_t n = read(m_fd, m_buffer, kChunk);
        if (n > 0) {
            m_pos = 0;
            m_end = std::size_t(n);
            return true;
        }
        if (n == 0) {
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        // An input left non-blocking by whoever started the program: wait for it.
        if (errno == EAGAIN) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, -1) >= 0 || errno == EINTR) {
                continue;
            }
        }
        fail(errno);
        return false;
    }
}

ScriptInput::Read ScriptInput::readLine(std::string& line) {
    line.clear();
    if (!m_problem.empty()) {
        return Read::End;
    }
    bool any = false;
    bool tooLong = false;
    for (;;) {
        if (m_pos == m_end && !fill()) {
            m_afterCr = false;
            // A last line without a line end still counts, but a read error drops the partial
            // line.
            if (!m_problem.empty() || !any) {
                return Read::End;
            }
            return tooLong ? Read::LongLine : Read::Line;
        }
        // A CR ends its line at once, and the LF of a CR LF may come only in the next chunk. For
        // "a\r\nb" the first call returns "a" at the CR, and the next skips the LF and reads "b".
        if (m_afterCr) {
            m_afterCr = false;
            if (m_buffer[m_pos] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char* const start = m_buffer + m_pos;
        const char* stop = start;
        const char* const end = m_buffer + m_end;
        while (stop != end && *stop != '\n' && *stop != '\r') {
            ++stop;
        }
        const auto length = std::size_t(stop - start);
        // Kept apart from line, which is emptied when the line grows too long.
        any = any || length > 0;
        if (!tooLong && line.size() + length > kMaxLineBytes) {
            tooLong = true;
            // The swap lets go of the text held so far; the rest of the line is read and dropped
            // up to its end.
            std::string().swap(line);
        }
        if (!tooLong) {
            line.append(start, length);
        }
        m_pos += length;
        if (stop != end) {
            m_afterCr = *stop == '\r';
            ++m_pos;
            return tooLong ? Read::LongLine : Read::Line;
        }
    }
}

}  // namespace vellumio
