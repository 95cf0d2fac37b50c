// What must hold after every event of the soak: the drawing record and its limits, the Starting
// Point lock, the modes and Show states against the running timers, the roster and every
// player's statistics against the games the soak saw judged.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "models/catalogue.h"
#include "strokes/stroke_kinds.h"
#include "tools/soak/soak.h"

namespace vellumio::soak {

namespace {

// The attribute makes the compiler check the arguments against the printf text: the format is
// parameter 1 and the values start at parameter 2.
std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...) {
    // vsnprintf writes at most 2047 characters and the terminator, so a longer message is cut
    // short rather than running past the buffer.
    char text[2048];
    va_list args;
    va_start(args, f);
    std::vsnprintf(text, sizeof text, f, args);
    va_end(args);
    return text;
}

// A game with the guide opened over it still counts as a game, so the rules on the clock, the
// current model and the Show state hold there too.
bool inGame(ScreenMode mode) {
    return mode == ScreenMode::GameInProgress || mode == ScreenMode::GuideDuringGame;
}

// Modes in which the record is the live drawing and no replay is pending.
bool drawingMode(ScreenMode mode) {
    return mode == ScreenMode::GameInProgress || mode == ScreenMode::Practice ||
           mode == ScreenMode::GuideDuringGame || mode == ScreenMode::GuideFromPractice;
}

// Play Screens on which the Icon panel is on the screen.
bool panelOnScreen(ScreenMode mode) {
    return mode == ScreenMode::BetweenGames || mode == ScreenMode::GameInProgress ||
           mode == ScreenMode::Practice;
}

// The two states that need ShowTimer. ShowOff and ShowUnavailable both count as not running.
bool showRunning(ShowState state) {
    return state == ShowState::ShowFast || state == ShowState::ShowSlow;
}

// The characters a name may hold. The space is among them because names are padded with it.
bool nameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// The model dealt at the session position, or -1.
int modelAt(const CVellumioView& v, int pos) {
    // The position is tested against the session's own count and against the size of the array, so
    // a wrong modelCount cannot lead the read past the end. Position -1, before the first game,
    // ends here as well.
    if (pos < 0 || pos >= v.snapshot().session.modelCount ||
        pos >= int(std::size(v.snapshot().session.sessionOrder))) {
        return -1;
    }
    const int model = v.snapshot().session.sessionOrder[pos];
    // An entry outside the catalogue also becomes -1, so a caller that has ruled out negative
    // results may index kModelSources and ModelNames with the rest.
    return model >= 0 && model < kBuiltInModelCount ? model : -1;
}

}  // namespace

// Call this just before the event and after() just behind it. It keeps the state that the later
// checks compare with: the picture for checkRepaint, the mode for checkJudgedGame and count, and
// the Show state for count.
void Checker::before(const CVellumioView& v, bool repaint) {
    // A null image tells checkRepaint that there is nothing to compare. Without this reset, an
    // event that is no repaint would be held against the picture of an earlier one.
    m_beforeRepaint = PixelImage();
    // Text drawn over itself darkens at its antialiased edges, so the comparison leaves out
    // the instructions laid over the drawing and the clock faces, which lag a tick behind.
    if (repaint && panelOnScreen(v.snapshot().session.screenMode) &&
        !showRunning(v.snapshot().session.showState) && !v.snapshot().session.instructionsShown) {
        m_beforeRepaint = v.surface().snapshot();
    }
    m_modeBefore = v.snapshot().session.screenMode;
    m_showStateBefore = v.snapshot().session.showState;
    m_playerCountBefore = v.snapshot().roster.playerCount;
}

// Returns an empty string when everything holds, otherwise the message of the first broken rule.
// The order matters: checkModes sets m_orderBuilt, which checkRecord reads, and checkJudgedGame
// enters the new score in m_history before checkRoster compares the roster with it.
std::string Checker::after(const CVellumioView& v, const ScriptHost& host, bool timerStartsFailed) {
    // Counting comes first so that the coverage includes an event whose checks then fail.
    count(v, host);
    std::string broken = checkModes(v, host, timerStartsFailed);
    if (broken.empty()) {
        broken = checkRecord(v);
    }
    if (broken.empty()) {
        broken = checkJudgedGame(v);
    }
    if (broken.empty()) {
        broken = checkRoster(v);
    }
    // before() has left out events that began with the instructions showing; this leaves out those
    // that end with them showing.
    if (broken.empty() && !v.snapshot().session.instructionsShown) {
        broken = checkRepaint(v);
    }
    return broken;
}

