// vellumio-core-check: prints what the core's rules compute for a fixed set of inputs (session
// orders, judgements, layouts, the guide's paging), using no text engine, so that two builds of
// the core can be compared line by line. Optional argument: the guide's source file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/session_order.h"
#include "judging/matcher.h"
#include "judging/score.h"
#include "players/player_statistics.h"
#include "presentation/guide_format.h"
#include "presentation/layout.h"

namespace {

using namespace vellumio;

// No spaces go inside the brackets, so each rectangle stays one field when an output line is split
// at spaces.
std::string rect(const Rect& r) {
    return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
}

// Each seed starts from its own state and zeroed arrays, so a difference in one printed order
// can't carry over into the next.
void sessionOrders() {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        // The multiplication wraps modulo 2^32, which spreads neighbouring seeds far apart: seed 1
        // gives 2654435761 and seed 2 gives 1013904226, while seed 0 stays 0.
        std::uint32_t state = seed * 2654435761u;
        int order[30] = {};
        int pool[31] = {};  // one more than the count: the pool ends in a spare entry
        buildSessionOrder(state, 30, order, pool);
        std::printf("order %u:", seed);
        for (const int m : order) {
            std::printf(" %d", m);
        }
        // Printed after the call, so whatever it leaves in the state is compared along with the
        // order.
        std::printf(" state %u\n", state);
    }
}

// Drawings made from a model: its strokes moved by one offset, some left out, some changed, a few
// strays; then judged and scored.
void judgements() {
    // One generator feeds all the games, so adding, removing or moving a single below() call
    // changes the inputs of everything after it, and outputs from before and after such an edit no
    // longer compare.
    std::uint32_t random = 12345;
    const auto below = [&random](int n) { return nextRandom(random) % n; };
    for (int game = 0; game < 10000; ++game) {
        std::vector<StrokeItem> model(std::size_t(1 + below(40)));
        for (StrokeItem& s : model) {
            // Braced initialisers are evaluated left to right, so code, x and y take their draws
            // in a fixed order. Arguments of an ordinary function call have no such guarantee, and
            // two compilers could then produce different strokes.
            s = {1 + below(64), {below(400), below(300)}};
        }
        const Point offset{below(41) - 20, below(41) - 20};
        std::vector<StrokeItem> drawing;
        for (const StrokeItem& s : model) {
            // Of the ten fates, 0 drops the stroke, 1 redraws its code (which may come out the
            // same), 2 nudges it sideways by -2 to 2, and 3 to 9 keep it exact apart from the
            // common offset.
            const int fate = below(10);
            if (fate == 0) {
                continue;
            }
            StrokeItem d{s.code, {s.start.x + offset.x, s.start.y + offset.y}};
            if (fate == 1) {
                d.code = 1 + below(64);
            } else if (fate == 2) {
                d.start.x += below(5) - 2;
            }
            drawing.push_back(d);
        }
        // The count is drawn once, in the loop's initialiser, and gives 0 to 3 strays. A
        // one-stroke model whose stroke is dropped and which gets no strays sends an empty drawing
        // to the matcher.
        for (int stray = below(4); stray > 0; --stray) {
            drawing.push_back({1 + below(64), {below(400), below(300)}});
        }
        // Strokes were drawn at random places and strays were appended last, so neither list is in
        // order yet; both are sorted before matchDrawing gets them.
        sortStrokeItems(drawing);
        sortStrokeItems(model);
        const MatchResult match = matchDrawing(drawing, model);
        // Only the match and stroke counts come from the match; the rest is drawn independently.
        // The value is drawn even when hasValueEntry is false, which keeps the number of draws
        // here the same for each game.
        ScoreInput in;
        in.elapsedSeconds = below(900);
        in.backspaceCount = below(20);
        in.matchCount = match.m_matchCount;
        in.judgedStrokes = match.m_judgedStrokes;
        in.hasValueEntry = below(4) != 0;
        in.value = 50 + below(500);
        in.standardTime = 30 + below(600);
        in.hasNameEntry = below(4) != 0;
        in.maxScore = 100 + below(900);
        const ScoreResult score = scoreGame(in);
        // This argument list holds just one below() call, in percentOfMax, so the unspecified
        // order in which arguments are evaluated can't alter the sequence. Its factor of 1 to 30
        // against a maximum times 30 covers totals from one game's score up to thirty.
        std::printf(
            "judge %d: match %d judged %d pairs %d time %d correct %d raw %d adjust %d "
            "uncapped %d final %d percent %d\n",
            game, match.m_matchCount, match.m_judgedStrokes, match.m_pairCount, score.m_timeUsed,
            score.m_correctness, score.m_rawScore, score.m_timeAdjustment, score.m_uncappedScore,
            score.m_finalScore,
            percentOfMax(score.m_finalScore * (1 + below(30)), in.maxScore * 30));
    }
}

