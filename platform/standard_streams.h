// Both programs' standard streams: closed ones kept out of reach of the files they open (a roster
// file must never be taken for standard error), and writes that either land whole or say why not.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vellumio {

// Which of standard input, output and error the program was started without.
struct ClosedStreams {
    bool in = false;
    bool out = false;
    bool err = false;
};

// Puts /dev/null in the place of each closed standard stream, so that no file the program or Qt
// opens later is taken for one: read-only for input, and for output too, so that writing
// to it fails as writing to a closed stream does; write-only for standard error, whose
// messages go nowhere then.
ClosedStreams reopenClosedStreams();

// Writes all size bytes to fd, waiting on an fd left non-blocking. Returns 0 or the errno of
// the write that failed.
int writeAll(int fd, const char* data, std::size_t size);

// A program's output lines, each written whole to standard output with its newline. Once a write
// has failed, its errno stays in writeError and nothing more is written.
std::function<void(const std::string&)> standardOutputLines(int& writeError);

}  // namespace vellumio
