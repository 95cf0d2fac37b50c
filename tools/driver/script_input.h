// The script program's input: a file or standard input, read one line at a time as it arrives.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace vellumio {

// A line ends at LF, at CR, or at CR LF, which is one line end. A line is handed on as soon as
// its end is read, so that a script typed or piped in runs as it comes.
class ScriptInput {
public:
    // Reads the file at path, or standard input without one.
    explicit ScriptInput(const std::optional<std::string>& path);
    ~ScriptInput();
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

    // Empty when the input can be read so far; otherwise why not ("cannot read FILE: ...").
    const std::string& problem() const { return m_problem; }
    // The next line without its end; false at the end of the input or when it cannot be read.
    bool readLine(std::string& line);

private:
    void fail(int error);

    std::string m_name;
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_afterCr = false;  // an LF right after a CR ends nothing
    std::string m_problem;
};

}  // namespace vellumio
