// The real window's presentation: the game area placed in a window of any size, presses mapped
// back through the same transform, one press per click, and frames of only what changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <functional>

#include "app/about_box.h"
#include "app/game_widget.h"
#include "game/view.h"
#include "platform/area_scaler.h"
#include "platform/qt_host.h"
#include "platform/qt_platform.h"
#include "platform/view_transform.h"
#include "strokes/icon_aim.h"
#include "tests/support/dirty_check.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

constexpr Size kGame{1024, 740};

TEST(ViewTransform, PlacesTheGameAreaCentredAndScaledDownOnlyWhenItDoesNotFit) {
    struct Case {
        Size window;
        Rect shown;
    };
    const Case cases[] = {
        {{1024, 740}, {0, 0, 1024, 740}},       // exactly the game area
        {{1280, 1000}, {128, 130, 1152, 870}},  // 1:1, centred in bands
        {{1025, 741}, {0, 0, 1024, 740}},       // odd bands: the extra pixel goes right and down
        {{795, 980}, {0, 202, 795, 777}},       // too narrow: 795 x 574.5 rounds to 575
        {{1600, 500}, {454, 0, 1146, 500}},     // too low: 691.9 x 500
        {{512, 370}, {0, 0, 512, 370}},         // exactly half
        {{1, 1}, {0, 0, 1, 1}},                 // never below one pixel
        {{0, 0}, {0, 0, 0, 0}},                 // a window of no size shows nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewTransform(kGame, c.window).shown(), c.shown)
            << c.window.width << "x" << c.window.height;
    }
}

