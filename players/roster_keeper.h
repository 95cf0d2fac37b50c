// Where the roster is kept between runs, as the view sees it: told when the roster is made and
// whenever it changes. Without one, the roster lives and dies with the run.
#pragma once

#include "players/roster_state.h"

namespace vellumio {

class RosterKeeper {
public:
    virtual ~RosterKeeper() = default;
    // The first paint has just emptied the roster: fill it with the kept players, if any.
    virtual void restore(Roster& roster) = 0;
    // A player was added or replaced, a game judged, a sort made or a clock switch turned.
    virtual void changed(const Roster& roster) = 0;
};

}  // namespace vellumio
