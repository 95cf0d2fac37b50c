// The player's drawing record: one entry per accepted click, with the stroke it made and where
// that stroke started, and the count of each kind of stroke in it.
#pragma once

#include "platform/geometry.h"

namespace vellumio {

constexpr int kMaxRecords = 400;
constexpr int kMaxLikeStrokes = 36;

struct ClickRecord {
    int x = 0;
    int y = 0;
};

class DrawingRecord {
public:
    // Kind counts held, indexed by stroke code: as many as the record has entries.
    static constexpr int kKindSlots = kMaxRecords;

    // Records held: 0 to kMaxRecords.
    int count() const { return m_count; }
    bool full() const { return m_count >= kMaxRecords; }
    // Entry i, 0 to kMaxRecords; entry count() is the slot of the stroke being made, or scratch.
    ClickRecord click(int i) const { return m_clicks[i]; }
    // A stroke's code, or 0 for a Starting Point move.
    int strokeCode(int i) const { return m_codes[i]; }
    Point strokeStart(int i) const { return m_starts[i]; }
    // Strokes of that kind in the record, by stroke code below kKindSlots.
    int kindCount(int code) const { return m_kindCount[code]; }

    // Writes the slot after the last record: a stroke or move fills it before its click is
    // accepted, and refused and replayed strokes leave their writes there.
    void writeSlot(int code, Point start);
    // Makes the slot a record of the click c; a stroke is counted with its kind.
    void acceptSlot(ClickRecord c);
    // Forgets the last record: an undo, or a Starting Point move that a second one replaces.
    void dropLast();
    void clear() { m_count = 0; }
    // A replayed stroke counted with its kind again.
    void countKind(int code) { ++m_kindCount[code]; }
    void clearKindCounts();

private:
    friend struct DrawingRecordDamage;  // the soak's checks break a record on purpose

    int m_count = 0;
    ClickRecord m_clicks[kMaxRecords + 1] = {};
    int m_codes[kMaxRecords + 1] = {};
    Point m_starts[kMaxRecords + 1] = {};
    int m_kindCount[kKindSlots] = {};
};

}  // namespace vellumio