// The uneven steps give 61 widths, 1000 to 4180, and 20 heights, 670 to 2361, so 1220 lines. The
// upper bounds themselves are not reached.
void layouts() {
    for (int w = 1000; w <= 4200; w += 53) {
        for (int h = 670; h <= 2400; h += 89) {
            const LayoutValues v = layoutValuesFor(w, h);
            const LayoutRects r = layoutRectsFor(v, w, h);
            std::printf(
                "layout %dx%d: class %d icon %d gap %d step %d left %d right %d outside %d "
                "fonts %d %d %d %d %d %d %d %d %d margin %d fit %d",
                w, h, v.m_sizeClass, v.m_iconSize, v.m_iconGap, v.m_iconRowStep, v.m_iconPanelLeft,
                iconPanelRight(v), iconLinePixelsOutside(v), v.m_rowFontHeight,
                v.m_instructionFontHeight, v.m_titleFontHeight, v.m_nameFontHeight,
                v.m_headingFontHeight, v.m_promptFontHeight, v.m_guideBodyFontHeight,
                v.m_guideHeadingFontHeight, v.m_abbrevFontHeight, v.m_guideMargin,
                fittingClientHeight(w, h));
            // Rectangles are printed without names and are told apart by position alone, so
            // inserting or reordering one shifts the fields after it.
            for (const Rect& x :
                 {r.m_drawArea, r.m_instructionRect, r.m_strokeLimitRect, r.m_modelArea,
                  r.m_modelCaptionRect, r.m_resultsArea, r.m_clockRects[0], r.m_clockRects[1],
                  r.m_clockFaceRects[0], r.m_clockFaceRects[1], r.m_switchRect, r.m_switchFaceRect,
                  r.m_showTopRect, r.m_showButtonRect, r.m_showSectionRects[0],
                  r.m_showSectionRects[1], r.m_showSectionRects[2], r.m_messageLineRect}) {
                std::printf(" %s", rect(x).c_str());
            }
            // There may be no designed area for a size; the field is then left out of the line,
            // while the fitted area is printed regardless.
            const std::optional<Size> designed = largestDesignedArea({w, h});
            const Size fitted = fittedRequestedArea({w, h});
            if (designed) {
                std::printf(" designed %dx%d", designed->width, designed->height);
            }
            std::printf(" fitted %dx%d\n", fitted.width, fitted.height);
        }
    }
}

// The guide's paging with a measure of the check's own: no font is needed to follow the breaks.
void guidePaging(const std::string& source) {
    const std::vector<std::string> lines = splitGuideSource(source);
    std::printf("guide: %zu source lines\n", lines.size());
    // Widths are plain sums per character: a space is 3, a capital 9, anything else 6 or 7 by its
    // lowest bit. "A b" measures 9 + 3 + 6 = 18, and 'a', with code 97, measures 7. An empty text
    // measures 0.
    const auto measure = [](std::string_view text) {
        int width = 0;
        for (const char c : text) {
            width += c == ' ' ? 3 : (c >= 'A' && c <= 'Z') ? 9 : 6 + (c & 1);
        }
        return width;
    };
    for (const int width : {180, 333, 500, 777, 1200}) {
        for (const int perPage : {12, 23, 36}) {
            const GuideFormat format = formatGuidePages(lines, perPage, width, measure);
            std::printf("guide %d %d: limit %d pages %zu\n", width, perPage, format.pageLimit,
                        format.pages.size());
            for (std::size_t p = 0; p < format.pages.size(); ++p) {
                const GuidePage& page = format.pages[p];
                // The page number and bar come before the text, so empty lines and leading spaces
                // remain visible in a comparison.
                for (const std::string& line : page.lines) {
                    std::printf("  %zu|%s\n", p, line.c_str());
                }
                std::printf("  %zu last %d\n", p, page.lastLine);
            }
        }
    }
}

}  // namespace

// The guide comes last, so an unreadable file still leaves the other three sections printed before
// the exit code of 2. Without an argument the guide is skipped and the run succeeds.
int main(int argc, char** argv) {
    sessionOrders();
    judgements();
    layouts();
    if (argc > 1) {
        // Binary mode keeps the file's bytes as they are; text mode would translate line endings
        // on some platforms and could change what the splitter sees.
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "vellumio-core-check: cannot read %s\n", argv[1]);
            return 2;
        }
        std::ostringstream text;
        text << file.rdbuf();
        guidePaging(text.str());
    }
    return 0;
}
