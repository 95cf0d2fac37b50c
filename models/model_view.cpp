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

// The facts of the record's markers over those given: an entry that is missing keeps its fact.
ModelFacts readModelFacts(const ModelRecord& r, ModelFacts facts) {
    const int k = findBoxEntry(r);
    if (k >= 0 && hasEntry(r, k + 1, ValueMarker)) {
        facts.value = r.points[k + 1].x;
        facts.standardTime = r.points[k + 1].y;
    }
    if (k >= 0 && hasEntry(r, k + 2, NameMarker)) {
        const int nameIndex = r.points[k + 2].y;
        if (nameIndex >= 0 && nameIndex < kBuiltInModelCount) {
            facts.name = ModelNames[nameIndex];
        }
        facts.maxScore = r.points[k + 2].x;
    }
    return facts;
}

// The strokes of the record up to its box, for the matcher.
ModelRecord modelStrokes(const ModelRecord& r) {
    ModelRecord strokes;
    strokes.codes[0] = r.codes[0];
    strokes.points[0] = r.points[0];
    for (int i = 1; i < kModelRecordSize - 1 && r.codes[i] < BoxMarker; ++i) {
        strokes.codes[i] = r.codes[i];
        strokes.points[i] = r.points[i];
    }
    return strokes;
}

// Paints the record's strokes centred in the area, with the model area's own pen, and the
// caption on its strip.
void paintModel(Surface& surface, const LayoutSnapshot& layout, const ModelRecord& r,
                const std::string& caption) {
    const int k = findBoxEntry(r);
    const Point box = k >= 0 ? r.points[k] : Point{0, 0};
    StrokePen pen(r.points[0] + modelOrigin(layout.m_modelArea, box));
    for (int i = 1; i < kModelRecordSize - 1 && r.codes[i] < BoxMarker; ++i) {
        drawStroke(surface, pen, r.codes[i]);
    }
    surface.drawText(layout.m_modelTextFont, layout.m_modelCaptionRect, caption,
                     kPalette.modelCaption, Align::Left, true);
}

}  // namespace

Point modelOrigin(const Rect& area, Point box) {
    return {(area.right - area.left - box.x) / 2 + area.left,
            (area.bottom - area.top - box.y) / 2 + area.top};
}

void CVellumioView::LoadModelCatalogue() {
    m_session.setModelCount(m_models.loadCatalogue());
}

const ModelRecord* CVellumioView::SessionModel(int orderIndex) const {
    if (orderIndex < 0 || orderIndex >= int(std::size(m_session.snapshot().sessionOrder))) {
        return nullptr;
    }
    const int model = m_session.snapshot().sessionOrder[orderIndex];
    if (model < 0 || model >= m_session.snapshot().modelCount || model >= kModelSlots) {
        return nullptr;
    }
    return &m_models.model(model);
}

void CVellumioView::SelectGameModel() {
    const ModelRecord* r = SessionModel(m_session.snapshot().sessionPos);
    if (r == nullptr) {
        return;
    }
    m_models.chooseGameModel(readModelFacts(*r, m_models.snapshot().m_gameModel));
    DisplayGameModel();
}

void CVellumioView::DisplayGameModel() {
    const ModelRecord* r = SessionModel(m_session.snapshot().sessionPos);
    if (r == nullptr) {
        return;
    }
    const ModelFacts& game = m_models.snapshot().m_gameModel;
    m_models.display(game.name, game.value, game.standardTime, game.maxScore, modelStrokes(*r));
}

void CVellumioView::SelectShowModel() {
    const ModelRecord* r = SessionModel(m_session.snapshot().showIndex);
    if (r == nullptr) {
        return;
    }
    const int k = findBoxEntry(*r);
    const ModelSnapshot& shown = m_models.snapshot();
    const ModelFacts facts = readModelFacts(
        *r, {shown.m_modelName, shown.m_modelValue, shown.m_standardTime, shown.m_modelMaxScore});
    // Without a name entry the caption says so and the maximum stays as it was.
    std::string caption = "????";
    int maxScore = shown.m_modelMaxScore;
    if (k >= 0 && hasEntry(*r, k + 2, NameMarker)) {
        const int nameIndex = r->points[k + 2].y;
        const std::string name =
            nameIndex >= 0 && nameIndex < kBuiltInModelCount ? ModelNames[nameIndex] : "????";
        caption = name + ":    Value=" + std::to_string(r->points[k + 1].x) +
                  " points;    Standard Time=" + std::to_string(r->points[k + 1].y) + " seconds.";
        maxScore = facts.maxScore;
    }
    m_models.display(std::move(caption), facts.value, facts.standardTime, maxScore,
                     modelStrokes(*r));
}

void CVellumioView::PaintCurrentModel() {
    if (m_session.snapshot().screenMode == ScreenMode::Practice) {
        return;
    }
    PaintClocks();
    m_surface.fillRect(layout().m_modelArea, kPalette.tan);
    if (const ModelRecord* r = SessionModel(m_session.snapshot().sessionPos)) {
        paintModel(m_surface, layout(), *r, m_models.snapshot().m_modelName);
    }
}

void CVellumioView::ClearModelArea() {
    m_surface.fillRect(layout().m_modelArea, kPalette.tan);
}

void CVellumioView::PaintShowModel() {
    ClearModelArea();
    if (const ModelRecord* r = SessionModel(m_session.snapshot().showIndex)) {
        paintModel(m_surface, layout(), *r, m_models.snapshot().m_modelName);
    }
}

}  // namespace vellumio
