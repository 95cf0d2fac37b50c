// The guide's pages and the page on show.
#include "presentation/user_guide.h"

#include <algorithm>

#include "game/paging.h"
#include "presentation/guide_format.h"

namespace vellumio {

// Keeps the guide's text and cuts it into pages for the current layout. load only stores the text;
// format makes the pages and the limit that turnPage passes on, so format has to run after load
// and after a new layout before the pages are read.
void UserGuide::load(std::vector<std::string> source, std::string playInstructions,
                     std::string practiceInstructions) {
    m_state.source = std::move(source);
    m_state.playInstructions = std::move(playInstructions);
    m_state.practiceInstructions = std::move(practiceInstructions);
}

void UserGuide::format(Size textArea, int lineHeight, int maxLinesPerPage,
                       const std::function<int(std::string_view)>& measure) {
    m_state.formatPending = false;
    m_state.textWidth = textArea.width;
    m_state.textHeight = textArea.height;
    m_state.lineHeight = lineHeight;
    // lineHeight divides here, so it must not be zero.
    m_state.linesPerPage = std::min(textArea.height / lineHeight, maxLinesPerPage);
    GuideFormat format =
        formatGuidePages(m_state.source, m_state.linesPerPage, m_state.textWidth, measure);
    m_state.pages = std::move(format.pages);
    m_state.pageLimit = format.pageLimit;
}

void UserGuide::turnPage(bool down) {
    m_state.page = down ? guidePageDown(m_state.page, m_state.pageLimit)
                        : guidePageUp(m_state.page, m_state.pageLimit);
}

const GuidePage* UserGuide::pageOnShow() const {
    // Pages count from 1. format replaces the pages but not the page number, so the number is
    // checked here, and a pointer returned earlier does not outlive the next format.
    if (m_state.page < 1 || m_state.page > int(m_state.pages.size())) {
        return nullptr;
    }
    return &m_state.pages[std::size_t(m_state.page - 1)];
}

}  // namespace vellumio
