// Operations of this folder that are not built yet. Each is removed when it is built.
#include "game/pending.h"
#include "game/view.h"

namespace vellumio {

// Stands in for view operations with bodies that only record their own name through markNotBuilt.
// The names go into a set, so repeated calls leave one entry, and takeNotBuilt hands the set over
// and empties it. No stub changes the view, paints or returns a result, so a call shows up only in
// that set.
void CVellumioView::OnKeyDown(int) {
    markNotBuilt("OnKeyDown");
}

void CVellumioView::OnLButtonDown(Point) {
    markNotBuilt("OnLButtonDown");
}

void CVellumioView::OnTimer(int) {
    markNotBuilt("OnTimer");
}

void CVellumioView::RepaintPlayScreen() {
    // The name is a literal typed by hand: renaming a method without changing it would leave the
    // old name in the report.
    markNotBuilt("RepaintPlayScreen");
}

void CVellumioView::RecoverPlayScreen() {
    markNotBuilt("RecoverPlayScreen");
}

void CVellumioView::StartPlayerSession() {
    markNotBuilt("StartPlayerSession");
}

void CVellumioView::StartNextGame() {
    markNotBuilt("StartNextGame");
}

void CVellumioView::FinishGame() {
    markNotBuilt("FinishGame");
}

void CVellumioView::ShowSessionMessage() {
    markNotBuilt("ShowSessionMessage");
}

void CVellumioView::ReturnToRegistration() {
    markNotBuilt("ReturnToRegistration");
}

void CVellumioView::StartPracticeSession() {
    markNotBuilt("StartPracticeSession");
}

void CVellumioView::ClearPractice() {
    markNotBuilt("ClearPractice");
}

void CVellumioView::OpenGuide() {
    markNotBuilt("OpenGuide");
}

void CVellumioView::CloseGuide() {
    markNotBuilt("CloseGuide");
}

void CVellumioView::TypeNameChar(char) {
    markNotBuilt("TypeNameChar");
}

void CVellumioView::ClearName() {
    markNotBuilt("ClearName");
}

void CVellumioView::ShowInstructions() {
    markNotBuilt("ShowInstructions");
}

void CVellumioView::HideInstructions() {
    markNotBuilt("HideInstructions");
}

}  // namespace vellumio
