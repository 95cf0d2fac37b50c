// The robustness soak: a seeded generator of random play for the real game view, and the checks
// of what must hold after every event.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/view.h"
#include "platform/script_host.h"

namespace vellumio::soak {

struct Event {
    enum Kind { Key, QtKey, Click, Tick, Paint, Resize };
    Kind kind = Paint;
    int a = 0;  // virtual key, Qt key, x, timer id or width
    int b = 0;  // Qt modifiers, y or height
    unsigned scanCode = 0;
    // Every timer start fails during this event.
    bool failTimerStarts = false;
    // What a click aims at, for the report.
    std::string target;
};

std::string describe(const Event& e);

// Sends the event to the view as the real window would.
void apply(CVellumioView& v, const Event& e, Size clientSize);

class Generator {
public:
    explicit Generator(std::uint32_t seed);
    // The next event for the view as it stands.
    Event next(const CVellumioView& v, const ScriptHost& host);
    // After the last event, sometimes a repaint at another size, which ends the program.
    std::optional<Event> finalResize(const CVellumioView& v);
    // Ticks to deliver while a message box is open: running timer ids, in order.
    std::vector<int> ticksDuringMessage(const ScriptHost& host);

private:
    Event choose(const CVellumioView& v, const ScriptHost& host);
    Event showEvent(const CVellumioView& v, const ScriptHost& host);
    Event registrationEvent(const CVellumioView& v, const ScriptHost& host);
    Event betweenGamesEvent(const CVellumioView& v, const ScriptHost& host);
    Event drawingEvent(const CVellumioView& v, const ScriptHost& host);
    Event guideEvent(const CVellumioView& v, const ScriptHost& host);
    Event noiseEvent(const CVellumioView& v, const ScriptHost& host);

    void buildPlan(const CVellumioView& v);
    Event planStep(const CVellumioView& v, int step);
    void queueSignIn(const std::string& name, bool thenLeave);
    std::string newName();

    Event key(int vk);
    // A key of a row of the game's key table, whatever the mode.
    Event tableKey();
    Event anyKey();
    Event qtKey();
    Event click(Point p, std::string target);
    Event iconClick(const CVellumioView& v, int code);
    Event iconEdgeClick(const CVellumioView& v);
    Event startZoneClick(const CVellumioView& v);
    Event drawAreaEdgeClick(const CVellumioView& v);
    Event rectClick(const Rect& r, std::string target);
    Event anywhereClick(const CVellumioView& v);
    Event outsideClick(const CVellumioView& v);
    Event headingClick(const CVellumioView& v);
    Event rowClick(const CVellumioView& v);
    Event showClick(const CVellumioView& v, int section);
    bool tick(const ScriptHost& host, int id, Event& e);

    int uniform(int lo, int hi);
    bool chance(double p);
    int pick(std::initializer_list<double> weights);

    std::mt19937 m_rng;
    // Keys queued for a sign-in, sent while the Registration Screen or the Play Screen is up.
    std::deque<Event> m_keys;
    // The drawing of the current game or practice: Icon codes, or the steps below.
    std::deque<int> m_plan;
    bool m_planActive = false;
    std::vector<std::string> m_namesUsed;
    int m_nameSerial = 0;
};

// What the run reached, so that a clean run shows it got where the limits are.
struct Coverage {
    long long gamesJudged = 0;
    long long practiceSessions = 0;
    int longestRecord = 0;
    int mostOfAKind = 0;
    int mostPlayers = 0;
    long long playersReplaced = 0;
    long long recordFullMessages = 0;
    long long likeStrokeMessages = 0;
    long long otherMessages = 0;
    long long showsCompleted = 0;
    long long ticksDuringMessages = 0;
    long long failedTimerStarts = 0;
    int bestFinalScore = 0;
    int mostGuidePages = 0;
};

class Checker {
public:
    // Before each event: what a judged game is compared against; before a repaint of a Play
    // Screen, the picture it must give again.
    void before(const CVellumioView& v, bool repaint = false);
    // After each event: empty when everything holds, else what broke.
    std::string after(const CVellumioView& v, const ScriptHost& host, bool timerStartsFailed);
    static std::string summary(const CVellumioView& v, const ScriptHost& host);
    const Coverage& coverage() const { return m_coverage; }

private:
    std::string checkModes(const CVellumioView& v, const ScriptHost& host, bool timerStartsFailed);
    std::string checkRecord(const CVellumioView& v);
    std::string checkRoster(const CVellumioView& v);
    std::string checkJudgedGame(const CVellumioView& v);
    std::string checkRepaint(const CVellumioView& v);
    void count(const CVellumioView& v, const ScriptHost& host);

    // Each player's final scores and the maxima of those games, kept by name; a player who left
    // the roster (replaced at 100) starts afresh if the name comes back.
    struct History {
        std::vector<int> scores;
        long long maxima = 0;
        long long seen = 0;
    };
    std::map<std::string, History> m_history;
    long long m_eventSerial = 0;

    ScreenMode m_modeBefore = ScreenMode::Registration;
    ShowState m_showStateBefore = ShowState::ShowOff;
    int m_playerCountBefore = 0;
    bool m_showStalled = false;
    bool m_orderBuilt = false;
    PixelImage m_beforeRepaint;
    Coverage m_coverage;
};

}  // namespace vellumio::soak
