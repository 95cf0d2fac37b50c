// The web build's services for the core: the resource files compiled in, and the text engine the
// program installs, drawing from the glyph atlas compiled in with them.
#pragma once

#include "platform/text.h"

namespace vellumio {

// Sets the compiled-in resource reader, and the web text engine when there is one; returns
// whether text can be measured and drawn.
bool useWebPlatform();

// The resource name of the glyph atlas compiled in.
inline constexpr const char* kWebAtlasResource = "atlas/vellumio.atlas";

// The text engine of the web build, over the glyph atlas compiled in; null when that is missing
// or not an atlas this build reads.
TextEngine* webTextEngine();

}  // namespace vellumio
