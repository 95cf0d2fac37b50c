// A bitmap compiled into the game, read when it is first drawn (the first frame draws none), and
// stretched once to the size the layout gives it.
#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/geometry.h"

namespace vellumio {

// A PNG file read as PNG and nothing else: left to find the format, Qt loads every image format
// plugin it has (SVG, JPEG, GIF, ICO and their libraries) to ask whether the file is theirs.
inline QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(int id) : m_id(id) {}

    // The resource bitmaps/ID.png in 32-bit colour; a null image when there is none.
    const QImage& image() const {
        if (!m_read) {
            m_read = true;
            const QImage file = readPng(QStringLiteral(":/bitmaps/%1.png").arg(m_id));
            m_image = file.isNull() ? file : file.convertToFormat(QImage::Format_RGB32);
        }
        return m_image;
    }

    // The size the layout draws it at; the stretched copy is made at the next draw and kept.
    void scaleTo(Size size) {
        if (size != m_size) {
            m_size = size;
            m_scaled = QImage();
        }
    }
    // The bitmap as drawn into a rectangle of the size given to scaleTo (Surface::drawBitmap copies
    // it as it is); the bitmap itself for any other size.
    const QImage& imageFor(Size size) const;
    // Lets the stretched copy go, to be made again when next drawn.
    void dropScaled() { m_scaled = QImage(); }

private:
    int m_id = 0;
    Size m_size;
    mutable QImage m_scaled;
    mutable bool m_read = false;
    mutable QImage m_image;
};

// The bitmap stretched over a w by h image as Surface::drawBitmap stretches it (surface.cpp).
QImage stretchedBitmap(const QImage& bitmap, Size size);

inline const QImage& Bitmap::imageFor(Size size) const {
    if (size != m_size || size.width <= 0 || size.height <= 0 || image().isNull()) {
        return image();
    }
    if (m_scaled.isNull()) {
        m_scaled = stretchedBitmap(image(), size);
    }
    return m_scaled;
}

}  // namespace vellumio
