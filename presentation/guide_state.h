// The user guide's source lines, its page store, and the two abbreviated instruction texts.
#pragma once

#include <string>
#include <vector>

namespace vellumio {

struct GuidePage {
    std::vector<std::string> lines;  // m_guideLinesPerPage lines, each possibly empty
    int lastLine = 0;                // index of the last line to be drawn
};

struct GuideState {
    std::vector<std::string> m_guideSource;
    std::vector<GuidePage> m_guidePages;
    bool m_guideFormatPending = false;  // the first paint has asked for pages not yet made
    int m_guideLineHeight = 0;
    int m_guideLinesPerPage = 0;
    int m_guideTextWidth = 0;
    int m_guideTextHeight = 0;
    std::string m_playInstructions;
    std::string m_practiceInstructions;
    // The six characters printed last on each clock.
    std::string m_clockTexts[2];
};

}  // namespace vellumio
