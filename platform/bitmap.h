// A bitmap compiled into the game, read when it is first drawn (the first frame draws none), and
// stretched once to the size the layout gives it.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/pixel_image.h"
#include "platform/resources.h"

namespace vellumio {

// The game's bitmaps, numbered as their resources (bitmaps/130.png ...). The Show button's four
// are named for the Show state they show.
enum class BitmapId : int {
    LeftClockFrame = 130,
    RightClockFrame = 131,
    ShowButtonFast = 132,
    ShowButtonUnavailable = 133,
    ClockSwitchOff = 134,
    ClockSwitchOn = 135,
    ShowButtonOff = 136,
    ShowButtonSlow = 137,
};

class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(BitmapId id) : m_id(int(id)) {}

    // The resource bitmaps/ID.png in 32-bit colour; a null image when there is none.
    const PixelImage& image() const {
        if (!m_read) {
            m_read = true;
            m_image = readBitmapResource("bitmaps/" + std::to_string(m_id) + ".png");
        }
        return m_image;
    }

    // The size the layout draws it at; the stretched copy is made at the next draw and kept.
    void scaleTo(Size size) {
        if (size != m_size) {
            m_size = size;
            m_scaled = PixelImage();
        }
    }
    // The bitmap as drawn into a rectangle of the size given to scaleTo (Surface::drawBitmap copies
    // it as it is); the bitmap itself for any other size.
    const PixelImage& imageFor(Size size) const;
    // Lets the stretched copy go, to be made again when next drawn.
    void dropScaled() { m_scaled = PixelImage(); }

private:
    int m_id = 0;
    Size m_size;
    mutable PixelImage m_scaled;
    mutable bool m_read = false;
    mutable PixelImage m_image;
};

// The bitmap stretched over a w by h image as Surface::drawBitmap stretches it (surface.cpp).
PixelImage stretchedBitmap(const PixelImage& bitmap, Size size);

inline const PixelImage& Bitmap::imageFor(Size size) const {
    if (size != m_size || size.width <= 0 || size.height <= 0 || image().isNull()) {
        return image();
    }
    if (m_scaled.isNull()) {
        m_scaled = stretchedBitmap(image(), size);
    }
    return m_scaled;
}

}  // namespace vellumio
