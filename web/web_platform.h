// The web build's services for the core: the resource files compiled in, and the text engine the
// program installs (none until the glyph atlas's engine is built in).
#pragma once

#include "platform/text.h"

namespace vellumio {

// Sets the compiled-in resource reader, and the web text engine when there is one; returns
// whether text can be measured and drawn.
bool useWebPlatform();

// The text engine of the web build, or null while there is none; the place the atlas engine is
// made.
TextEngine* webTextEngine();

}  // namespace vellumio
