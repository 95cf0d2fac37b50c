// Turns Qt key presses into the virtual-key codes the game reads, dropping what the game's window
// never passes on: keys pressed with Alt, and the accelerator combinations of the menu frame.
#pragma once

#include <qnamespace.h>
#include <QtGlobal>
#include <optional>

#include "platform/virtual_keys.h"

namespace vellumio {

enum class KeyRoute {
    Game,     // deliver the virtual-key code to the game
    Swallow,  // an accelerator or a system key: the game never sees it
    Close,    // Alt+F4: close the main window
};

struct MappedKey {
    KeyRoute route = KeyRoute::Swallow;
    int virtualKey = 0;
};

// qtKey is QKeyEvent::key(), modifiers its modifiers, scanCode its native scan code (X11 and
// Wayland: the digit row's keys '1'..'9' are 10..18 and '0' is 19, whatever the layout, which
// keeps Shift+1, or the unshifted '&' of the same key on other layouts, the digit 1).
MappedKey mapKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode);

}  // namespace vellumio
