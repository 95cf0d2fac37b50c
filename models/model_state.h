// The model catalogue as the view holds it, the model on display and the current game's model.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kModelRecordSize = 401;
constexpr int kModelSlots = 50;
constexpr int BoxMarker = 99;
constexpr int ValueMarker = 888;
constexpr int NameMarker = 889;

// Entry 0 is the starting point, entries 1..n the strokes, then the three markers.
struct ModelRecord {
    int codes[kModelRecordSize] = {};
    Point points[kModelRecordSize] = {};
};

// What the results panel tells of a model, as its record's markers give it.
struct ModelFacts {
    std::string name;
    int value = 0;
    int standardTime = 0;
    int maxScore = 0;
};

// The catalogue and the models chosen from it, as they stand, for reading.
struct ModelSnapshot {
    ModelRecord m_models[kModelSlots];
    // The model on display: set by the operations that choose it (a new game, a Show step, the
    // end of a Show), read by the painters. The caption of a Show's model carries its value and
    // standard time; a game's countdown starts from its model's.
    std::string m_modelName;
    int m_modelValue = 0;
    int m_standardTime = 0;
    int m_modelMaxScore = 0;
    // The strokes of the model on display, in the record's frame: the matcher reads them.
    ModelRecord m_modelCopy;
    // The current game's model, which a Show leaves alone: what the results panel shows.
    ModelFacts m_gameModel;
};

// The catalogue, the model on display and the current game's model. Only its own operations
// change them; the view's model operations choose what they hold.
class ModelDisplay {
public:
    const ModelSnapshot& snapshot() const { return m_state; }
    const ModelRecord& model(int slot) const { return m_state.m_models[slot]; }

    // The built-in catalogue loaded; how many models it holds.
    int loadCatalogue();
    // The current game's model, as the results panel tells of it.
    void chooseGameModel(const ModelFacts& facts) { m_state.m_gameModel = facts; }
    // A model on display: its caption, facts and strokes.
    void display(std::string caption, int value, int standardTime, int maxScore,
                 const ModelRecord& strokes);

private:
    friend struct ModelAccess;  // tests damage a record or set a model without a game

    ModelSnapshot m_state;
};

}  // namespace vellumio