std::string Checker::checkModes(const CVellumioView& v, const ScriptHost& host,
                                bool timerStartsFailed) {
    const ScreenMode mode = v.snapshot().session.screenMode;
    const ShowState show = v.snapshot().session.showState;
    const bool clockTimer = host.timerRunning(ClockTimer);
    const bool showTimer = host.timerRunning(ShowTimer);
    // m_showStalled outlives the event in which the timer failed to start. The following events
    // may report no failure while the same show still stands without its timer, and the flag
    // excuses them until the show ends.
    if (!showRunning(show)) {
        m_showStalled = false;
    } else if (!showTimer && timerStartsFailed) {
        m_showStalled = true;  // a show whose timer could not start stays on its model
    }
    if (clockTimer && !inGame(mode)) {
        return format("ClockTimer runs in mode %d", int(mode));
    }
    // Together with the test above, this ties three things: the host's timer and the program's own
    // flag must agree, and neither may be on outside a game.
    if (clockTimer != v.snapshot().clocks.timerRunning) {
        return format("ClockTimer %s but m_clockTimerRunning is %s",
                      clockTimer ? "runs" : "is stopped",
                      v.snapshot().clocks.timerRunning ? "set" : "clear");
    }
    if (clockTimer && host.timerPeriod(ClockTimer) != kClockPeriodMs) {
        return format("ClockTimer period %d", host.timerPeriod(ClockTimer));
    }
    if (showTimer && !showRunning(show)) {
        return format("ShowTimer runs with m_showState %d", int(show));
    }
    // The other half of the rule above: a running show needs its timer, unless the start of that
    // timer failed.
    if (showRunning(show) && !showTimer && !m_showStalled) {
        return format("m_showState %d but ShowTimer is stopped", int(show));
    }
    // A running ShowTimer has already been tied to a running show, so any state here other than
    // ShowFast is ShowSlow.
    if (showTimer && host.timerPeriod(ShowTimer) !=
                         (show == ShowState::ShowFast ? kShowFastPeriodMs : kShowSlowPeriodMs)) {
        return format("ShowTimer period %d with m_showState %d", host.timerPeriod(ShowTimer),
                      int(show));
    }
    if (showRunning(show) && mode != ScreenMode::BetweenGames && mode != ScreenMode::Practice) {
        return format("a show runs in mode %d", int(mode));
    }
    // The index counts from 1 and may equal modelCount, unlike sessionPos, which counts from 0.
    if (showRunning(show) && (v.snapshot().session.showIndex < 1 ||
                              v.snapshot().session.showIndex > v.snapshot().session.modelCount)) {
        return format("m_showIndex %d during a show", v.snapshot().session.showIndex);
    }
    // Comparing the two truth values checks both directions: a game must make the Show
    // unavailable, and outside a game it must not be unavailable.
    if ((show == ShowState::ShowUnavailable) != inGame(mode)) {
        return format("m_showState %d in mode %d", int(show), int(mode));
    }

    // The permutation check further down relies on this: its dealt array has kBuiltInModelCount
    // places while its loop runs to modelCount.
    if (v.snapshot().session.modelCount != kBuiltInModelCount) {
        return format("m_modelCount %d", v.snapshot().session.modelCount);
    }
    if (inGame(mode) && !v.snapshot().session.hasCurrentModel) {
        return format("m_hasCurrentModel 0 in mode %d", int(mode));
    }
    if ((mode == ScreenMode::Registration || mode == ScreenMode::GuideFromRegistration ||
         mode == ScreenMode::Practice || mode == ScreenMode::GuideFromPractice) &&
        v.snapshot().session.hasCurrentModel) {
        return format("m_hasCurrentModel 1 in mode %d", int(mode));
    }
    // Position -1 means that no game has been dealt yet. With 5 models the legal values are -1 to
    // 4.
    if (v.snapshot().session.sessionPos < -1 ||
        v.snapshot().session.sessionPos >= v.snapshot().session.modelCount) {
        return format("m_sessionPos %d outside -1..%d", v.snapshot().session.sessionPos,
                      v.snapshot().session.modelCount - 1);
    }
    if ((inGame(mode) || v.snapshot().session.hasCurrentModel) &&
        v.snapshot().session.sessionPos < 0) {
        return format("m_sessionPos %d with a current model", v.snapshot().session.sessionPos);
    }
    // Between games without a current model can only be the time before the first game, so the
    // position must still be -1.
    if ((mode == ScreenMode::BetweenGames || mode == ScreenMode::GuideBetweenGames) &&
        !v.snapshot().session.hasCurrentModel && v.snapshot().session.sessionPos != -1) {
        return format("m_sessionPos %d before the first game", v.snapshot().session.sessionPos);
    }
    // Once set here, the flag stays set in these checks. Until one of these modes has been seen,
    // the session order and the drawing's geometry are not tested.
    if (mode == ScreenMode::BetweenGames || mode == ScreenMode::Practice) {
        m_orderBuilt = true;
    }
    if (m_orderBuilt) {
        // Every entry must be in range and not met before. As there are exactly kBuiltInModelCount
        // entries, that is enough to prove that each model is dealt once.
        bool dealt[kBuiltInModelCount] = {};
        for (int k = 0; k < v.snapshot().session.modelCount; ++k) {
            const int m = v.snapshot().session.sessionOrder[k];
            if (m < 0 || m >= kBuiltInModelCount || dealt[m]) {
                return format("m_sessionOrder is no permutation (entry %d is %d)", k, m);
            }
            dealt[m] = true;
        }
    }

    const NameBoxSnapshot& nameBox = v.snapshot().nameBox;
    // The buffer holds 12 characters with the terminator at index 12. Testing the terminator here
    // lets the messages below print the name with %s.
    if (nameBox.length < 0 || nameBox.length > 12 || nameBox.name[12] != '\0') {
        return format("m_nameLength %d", nameBox.length);
    }
    // Places past the length must hold spaces: with length 3, "ANN" is followed by nine of them. A
    // character left behind by a deletion is caught here.
    for (int i = 0; i < 12; ++i) {
        const char c = nameBox.name[i];
        if (!nameChar(c) || (i >= nameBox.length && c != ' ')) {
            return format("m_nameBuffer \"%s\" with m_nameLength %d", nameBox.name, nameBox.length);
        }
    }

    if (isGuideMode(mode) && v.snapshot().guide.formatPending) {
        return "a guide page shown before the guide was formatted";
    }
    // The guide's page limit and the rows of the registration screen are tested only after the
    // first paint.
    if (v.snapshot().layout.m_firstPaintDone) {
        // pageLimit is one more than the last page number. A limit of 5 means pages 1 to 4, so at
        // least 4 must be stored, and the lowest limit of 2 stands for a single page.
        if (!v.snapshot().guide.formatPending &&
            (v.snapshot().guide.pageLimit < 2 ||
             int(v.snapshot().guide.pages.size()) < v.snapshot().guide.pageLimit - 1)) {
            return format("m_guidePageLimit %d with %d pages stored", v.snapshot().guide.pageLimit,
                          int(v.snapshot().guide.pages.size()));
        }
        const RegistrationScreenSnapshot& screen = v.snapshot().registration;
        if (screen.m_rowsPerPage < 1 || screen.m_rowsPerPage > kMaxRowRects ||
            screen.m_rowsLaidOut < 0 || screen.m_rowsLaidOut > screen.m_rowsPerPage) {
            return format("m_rowsPerPage %d, %d rows laid out", screen.m_rowsPerPage,
                          screen.m_rowsLaidOut);
        }
    }
    if (isGuideMode(mode) && (v.snapshot().guide.page < 1 ||
                              v.snapshot().guide.page > v.snapshot().guide.pageLimit - 1)) {
        return format("guide page %d of %d", v.snapshot().guide.page,
                      v.snapshot().guide.pageLimit - 1);
    }

    if (v.snapshot().clocks.countdownSeconds < 0 || v.snapshot().clocks.elapsedSeconds < 0 ||
        v.snapshot().session.backspaceCount < 0) {
        return format("clocks %d / %d, %d backspaces", v.snapshot().clocks.countdownSeconds,
                      v.snapshot().clocks.elapsedSeconds, v.snapshot().session.backspaceCount);
    }
    // The faces may lag behind the counters but not run ahead. Elapsed time counts up and the
    // countdown counts down, so the two comparisons point opposite ways: with counters at 50 and
    // 10, faces of 51 and 9 pass, 49 and 11 do not.
    if (inGame(mode) && v.snapshot().clocks.timerRunning &&
        (v.snapshot().clocks.shownElapsed > v.snapshot().clocks.elapsedSeconds ||
         v.snapshot().clocks.shownCountdown < v.snapshot().clocks.countdownSeconds)) {
        return format("clock faces %d / %d ahead of the counters %d / %d",
                      v.snapshot().clocks.shownCountdown, v.snapshot().clocks.shownElapsed,
                      v.snapshot().clocks.countdownSeconds, v.snapshot().clocks.elapsedSeconds);
    }

    // The countdown is worked out afresh from the standard time and stops at zero. For a standard
    // time of 60 s, 20 s elapsed must leave 40, and 75 s elapsed must leave 0, not -15.
    if (inGame(mode) && v.snapshot().clocks.timerRunning) {
        const int model = modelAt(v, v.snapshot().session.sessionPos);
        const int standard = model >= 0 ? kModelSources[model].standardTime : -1;
        if (v.snapshot().models.m_standardTime != standard ||
            v.snapshot().clocks.countdownSeconds !=
                std::max(0, standard - v.snapshot().clocks.elapsedSeconds)) {
            return format("countdown %d after %d s of a game of standard time %d (model's %d)",
                          v.snapshot().clocks.countdownSeconds, v.snapshot().clocks.elapsedSeconds,
                          v.snapshot().models.m_standardTime, standard);
        }
    }
    // The results panel tells of the game's model, whatever a Show has on display.
    if (v.snapshot().session.hasCurrentModel) {
        const int model = modelAt(v, v.snapshot().session.sessionPos);
        const ModelFacts& g = v.snapshot().models.m_gameModel;
        if (model >= 0 && (g.name != ModelNames[model] || g.value != kModelSources[model].value ||
                           g.standardTime != kModelSources[model].standardTime ||
                           g.maxScore != kModelSources[model].maxScore)) {
            return format("the results' model \"%s\" %d/%d %d s, the game's is model %d",
                          g.name.c_str(), g.value, g.maxScore, g.standardTime, model);
        }
    }

    // A current player of -1 stands for nobody chosen; any other value must be an index into the
    // filled part of the roster.
    const int players = v.snapshot().roster.playerCount;
    if (v.snapshot().roster.currentPlayer != -1 &&
        (v.snapshot().roster.currentPlayer < 0 || v.snapshot().roster.currentPlayer >= players)) {
        return format("m_currentPlayer %d with %d players", v.snapshot().roster.currentPlayer,
                      players);
    }
    // This must come before the name comparison below, which uses currentPlayer as an index in the
    // same modes.
    if ((mode == ScreenMode::BetweenGames || mode == ScreenMode::GuideBetweenGames ||
         inGame(mode)) &&
        v.snapshot().roster.currentPlayer < 0) {
        return format("no current player in mode %d", int(mode));
    }
    // A session's player keeps the name typed or picked: the results panel shows the buffer.
    if ((mode == ScreenMode::BetweenGames || mode == ScreenMode::GuideBetweenGames ||
         inGame(mode)) &&
        std::string_view(v.snapshot().roster.players[v.snapshot().roster.currentPlayer].name) !=
            v.snapshot().nameBox.name) {
        return format("current player \"%s\" but the name box holds \"%s\"",
                      v.snapshot().roster.players[v.snapshot().roster.currentPlayer].name,
                      v.snapshot().nameBox.name);
    }
    // The first visible row is the top of a page: with 25 players and 10 rows a page it may be 0,
    // 10 or 20. An empty roster allows only 0. The test for rowsPerPage above zero also keeps the
    // remainder from dividing by zero.
    const int first = v.snapshot().roster.firstVisibleRow;
    const int rowsPerPage = v.snapshot().registration.m_rowsPerPage;
    if (first < 0 || (players == 0 ? first != 0 : first >= players) ||
        (rowsPerPage > 0 && first % rowsPerPage != 0)) {
        return format("m_firstVisibleRow %d with %d players, %d a page", first, players,
                      rowsPerPage);
    }
    return {};
}

