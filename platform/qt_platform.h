// The desktop's services for the core: Qt's text engine, files read from Qt's resource system,
// and the surface's pixels seen as a QImage where Qt shows or saves them.
#pragma once

#include <QImage>
#include <QString>

#include "platform/pixel_image.h"

namespace vellumio {

// Sets Qt's text engine and resource reader for the rest of the run; call it once the
// application object is made, before the first font or bitmap is used.
void useQtPlatform();

// The image's pixels as a read-only QImage of Format_RGB32, without a copy: keep it only while
// the pixels are not painted (painting goes on in the same memory); copy() it to keep it.
inline QImage qtImage(const PixelImage& image) {
    return QImage(reinterpret_cast<const uchar*>(image.bits()), image.width(), image.height(),
                  qsizetype(image.stride()) * 4, QImage::Format_RGB32);
}

// The image's pixels in a QImage of their own.
inline QImage qtImageCopy(const PixelImage& image) {
    return qtImage(image).copy();
}

// A PNG file read as PNG and nothing else: left to find the format, Qt loads every image format
// plugin it has (SVG, JPEG, GIF, ICO and their libraries) to ask whether the file is theirs.
QImage readPng(const QString& path);

}  // namespace vellumio
