// The web build's services for the core: the resource files compiled in, and the text engine of
// the glyph atlas the program hands it.
#pragma once

#include <memory>

#include "platform/atlas_text.h"
#include "platform/text.h"

namespace vellumio {

// Sets the compiled-in resource reader, and the web text engine when there is one; returns
// whether text can be measured and drawn.
bool useWebPlatform();

// The atlas's engine the web build draws text with from now on (kept until the program ends).
void setWebAtlas(std::unique_ptr<AtlasTextEngine> engine);

// The text engine of the web build, or null while no atlas has been given.
TextEngine* webTextEngine();

}  // namespace vellumio
