// The yardstick for the game's start: the least a Qt Widgets program does to show a window of the
// game's size with one line of text in it, quitting after its first paint as the game's
// --quit-after-first-paint does.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class OneLine : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(20, 40, QStringLiteral("One line of text"));
        if (!m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
    }

private:
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OneLine widget;
    widget.setFixedSize(1024, 740);
    widget.show();
    return app.exec();
}
