// Reaches into a view's subsystems, for the tests and the soak's checks that need a state no play
// reaches quickly (a face at a chosen value) or a state that play never reaches (damage the
// checks must catch). Play changes the state only through the view's operations.
#pragma once

#include "game/view.h"

namespace vellumio {

struct ClockDamage {
    static ClockSnapshot& state(GameClocks& c) { return c.m_state; }
};

struct RosterDamage {
    static RosterSnapshot& state(Roster& r) { return r.m_state; }
};

struct SessionDamage {
    static SessionSnapshot& state(PlaySession& s) { return s.m_state; }
};

struct ViewDamage {
    static ClockSnapshot& clocks(CVellumioView& v) { return ClockDamage::state(v.m_clocks); }
    static RosterSnapshot& roster(CVellumioView& v) { return RosterDamage::state(v.m_roster); }
    static SessionSnapshot& session(CVellumioView& v) { return SessionDamage::state(v.m_session); }
};

}  // namespace vellumio
