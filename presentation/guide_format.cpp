// The guide formatter and the abbreviated instruction texts.
#include "presentation/guide_format.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vellumio {

namespace {

// A marker must be the whole word. Dots at the end of an ordinary word, as in "wait...", are
// printed as text.
bool isMarker(std::string_view word) {
    return word == ".." || word == "..." || word == ",,";
}

// Leading ':' characters indent: each becomes a space.
std::string indented(std::string_view word) {
    std::string text(word);
    for (char& c : text) {
        // Only the leading run is changed, so "::a:b" becomes two spaces and "a:b".
        if (c != ':') {
            break;
        }
        c = ' ';
    }
    return text;
}

// The flag puts a paragraph break before the piece, not after it. The views point at string
// literals, which last as long as the program.
struct InstructionPiece {
    bool newParagraph;
    std::string_view text;
};

// Pieces are joined with nothing between them, so a piece whose paragraph goes on in the next one
// must end with its own space.
constexpr InstructionPiece kPlayPieces[] = {
    {false, "Make a copy of the model in the tan area. You draw by "},
    {false,
     "using any of the 32 predefined line segments that are shown in the upper-right quadrant of "
     "the "},
    {false, "screen. We'll call these icons."},
    {true,
     "All drawing takes place within the blue area located in the bottom left of the screen. In "
     "the center "},
    {false,
     "of this area you'll see a black dot. This represents the starting point of your drawing. "
     "Before you start, you may reposition this "},
    {false,
     "point by clicking anywhere within about 1/8 of an inch of the borders of the blue area. "
     "Once you start drawing, you cannot "},
    {false, "reposition the starting point. To draw a stroke, click on one of the icons."},
    {true,
     "Icons are divided in half: one side is green and the other is pink. The side you click "
     "will determine the direction and color of "},
    {false,
     "the stroke. For example, you can draw a green or clockwise circle by clicking on the green "
     "side of the eight icons that make up a circle. "},
    {false,
     "If you make a mistake, you can undo one or more strokes by means of the Backspace key. "
     "There is a penalty for using this key as "},
    {false, "explained in the full user guide."},
    {true,
     "In the upper middle of the screen is the tan area. This is where you'll see a model of the "
     "figure that you must replicate. When you "},
    {false,
     "press the Space bar, the model will appear there, while at the same time, these "
     "instructions will disappear. "},
    {false,
     "If you prefer to have the instructions on the screen while you draw, press the Insert key. "
     "To get rid of these "},
    {false, "instructions at any time, press the Delete key."},
    {true,
     "Scores appear in the maroon area to the right. Information on scoring can be found in the "
     "user guide. Press F1 to view it."},
    {true,
     "When you complete a drawing, press the End key. This will show you the updated score. To "
     "play again, "},
    {false,
     "press the Space bar. Between games you may return to the Home page by pressing the End "
     "key. To exit the "},
    {false, "game at any time, press the Alt and F4 keys."},
};

// The same joining rule holds here. The first piece has no break before it, so the text doesn't
// open with an empty line.
constexpr InstructionPiece kPracticePieces[] = {
    {false, "How to PRACTICE for this game: "},
    {true,
     "Read these instructions then press the Delete key to get rid of them. You can get them "
     "back by pressing the Insert key."},
    {true,
     "You can start drawing by clicking on any of the 32 predefined line segments that are "
     "shown in the upper-right quadrant of the "},
    {false, "screen. We'll call these icons."},
    {true,
     "All drawing takes place within the blue area located in the bottom half of the screen. In "
     "the center "},
    {false,
     "of this area you'll see a black dot. This represents the starting point of your drawing. "
     "Before you start, you may reposition this "},
    {false,
     "point by clicking anywhere within about 1/8 of an inch of the borders of the blue area. "
     "Once you start drawing, you cannot "},
    {false, "reposition the starting point. To draw a stroke, click on one of the icons."},
    {true,
     "Icons are divided in half: one side is green and the other is pink. The side you click "
     "will determine the direction and color "},
    {false,
     "of the stroke. For example, you can draw a green or clockwise circle by clicking on the "
     "green side of the eight icons that make up a circle. "},
    {false,
     "If you make a mistake, you can undo one or more strokes by means of the Backspace key. "},
    {false,
     "No score is kept during this practice session. You may clear the blue area at any time by "
     "pressing the Space bar."},
    {true,
     "To start a show, click on the 'Fast' or 'Slow' sections of the Show button. To cancel the "
     "show, click on the 'Off' section of the "},
    {false, "Show button."},
    {true,
     "To return to the Registration screen, press the End key. To view the user guide, press "
     "F1. To exit the "},
    {false, "game at any time, press the Alt and F4 keys."},
};

// N is deduced from the array, so a piece added to a table is joined without a count to update.
template <std::size_t N>
std::string joinPieces(const InstructionPiece (&pieces)[N]) {
    std::string text;
    for (const InstructionPiece& piece : pieces) {
        if (piece.newParagraph) {
            // A paragraph starts on a new line, indented by four spaces.
            text += "\n    ";
        }
        text += piece.text;
    }
    return text;
}

}  // namespace

