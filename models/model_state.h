// The model catalogue as the view holds it, and what describes the model painted last.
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

struct ModelState {
    ModelRecord m_models[kModelSlots];
    std::string m_modelName;
    int m_modelValue = 0;
    int m_modelMaxScore = 0;
    ModelRecord m_modelCopy;
};

}  // namespace vellumio
