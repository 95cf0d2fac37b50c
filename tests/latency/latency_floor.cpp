// The floor of input-to-screen latency in Qt Widgets: a window painted from one image, where each
// click changes a 60x60 square of the image under it and asks to repaint only that square.
//
//   latency_floor [--size WxH] [--delay-ms N] [--menu]
//
// --size gives the image and window size (default 1024x740); --delay-ms holds each change back by
// N ms, so that a latency meter can be shown to report that much more. --menu puts the image in a
// main window under a menu bar (File and Help, as the game's) and writes a line of text into it:
// the least a program with the game's furniture loads, the floor of the game's peak memory.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kSquare = 60;

class Floor : public QWidget {
public:
    Floor(QSize size, int delayMs, bool text)
        : m_image(size, QImage::Format_RGB32), m_delayMs(delayMs) {
        setWindowTitle(QStringLiteral("latency_floor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(size);
        // Grey stripes: the first frame is not one colour, and no change paints grey.
        QPainter painter(&m_image);
        for (int x = 0; x < size.width(); x += 16) {
            painter.fillRect(x, 0, 8, size.height(), QColor(200, 200, 200));
            painter.fillRect(x + 8, 0, 8, size.height(), QColor(160, 160, 160));
        }
        if (text) {
            painter.drawText(20, 40, QStringLiteral("One line of text"));
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region()) {
            painter.drawImage(r, m_image, r);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (m_delayMs > 0) {
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, this, [this, at] { change(at); });
        } else {
            change(at);
        }
    }

private:
    void change(QPoint at) {
        const QRect square =
            QRect(at.x() - kSquare / 2, at.y() - kSquare / 2, kSquare, kSquare) & rect();
        // Red where the square's centre is not red, blue where it is: every click changes every
        // pixel of its square, however the clicks are spread.
        const QColor red(220, 40, 40);
        const QColor blue(40, 40, 220);
        const bool wasRed = m_image.pixelColor(square.center()) == red;
        QPainter(&m_image).fillRect(square, wasRed ? blue : red);
        update(square);
    }

    QImage m_image;
    int m_delayMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSize size(1024, 740);
    int delayMs = 0;
    bool menu = false;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        const auto m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(value);
        if (args[i] == QLatin1String("--size") && m.hasMatch()) {
            size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            ++i;
        } else if (args[i] == QLatin1String("--delay-ms") && !value.isEmpty()) {
            delayMs = value.toInt();
            ++i;
        } else if (args[i] == QLatin1String("--menu")) {
            menu = true;
        } else {
            qWarning("usage: latency_floor [--size WxH] [--delay-ms N] [--menu]");
            return 2;
        }
    }
    if (!menu) {
        Floor floor(size, delayMs, false);
        floor.show();
        return app.exec();
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("latency_floor"));
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));
    window.setCentralWidget(new Floor(size, delayMs, true));
    window.show();
    return app.exec();
}
