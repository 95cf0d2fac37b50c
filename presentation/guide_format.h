// The user guide's word-wrapping into pages, and the two abbreviated instruction texts; no pixels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/guide_page.h"

namespace vellumio {

// The line that ends the guide's source text.
inline constexpr std::string_view kGuideEndMarker = "???*???";
// Pages the store starts with; it grows when a text needs more.
inline constexpr int kGuideStorePages = 20;
inline constexpr int kGuideMaxLinesPerPage = 36;

struct GuideFormat {
    std::vector<GuidePage> pages;
    // One more than the number of pages closed: pages run 1 .. pageLimit - 1.
    int pageLimit = 1;
};

// Wraps the source words into pages of linesPerPage lines no wider than textWidth, as measured.
// ".." ends a paragraph with one empty line, ",," ends a line, "..." ends a page, a word opening
// with "[" starts a heading (moved to the next page when it would fall on a page's last three
// lines), and leading ':' characters become spaces. Every stored line ends with a space.
GuideFormat formatGuidePages(const std::vector<std::string>& sourceLines, int linesPerPage,
                             int textWidth, const std::function<int(std::string_view)>& measure);

// The guide's source lines from its text: one per line, carriage returns dropped.
std::vector<std::string> splitGuideSource(std::string_view text);

// The Play Screen and Practice instruction texts, joined from their pieces.
std::string playInstructionsText();
std::string practiceInstructionsText();

}  // namespace vellumio
