// Memory for window-sized images. A frame writes all of its image, and the first write to fresh
// memory costs a page fault per 4 KB: about 3 ms at 1024x740, a tenth of the program's start. On
// Linux these images are mapped in transparent huge pages where the system allows them, which take
// a handful of faults, and the memory of the last one given back is kept for the next.
#pragma once

#include <QImage>

namespace vellumio {

// A w by h image of Format_RGB32, its pixels not yet set.
QImage newScreenImage(int w, int h);

}  // namespace vellumio