TEST(ViewTransform, MapsPositionsToGamePixelsAndNothingInTheBands) {
    struct Case {
        Size window;
        double x, y;
        std::optional<Point> want;
    };
    const Case cases[] = {
        // 1:1 in bands: an offset only; halves of a pixel, as a display of two device pixels
        // per logical pixel reports them, stay in that pixel.
        {{1280, 1000}, 128, 130, Point{0, 0}},
        {{1280, 1000}, 128.5, 130.5, Point{0, 0}},
        {{1280, 1000}, 129.5, 131, Point{1, 1}},
        {{1280, 1000}, 1151.99, 869.99, Point{1023, 739}},
        {{1280, 1000}, 127.99, 500, std::nullopt},  // left band
        {{1280, 1000}, 1152, 500, std::nullopt},    // right band starts at the right edge
        {{1280, 1000}, 600, 129.5, std::nullopt},   // top band
        {{1280, 1000}, 600, 870, std::nullopt},     // bottom band
        {{1280, 1000}, -3, -3, std::nullopt},
        // Half size: each window pixel covers two game pixels, and maps to the first.
        {{512, 370}, 0, 0, Point{0, 0}},
        {{512, 370}, 1, 1, Point{2, 2}},
        {{512, 370}, 1.49, 0.51, Point{2, 1}},
        {{512, 370}, 511.9, 369.9, Point{1023, 739}},
        // 795 of 1024: window pixel 100 starts at game 128.8, so covers game pixel 128.
        {{795, 980}, 100, 202, Point{128, 0}},
        {{795, 980}, 100, 203.3, Point{128, 1}},
        {{795, 980}, 794.999, 776.999, Point{1023, 739}},
        {{795, 980}, 400, 201.9, std::nullopt},
        {{795, 980}, 400, 777, std::nullopt},
        {{0, 0}, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Point> got = ViewTransform(kGame, c.window).toGame(c.x, c.y);
        EXPECT_EQ(got.has_value(), c.want.has_value())
            << c.window.width << "x" << c.window.height << " at " << c.x << "," << c.y;
        if (got && c.want) {
            EXPECT_EQ(*got, *c.want)
                << c.window.width << "x" << c.window.height << " at " << c.x << "," << c.y;
        }
    }
}

// On scaled displays the window is measured in device pixels, and each game pixel covers a
// square of the whole device pixels the ratio holds: one at 1.25 and 1.5, two at 2 (and 2.5).
TEST(ViewTransform, GamePixelsCoverWholeDevicePixelsAtEveryRatio) {
    struct Case {
        double ratio;
        Size game, window;  // the window in device pixels
        Rect shown;
        double x, y;  // a device position, and the game pixel under it
        Point under;
    };
    const Case cases[] = {
        {1.25, {1360, 743}, {1366, 743}, {3, 0, 1363, 743}, 3.0, 0.0, {0, 0}},
        {1.25, {1360, 743}, {1366, 743}, {3, 0, 1363, 743}, 1362.5, 742.5, {1359, 742}},
        {1.5, {1680, 1051}, {1920, 1051}, {120, 0, 1800, 1051}, 121.0, 10.0, {1, 10}},
        {2.0, {1024, 740}, {2560, 2000}, {256, 260, 2304, 1740}, 257.9, 261.0, {0, 0}},
        {2.0, {1024, 740}, {2560, 2000}, {256, 260, 2304, 1740}, 258.0, 262.0, {1, 1}},
        {2.5, {1024, 740}, {3200, 2500}, {576, 510, 2624, 1990}, 2623.9, 1989.9, {1023, 739}},
        // Too small for two device pixels a game pixel: one each, still sharp.
        {2.0, {1024, 740}, {1600, 1200}, {288, 230, 1312, 970}, 288.0, 230.0, {0, 0}},
    };
    for (const Case& c : cases) {
        const int side = int(c.ratio);
        const ViewTransform t(c.game, c.window, side);
        EXPECT_EQ(t.shown(), c.shown) << c.ratio;
        EXPECT_EQ(t.pixelSide(), t.shown().width() / c.game.width) << c.ratio;
        EXPECT_EQ(t.toGame(c.x, c.y), std::optional<Point>(c.under)) << c.ratio << " at " << c.x;
        // A game pixel's window rectangle is a square of pixelSide device pixels.
        const Rect one = t.toWindow({7, 7, 8, 8});
        EXPECT_EQ(one.width(), t.pixelSide()) << c.ratio;
        EXPECT_EQ(one.height(), t.pixelSide()) << c.ratio;
    }
}

// Both ways at once: the window pixel under a press lies inside the window rectangle of the game
// pixel the press maps to, at every scale and at every pixel of a row and a column.
TEST(ViewTransform, WindowRectanglesCoverThePixelsThatMapIntoThem) {
    for (const Size window :
         {Size{1280, 1000}, Size{795, 980}, Size{1600, 500}, Size{333, 999}, Size{1024, 740}}) {
        const ViewTransform t(kGame, window);
        const Rect s = t.shown();
        for (int x = s.left; x < s.right; ++x) {
            for (const int y : {s.top, (s.top + s.bottom) / 2, s.bottom - 1}) {
                const std::optional<Point> g = t.toGame(x + 0.5, y + 0.5);
                ASSERT_TRUE(g) << x << "," << y;
                const Rect w = t.toWindow({g->x, g->y, g->x + 1, g->y + 1});
                ASSERT_TRUE(w.left <= x && x < w.right && w.top <= y && y < w.bottom)
                    << window.width << "x" << window.height << " at " << x << "," << y;
            }
        }
        // The whole game area covers exactly what is shown; rectangles past it are cut to it.
        EXPECT_EQ(t.toWindow({0, 0, kGame.width, kGame.height}), s);
        EXPECT_EQ(t.toWindow({-50, -50, kGame.width + 9, kGame.height + 9}), s);
        EXPECT_EQ(t.toWindow({10, 10, 10, 20}), Rect{});
    }
}

// Each kind of event, on the scripted host: the rectangles the frame reports cover every pixel that
// changed, and are not much larger than the change, but where the whole screen is painted again.
TEST(DirtyFrames, EachEventReportsWhatItChanged) {
    using testing::iconHalfPoint;
    using testing::ViewHarness;
    auto signIn = [](CVellumioView& v) {
        for (const int key : {int('A'), int('N'), int(vk::Return)}) {
            v.OnKeyDown(key);
        }
    };
    auto play = [&](CVellumioView& v) {
        signIn(v);
        v.OnKeyDown(vk::Space);
    };
    auto centre = [](const Rect& r) {
        return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    struct Case {
        const char* name;
        std::function<void(ViewHarness&)> setup;
        std::function<void(ViewHarness&)> event;
        bool wholeScreen;
    };
    const Case cases[] = {
        {"a letter of a name", [](ViewHarness&) {}, [](ViewHarness& h) { h->OnKeyDown('A'); },
         false},
        {"a stroke", [&](ViewHarness& h) { play(*h); },
         [](ViewHarness& h) { h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true)); }, false},
        {"a second stroke",
         [&](ViewHarness& h) {
             play(*h);
             h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
         },
         [](ViewHarness& h) { h->OnLButtonDown(iconHalfPoint(*h, 0, 5, false)); }, false},
        {"undo",
         [&](ViewHarness& h) {
             play(*h);
             h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
             h->OnLButtonDown(iconHalfPoint(*h, 0, 5, false));
         },
         [](ViewHarness& h) { h->OnKeyDown(vk::Back); }, false},
        {"the Starting Point moved", [&](ViewHarness& h) { play(*h); },
         [&](ViewHarness& h) {
             h->OnLButtonDown(centre(h->snapshot().layout.m_drawArea) + Point{-60, 40});
         },
         false},
        // The faces show a tick late: the second tick is the first that changes a digit.
        {"a clock tick",
         [&](ViewHarness& h) {
             play(*h);
             h->OnTimer(ClockTimer);
         },
         [](ViewHarness& h) { h->OnTimer(ClockTimer); }, false},
        {"the game ends: score and message line",
         [&](ViewHarness& h) {
             play(*h);
             h->OnLButtonDown(iconHalfPoint(*h, 3, 0, true));
         },
         [](ViewHarness& h) { h->OnKeyDown(vk::End); }, false},
        {"a step of the Show",
         [&](ViewHarness& h) {
             signIn(*h);
             h->OnLButtonDown(centre(h->snapshot().layout.m_showSectionRects[1]));
         },
         [](ViewHarness& h) { h->OnTimer(ShowTimer); }, false},
        {"the first paint", [](ViewHarness&) {}, [](ViewHarness& h) { h.paint(); }, true},
    };
    for (const Case& c : cases) {
        ViewHarness h({1024, 740}, 7, c.wholeScreen ? false : true);
        c.setup(h);
        (void)h->surface().takeDirty();
        const PixelImage before = h->surface().snapshot();
        c.event(h);
        const DirtyRects dirty = h->surface().takeDirty();
        const testing::DirtyCheck got = testing::checkDirty(before, h->surface().image(), dirty);
        EXPECT_GT(got.changedPixels, 0) << c.name;
        EXPECT_EQ(got.uncoveredPixels, 0) << c.name;
        if (c.wholeScreen) {
            EXPECT_EQ(dirty.bounds(), (Rect{0, 0, 1024, 740})) << c.name;
        } else {
            // Room for the boxes the game fills around what it draws (the name's field, a face).
            EXPECT_LE(got.reportedArea, 3 * got.changedBoxArea() + 128 * 128)
                << c.name << ": changed " << ::testing::PrintToString(got.changedBox) << ", "
                << got.changedPixels << " pixels";
        }
    }
}

