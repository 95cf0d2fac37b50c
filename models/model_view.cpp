// The model catalogue as the view holds it, and the model area: the current model with its name,
// or a Show's model with its value and standard time, painted by the players' own stroke painter.
#include <string>

#include "game/view.h"
#include "models/catalogue.h"
#include "strokes/stroke_painter.h"

namespace vellumio {

namespace {

bool hasEntry(const ModelRecord& r, int index, int code) {
    return index >= 0 && index < kModelRecordSize && r.codes[index] == code;
}

// The model's value and standard time, from the entry after its box when that entry holds them.
void readModelValue(CVellumioView& v, const ModelRecord& r, int boxEntry) {
    if (boxEntry >= 0 && hasEntry(r, boxEntry + 1, ValueMarker)) {
        v.m_modelValue = r.points[boxEntry + 1].x;
        v.m_standardTime = r.points[boxEntry + 1].y;
    }
}

// Centres the box in the model area, paints the strokes there with the model area's own pen, keeps
// a copy of the strokes for the matcher and draws the caption.
void paintModelStrokes(CVellumioView& v, const ModelRecord& r, int boxEntry) {
    const Point box = boxEntry >= 0 ? r.points[boxEntry] : Point{0, 0};
    const Rect& area = v.m_modelArea;
    const Point origin{(area.right - area.left - box.x) / 2 + area.left,
                       (area.bottom - area.top - box.y) / 2 + area.top};
    StrokePen pen(r.points[0] + origin);
    v.m_modelCopy = {};
    v.m_modelCopy.codes[0] = r.codes[0];
    v.m_modelCopy.points[0] = pen.position();
    for (int i = 1; i < kModelRecordSize - 1 && r.codes[i] < BoxMarker; ++i) {
        v.m_modelCopy.codes[i] = r.codes[i];
        v.m_modelCopy.points[i] = r.points[i];
        drawStroke(v.surface(), pen, r.codes[i]);
    }
    v.surface().drawText(v.m_modelTextFont, v.m_modelCaptionRect, v.m_modelName,
                         kPalette.modelCaption, Align::Left, true);
}

}  // namespace

void CVellumioView::LoadModelCatalogue() {
    loadModelCatalogue(m_models, m_modelCount);
}

const ModelRecord* CVellumioView::SessionModel(int orderIndex) const {
    if (orderIndex < 0 || orderIndex >= int(std::size(m_sessionOrder))) {
        return nullptr;
    }
    const int model = m_sessionOrder[orderIndex];
    if (model < 0 || model >= m_modelCount || model >= kModelSlots) {
        return nullptr;
    }
    return &m_models[model];
}

void CVellumioView::PaintCurrentModel() {
    if (m_screenMode == Practice) {
        return;
    }
    PaintClocks();
    m_surface.fillRect(m_modelArea, m_tanBrush);
    const ModelRecord* r = SessionModel(m_sessionPos);
    if (r == nullptr) {
        return;
    }
    const int k = findBoxEntry(*r);
    readModelValue(*this, *r, k);
    if (k >= 0 && hasEntry(*r, k + 2, NameMarker)) {
        const int nameIndex = r->points[k + 2].y;
        if (nameIndex >= 0 && nameIndex < kBuiltInModelCount) {
            m_modelName = ModelNames[nameIndex];
        }
        m_modelMaxScore = r->points[k + 2].x;
    }
    paintModelStrokes(*this, *r, k);
}

void CVellumioView::PaintShowModel(int step) {
    m_surface.fillRect(m_modelArea, m_tanBrush);
    if (step == 0) {
        return;
    }
    const ModelRecord* r = SessionModel(m_showIndex);
    if (r == nullptr) {
        return;
    }
    const int k = findBoxEntry(*r);
    readModelValue(*this, *r, k);
    if (k >= 0 && hasEntry(*r, k + 2, NameMarker)) {
        const int nameIndex = r->points[k + 2].y;
        const std::string name =
            nameIndex >= 0 && nameIndex < kBuiltInModelCount ? ModelNames[nameIndex] : "????";
        m_modelName = name + ":    Value=" + std::to_string(r->points[k + 1].x) +
                      " points;    Standard Time=" + std::to_string(r->points[k + 1].y) +
                      " seconds.";
        m_modelMaxScore = r->points[k + 2].x;
    } else {
        m_modelName = "????";
    }
    paintModelStrokes(*this, *r, k);
}

}  // namespace vellumio
