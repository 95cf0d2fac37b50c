// A bitmap compiled into the game, read when it is first drawn: the first frame draws none.
#pragma once

#include <QImage>
#include <QString>

namespace vellumio {

class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(int id) : m_id(id) {}

    // The resource bitmaps/ID.png in 32-bit colour; a null image when there is none.
    const QImage& image() const {
        if (!m_read) {
            m_read = true;
            const QImage file(QStringLiteral(":/bitmaps/%1.png").arg(m_id));
            m_image = file.isNull() ? file : file.convertToFormat(QImage::Format_RGB32);
        }
        return m_image;
    }

private:
    int m_id = 0;
    mutable bool m_read = false;
    mutable QImage m_image;
};

}  // namespace vellumio
