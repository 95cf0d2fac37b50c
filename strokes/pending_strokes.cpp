// Operations of this folder that are not built yet. Each is removed when it is built.
#include "game/pending.h"
#include "game/view.h"

namespace vellumio {

void CVellumioView::PaintStroke(int) {
    markNotBuilt("PaintStroke");
}

bool CVellumioView::CheckStrokeEnd(int, int) {
    markNotBuilt("CheckStrokeEnd");
    // False is the answer that lets a stroke go ahead: PaintKind gives up before its first pixel
    // only when this returns true.
    return false;
}

void CVellumioView::GrowDrawBox() {
    markNotBuilt("GrowDrawBox");
}

void CVellumioView::MoveStartingPointDot() {
    markNotBuilt("MoveStartingPointDot");
}

void CVellumioView::RecordStroke(int) {
    markNotBuilt("RecordStroke");
}

void CVellumioView::PaintKind(int) {
    markNotBuilt("PaintKind");
}

void CVellumioView::PaintIconPanel() {
    markNotBuilt("PaintIconPanel");
}

int CVellumioView::HitIconHalf(Point) const {
    markNotBuilt("HitIconHalf");
    // Zero lies outside the 1 to 64 that isStrokeCode accepts, so read as a stroke code it selects
    // no stroke.
    return 0;
}

ClickOutcome CVellumioView::RecordClick(Point) {
    markNotBuilt("RecordClick");
    // This body stores no click, so the outcome is the one that claims neither a handled click nor
    // a reached limit.
    return ClickOutcome::NotADrawingClick;
}

void CVellumioView::ApplyClick(Point) {
    markNotBuilt("ApplyClick");
}

void CVellumioView::ReplayDrawing() {
    markNotBuilt("ReplayDrawing");
}

void CVellumioView::UndoLastClick() {
    markNotBuilt("UndoLastClick");
}

void CVellumioView::ResetDrawing() {
    markNotBuilt("ResetDrawing");
}

void CVellumioView::DrawStartDot() {
    markNotBuilt("DrawStartDot");
}

void CVellumioView::PlaceStartDot(Point) {
    markNotBuilt("PlaceStartDot");
}

bool CVellumioView::InStartingPointZone(Point) const {
    markNotBuilt("InStartingPointZone");
    // The point is ignored, so the answer is the same wherever it lies.
    return false;
}

}  // namespace vellumio
