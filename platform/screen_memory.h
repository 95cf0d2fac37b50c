// Memory for window-sized images: on Linux, mapped from a page boundary in transparent huge pages
// where the system allows them, and the memory of the last one given back kept for the next. A
// frame writes all of its image, and the first write to fresh memory costs a page fault per 4 KB;
// huge pages take a handful.
// Serves BM_CopyClient (the widget's copy of a frame) and BM_PaintRegistrationScreen_100. A copy
// whose destination rows start 1 to 31 bytes past the source rows' place in a page takes ten times
// as long: a heap image starts 16 bytes past a page. The widget moves the image within its page
// where a window's rows would meet it so (Surface::placeRows). Pinned to plain images by
// Surface.WindowSizedImagesDrawSurviveCopiesAndAreReleased (tests/test_platform.cpp): they draw
// like any other, survive copies and give their memory back.
#pragma once

#include "platform/pixel_image.h"

namespace vellumio {

// A w by h image, its pixels not yet set, its rows w pixels apart, starting pageOffset bytes (a
// multiple of 4 below 4096) past a page boundary where its memory is mapped.
PixelImage newScreenImage(int w, int h, int pageOffset = 0);
// Unmaps the memory kept for the next image: an image moved within its page leaves no use for it.
void dropSpareScreenMemory();

}  // namespace vellumio
