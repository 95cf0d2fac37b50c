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
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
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
        return 112 + (key - Qt::Key_F1);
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
        return {KeyRoute::Game, 96 + (key - Qt::Key_0)};  // the keypad's own codes, not digits
    }
    int vk = baseVirtualKey(key);
    if (vk == 0 && !keypad) {
        // The digit row's keys are the digits whatever the layout and the modifiers: shifted, or
        // on layouts whose digit row types symbols or accented letters, they arrive as those.
        // A key the game knows by its code keeps it: virtual keyboards bring keymaps of their own,
        // where these positions may hold letters.
        vk = digitFromScanCode(scanCode);
    }
    // Keys the game does not know still reach it: every key press repaints the title bar.
    return {KeyRoute::Game, vk == 0 ? kUnknownVirtualKey : vk};
}

}  // namespace vellumio
