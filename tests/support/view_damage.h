// Reaches into a view's subsystems, for the tests and the soak's checks that need a state no play
// reaches quickly (a face at a chosen value) or a state that play never reaches (damage the
// checks must catch). Play changes the state only through the view's operations.
#pragma once

#include "game/view.h"

namespace vellumio {

struct ClockDamage {
    static ClockSnapshot& state(GameClocks& c) { return c.m_state; }
};

struct ViewDamage {
    static ClockSnapshot& clocks(CVellumioView& v) { return ClockDamage::state(v.m_clocks); }
};

}  // namespace vellumio
