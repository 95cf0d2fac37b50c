// The model display's operations.
#include <string>
#include <utility>

#include "models/catalogue.h"
#include "models/model_state.h"

namespace vellumio {

// Writes the state that snapshot() exposes: loading fills the slots and leaves the count to the
// caller, while display replaces the shown model but not m_gameModel.
int ModelDisplay::loadCatalogue() {
    int count = 0;
    loadModelCatalogue(m_state.m_models, count);
    return count;
}

void ModelDisplay::display(std::string caption, int value, int standardTime, int maxScore,
                           const ModelRecord& strokes) {
    m_state.m_modelName = std::move(caption);
    m_state.m_modelValue = value;
    m_state.m_standardTime = standardTime;
    m_state.m_modelMaxScore = maxScore;
    // A copy by value, because callers pass a temporary record.
    m_state.m_modelCopy = strokes;
}

}  // namespace vellumio
