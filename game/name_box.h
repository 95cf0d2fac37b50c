// The Registration Screen's name box: the twelve characters typed or picked from the roster, and
// how many of them count. Only the name box's own operations change them.
#pragma once

namespace vellumio {

constexpr int kNameLength = 12;

// The name box as it stands, for reading.
struct NameBoxSnapshot {
    // Twelve characters, padded with spaces past the length, and a terminating zero.
    char name[kNameLength + 1] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};
    int length = 0;
};

class NameBox {
public:
    const NameBoxSnapshot& snapshot() const { return m_state; }
    const char* name() const { return m_state.name; }
    bool empty() const { return m_state.length == 0; }
    bool full() const { return m_state.length >= kNameLength; }

    // One more character at the end; a full box keeps its name.
    void type(char c);
    // Back to twelve spaces.
    void clear();
    // A roster name of twelve characters, all of them counted.
    void take(const char* name);

private:
    friend struct NameBoxAccess;  // tests put a name in the box without typing it

    NameBoxSnapshot m_state;
};

}  // namespace vellumio
