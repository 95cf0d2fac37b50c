// The judge of a finished game as the view runs it, and the results panel in the maroon area.
#include <string>
#include <string_view>
#include <vector>

#include "game/view.h"
#include "judging/matcher.h"
#include "judging/score.h"
#include "models/catalogue.h"
#include "players/player_statistics.h"

namespace vellumio {

namespace {

int currentModelStrokeCount(const CVellumioView& v) {
    const ModelRecord* r = v.SessionModel(v.snapshot().session.sessionPos);
    return r != nullptr ? countModelStrokes(*r) : 0;
}

// Every label PaintResults can draw, the conditional lines' included: the panel's font fits them
// all, so it does not change from one game's results to the next.
constexpr std::string_view kResultsLabels[] = {
    "Model Name:",        "Problem Value/Max:",  "Standard Time:", "Correctness Factor:",
    "Raw Score:",         "Time Used:",          "Time Bonus:",    "Time Penalty:",
    "Backspace Penalty:", "Max. Score Allowed:", "Final Score:",   "Cumulative Score/Max:",
    "Percent Of Max:",    "Number Of Games:",    "Average Score:", "Best Game:",
};

// One row of the results panel: a label in the left column with its value in the right, or,
// without a label, one line across the panel in its own colour.
struct ResultsRow {
    int row = 0;
    std::string_view label;
    std::string text;
    Rgb colour = kPalette.resultsText;
};

std::string num(int v) {
    return std::to_string(v);
}

// The signed-in player's statistics, or a blank record's when no player is signed in.
PlayerRecord currentStatistics(const Roster& roster) {
    const PlayerRecord* current = roster.currentPlayer();
    return current != nullptr ? *current : PlayerRecord{};
}

// The judged game's lines, the conditional ones where they apply, from the row after the model's.
void addScoreRows(const CVellumioView& v, std::vector<ResultsRow>& rows) {
    const JudgingSnapshot& j = v.snapshot().judging;
    int row = 6;
    auto add = [&](std::string_view label, std::string text) {
        rows.push_back({row++, label, std::move(text)});
    };
    add("Correctness Factor:", num(j.m_correctness) + "  percent");
    add("Raw Score:", num(j.m_rawScore) + "  points");
    add("Time Used:", num(j.m_timeUsed) + "  seconds");
    if (j.m_timeAdjustment > 0) {
        add("Time Bonus:", num(j.m_timeAdjustment) + "  points(+)");
    } else if (j.m_timeAdjustment < 0) {
        add("Time Penalty:", num(-j.m_timeAdjustment) + "  points(-)");
    }
    if (v.snapshot().session.backspaceCount > 0) {
        add("Backspace Penalty:", num(v.snapshot().session.backspaceCount) + "  points(-)");
    }
    if (j.m_uncappedScore > j.m_maxScoreAllowed) {
        add("Max. Score Allowed:", num(j.m_maxScoreAllowed) + "  points");
    }
    add("Final Score:", num(j.m_finalScore) + "  points");
    ++row;
    const PlayerRecord player = currentStatistics(v.roster());
    add("Cumulative Score/Max:",
        num(player.cumulativeScore) + "/" + num(player.cumulativeMax) + "  points");
    add("Percent Of Max:", num(j.m_percentOfMax) + "%");
    add("Number Of Games:", num(player.gameCount));
    add("Average Score:", num(player.averageScore) + "  points");
    add("Best Game:", num(player.bestGame) + "  points");
}

// The panel's rows in the order they are painted: the player, then the prompt before a game, or
// the game's model with the prompt during the game, or the model with the judged game's score.
std::vector<ResultsRow> resultsRows(const CVellumioView& v) {
    std::vector<ResultsRow> rows;
    rows.push_back({0, {}, std::string("Player:  ") + v.snapshot().nameBox.name});
    if (v.snapshot().session.screenMode == ScreenMode::BetweenGames &&
        !v.snapshot().session.hasCurrentModel) {
        rows.push_back({1, {}, "When you are ready, press the Space Bar", kPalette.resultsPrompt});
        return rows;
    }
    // The game's model, whatever a Show has on display.
    const ModelFacts& model = v.snapshot().models.m_gameModel;
    rows.push_back({2, "Model Name:", model.name});
    rows.push_back(
        {3, "Problem Value/Max:", num(model.value) + "/" + num(model.maxScore) + "  points"});
    rows.push_back({4, "Standard Time:", num(model.standardTime) + "  seconds"});
    if (v.snapshot().session.screenMode == ScreenMode::GameInProgress) {
        rows.push_back({1, {}, "When you are done, press the End key", kPalette.resultsPrompt});
        return rows;
    }
    addScoreRows(v, rows);
    return rows;
}

}  // namespace

void CVellumioView::MatchDrawing() {
    const DrawingRecord& record = m_drawing.record();
    int records = record.count();
    if (records < 0) {
        records = 0;
    }
    if (records > kMaxRecords) {
        records = kMaxRecords;
    }
    std::vector<StrokeItem> drawing;
    drawing.reserve(std::size_t(records));
    for (int i = 0; i < records; ++i) {
        drawing.push_back({record.strokeCode(i), record.strokeStart(i)});
    }
    // The strokes come from the copy the model painting kept; their count from the record.
    std::vector<StrokeItem> model;
    const int n = currentModelStrokeCount(*this);
    model.reserve(std::size_t(n > 0 ? n : 0));
    for (int i = 1; i <= n && i < kModelRecordSize; ++i) {
        model.push_back(
            {m_models.snapshot().m_modelCopy.codes[i], m_models.snapshot().m_modelCopy.points[i]});
    }
    m_judgement.match(matchDrawing(drawing, model));
}

void CVellumioView::JudgeGame() {
    ScoreInput in;
    in.elapsedSeconds = m_clocks.snapshot().elapsedSeconds;
    in.backspaceCount = m_session.snapshot().backspaceCount;
    MatchDrawing();
    in.matchCount = m_judgement.snapshot().m_matchCount;
    in.judgedStrokes = m_judgement.snapshot().m_judgedStrokes;
    if (const ModelRecord* r = SessionModel(m_session.snapshot().sessionPos)) {
        const int n = countModelStrokes(*r);
        if (n + 2 < kModelRecordSize && r->codes[n + 2] == ValueMarker) {
            in.hasValueEntry = true;
            in.value = r->points[n + 2].x;
            in.standardTime = r->points[n + 2].y;
        }
        if (n + 3 < kModelRecordSize && r->codes[n + 3] == NameMarker) {
            in.hasNameEntry = true;
            in.maxScore = r->points[n + 3].x;
        }
    }
    m_judgement.score(scoreGame(in));
    m_roster.addGame(m_judgement.snapshot().m_finalScore, m_models.snapshot().m_gameModel.maxScore);
    const PlayerRecord player = currentStatistics(m_roster);
    m_judgement.setPercentOfMax(percentOfMax(player.cumulativeScore, player.cumulativeMax));
    RosterChanged();
}

void CVellumioView::FitResultsFont() {
    const LayoutSnapshot& l = layout();
    const int x0 = l.m_resultsArea.left;
    const int h = (l.m_resultsArea.bottom - l.m_resultsArea.top) / 19;
    const int c = x0 + 8 + (l.m_resultsArea.right - x0) * 3 / 6;
    // One row high, or lower where a label would run into its value.
    m_judgement.fitResultsFont(
        h, [&] { return Font::byCellHeightFitting("Arial", h, c - (x0 + 8), kResultsLabels); });
}

void CVellumioView::PaintResults() {
    const LayoutSnapshot& l = layout();
    if (m_session.snapshot().screenMode != ScreenMode::BetweenGames &&
        m_session.snapshot().screenMode != ScreenMode::GameInProgress) {
        return;
    }
    m_surface.fillRect(l.m_resultsArea, kPalette.maroon);
    const int x0 = l.m_resultsArea.left;
    const int x1 = l.m_resultsArea.right;
    const int y0 = l.m_resultsArea.top;
    const int h = (l.m_resultsArea.bottom - y0) / 19;
    const int c = x0 + 8 + (x1 - x0) * 3 / 6;
    FitResultsFont();
    for (const ResultsRow& row : resultsRows(*this)) {
        const int top = y0 + row.row * h;
        if (row.label.empty()) {
            m_surface.drawText(m_judgement.resultsFont(), {x0 + 8, top, x1 - 8, top + h}, row.text,
                               row.colour, Align::Left, true);
            continue;
        }
        m_surface.drawText(m_judgement.resultsFont(), {x0 + 8, top, c, top + h},
                           std::string(row.label), kPalette.resultsText, Align::Left, true);
        m_surface.drawText(m_judgement.resultsFont(), {c, top, x1 - 8, top + h}, row.text,
                           kPalette.resultsText, Align::Left, true);
    }
}

}  // namespace vellumio