// The widget on its own, as the window system drives it: a game started through the view, then
// presses sent as X11 sends a double click (press, release, double click, release).
class GameWidgetTest : public ::testing::Test {
protected:
    GameWidgetTest() : view(host, 7), widget(view, host) {
        widget.chooseGameArea = [](Size) { return kGame; };
        widget.resize(1280, 1000);
        widget.show();
        // The first paint, once the window is exposed, lays the game out at 1024x740.
        for (int i = 0; i < 1000 && !widget.firstPaintDone(); ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        for (const int key : {int('A'), int('N'), 13, 32}) {
            view.OnKeyDown(key);
        }
    }
    void send(QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&widget, &e);
    }
    // The window position over the centre of the game pixel p.
    QPointF windowPosition(Point p) const {
        const Rect r = widget.transform().toWindow({p.x, p.y, p.x + 1, p.y + 1});
        return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
    }

    QtHost host;
    CVellumioView view;
    GameWidget widget;
};

TEST_F(GameWidgetTest, ADoubleClickIsOnePress) {
    ASSERT_EQ(view.snapshot().session.screenMode, ScreenMode::GameInProgress);
    const std::optional<Point> half = aimAtIconHalf(view, 3, 0, true);
    ASSERT_TRUE(half);
    const QPointF at = windowPosition(*half);
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    send(QEvent::MouseButtonDblClick, at);
    send(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(view.snapshot().drawing.record.count(), 1);
    // A second click of its own draws the second stroke.
    send(QEvent::MouseButtonPress, at);
    EXPECT_EQ(view.snapshot().drawing.record.count(), 2);
}

TEST_F(GameWidgetTest, PressesMapThroughTheScaleAndBandsDoNothing) {
    const std::optional<Point> green = aimAtIconHalf(view, 3, 0, true);
    const std::optional<Point> pink = aimAtIconHalf(view, 0, 5, false);
    ASSERT_TRUE(green && pink);
    // 1:1 in bands: the press lands on the Icon half under it, not at the same window position.
    send(QEvent::MouseButtonPress, windowPosition(*green));
    ASSERT_EQ(view.snapshot().drawing.record.count(), 1);
    const int greenCode = view.snapshot().drawing.record.strokeCode(0);

    widget.resize(795, 980);  // a tile too small: the same game area, scaled down
    EXPECT_EQ(view.surface().width(), kGame.width);
    send(QEvent::MouseButtonPress, windowPosition(*pink));
    ASSERT_EQ(view.snapshot().drawing.record.count(), 2);
    EXPECT_NE(view.snapshot().drawing.record.strokeCode(1), greenCode);
    send(QEvent::MouseButtonPress, windowPosition(*green));
    ASSERT_EQ(view.snapshot().drawing.record.count(), 3);
    EXPECT_EQ(view.snapshot().drawing.record.strokeCode(2), greenCode);

    for (const QPointF band : {QPointF(400, 100), QPointF(400, 900), QPointF(-1, 500)}) {
        send(QEvent::MouseButtonPress, band);
    }
    EXPECT_EQ(view.snapshot().drawing.record.count(), 3);
    EXPECT_EQ(view.snapshot().session.screenMode,
              ScreenMode::GameInProgress);  // the game never saw another size
}

// The window ends the program through the host: the game's own flag says so, and stops the game.
TEST_F(GameWidgetTest, EndingThroughTheHostStopsTheGame) {
    const std::optional<Point> half = aimAtIconHalf(view, 3, 0, true);
    ASSERT_TRUE(half);
    host.exitProgram(0);
    EXPECT_TRUE(view.exiting());
    send(QEvent::MouseButtonPress, windowPosition(*half));
    EXPECT_EQ(view.snapshot().drawing.record.count(), 0);
}

// The caption goes on the window after the frame of the event that set it: at once when the event
// changed nothing on the screen, else once that frame has been painted.
TEST_F(GameWidgetTest, TheCaptionFollowsTheFrameItGoesWith) {
    host.setWindow(&widget);
    const std::optional<Point> half = aimAtIconHalf(view, 3, 0, true);
    ASSERT_TRUE(half);
    const QString caption = QStringLiteral("AN,  Vellumio ");
    QApplication::processEvents();
    widget.setWindowTitle(QStringLiteral("before"));
    send(QEvent::MouseButtonPress, QPointF(5, 5));  // in the bands: no game event, no caption
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("before"));

    send(QEvent::MouseButtonPress, windowPosition(*half));
    ASSERT_EQ(view.snapshot().drawing.record.count(), 1);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("before"));  // the stroke is not on screen yet
    for (int i = 0; i < 100 && widget.windowTitle() == QStringLiteral("before"); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(widget.windowTitle().startsWith(caption)) << widget.windowTitle().toStdString();

    // A press on the Play Screen that draws nothing has no frame to wait for.
    widget.setWindowTitle(QStringLiteral("before"));
    const Rect& area = view.snapshot().layout.m_drawArea;
    send(QEvent::MouseButtonPress, windowPosition({area.left + 1, area.top + 1}));
    EXPECT_EQ(view.snapshot().drawing.record.count(), 1);
    EXPECT_TRUE(widget.windowTitle().startsWith(caption)) << widget.windowTitle().toStdString();
}