namespace {

// The guide's words in order across its source lines, up to the end marker.
class GuideWordReader {
public:
    explicit GuideWordReader(const std::vector<std::string>& lines) : m_lines(lines) {}
    // The next word, its leading ':' characters made spaces; none at the end marker or the end.
    std::optional<std::string> next();

private:
    // Held by reference: the lines must outlive the reader and stay unchanged while it reads.
    const std::vector<std::string>& m_lines;
    // Together with m_pos, the place where the next search starts, kept from call to call.
    std::size_t m_line = 0;
    std::size_t m_pos = 0;
};

std::optional<std::string> GuideWordReader::next() {
    while (m_line < m_lines.size()) {
        const std::string& source = m_lines[m_line];
        // Nothing but blanks from m_pos on, or an empty line, gives npos, and reading moves to the
        // next source line.
        const std::size_t start = source.find_first_not_of(" \t", m_pos);
        if (start == std::string::npos) {
            ++m_line;
            m_pos = 0;
            continue;
        }
        // A word that ends its line has no blank after it, so npos is cut back to the line's size.
        // In "Press  F1" the words span 0 to 5 and 7 to 9.
        m_pos = std::min(source.find_first_of(" \t", start), source.size());
        const std::string_view word(source.data() + start, m_pos - start);
        if (word == kGuideEndMarker) {
            // Moving past the last line makes each later call return none as well, so text after
            // the end marker is never read.
            m_line = m_lines.size();
            return std::nullopt;
        }
        return indented(word);
    }
    return std::nullopt;
}

// Fills lines no wider than the text width with words, and pages with lines, as the markers ask.
class GuidePageFiller {
public:
    GuidePageFiller(int linesPerPage, int textWidth,
                    const std::function<int(std::string_view)>& measure);
    void add(const std::string& word);
    // Moves the pages out, so the filler is not to be used afterwards.
    GuideFormat take() { return std::move(m_out); }

private:
    void breakLine(const std::string& word, bool marker);
    void startLine(const std::string& word);
    // Writes the whole line so far over its earlier version, so the store always holds the last
    // text that fitted and needs no flush at the end.
    void storeLine() { m_out.pages[std::size_t(m_page)].lines[std::size_t(m_line)] = m_lineText; }
    int& lastLine() { return m_out.pages[std::size_t(m_page)].lastLine; }
    void closePage();

