// Reads the script program's input line by line, with LF, CR and CR LF line ends.
#include "tools/driver/script_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vellumio {

ScriptInput::ScriptInput(const std::optional<std::string>& path)
    : m_name(path ? *path : "standard input") {
    if (!path) {
        m_file = stdin;
    } else {
        m_file = std::fopen(path->c_str(), "rb");
        m_ownsFile = m_file != nullptr;
        if (m_file == nullptr) {
            fail(errno);
            return;
        }
    }
    // A directory opens, and only reading it fails: say so before the program starts Qt.
    struct stat info {};
    if (fstat(fileno(m_file), &info) == 0 && S_ISDIR(info.st_mode)) {
        fail(EISDIR);
    }
}

ScriptInput::~ScriptInput() {
    if (m_ownsFile) {
        std::fclose(m_file);
    }
}

void ScriptInput::fail(int error) {
    m_problem = "cannot read " + m_name + ": " + std::strerror(error);
}

bool ScriptInput::readLine(std::string& line) {
    line.clear();
    if (!m_problem.empty()) {
        return false;
    }
    bool any = false;
    for (;;) {
        const int c = std::getc(m_file);
        if (c == EOF) {
            if (std::ferror(m_file)) {
                fail(errno);
                return false;
            }
            m_afterCr = false;
            return any;
        }
        const bool skipLf = m_afterCr && c == '\n';
        m_afterCr = c == '\r';
        if (skipLf) {
            continue;
        }
        if (c == '\n' || c == '\r') {
            return true;
        }
        line.push_back(char(c));
        any = true;
    }
}

}  // namespace vellumio
