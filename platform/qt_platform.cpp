// Qt's text engine and resource reader, set for the core.
#include "platform/qt_platform.h"

#include <QFile>
#include <QImageReader>
#include <memory>

#include "platform/qt_text.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace vellumio {

namespace {

class QtResourceReader final : public ResourceReader {
public:
    std::optional<std::string> readText(std::string_view name) override {
        QFile file(resourcePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        const QByteArray bytes = file.readAll();
        return std::string(bytes.cbegin(), bytes.cend());
    }

    // The converted image is kept alive by the pixels that borrow it: no copy is made.
    PixelImage readBitmap(std::string_view name) override {
        const QImage file = readPng(resourcePath(name));
        if (file.isNull()) {
            return PixelImage();
        }
        auto image = std::make_shared<QImage>(file.convertToFormat(QImage::Format_RGB32));
        auto* bits = reinterpret_cast<Rgb*>(image->bits());
        const int width = image->width();
        const int height = image->height();
        const int stride = int(image->bytesPerLine() / 4);
        return PixelImage(bits, width, height, stride, std::move(image));
    }

private:
    static QString resourcePath(std::string_view name) {
        return QStringLiteral(":/") + QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
};

}  // namespace

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void useQtPlatform() {
    // Never destroyed: the engine's fonts must not outlive the application object at exit.
    static QtTextEngine* const engine = new QtTextEngine;
    static QtResourceReader* const reader = new QtResourceReader;
    setTextEngine(engine);
    setResourceReader(reader);
}

}  // namespace vellumio
