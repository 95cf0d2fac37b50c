// The clocks' own state: the texts they show.
#pragma once

#include <string>

namespace vellumio {

struct ClockState {
    // The six characters printed last on each clock.
    std::string m_clockTexts[2];
};

}  // namespace vellumio
