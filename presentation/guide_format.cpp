// The guide formatter and the abbreviated instruction texts.
#include "presentation/guide_format.h"

#include <algorithm>

namespace vellumio {

namespace {

// Only whole words match. The test runs after indented(), so ":.." has already become " .." and is
// laid out as ordinary text.
bool isMarker(std::string_view word) {
    return word == ".." || word == "..." || word == ",,";
}

// Leading ':' characters indent: each becomes a space.
std::string indented(std::string_view word) {
    // Works on a copy and stops at the first other character, so "::a:b" becomes "  a:b". The
    // length does not change, which keeps word.front() valid in formatGuidePages.
    std::string text(word);
    for (char& c : text) {
        if (c != ':') {
            break;
        }
        c = ' ';
    }
    return text;
}

// The text views a string literal, so the tables own no storage. joinPieces adds no spaces between
// pieces: one whose successor continues the paragraph must end in a space itself.
struct InstructionPiece {
    bool newParagraph;
    std::string_view text;
};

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

// Repeats several passages of kPlayPieces as separate copies, so a change to the common wording
// has to be made in both tables.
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

template <std::size_t N>
std::string joinPieces(const InstructionPiece (&pieces)[N]) {
    std::string text;
    for (const InstructionPiece& piece : pieces) {
        // The break goes in front of the piece. Both tables open with a false flag, so neither
        // text starts with an empty line.
        if (piece.newParagraph) {
            text += "\n    ";
        }
        text += piece.text;
    }
    return text;
}

}  // namespace

// Makes one pass over the words, with page and line as the cursor. Source line breaks only
// separate words. The current line is stored again after each word that fits, so when one does not
// fit the page already holds the finished line. Text on a page still open at the end is stored but
// not counted in pageLimit; a closing "..." is what gets a short final page counted.
GuideFormat formatGuidePages(const std::vector<std::string>& sourceLines, int linesPerPage,
                             int textWidth, const std::function<int(std::string_view)>& measure) {
    const int pageLines = std::max(linesPerPage, 1);
    const GuidePage emptyPage{std::vector<std::string>(std::size_t(pageLines)), 0};
    GuideFormat out;
    out.pages.assign(kGuideStorePages, emptyPage);

    int page = 0;          // the page being filled
    int line = 0;          // the line being filled on it
    std::string lineText;  // that line's words so far
    bool firstWord = true;

    auto storeLine = [&] { out.pages[std::size_t(page)].lines[std::size_t(line)] = lineText; };
    // Looks the page up on each call, because the push_back in closePage may move the pages and
    // leave a kept reference dangling.
    auto lastLine = [&]() -> int& { return out.pages[std::size_t(page)].lastLine; };
    // A page counts only once it is closed; the store grows rather than overflow.
    auto closePage = [&] {
        // The index page starts at 0 but page numbers start at 1: closing index 0 gives a limit of
        // 2, so page 1 is ready.
        out.pageLimit = page + 2;
        ++page;
        line = 0;
        if (page >= int(out.pages.size())) {
            out.pages.push_back(emptyPage);
        }
        lastLine() = 0;
    };

    for (const std::string& source : sourceLines) {
        std::size_t pos = 0;
        while (pos < source.size()) {
            const std::size_t start = source.find_first_not_of(" \t", pos);
            if (start == std::string::npos) {
                break;
            }
            std::size_t end = source.find_first_of(" \t", start);
            if (end == std::string::npos) {
                end = source.size();
            }
            pos = end;
            const std::string_view sourceWord(source.data() + start, end - start);
            // Compared with each word before indentation, so the marker also works in the middle
            // of a line, and whatever follows it is ignored.
            if (sourceWord == kGuideEndMarker) {
                return out;
            }
            const std::string word = indented(sourceWord);
            const bool marker = isMarker(word);

            // The first word is stored unmeasured and ahead of the marker handling, so a marker in
            // this place would appear as text.
            if (firstWord) {
                firstWord = false;
                lineText = word + " ";
                storeLine();
                continue;
            }
            // A heading does not start on one of a page's last three lines.
            if (word.front() == '[' && line > pageLines - 4) {
                closePage();
                lineText = word + " ";
                storeLine();
                continue;
            }
            if (!marker) {
                lineText += word;
                lineText += ' ';
                // The trailing space is measured too, and a width equal to textWidth already
                // wraps.
                if (measure(lineText) < textWidth) {
                    storeLine();
                    continue;
                }
            }
            lineText.clear();
            if (word == "...") {
                line = pageLines;
            }
            if (word == "..") {
                ++line;
                ++lastLine();
            }
            ++line;
            ++lastLine();
            if (line < pageLines) {
                // The word that did not fit opens the new line unmeasured, so one wider than
                // textWidth overruns its line and is not split.
                if (!marker) {
                    lineText = word + " ";
                    storeLine();
                }
                continue;
            }
            lastLine() = std::min(lastLine(), pageLines) - 1;
            closePage();
            if (!marker) {
                lineText = word + " ";
                storeLine();
            }
        }
    }
    return out;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
std::vector<std::string> splitGuideSource(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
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
