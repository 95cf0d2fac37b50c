// The user guide's source lines, its page store, and the two abbreviated instruction texts.
#pragma once

#include <string>
#include <vector>

namespace vellumio {

struct GuidePage {
    std::vector<std::string> lines;  // m_guideLinesPerPage lines, each possibly empty
    int lastLine = 0;                // index of the last line to be drawn
};

// The formatted guide's paging: pages run 1 .. pageLimit - 1, each of linesPerPage lines.
struct GuidePaging {
    int pageLimit = 1;
    int linesPerPage = 0;
};

struct GuideState {
    std::vector<std::string> m_guideSource;
    std::vector<GuidePage> m_guidePages;
    // Set by the first paint's layout until the guide's pages are made: formatting measures every
    // word of the guide, so it waits until the guide is first needed.
    bool m_guideFormatPending = false;
    int m_guideLineHeight = 0;
    int m_guideLinesPerPage = 0;
    int m_guideTextWidth = 0;
    int m_guideTextHeight = 0;
    std::string m_playInstructions;
    std::string m_practiceInstructions;
};

}  // namespace vellumio
