// The script programs' main loop.
#include "tools/driver/run_script.h"

#include <cstdio>
#include <cstring>

namespace vellumio {

// Hands each input line to the driver and turns the way the loop ended into the exit status.
// Refused long lines are numbered too, so later errors still name the right line.
int runScript(const std::string& program, ScriptInput& input, ScriptDriver& driver,
              const int& writeError) {
    std::string line;
    int number = 0;
    using Read = ScriptInput::Read;
    for (Read read = input.readLine(line); read != Read::End; read = input.readLine(line)) {
        ++number;
        const bool goOn =
            read == Read::Line
                ? driver.runLine(line, number)
                : driver.refuseLine(
                      "line longer than " + std::to_string(input.kMaxLineBytes) + " bytes", number);
        // writeError is a reference that can change while the driver prints, so it is read again
        // after each line.
        if (!goOn || writeError != 0) {
            break;
        }
    }
    // Tested before the input's problem, so a failed write gives 1 even if reading failed as well.
    if (writeError != 0) {
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", program.c_str(),
                     std::strerror(writeError));
        return 1;
    }
    if (!input.problem().empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), input.problem().c_str());
        return 2;
    }
    return 0;
}

}  // namespace vellumio