// Goes through the record twice. The first pass checks the codes and the numbers of each kind; the
// second replays the strokes from the centre and compares the point it reaches with the stored
// pen.
std::string Checker::checkRecord(const CVellumioView& v) {
    const DrawingSnapshot& drawing = v.snapshot().drawing;
    const DrawingRecord& record = drawing.record;
    const int n = record.count();
    // The count is tested before either loop uses it to read records.
    if (n < 0 || n > kMaxRecords) {
        return format("drawing.record.count() %d outside 0..%d", n, kMaxRecords);
    }
    // Slot 0 counts Starting Point moves and slots 1 to kStrokeKindCount count the strokes of each
    // code, hence the extra place.
    int counts[kStrokeKindCount + 1] = {};
    int strokes = 0;
    for (int i = 0; i < n; ++i) {
        const int c = record.strokeCode(i);
        if (c < 0 || c > kStrokeKindCount) {
            return format("record %d has code %d", i, c);
        }
        // The Starting Point can be moved only before the first stroke, so a move, code 0, may
        // stand only at the head of the record.
        if (c == 0 && i != 0) {
            return format("a Starting Point move at record %d", i);
        }
        ++counts[c];
        strokes += c != 0;
    }
    // Any stroke in the record must have locked the Starting Point. The reverse is not asked for:
    // strokeDrawn may be set while the record holds no strokes.
    if (strokes > 0 && !drawing.strokeDrawn) {
        return format("the record holds %d strokes but the Starting Point is free", strokes);
    }
    const bool exact = drawingMode(v.snapshot().session.screenMode);
    for (int k = 0; k < DrawingRecord::kKindSlots; ++k) {
        const int have = record.kindCount(k);
        // Slot 0 and the slots beyond the last stroke kind must stay at zero. A Starting Point
        // move therefore takes up a record but does not count as a kind.
        if (k == 0 || k > kStrokeKindCount) {
            if (have != 0) {
                return format("drawing.record.kindCount(%d) is %d", k, have);
            }
            continue;
        }
        if (have < 0 || have > kMaxLikeStrokes) {
            return format("drawing.record.kindCount(%d) is %d", k, have);
        }
        if (counts[k] > kMaxLikeStrokes) {
            return format("the record holds %d strokes of code %d", counts[k], k);
        }
        // Equality is asked for only in the drawing modes. In the others the stored counts may
        // differ from the record but must still keep within the limit tested above.
        if (exact && have != counts[k]) {
            return format("drawing.record.kindCount(%d) is %d, the record holds %d", k, have,
                          counts[k]);
        }
    }

    if (!m_orderBuilt) {
        return {};  // no drawing has been reset yet
    }
    const LayoutSnapshot& layout = v.snapshot().layout;
    // Whole-number division drops the half: edges at 10 and 301 give a centre of 155. The stored
    // centre must be rounded the same way to pass.
    const Point centre{(layout.m_drawArea.left + layout.m_drawArea.right) / 2,
                       (layout.m_drawArea.top + layout.m_drawArea.bottom) / 2};
    if (!(drawing.drawCentre == centre)) {
        return format("drawing.drawCentre (%d, %d)", drawing.drawCentre.x, drawing.drawCentre.y);
    }
    // Each stroke starts where the one before it ended, from the centre or the moved point.
    Point pen = drawing.drawCentre;
    const Rect& limit = layout.m_strokeLimitRect;
    const bool panel = panelOnScreen(v.snapshot().session.screenMode);
    for (int i = 0; i < n; ++i) {
        const int c = record.strokeCode(i);
        const Point start = record.strokeStart(i);
        const Point at{record.click(i).x, record.click(i).y};
        // A move puts the point exactly where the click fell, inside the permitted zone, and the
        // replay goes on from there.
        if (c == 0) {
            if (!(start == at) || !v.InStartingPointZone(at)) {
                return format("Starting Point move to (%d, %d) clicked at (%d, %d)", start.x,
                              start.y, at.x, at.y);
            }
            pen = start;
            continue;
        }
        // With the pen at (100, 100) and a stroke whose end offset is (0, 20), the next record
        // must start at (100, 120). A gap here shows a record added or taken away without moving
        // the pen to match.
        if (!(start == pen)) {
            return format("record %d starts at (%d, %d), the drawing stood at (%d, %d)", i, start.x,
                          start.y, pen.x, pen.y);
        }
        // The limit is tested at the kind's probe point, which has its own offset apart from the
        // stroke's end. All four edges of the limit count as inside.
        const Point probe = pen + kindProbeOffset(c);
        if (probe.x < limit.left || probe.x > limit.right || probe.y < limit.top ||
            probe.y > limit.bottom) {
            return format("record %d (code %d) leaves the drawing limits", i, c);
        }
        // The stored click is put through the hit test again and must yield the recorded code.
        // This is done only in modes that have the panel on the screen.
        if (panel) {
            const int hit = v.HitIconHalf(at);
            if (hit != c) {
                return format("record %d (code %d) was clicked at (%d, %d), which hits code %d", i,
                              c, at.x, at.y, hit);
            }
        }
        pen = pen + kindEndOffset(c);
    }
    // The dot is on the screen: each of its five pixels is black or a stroke's, never blank.
    if (panel && !v.snapshot().session.instructionsShown) {
        // The centre and its four direct neighbours are read from the surface. Comparing with the
        // blank colour, not with black, allows a stroke to run over the dot.
        for (Point d : {Point{0, 0}, Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point q = drawing.pen.startPoint() + d;
            if (v.surface().pixel(q.x, q.y) == kPalette.drawArea) {
                return format("the Starting Point dot at (%d, %d) is blank at (%d, %d)",
                              drawing.pen.startPoint().x, drawing.pen.startPoint().y, q.x, q.y);
            }
        }
    }
    // For an empty record the replay has not left the centre, so the pen and the Starting Point
    // must both stand there.
    if (!(drawing.pen.position() == pen) || !(drawing.pen.startPoint() == pen)) {
        return format("pen (%d, %d), Starting Point (%d, %d), but the record ends at (%d, %d)",
                      drawing.pen.position().x, drawing.pen.position().y,
                      drawing.pen.startPoint().x, drawing.pen.startPoint().y, pen.x, pen.y);
    }
    return {};
}

// Going from GameInProgress to BetweenGames within one event is taken as a game judged. Besides
// checking the result, this enters it in m_history, the soak's own account of each player.
std::string Checker::checkJudgedGame(const CVellumioView& v) {
    if (m_modeBefore != ScreenMode::GameInProgress ||
        v.snapshot().session.screenMode != ScreenMode::BetweenGames) {
        return {};
    }
    ++m_coverage.gamesJudged;
    const int cp = v.snapshot().roster.currentPlayer;
    if (cp < 0 || cp >= v.snapshot().roster.playerCount) {
        return format("a game was judged for player %d of %d", cp, v.snapshot().roster.playerCount);
    }
    // The session position still names the game just judged, so it leads to the model whose
    // catalogue entry the judging must match.
    const int model = modelAt(v, v.snapshot().session.sessionPos);
    if (model < 0) {
        return format("a game was judged at session position %d", v.snapshot().session.sessionPos);
    }
    const ModelSource& source = kModelSources[model];
    // Histories are kept by name, not by roster index, so a player's scores follow the player if
    // the rows change places. The first game under a new name creates the entry.
    History& h = m_history[v.snapshot().roster.players[cp].name];
    h.scores.push_back(v.snapshot().judging.m_finalScore);
    h.maxima += source.maxScore;
    m_coverage.bestFinalScore =
        std::max(m_coverage.bestFinalScore, v.snapshot().judging.m_finalScore);

    int strokes = 0;
    const DrawingRecord& record = v.snapshot().drawing.record;
    for (int i = 0; i < record.count(); ++i) {
        strokes += record.strokeCode(i) != 0;
    }
    const int modelStrokes = int(source.codes.size());
    if (v.snapshot().judging.m_maxScoreAllowed != source.maxScore ||
        v.snapshot().models.m_modelMaxScore != source.maxScore) {
        return format("model %d judged with maximum %d / %d, its maximum is %d", model,
                      v.snapshot().judging.m_maxScoreAllowed, v.snapshot().models.m_modelMaxScore,
                      source.maxScore);
    }
    // Both ends are allowed: a score of 0 and a score equal to the model's maximum pass.
    if (v.snapshot().judging.m_finalScore < 0 ||
        v.snapshot().judging.m_finalScore > source.maxScore) {
        return format("final score %d outside 0..%d", v.snapshot().judging.m_finalScore,
                      source.maxScore);
    }
    if (v.snapshot().judging.m_correctness < 0 || v.snapshot().judging.m_correctness > 100 ||
        v.snapshot().judging.m_matchCount < 0 || v.snapshot().judging.m_matchCount > modelStrokes) {
        return format("correctness %d with %d matches of %d model strokes",
                      v.snapshot().judging.m_correctness, v.snapshot().judging.m_matchCount,
                      modelStrokes);
    }
    // The longer of the two drawings sets the number judged: 7 strokes against a model of 9 give
    // 9, and 12 against the same model give 12.
    if (v.snapshot().judging.m_judgedStrokes != std::max(strokes, modelStrokes)) {
        return format("%d judged strokes for %d drawn against %d",
                      v.snapshot().judging.m_judgedStrokes, strokes, modelStrokes);
    }
    return {};
}

// Compares the picture kept by before() with the surface after the repaint. When no picture was
// kept, there is nothing to check.
std::string Checker::checkRepaint(const CVellumioView& v) {
    if (m_beforeRepaint.isNull()) {
        return {};
    }
    // The panel is taken as the smallest rectangle around all icon halves, so the gaps between
    // icons are compared too.
    const auto& icons = v.snapshot().iconPanel.rects;
    Rect panel = icons[0][0];
    for (const auto& row : icons) {
        for (const Rect& r : row) {
            panel = {std::min(panel.left, r.left), std::min(panel.top, r.top),
                     std::max(panel.right, r.right), std::max(panel.bottom, r.bottom)};
        }
    }
    // A model's box is centred in the model area unclipped, so on the smallest screens the
    // larger models reach past it, and only the model area is cleared after them.
    const LayoutSnapshot& layout = v.snapshot().layout;
    const Rect& area = layout.m_modelArea;
    Rect spill = area;
    for (const ModelSource& m : kModelSources) {
        // With a model area from 20 to 120 and a box 120 wide, left is (100 - 120) / 2 + 20 = 10,
        // so the box starts 10 pixels outside the area. The spill grows to take in every model,
        // not just the one on display.
        const int left = (area.right - area.left - m.box.width) / 2 + area.left;
        const int top = (area.bottom - area.top - m.box.height) / 2 + area.top;
        spill = {std::min(spill.left, left), std::min(spill.top, top),
                 std::max(spill.right, left + m.box.width + 1),
                 std::max(spill.bottom, top + m.box.height + 1)};
    }
    // The drawing, the Icon panel and the model as the handlers left them must be what a
    // repaint draws from the state alone.
    auto covers = [](const Rect& r, int x, int y) {
        // The right and bottom edges are left out, which is why the spill above adds 1 to take in
        // the column and row at the box's far edges.
        return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
    };
    const PixelImage& now = v.surface().image();
    // The rectangles are cut to the bounds of the present image, and the same coordinates are read
    // from the earlier one, so both images must be of one size.
    for (const Rect& r : {layout.m_drawArea, layout.m_modelArea, panel}) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, now.height()); ++y) {
            const Rgb* a = m_beforeRepaint.line(y);
            const Rgb* b = now.line(y);
            for (int x = std::max(r.left, 0); x < std::min(r.right, now.width()); ++x) {
                // Pixels in the spill but outside the model area are excused even where they fall
                // in the drawing area or the panel.
                const bool spilt = covers(spill, x, y) && !covers(area, x, y);
                // Setting the top byte on both sides leaves only the colour to compare: 0x00123456
                // and 0xFF123456 count as equal.
                if ((a[x] | 0xFF000000u) != (b[x] | 0xFF000000u) && !spilt) {
                    return format("a repaint changed the pixel (%d, %d) from %06x to %06x", x, y,
                                  a[x] & 0xFFFFFFu, b[x] & 0xFFFFFFu);
                }
            }
        }
    }
    return {};
}

