// The user guide: its source lines, its pages as formatted for the layout, the page on show, and
// the two abbreviated instruction texts. Only the guide's own operations change them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "presentation/guide_page.h"

namespace vellumio {

// The guide as it stands, for reading.
struct GuideSnapshot {
    std::vector<std::string> source;
    std::vector<GuidePage> pages;
    // Set by a layout until the pages are made: formatting measures every word of the guide, so
    // it waits until the guide is first needed.
    bool formatPending = false;
    int lineHeight = 0;
    int linesPerPage = 0;
    int textWidth = 0;
    int textHeight = 0;
    // The page on show, 1 .. pageLimit - 1.
    int page = 1;
    int pageLimit = 1;
    std::string playInstructions;
    std::string practiceInstructions;
};

class UserGuide {
public:
    const GuideSnapshot& snapshot() const { return m_state; }

    void load(std::vector<std::string> source, std::string playInstructions,
              std::string practiceInstructions);
    // A new layout: the pages are to be made again for it.
    void layoutChanged() { m_state.formatPending = true; }
    // Makes the pages for a text area of that size and that line height, words measured by
    // measure; they last until the next layout.
    void format(Size textArea, int lineHeight, int maxLinesPerPage,
                const std::function<int(std::string_view)>& measure);
    GuidePaging paging() const { return {m_state.pageLimit, m_state.linesPerPage}; }
    // The guide opened: its first page.
    void openAtFirstPage() { m_state.page = 1; }
    // Page Down (down) or Page Up, round from the last page to the first and back.
    void turnPage(bool down);
    // The page on show, or none when the store does not hold it.
    const GuidePage* pageOnShow() const;

private:
    GuideSnapshot m_state;
};

}  // namespace vellumio
