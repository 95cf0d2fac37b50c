// The model catalogue as the view holds it, and the model area: the current model with its name,
// or a Show's model with its value and standard time, painted by the players' own stroke painter.
#include <string>

#include "game/view.h"
#include "models/catalogue.h"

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

// Centres the box in the model area, paints the strokes there through the stroke painter with
// recording off, keeps a copy of what was painted and draws the caption. The pen, the Starting
// Point, the record count and the Starting Point lock are the player's and are put back.
void paintModelStrokes(CVellumioView& v, const ModelRecord& r, int boxEntry) {
    const Point savedPen = v.m_penPos;
    const int savedClickCount = v.m_clickCount;
    const Point box = boxEntry >= 0 ? r.points[boxEntry] : Point{0, 0};
    const Rect& area = v.m_modelArea;
    const Point origin{(area.right - area.left - box.x) / 2 + area.left,
                       (area.bottom - area.top - box.y) / 2 + area.top};

    const int savedStrokeDrawn = v.m_strokeDrawn;
    v.m_clickCount = 1;
    // The painting list borrows the drawing record's working lists; the matcher reads the other
    // pair.
    v.m_strokeCodes[0] = r.codes[0];
    v.m_strokeStarts[0] = r.points[0] + origin;
    v.m_startPoint = v.m_penPos = v.m_strokeStarts[0];
    for (int i = 1; i < kModelRecordSize - 1 && r.codes[i] < BoxMarker; ++i) {
        v.m_previewPainting = 1;
        v.m_strokeCodes[i] = r.codes[i];
        v.m_strokeStarts[i] = r.points[i];
        v.PaintStroke(r.codes[i]);
        ++v.m_clickCount;
    }
    v.m_startPoint = v.m_penPos = savedPen;
    v.m_clickCount = savedClickCount;
    v.m_strokeDrawn = savedStrokeDrawn;

    for (int i = 0; i < kModelRecordSize - 1; ++i) {
        v.m_modelCopy.codes[i] = v.m_strokeCodes[i];
        v.m_modelCopy.points[i] = v.m_strokeStarts[i];
    }
    v.m_previewPainting = 0;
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
    if (m_screenMode == ScreenMode::Practice) {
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