// Recomputes each player's statistics from the scores in m_history, then drops the histories of
// names no longer in the roster.
std::string Checker::checkRoster(const CVellumioView& v) {
    const int players = v.snapshot().roster.playerCount;
    if (players < 0 || players > kRosterCapacity) {
        return format("m_playerCount %d outside 0..%d", players, kRosterCapacity);
    }
    // Each call gets a new serial, and every name met is stamped with it. A stamp already present
    // shows a duplicate within this pass; a stamp still old at the end marks a player who has
    // gone.
    ++m_eventSerial;
    for (int i = 0; i < players; ++i) {
        const PlayerRecord& p = v.snapshot().roster.players[i];
        // A leading space is refused, which also rules out a name made up of spaces. The message
        // prints at most 12 characters because the terminator may be the very thing that is wrong.
        if (p.name[12] != '\0' || p.name[0] == ' ') {
            return format("player %d has the name \"%.12s\"", i, p.name);
        }
        for (int k = 0; k < 12; ++k) {
            if (!nameChar(p.name[k])) {
                return format("player %d has the name \"%.12s\"", i, p.name);
            }
        }
        // A name without judged games gets an empty history here, so a new player must have zero
        // in every statistic.
        History& h = m_history[p.name];
        if (h.seen == m_eventSerial) {
            return format("the name \"%s\" stands twice in the roster", p.name);
        }
        h.seen = m_eventSerial;
        long long sum = 0;
        int best = 0;
        for (int s : h.scores) {
            sum += s;
            best = std::max(best, s);
        }
        const int games = int(h.scores.size());
        // Adding half the number of games rounds to the nearest whole, halves upward: 70 and 75
        // give (145 + 1) / 2 = 73. No games give 0 without dividing.
        const long long average = games > 0 ? (sum + games / 2) / games : 0;
        if (p.gameCount != games || p.cumulativeScore != sum || p.cumulativeMax != h.maxima ||
            p.bestGame != best || p.averageScore != average) {
            return format(
                "player %d \"%s\": games %d, cumulative %d / %d, best %d, average %d; its %d "
                "judged games give cumulative %lld / %lld, best %d, average %lld",
                i, p.name, p.gameCount, p.cumulativeScore, p.cumulativeMax, p.bestGame,
                p.averageScore, games, sum, h.maxima, best, average);
        }
    }
    // A player who left the roster starts afresh if the name comes back.
    std::erase_if(m_history, [&](const auto& entry) { return entry.second.seen != m_eventSerial; });
    return {};
}

