// The keys the game takes: for each key, the screen modes in which it acts and what it does there.
// OnKeyDown dispatches from this table, and the soak sends its keys.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/core_state.h"

namespace vellumio {

class CVellumioView;

// A set of screen modes.
class ModeSet {
public:
    constexpr ModeSet(std::initializer_list<ScreenMode> modes) {
        for (ScreenMode m : modes) {
            m_bits |= bit(m);
        }
    }
    constexpr bool contains(ScreenMode m) const { return (m_bits & bit(m)) != 0; }

private:
    static constexpr std::uint32_t bit(ScreenMode m) { return std::uint32_t(1) << int(m); }
    std::uint32_t m_bits = 0;
};

// One row of the table: the keys firstKey .. lastKey in the given modes run the command, which
// gets the key pressed.
struct KeyBinding {
    int firstKey;
    int lastKey;
    ModeSet modes;
    void (*run)(CVellumioView& view, int key);
};

// Every row; no key is bound twice in one mode.
std::span<const KeyBinding> keyTable();

// The row for this key in this mode, or none: the key then does nothing there.
const KeyBinding* findKeyBinding(int key, ScreenMode mode);

}  // namespace vellumio
