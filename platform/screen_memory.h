// Memory for window-sized images: on Linux, mapped from a page boundary in transparent huge pages
// where the system allows them, and the memory of the last one given back kept for the next. A
// frame writes all of its image, and the first write to fresh memory costs a page fault per 4 KB;
// huge pages take a handful.
// Serves BM_CopyClient (the widget's copy of a frame) and BM_PaintRegistrationScreen_100: over an
// image in ordinary heap memory BM_CopyClient takes ten times as long, and it is the start on a
// page boundary that keeps it quick. Pinned to plain images by
// Surface.WindowSizedImagesDrawSurviveCopiesAndAreReleased (tests/test_platform.cpp): they draw like
// any other, survive copies and give their memory back.
#pragma once

#include <QImage>

namespace vellumio {

// A w by h image of Format_RGB32, its pixels not yet set.
QImage newScreenImage(int w, int h);

}  // namespace vellumio