// Keys the game takes are claimed before Qt looks for a shortcut; the menus' Alt keys are not.
TEST_F(GameWidgetTest, TheGameClaimsItsKeysBeforeTheShortcuts) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool claimed;
    };
    const Case cases[] = {{Qt::Key_Backspace, Qt::NoModifier, true},
                          {Qt::Key_A, Qt::ShiftModifier, true},
                          {Qt::Key_F, Qt::AltModifier, false},
                          {Qt::Key_F4, Qt::AltModifier, false}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::ShortcutOverride, c.key, c.modifiers);
        e.ignore();
        QApplication::sendEvent(&widget, &e);
        EXPECT_EQ(e.isAccepted(), c.claimed) << c.key;
    }
}

// Scaled down, a frame scales again only what the game changed, and shows what a whole scaling of
// the game image shows.
TEST_F(GameWidgetTest, ScaledFramesShowAWholeScalingOfTheGame) {
    widget.resize(795, 980);
    widget.grab();  // the first frame at this size: scaled whole
    const std::optional<Point> half = aimAtIconHalf(view, 3, 0, true);
    ASSERT_TRUE(half);
    send(QEvent::MouseButtonPress, windowPosition(*half));
    ASSERT_EQ(view.snapshot().drawing.record.count(), 1);
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Rect s = widget.transform().shown();
    AreaScaler whole;
    whole.setSizes(QSize(kGame.width, kGame.height), QSize(s.width(), s.height()));
    whole.update(qtImage(view.surface().image()), {});
    EXPECT_EQ(shown.copy(s.left, s.top, s.width(), s.height()), whole.image());
}

