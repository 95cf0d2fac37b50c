// The window transform: integer placement of the scaled game area, exact inverse for presses.
#include "platform/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vellumio {

ViewTransform::ViewTransform(Size game, Size window, int largestSide) : m_game(game) {
    if (game.width <= 0 || game.height <= 0 || window.width <= 0 || window.height <= 0) {
        return;
    }
    // The largest whole number of device pixels a side that fits, up to the one asked for.
    m_side = std::min(
        {std::max(largestSide, 1), window.width / game.width, window.height / game.height});
    int w = game.width * std::max(m_side, 1);
    int h = game.height * std::max(m_side, 1);
    if (m_side < 1) {
        m_side = 0;
        // The side that limits the scale takes the window's whole extent; the other is rounded.
        const std::int64_t gw = game.width;
        const std::int64_t gh = game.height;
        if (gw * window.height >= gh * window.width) {
            w = window.width;
            h = int((gh * window.width + gw / 2) / gw);
        } else {
            h = window.height;
            w = int((gw * window.height + gh / 2) / gh);
        }
        w = w < 1 ? 1 : w;
        h = h < 1 ? 1 : h;
    }
    const int left = (window.width - w) / 2;
    const int top = (window.height - h) / 2;
    m_shown = {left, top, left + w, top + h};
}

std::optional<Point> ViewTransform::toGame(double x, double y) const {
    const double dx = x - m_shown.left;
    const double dy = y - m_shown.top;
    // Stated as a negated "inside" test so that a NaN position is also refused.
    if (!(dx >= 0 && dy >= 0 && dx < m_shown.width() && dy < m_shown.height())) {
        return std::nullopt;
    }
    const int gx = int(std::floor(dx * m_game.width / m_shown.width()));
    const int gy = int(std::floor(dy * m_game.height / m_shown.height()));
    // Rounding can carry the last window positions one pixel past the edge.
    return Point{gx < m_game.width ? gx : m_game.width - 1,
                 gy < m_game.height ? gy : m_game.height - 1};
}

Rect ViewTransform::toWindow(const Rect& r) const {
    if (m_shown.width() == 0) {
        return {};
    }
    auto lower = [](std::int64_t v, std::int64_t shown, std::int64_t game) {
        return int((v * shown) / game);  // v >= 0: truncation is the floor
    };
    // Adding game - 1 rounds up: edge 3 with 800 shown for 1000 becomes 3, where lower gives 2.
    auto upper = [](std::int64_t v, std::int64_t shown, std::int64_t game) {
        return int((v * shown + game - 1) / game);
    };
    auto clampTo = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    const int gw = m_game.width;
    const int gh = m_game.height;
    const int l = clampTo(r.left, gw);
    const int t = clampTo(r.top, gh);
    const int rr = clampTo(r.right, gw);
    const int b = clampTo(r.bottom, gh);
    if (rr <= l || b <= t) {
        return {};
    }
    return {m_shown.left + lower(l, m_shown.width(), gw),
            m_shown.top + lower(t, m_shown.height(), gh),
            m_shown.left + upper(rr, m_shown.width(), gw),
            m_shown.top + upper(b, m_shown.height(), gh)};
}

}  // namespace vellumio
