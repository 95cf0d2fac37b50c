// The application style: the desktop's own, except that the menu bar's extension button takes its
// icon when it is first drawn instead of when the menu bar is made. Only a menu bar too narrow
// for its menus shows that button, and loading its icon at once pulls in the icon plugins before
// the first frame.
// Serves the start-up check (scripts/check-startup.sh; no benchmark in bench/ makes the window):
// the icon plugins cost the first frame about 0.7 MB of peak memory. Pinned to the desktop style's
// own icons by GameStyle.IconsAreTheBaseStyles (tests/test_platform.cpp).
#pragma once

#include <QProxyStyle>

namespace vellumio {

class GameStyle : public QProxyStyle {
public:
    // Over the style of this name (as -style or QT_STYLE_OVERRIDE chose it), or the default one.
    explicit GameStyle(const QString& baseStyle = QString()) : QProxyStyle(baseStyle) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace vellumio