// Gathers how far the soak has reached and reports no errors. It walks host.events from the start
// on every call, so an entry still in the list at the next call would be counted again.
void Checker::count(const CVellumioView& v, const ScriptHost& host) {
    Coverage& c = m_coverage;
    for (const HostEvent& e : host.events) {
        if (e.kind == HostEvent::Message) {
            // The messages are recognised by their exact wording. If the program's text changes,
            // they fall under otherMessages and this counter stands still.
            if (e.text == "Too many strokes. See instructions.") {
                ++c.recordFullMessages;
            } else if (e.text == "Too many like strokes. See instructions.") {
                ++c.likeStrokeMessages;
            } else {
                ++c.otherMessages;
                // A replaced player is counted twice on purpose of the totals: here and among the
                // other messages.
                if (e.text.starts_with("WARNING: No more room.")) {
                    ++c.playersReplaced;
                }
            }
        } else if (e.kind == HostEvent::TimerStart && !e.flag) {
            ++c.failedTimerStarts;
        }
    }
    const DrawingRecord& record = v.snapshot().drawing.record;
    c.longestRecord = std::max(c.longestRecord, record.count());
    for (int k = 1; k <= kStrokeKindCount; ++k) {
        c.mostOfAKind = std::max(c.mostOfAKind, record.kindCount(k));
    }
    c.mostPlayers = std::max(c.mostPlayers, int(v.snapshot().roster.playerCount));
    if (isGuideMode(v.snapshot().session.screenMode)) {
        c.mostGuidePages = std::max(c.mostGuidePages, v.snapshot().guide.page);
    }
    // A show counts as completed if it was running before the event, is off now, and its index has
    // reached the last model. One stopped at a lower index is left out.
    if (showRunning(m_showStateBefore) && v.snapshot().session.showState == ShowState::ShowOff &&
        v.snapshot().session.showIndex == v.snapshot().session.modelCount) {
        ++c.showsCompleted;
    }
    // Only the step from Registration counts as a new session, so coming back to Practice from the
    // guide adds nothing.
    if (m_modeBefore == ScreenMode::Registration &&
        v.snapshot().session.screenMode == ScreenMode::Practice) {
        ++c.practiceSessions;
    }
}

