// The local time, converted once a second: the caption asks for it at every click, and within one
// second the answer is the same. The web build's C library converts through a call into the
// browser, which costs more than the rest of a click.
#pragma once

#include <ctime>

namespace vellumio {

class LocalClock {
public:
    std::tm now() {
        const std::time_t second = std::time(nullptr);
        if (second != m_second) {
            m_time = std::tm{};
            localtime_r(&second, &m_time);
            m_second = second;
        }
        return m_time;
    }

private:
    // The last second converted, and its local time.
    std::time_t m_second = -1;
    std::tm m_time{};
};

}  // namespace vellumio
