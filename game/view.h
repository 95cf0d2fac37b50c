// CVellumioView: the game's front. It composes the subsystems that own their state (the session,
// the roster, the clocks, the guide, the name box, the judgement, the models, the player's drawing,
// the Icon panel, the layout, the Registration Screen's layout) and holds each as a private member.
// Its operations are defined in the folder of the subsystem they belong to; the platform enters
// through OnDraw, OnKeyDown, OnLButtonDown, OnTimer.
#pragma once

#include <cstdint>
#include <string>

#include "game/core_state.h"
#include "game/name_box.h"
#include "game/play_session.h"
#include "judging/judging_state.h"
#include "models/model_state.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"
#include "players/registration_screen.h"
#include "players/roster_keeper.h"
#include "players/roster_state.h"
#include "presentation/game_clocks.h"
#include "presentation/game_layout.h"
#include "presentation/palette.h"
#include "presentation/user_guide.h"
#include "strokes/stroke_state.h"

namespace vellumio {

class RosterKeeping;

// The subsystems' state as it stands, for reading: the driver's state command, the soak's checks
// and the tests read it here. Valid while the view lives; it follows the view as it changes.
struct ViewSnapshot {
    const ClockSnapshot& clocks;
    const DrawingSnapshot& drawing;
    const GuideSnapshot& guide;
    const IconPanelSnapshot& iconPanel;
    const JudgingSnapshot& judging;
    const LayoutSnapshot& layout;
    const ModelSnapshot& models;
    const NameBoxSnapshot& nameBox;
    const RegistrationScreenSnapshot& registration;
    const RosterSnapshot& roster;
    const SessionSnapshot& session;
};

class CVellumioView {
public:
    // The seed is the session order generator's first state.
    CVellumioView(Host& host, std::uint32_t seed);
    CVellumioView(const CVellumioView&) = delete;
    CVellumioView& operator=(const CVellumioView&) = delete;

    Host& host() { return m_host; }
    // Where the roster is kept between runs; none keeps it in memory only.
    void setRosterKeeper(RosterKeeper* keeper) { m_rosterKeeper = keeper; }
    Surface& surface() { return m_surface; }
    const Surface& surface() const { return m_surface; }
    ViewSnapshot snapshot() const {
        return {m_clocks.snapshot(),    m_drawing.snapshot(),   m_guide.snapshot(),
                m_iconPanel.snapshot(), m_judgement.snapshot(), m_layout.snapshot(),
                m_models.snapshot(),    m_nameBox.snapshot(),   m_registration.snapshot(),
                m_roster.snapshot(),    m_session.snapshot()};
    }
    // The roster's reading operations: its players, the current one, the clock switch.
    const Roster& roster() const { return m_roster; }

    // ---- Platform callbacks
    void OnDraw(Size clientSize);
    void OnKeyDown(int key);
    void OnLButtonDown(Point p);
    void OnTimer(int id);

    // ---- Game core (game/)
    void BuildSessionOrder();
    // Puts text into the session's message and shows it in a modal message box.
    void ShowMessage(const std::string& text);
    void RepaintPlayScreen();
    // The whole Play Screen of the current mode: the repaint, then the instructions, the model and
    // the session message as the mode has them.
    void RepaintPlayMode();
    void RecoverPlayScreen();
    void StartPlayerSession();
    void StartNextGame();
    void FinishGame();
    void ShowSessionMessage();
    void ReturnToRegistration();
    void StartPracticeSession();
    void ClearPractice();
    void OpenGuide();
    void CloseGuide();
    // Page Down (down) or Page Up on a guide page.
    void PageGuide(bool down);
    // Space on the Registration Screen: a space in the name, which must not start with one.
    void SpaceInName();
    // Page Down (down) or Page Up on the Registration Screen's roster.
    void PageRoster(bool down);
    void TypeNameChar(char c);
    void ClearName();
    void ShowInstructions();
    void HideInstructions();
    // The instructions of the mode, when they are shown: the play ones between and during games,
    // the practice ones in practice.
    void PaintModeInstructions();

    // ---- Mouse targets (game/): each tells whether the press was its own where others follow.
    bool ClickSortHeading(Point p);
    void ClickRosterRow(Point p);
    // The Show button's state machine; while the Show is unavailable it takes every press.
    bool ClickShowButton(Point p);
    // An Icon half or a Starting Point move, else the clock switch.
    void ClickDrawing(Point p);
    void ClickClockSwitch(Point p);
    // Chooses the Show's model at the session's showIndex for display, paints it and steps
    // on.
    void StepShow();
    // Stops the Show's timer, sets it off and gives the display back to the current game's model;
    // the caller repaints what it needs.
    void StopShow();
    // Stops the Show and gives the button and the model area back to the game.
    void EndShow();