// The icon read as PNG alone is the whole icon, as the file would give it.
TEST(GameIcon, IsTheIconInTheResources) {
    const QIcon icon = gameIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage file(QStringLiteral(":/icons/vellumio.png"));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{file.size()});
    EXPECT_EQ(icon.pixmap(file.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              file.convertToFormat(QImage::Format_ARGB32));
}

// What the player sees: where the game fits, its image exactly, surrounded by one colour.
TEST_F(GameWidgetTest, ShowsTheGameOneToOneInBandsOfOneColour) {
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(1280, 1000));
    const QImage game = qtImageCopy(view.surface().image());
    EXPECT_EQ(shown.copy(128, 130, 1024, 740), game);
    for (const QPoint p : {QPoint(0, 0), QPoint(127, 500), QPoint(1152, 500), QPoint(600, 129),
                           QPoint(600, 870), QPoint(1279, 999)}) {
        EXPECT_EQ(shown.pixel(p), GameWidget::kBandColour) << p.x() << "," << p.y();
    }
    widget.resize(795, 980);
    const QImage scaled = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(scaled.pixel(400, 201), GameWidget::kBandColour);
    EXPECT_EQ(scaled.pixel(400, 777), GameWidget::kBandColour);
    EXPECT_NE(scaled.pixel(400, 202), GameWidget::kBandColour);
    EXPECT_NE(scaled.pixel(400, 776), GameWidget::kBandColour);
}

}  // namespace
}  // namespace vellumio
