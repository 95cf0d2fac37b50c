// The script programs' main loop: every line of the input through the driver, then the exit
// status, with what went wrong said on standard error.
#pragma once

#include <string>

#include "tools/driver/script_driver.h"
#include "tools/driver/script_input.h"

namespace vellumio {

// Runs the input's lines until it ends, the game ends or a write has failed (writeError not 0,
// set by the driver's output). Returns 0, 1 after a failed write, 2 after a failed read.
int runScript(const std::string& program, ScriptInput& input, ScriptDriver& driver,
              const int& writeError);

}  // namespace vellumio
