// Reaches into a view's subsystems, for the tests and the soak's checks that need a state no play
// reaches quickly (a face at a chosen value) or a state that play never reaches (damage the
// checks must catch). Play changes the state only through the view's operations.
#pragma once

#include "game/view.h"

namespace vellumio {

struct ClockAccess {
    static ClockSnapshot& state(GameClocks& c) { return c.m_state; }
};

struct DrawingAccess {
    static DrawingSnapshot& state(PlayerDrawing& d) { return d.m_state; }
};

struct LayoutAccess {
    static LayoutSnapshot& state(GameLayout& l) { return l.m_state; }
};

struct ModelAccess {
    static ModelSnapshot& state(ModelDisplay& m) { return m.m_state; }
};

struct NameBoxAccess {
    static NameBoxSnapshot& state(NameBox& n) { return n.m_state; }
};

struct RosterAccess {
    static RosterSnapshot& state(Roster& r) { return r.m_state; }
};

struct SessionAccess {
    static SessionSnapshot& state(PlaySession& s) { return s.m_state; }
};

struct ViewAccess {
    static ClockSnapshot& clocks(CVellumioView& v) { return ClockAccess::state(v.m_clocks); }
    static DrawingSnapshot& drawing(CVellumioView& v) { return DrawingAccess::state(v.m_drawing); }
    static LayoutSnapshot& layout(CVellumioView& v) { return LayoutAccess::state(v.m_layout); }
    static ModelSnapshot& models(CVellumioView& v) { return ModelAccess::state(v.m_models); }
    static NameBoxSnapshot& nameBox(CVellumioView& v) { return NameBoxAccess::state(v.m_nameBox); }
    static RosterSnapshot& roster(CVellumioView& v) { return RosterAccess::state(v.m_roster); }
    static SessionSnapshot& session(CVellumioView& v) { return SessionAccess::state(v.m_session); }
};

}  // namespace vellumio
