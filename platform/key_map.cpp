// Key mapping: by key code, never by text (Ctrl+A has the text "\x01").
#include "platform/key_map.h"

namespace vellumio {

namespace {

int digitFromScanCode(quint32 scanCode) {
    if (scanCode >= 10 && scanCode <= 18) {
        return int('1' + (scanCode - 10));
    }
    if (scanCode == 19) {
        return '0';
    }
    return 0;
}

int baseVirtualKey(int key) {
    switch (key) {
        case Qt::Key_Backspace:
            return vk::Back;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vk::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Shift:
            return vk::Shift;
        case Qt::Key_Control:
            return vk::Control;
        case Qt::Key_Pause:
            return vk::Pause;
        case Qt::Key_CapsLock:
            return vk::CapsLock;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::Prior;
        case Qt::Key_PageDown:
            return vk::Next;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Insert:
            return vk::Insert;
        case Qt::Key_Delete:
            return vk::Delete;
        default:
            break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return key;  // Qt's digit codes are the ASCII digits, like the virtual keys
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return vk::F1 + (key - Qt::Key_F1);
    }
    return 0;
}

}  // namespace

MappedKey mapKey(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool keypad = modifiers & Qt::KeypadModifier;

    if (alt) {
        return {key == Qt::Key_F4 ? KeyRoute::Close : KeyRoute::Swallow, 0};
    }
    if (key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta) {
        return {KeyRoute::Swallow, 0};
    }
    // The frame's accelerators: they become menu commands and never reach the game.
    if (ctrl &&
        (key == Qt::Key_N || key == Qt::Key_O || key == Qt::Key_S || key == Qt::Key_Z ||
         key == Qt::Key_X || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_Insert)) {
        return {KeyRoute::Swallow, 0};
    }
    if (shift && (key == Qt::Key_Delete || key == Qt::Key_Insert)) {
        return {KeyRoute::Swallow, 0};
    }
    if (key == Qt::Key_F6) {
        return {KeyRoute::Swallow, 0};
    }
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The keypad's own codes, not digits.
        return {KeyRoute::Game, vk::Numpad0 + (key - Qt::Key_0)};
    }
    int code = baseVirtualKey(key);
    if (code == 0 && !keypad) {
        // The digit row's keys are the digits whatever the layout and the modifiers: shifted, or
        // on layouts whose digit row types symbols or accented letters, they arrive as those.
        // A key the game knows by its code keeps it: virtual keyboards bring keymaps of their own,
        // where these positions may hold letters.
        code = digitFromScanCode(scanCode);
    }
    // Keys the game does not know still reach it: every key press repaints the title bar.
    return {KeyRoute::Game, code == 0 ? vk::Unknown : code};
}

}  // namespace vellumio