// Describes the state in a few lines of text without changing the checker's own records.
std::string Checker::summary(const CVellumioView& v, const ScriptHost& host) {
    const DrawingSnapshot& drawing = v.snapshot().drawing;
    std::string kinds;
    // Kinds with no strokes are left out, so 5 strokes of code 3 alone read " 3:5", and an empty
    // drawing reads " none".
    for (int k = 1; k <= kStrokeKindCount; ++k) {
        if (drawing.record.kindCount(k) != 0) {
            kinds += format(" %d:%d", k, drawing.record.kindCount(k));
        }
    }
    // The values must follow the order of the text above them. The compiler compares their types
    // with the format but cannot notice two numbers that have changed places. The enumerations are
    // cast to int to suit %d.
    std::string out = format(
        "  mode %d, show %d (index %d), instructions %d, current model %d, session position %d\n"
        "  timers: clock %s, show %s; clocks %d / %d shown %d / %d\n"
        "  record %d, stroke drawn %d, accepted %d, backspaces %d, pen (%d, %d), start (%d, "
        "%d)\n"
        "  kind counts:%s\n"
        "  players %d, current %d, first row %d of %d a page, sort key %d, name \"%s\" (%d)\n"
        "  message \"%s\"",
        int(v.snapshot().session.screenMode), int(v.snapshot().session.showState),
        v.snapshot().session.showIndex, v.snapshot().session.instructionsShown,
        v.snapshot().session.hasCurrentModel, v.snapshot().session.sessionPos,
        host.timerRunning(ClockTimer) ? "runs" : "stopped",
        host.timerRunning(ShowTimer) ? "runs" : "stopped", v.snapshot().clocks.countdownSeconds,
        v.snapshot().clocks.elapsedSeconds, v.snapshot().clocks.shownCountdown,
        v.snapshot().clocks.shownElapsed, drawing.record.count(), drawing.strokeDrawn,
        drawing.strokeAccepted, v.snapshot().session.backspaceCount, drawing.pen.position().x,
        drawing.pen.position().y, drawing.pen.startPoint().x, drawing.pen.startPoint().y,
        kinds.empty() ? " none" : kinds.c_str(), int(v.snapshot().roster.playerCount),
        v.snapshot().roster.currentPlayer, v.snapshot().roster.firstVisibleRow,
        v.snapshot().registration.m_rowsPerPage, int(v.snapshot().roster.sortKey),
        v.snapshot().nameBox.name, v.snapshot().nameBox.length,
        v.snapshot().session.message.c_str());
    return out;
}

}  // namespace vellumio::soak
