// Bringing a game view into the states the benchmarks time.
#include "bench/bench_game.h"
#include "strokes/icon_aim.h"

#include <climits>

#include "strokes/icon_panel_geometry.h"

namespace vellumio::bench {

// Brings a real view into a wanted state through its key and mouse handlers, so the game's own
// rules decide what gets recorded. The steps build on each other: sign in, start a game, then fill
// its record. Steps that reach a timed state clear the scripted host's events, so that set-up
// leaves none behind.
BenchGame::BenchGame() {
    m_view = std::make_unique<CVellumioView>(m_host, 1);
    m_view->OnDraw(kClientSize);
}

void BenchGame::type(const std::string& text) {
    for (char c : text) {
        m_view->OnKeyDown(c);
    }
}

void BenchGame::signIn(const std::string& name) {
    type(name);
    m_view->OnKeyDown(vk::Return);
    m_host.events.clear();
}

void BenchGame::startGame() {
    m_view->OnKeyDown(vk::Space);
    m_host.events.clear();
}

Point BenchGame::iconHalfPoint(int row, int column, bool green) const {
    return aimAtIconHalf(*m_view, row, column, green).value_or(Point{-1, -1});
}

bool BenchGame::drawFourHundredRecords() {
    CVellumioView& v = *m_view;
    // The checks below rely on this reference following the view's record: count() is read again
    // after each click to tell whether it was taken.
    const DrawingRecord& record = v.snapshot().drawing.record;
    if (v.snapshot().session.screenMode != ScreenMode::GameInProgress || record.count() != 0) {
        return false;
    }
    Point green[kIconRows][kIconColumns];
    Point pink[kIconRows][kIconColumns];
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            green[row][column] = iconHalfPoint(row, column, true);
            pink[row][column] = iconHalfPoint(row, column, false);
        }
    }
    v.OnLButtonDown(v.snapshot().drawing.drawCentre + Point{-20, 10});
    if (record.count() != 1) {
        return false;
    }
    // Each Icon's pink half retraces its green stroke backwards, so out and back ends where it
    // began; two strokes out reach across most of the drawing area where they fit.
    for (int round = 0; round < 20; ++round) {
        for (int row = 0; row < kIconRows; ++row) {
            for (int column = 0; column < kIconColumns; ++column) {
                const int g = GreenIconCodes[row][column];
                const int p = PinkIconCodes[row][column];
                int out = 0;
                while (out < 2 && record.count() < kMaxRecords &&
                       record.kindCount(g) < kMaxLikeStrokes &&
                       record.kindCount(p) < kMaxLikeStrokes) {
                    const int before = record.count();
                    v.OnLButtonDown(green[row][column]);
                    // A refused stroke out only ends this Icon's turn; a refused stroke back,
                    // below, fails the whole drawing.
                    if (record.count() == before) {
                        break;  // refused at the drawing limits
                    }
                    ++out;
                }
                // The starting move makes the count odd and each completed Icon adds an even
                // number, so the record fills partway through an Icon: from 397, two strokes out
                // give 399, one back gives 400, and the second is left out.
                for (int k = 0; k < out && record.count() < kMaxRecords; ++k) {
                    const int before = record.count();
                    v.OnLButtonDown(pink[row][column]);
                    if (record.count() != before + 1) {
                        return false;
                    }
                }
                if (record.count() == kMaxRecords) {
                    m_host.events.clear();
                    return true;
                }
            }
        }
    }
    // Twenty rounds went by without filling the record, as when every stroke out is refused.
    return false;
}

Point BenchGame::lastClick() const {
    // Needs at least one record, as the index is count() - 1: 399 for a full drawing.
    const DrawingRecord& record = m_view->snapshot().drawing.record;
    const ClickRecord c = record.click(record.count() - 1);
    return {c.x, c.y};
}

}  // namespace vellumio::bench
