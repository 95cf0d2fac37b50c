// The deferred style: an icon engine that asks the base style for its icon when first used.
#include "platform/game_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace vellumio {

namespace {

// An icon of the base style, asked for when it is first drawn or measured.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QProxyStyle* style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Not known before it is made; asking must not make it.
    bool isNull() override { return m_made && m_icon.isNull(); }
    QString key() const override { return QStringLiteral("vellumio-deferred-style-icon"); }
    QIconEngine* clone() const override { return new DeferredStyleIcon(m_style, m_which); }

private:
    const QIcon& icon() {
        if (!m_made) {
            m_made = true;
            if (m_style && m_style->baseStyle()) {
                m_icon = m_style->baseStyle()->standardIcon(m_which);
            }
        }
        return m_icon;
    }

    QPointer<const QProxyStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_made = false;
    QIcon m_icon;
};

}  // namespace

QIcon GameStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return QIcon(new DeferredStyleIcon(this, icon));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace vellumio
