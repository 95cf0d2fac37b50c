// A game view on the scripted host at 1024x740, brought into the states the benchmarks time, by
// the same keys and clicks a player would give.
#pragma once

#include <memory>
#include <string>

#include "game/view.h"
#include "platform/script_host.h"

namespace vellumio::bench {

constexpr Size kClientSize{1024, 740};

class BenchGame {
public:
    // Constructed and first-painted: the Registration Screen.
    BenchGame();
    CVellumioView& view() { return *m_view; }
    ScriptHost& host() { return m_host; }

    void type(const std::string& text);
    // Registration -> between games for this name (signed in if new).
    void signIn(const std::string& name);
    // Between games -> the next game in progress.
    void startGame();
    // The pixel of the Icon half's own colour nearest the half's centre, as a player aims.
    Point iconHalfPoint(int row, int column, bool green) const;
    // A game in progress whose record holds 400 records: a Starting Point move, then strokes out
    // and back over every Icon, none leaving the drawing area, at most 36 of a kind. Returns
    // false if the record could not be built that way.
    bool drawFourHundredRecords();
    // The position of the last recorded click.
    Point lastClick() const;

private:
    ScriptHost m_host;
    std::unique_ptr<CVellumioView> m_view;
};

}  // namespace vellumio::bench
