// The script program's input: a file or standard input, read one line at a time as it arrives.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vellumio {

// A line ends at LF, at CR, or at CR LF, which is one line end. A line is handed on as soon as
// its end is read, so that a script typed or piped in runs as it comes. The input is read in
// chunks, and a line longer than kMaxLineBytes is not kept: its bytes are dropped as they come,
// so that memory stays bounded whatever the input.
class ScriptInput {
public:
    static constexpr std::size_t kMaxLineBytes = 1048576;  // without the line end

    enum class Read { Line, LongLine, End };

    // Reads the file at path, or standard input without one; stdinClosed: the program was
    // started without a standard input, which is then refused as unreadable.
    explicit ScriptInput(const std::optional<std::string>& path, bool stdinClosed = false);
    ~ScriptInput();
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

    // Empty when the input can be read so far; otherwise why not ("cannot read FILE: ...").
    const std::string& problem() const { return m_problem; }
    // Line: the next line, without its end. LongLine: a line longer than kMaxLineBytes, of which
    // nothing is kept. End: the end of the input, or it cannot be read (see problem()).
    Read readLine(std::string& line);

private:
    void fail(int error);
    // Reads the next chunk into the buffer; false at the end of the input or on a failure.
    bool fill();

    std::string m_name;
    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_afterCr = false;  // an LF right after a CR ends nothing
    std::string m_problem;
    static constexpr std::size_t kChunk = 65536;
    char m_buffer[kChunk];
    std::size_t m_pos = 0;  // the unread bytes are m_buffer[m_pos, m_end)
    std::size_t m_end = 0;
};

}  // namespace vellumio