    // ---- Stroke engine (strokes/)
    // A player's stroke with the player's pen: recorded, checked against the limits and boxed.
    // The Icon panel and the model area draw with drawStroke and pens of their own.
    void PaintStroke(int code);
    bool CheckStrokeEnd(int x, int y);
    void GrowDrawBox();
    void RecordStroke(int code);
    void PaintIconPanel();
    // The StrokeCode of the Icon half under p, or 0 when p is on no Icon half.
    int HitIconHalf(Point p) const;
    ClickOutcome RecordClick(Point p);
    void ApplyClick(Point p);
    void ReplayDrawing();
    void UndoLastClick();
    void ResetDrawing();
    void ClearKindCounts();
    void DrawStartDot();
    void PlaceStartDot(Point p);
    bool InStartingPointZone(Point p) const;

    // ---- Models (models/)
    void LoadModelCatalogue();
    // The record behind an index of the session order (the game's the session's sessionPos,
    // a Show's the session's showIndex), or none when the index leads nowhere.
    const ModelRecord* SessionModel(int orderIndex) const;
    // The model on display is chosen here, not by painting it. A new game reads the session's
    // model at the session's sessionPos as the game's model (what the results show) and puts it
    // on display.
    void SelectGameModel();
    // The game's model back on display, with its strokes for the matcher: the end of a Show.
    void DisplayGameModel();
    // The Show's model at the session's showIndex on display, its caption with its value and
    // standard time.
    void SelectShowModel();
    // The painters of the model area: the model on display, or the area cleared.
    void PaintCurrentModel();
    void PaintShowModel();
    void ClearModelArea();

    // ---- Judging (judging/)
    void MatchDrawing();
    void JudgeGame();
    // The results' font for the results area, made again only when its row height changes.
    void FitResultsFont();
    void PaintResults();

    // ---- Players (players/)
    void EmptyRoster();
    void SignInPlayer();
    void SortRoster(SortKey key);
    // Tells the keeper, if there is one, that the roster has changed.
    void RosterChanged();
    // Turns keeping the roster on; whether that filled the roster from the kept one.
    bool TurnOnRosterKeeping(RosterKeeping& keeping);
    void PaintRegistrationScreen();
    void PaintNameBox();

    // ---- Presentation (presentation/)
    bool CheckClientSize();
    void ComputeLayout();
    void FitClockFont();
    void PaintTitleBar();
    std::string ComposeCaption();
    void PaintClocks();
    void DrawClockFrames();
    void DrawClockSwitch();
    void PaintShowButton();
    void PaintMessageLine();
    void LoadGuideSource();
    // Makes the guide's pages from the first paint's layout and fonts, if the layout still
    // awaits them; the guide is formatted once, when first needed.
    void FormatGuideIfPending();
    // The guide's paging as the guide shows it: formats the guide first on its first use, as
    // opening it would. Before the first paint there is no layout, nothing to format: {1, 0}.
    GuidePaging FormattedGuidePaging();
    void PaintGuidePage();
    void PaintPlayInstructions();
    void PaintPracticeInstructions();
    void PlaySoundCue(SoundCue cue);
    void PlaySoundCueAndWait(SoundCue cue);

    // Whether the program has been told to end; no further event is handled once it has. The Qt
    // host reads it, and marks it when the window ends the program.
    bool exiting() const { return m_exiting; }
    // The program is ending: the game's own abort, a signal, or the window's end of the program.
    void markExiting() { m_exiting = true; }

private:
    friend struct ViewAccess;  // tests, benchmarks and the soak's checks set a state on purpose

    // What the painters and hit tests read of the layout and of the Registration Screen.
    const LayoutSnapshot& layout() const { return m_layout.snapshot(); }
    const RegistrationScreenSnapshot& registrationScreen() const {
        return m_registration.snapshot();
    }

    GameClocks m_clocks;
    PlayerDrawing m_drawing;
    UserGuide m_guide;
    IconPanel m_iconPanel;
    Judgement m_judgement;
    GameLayout m_layout;
    ModelDisplay m_models;
    NameBox m_nameBox;
    RegistrationScreen m_registration;
    Roster m_roster;
    PlaySession m_session;
    Host& m_host;
    Surface m_surface;
    RosterKeeper* m_rosterKeeper = nullptr;
    bool m_exiting = false;
};

}  // namespace vellumio