    const int m_pageLines;
    const int m_textWidth;
    // Also held by reference, so the measuring function must outlive the filler.
    const std::function<int(std::string_view)>& m_measure;
    // The blank pattern for new pages, with all its lines already in place so that storeLine can
    // assign by index. It is sized from m_pageLines, which must therefore stay declared before it.
    const GuidePage m_emptyPage;
    GuideFormat m_out;
    int m_page = 0;          // the page being filled
    int m_line = 0;          // the line being filled on it
    std::string m_lineText;  // that line's words so far
    bool m_firstWord = true;
};

GuidePageFiller::GuidePageFiller(int linesPerPage, int textWidth,
                                 const std::function<int(std::string_view)>& measure)
    : m_pageLines(std::max(linesPerPage, 1)),
      m_textWidth(textWidth),
      m_measure(measure),
      m_emptyPage{std::vector<std::string>(std::size_t(m_pageLines)), 0} {
    m_out.pages.assign(kGuideStorePages, m_emptyPage);
}

void GuidePageFiller::add(const std::string& word) {
    // The first word opens the first line directly, without the heading, marker and width checks.
    if (m_firstWord) {
        m_firstWord = false;
        startLine(word);
        return;
    }
    // A heading does not start on one of a page's last three lines.
    if (word.front() == '[' && m_line > m_pageLines - 4) {
        closePage();
        startLine(word);
        return;
    }
    const bool marker = isMarker(word);
    if (!marker) {
        m_lineText += word;
        m_lineText += ' ';
        // The measured width includes the trailing space and must stay below the limit. A line
        // that reaches it is not stored, so the page keeps the version without this word, and
        // breakLine puts the word on the next line.
        if (m_measure(m_lineText) < m_textWidth) {
            storeLine();
            return;
        }
    }
    breakLine(word, marker);
}

// The line ends at a marker, or before a word that does not fit it, which opens the next line.
void GuidePageFiller::breakLine(const std::string& word, bool marker) {
    // Only the working text is dropped; the finished line is already in the store.
    m_lineText.clear();
    // Puts m_line at the page's end, so the test below closes the page wherever the marker stood.
    if (word == "...") {
        m_line = m_pageLines;
    }
    if (word == "..") {
        ++m_line;
        ++lastLine();
    }
    ++m_line;
    ++lastLine();
    if (m_line >= m_pageLines) {
        lastLine() = std::min(lastLine(), m_pageLines) - 1;
        closePage();
    }
    // A marker is not printed; the next word from add fills the fresh line.
    if (!marker) {
        startLine(word);
    }
}

void GuidePageFiller::startLine(const std::string& word) {
    // No width check here: a word wider than the text area gets a line of its own and runs over,
    // rather than being split or moved on again.
    m_lineText = word + " ";
    storeLine();
}

// A page counts only once it is closed; the store grows rather than overflow.
void GuidePageFiller::closePage() {
    // Closing the page at index 0 gives a limit of 2, so pages run from 1 to 1.
    m_out.pageLimit = m_page + 2;
    ++m_page;
    m_line = 0;
    // The store must grow before lastLine below, which indexes it with the new m_page.
    if (m_page >= int(m_out.pages.size())) {
        m_out.pages.push_back(m_emptyPage);
    }
    lastLine() = 0;
}

}  // namespace

GuideFormat formatGuidePages(const std::vector<std::string>& sourceLines, int linesPerPage,
                             int textWidth, const std::function<int(std::string_view)>& measure) {
    GuideWordReader words(sourceLines);
    GuidePageFiller filler(linesPerPage, textWidth, measure);
    while (const std::optional<std::string> word = words.next()) {
        filler.add(*word);
    }
    // Words after the last closed page are in the store but don't raise pageLimit, so a source
    // text needs a closing "..." for its last page to count.
    return filler.take();
}

std::vector<std::string> splitGuideSource(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            // The last line may lack a newline and then runs to the end of the text.
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        // Only one carriage return at the line's end is dropped, so "a\r\nb" gives "a" and "b".
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        // Steps over the newline. A newline at the very end of the text adds no empty line, but
        // two in a row within it do.
        pos = end + 1;
    }
    return lines;
}

std::string playInstructionsText() {
    return joinPieces(kPlayPieces);
}

std::string practiceInstructionsText() {
    return joinPieces(kPracticePieces);
}

}  // namespace vellumio
