// Readable gtest output for the game's geometry types and its named states.
#pragma once

#include <ostream>

#include "game/core_state.h"
#include "platform/geometry.h"
#include "players/roster_state.h"

namespace vellumio {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
// The states by their numbers, as the driver prints them.
inline std::ostream& operator<<(std::ostream& os, ScreenMode m) {
    return os << "screen mode " << int(m);
}
inline std::ostream& operator<<(std::ostream& os, ShowState s) {
    return os << "Show state " << int(s);
}
inline std::ostream& operator<<(std::ostream& os, SortKey k) {
    return os << "sort key " << int(k);
}

}  // namespace vellumio
