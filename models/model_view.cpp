// The model catalogue as the view holds it, and the model area's painting.
#include "game/view.h"
#include "models/catalogue.h"

namespace vellumio {

void CVellumioView::LoadModelCatalogue() { loadModelCatalogue(m_models, m_modelCount); }

}  // namespace vellumio
