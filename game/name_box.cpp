// The name box's operations.
#include "game/name_box.h"

#include <cstring>

namespace vellumio {

void NameBox::type(char c) {
    if (full()) {
        return;
    }
    // Typing replaces a padding space, so the places after the new length stay blank.
    m_state.name[m_state.length] = c;
    ++m_state.length;
}

void NameBox::clear() {
    std::memset(m_state.name, ' ', kNameLength);
    m_state.name[kNameLength] = '\0';
    m_state.length = 0;
}

// Padding spaces count as typed, so the box is full afterwards and takes no more characters until
// cleared.
void NameBox::take(const char* name) {
    std::memcpy(m_state.name, name, kNameLength);
    m_state.name[kNameLength] = '\0';
    m_state.length = kNameLength;
}

}  // namespace vellumio
