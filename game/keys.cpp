// Keyboard commands: one virtual-key code at a time, acted on by screen mode through the key
// table.

#include "game/key_table.h"
#include "game/paging.h"
#include "game/view.h"

namespace vellumio {

namespace {

using enum ScreenMode;

constexpr ModeSet kPlayModes{BetweenGames, GameInProgress, Practice};
constexpr ModeSet kGuideModes{GuideFromRegistration, GuideBetweenGames, GuideDuringGame,
                              GuideFromPractice};

// Each key in each mode has at most one row; a key in a mode without a row does nothing.
constexpr KeyBinding kKeyTable[] = {
    {vk::Back,
     vk::Back,
     {GameInProgress, Practice},
     [](CVellumioView& v, int) {
         if (v.snapshot().drawing.record.count() > 0) {
             v.UndoLastClick();
         }
     }},
    {vk::Return, vk::Return, {Registration}, [](CVellumioView& v, int) { v.StartPlayerSession(); }},
    {vk::Space, vk::Space, {Registration}, [](CVellumioView& v, int) { v.SpaceInName(); }},
    {vk::Space, vk::Space, {BetweenGames}, [](CVellumioView& v, int) { v.StartNextGame(); }},
    {vk::Space, vk::Space, {Practice}, [](CVellumioView& v, int) { v.ClearPractice(); }},
    {vk::Prior, vk::Prior, {Registration}, [](CVellumioView& v, int) { v.PageRoster(false); }},
    {vk::Next, vk::Next, {Registration}, [](CVellumioView& v, int) { v.PageRoster(true); }},
    {vk::Prior, vk::Prior, kGuideModes, [](CVellumioView& v, int) { v.PageGuide(false); }},
    {vk::Next, vk::Next, kGuideModes, [](CVellumioView& v, int) { v.PageGuide(true); }},
    {vk::End,
     vk::End,
     {BetweenGames, Practice},
     [](CVellumioView& v, int) { v.ReturnToRegistration(); }},
    {vk::End, vk::End, {GameInProgress}, [](CVellumioView& v, int) { v.FinishGame(); }},
    {vk::End, vk::End, kGuideModes, [](CVellumioView& v, int) { v.CloseGuide(); }},
    {vk::Home, vk::Home, {Registration}, [](CVellumioView& v, int) { v.StartPracticeSession(); }},
    {vk::Insert, vk::Insert, kPlayModes, [](CVellumioView& v, int) { v.ShowInstructions(); }},
    {vk::Delete, vk::Delete, {Registration}, [](CVellumioView& v, int) { v.ClearName(); }},
    {vk::Delete, vk::Delete, kPlayModes, [](CVellumioView& v, int) { v.HideInstructions(); }},
    {'0', '9', {Registration}, [](CVellumioView& v, int key) { v.TypeNameChar(char(key)); }},
    {'A', 'Z', {Registration}, [](CVellumioView& v, int key) { v.TypeNameChar(char(key)); }},
    {vk::F1,
     vk::F1,
     {Registration, BetweenGames, GameInProgress, Practice},
     [](CVellumioView& v, int) { v.OpenGuide(); }},
};

}  // namespace

std::span<const KeyBinding> keyTable() {
    return kKeyTable;
}

const KeyBinding* findKeyBinding(int key, ScreenMode mode) {
    for (const KeyBinding& b : kKeyTable) {
        if (key >= b.firstKey && key <= b.lastKey && b.modes.contains(mode)) {
            return &b;
        }
    }
    return nullptr;
}

void CVellumioView::OnKeyDown(int key) {
    // During a show every key is ignored, the title bar included.
    if (m_exiting || isShowRunning(m_session.snapshot().showState)) {
        return;
    }
    PaintTitleBar();
    if (const KeyBinding* binding = findKeyBinding(key, m_session.snapshot().screenMode)) {
        binding->run(*this, key);
    }
}

void CVellumioView::PageGuide(bool down) {
    m_guide.turnPage(down);
    PaintGuidePage();
}

void CVellumioView::SpaceInName() {
    if (!m_nameBox.empty()) {
        TypeNameChar(' ');
    } else {
        ShowMessage("Names must not start with a space!");
    }
}

void CVellumioView::PageRoster(bool down) {
    // A roster that fits one page does not page, nor is the screen painted again.
    if (m_roster.page(down, registrationScreen().m_rowsPerPage)) {
        PaintRegistrationScreen();
    }
}

void CVellumioView::TypeNameChar(char c) {
    if (m_session.snapshot().screenMode != ScreenMode::Registration) {
        return;
    }
    m_roster.forgetMatch();
    if (m_nameBox.full()) {
        return;  // a 13th character is dropped without a sound
    }
    m_nameBox.type(c);
    PaintNameBox();
    PaintTitleBar();
    PlaySoundCueAndWait(SoundCue::KeyClick);
}

void CVellumioView::ClearName() {
    m_nameBox.clear();
    PaintNameBox();
    PaintTitleBar();
}

// Both repaint the whole Play Screen, which replays the drawing, so the drawing survives them.
void CVellumioView::ShowInstructions() {
    if (!m_session.snapshot().instructionsShown && isPlayMode(m_session.snapshot().screenMode)) {
        m_session.setInstructionsShown(true);
        RepaintPlayMode();
    }
}

void CVellumioView::HideInstructions() {
    if (m_session.snapshot().instructionsShown && isPlayMode(m_session.snapshot().screenMode)) {
        m_session.setInstructionsShown(false);
        RepaintPlayMode();
    }
}

}  // namespace vellumio
