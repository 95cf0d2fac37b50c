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
    const ModelRecord* r = v.SessionModel(v.m_sessionPos);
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

bool validPlayer(const CVellumioView& v) {
    return v.m_currentPlayer >= 0 && v.m_currentPlayer < kRosterCapacity &&
           v.m_currentPlayer < v.m_playerCount;
}

}  // namespace

void CVellumioView::MatchDrawing() {
    int records = m_clickCount;
    if (records < 0) {
        records = 0;
    }
    if (records > kMaxRecords) {
        records = kMaxRecords;
    }
    std::vector<StrokeItem> drawing;
    drawing.reserve(std::size_t(records));
    for (int i = 0; i < records; ++i) {
        drawing.push_back({m_userStrokeCodes[i], m_userStrokeStarts[i]});
    }
    // The strokes come from the copy the model painting kept; their count from the record.
    std::vector<StrokeItem> model;
    const int n = currentModelStrokeCount(*this);
    model.reserve(std::size_t(n > 0 ? n : 0));
    for (int i = 1; i <= n && i < kModelRecordSize; ++i) {
        model.push_back({m_modelCopy.codes[i], m_modelCopy.points[i]});
    }
    static_cast<MatchResult&>(*this) = matchDrawing(drawing, model);
}

void CVellumioView::JudgeGame() {
    ScoreInput in;
    in.elapsedSeconds = m_elapsedSeconds;
    in.backspaceCount = m_backspaceCount;
    MatchDrawing();
    in.matchCount = m_matchCount;
    in.judgedStrokes = m_judgedStrokes;
    if (const ModelRecord* r = SessionModel(m_sessionPos)) {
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
    static_cast<ScoreResult&>(*this) = scoreGame(in);
    if (validPlayer(*this)) {
        addGameToStatistics(m_roster[m_currentPlayer], m_finalScore, m_modelMaxScore);
    }
    m_sortKey = SortKey::Unsorted;
    RosterChanged();
}

void CVellumioView::FitResultsFont() {
    const int x0 = m_resultsArea.left;
    const int h = (m_resultsArea.bottom - m_resultsArea.top) / 19;
    const int c = x0 + 8 + (m_resultsArea.right - x0) * 3 / 6;
    if (m_resultsFont.isNull() || m_resultsRowHeight != h) {
        // One row high, or lower where a label would run into its value.
        m_resultsFont = Font::byCellHeightFitting("Arial", h, c - (x0 + 8), kResultsLabels);
        m_resultsRowHeight = h;
    }
}

void CVellumioView::PaintResults() {
    if (m_screenMode != ScreenMode::BetweenGames && m_screenMode != ScreenMode::GameInProgress) {
        return;
    }
    m_surface.fillRect(m_resultsArea, m_maroonBrush);
    const int x0 = m_resultsArea.left;
    const int x1 = m_resultsArea.right;
    const int y0 = m_resultsArea.top;
    const int h = (m_resultsArea.bottom - y0) / 19;
    const int c = x0 + 8 + (x1 - x0) * 3 / 6;
    FitResultsFont();
    auto rowTop = [&](int row) { return y0 + row * h; };
    auto fullLine = [&](int row, const std::string& text, Rgb colour) {
        m_surface.drawText(m_resultsFont, {x0 + 8, rowTop(row), x1 - 8, rowTop(row + 1)}, text,
                           colour, Align::Left, true);
    };
    auto labelled = [&](int row, const std::string& label, const std::string& value) {
        m_surface.drawText(m_resultsFont, {x0 + 8, rowTop(row), c, rowTop(row + 1)}, label,
                           kPalette.resultsText, Align::Left, true);
        m_surface.drawText(m_resultsFont, {c, rowTop(row), x1 - 8, rowTop(row + 1)}, value,
                           kPalette.resultsText, Align::Left, true);
    };
    auto num = [](int v) { return std::to_string(v); };

    fullLine(0, std::string("Player:  ") + m_nameBuffer, kPalette.resultsText);
    if (m_screenMode == ScreenMode::BetweenGames && !m_hasCurrentModel) {
        fullLine(1, "When you are ready, press the Space Bar", kPalette.resultsPrompt);
        return;
    }
    labelled(2, "Model Name:", m_modelName);
    labelled(3, "Problem Value/Max:", num(m_modelValue) + "/" + num(m_modelMaxScore) + "  points");
    labelled(4, "Standard Time:", num(m_standardTime) + "  seconds");
    if (m_screenMode == ScreenMode::GameInProgress) {
        fullLine(1, "When you are done, press the End key", kPalette.resultsPrompt);
        return;
    }

    const PlayerRecord player = validPlayer(*this) ? m_roster[m_currentPlayer] : PlayerRecord{};
    m_percentOfMax = percentOfMax(player.cumulativeScore, player.cumulativeMax);
    int row = 6;
    labelled(row++, "Correctness Factor:", num(m_correctness) + "  percent");
    labelled(row++, "Raw Score:", num(m_rawScore) + "  points");
    labelled(row++, "Time Used:", num(m_timeUsed) + "  seconds");
    if (m_timeAdjustment > 0) {
        labelled(row++, "Time Bonus:", num(m_timeAdjustment) + "  points(+)");
    } else if (m_timeAdjustment < 0) {
        labelled(row++, "Time Penalty:", num(-m_timeAdjustment) + "  points(-)");
    }
    if (m_backspaceCount > 0) {
        labelled(row++, "Backspace Penalty:", num(m_backspaceCount) + "  points(-)");
    }
    if (m_uncappedScore > m_maxScoreAllowed) {
        labelled(row++, "Max. Score Allowed:", num(m_maxScoreAllowed) + "  points");
    }
    labelled(row++, "Final Score:", num(m_finalScore) + "  points");
    ++row;
    labelled(row++, "Cumulative Score/Max:",
             num(player.cumulativeScore) + "/" + num(player.cumulativeMax) + "  points");
    labelled(row++, "Percent Of Max:", num(m_percentOfMax) + "%");
    labelled(row++, "Number Of Games:", num(player.gameCount));
    labelled(row++, "Average Score:", num(player.averageScore) + "  points");
    labelled(row++, "Best Game:", num(player.bestGame) + "  points");
}

}  // namespace vellumio
