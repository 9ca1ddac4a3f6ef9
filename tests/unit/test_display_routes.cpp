#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/qt/display_routes.h"
#include "platform/qt/wayland_side.h"

namespace {

using qtdesk::ClipboardRoute;
using qtdesk::ScreenRoute;
using qtdesk::WaylandOffers;

struct RouteCase {
    const char* desktop;
    WaylandOffers offers;
    ClipboardRoute clipboard;
    ScreenRoute screen;
};

class DisplayRoutesTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(DisplayRoutesTest, TheRoutesFollowWhatTheCompositorOffers) {
    const RouteCase& c = GetParam();
    EXPECT_EQ(qtdesk::clipboardRoute(c.offers), c.clipboard) << c.desktop;
    EXPECT_EQ(qtdesk::screenRoute(c.offers), c.screen) << c.desktop;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DisplayRoutesTest,
    ::testing::Values(
        RouteCase{"X11", {false, false, false, false}, ClipboardRoute::X11, ScreenRoute::X11},
        // A Wayland display that cannot be reached leaves only the X server.
        RouteCase{
            "unreachable", {true, false, false, false}, ClipboardRoute::X11, ScreenRoute::X11},
        RouteCase{"wlroots",
                  {true, true, true, true},
                  ClipboardRoute::DataControl,
                  ScreenRoute::ScreenCopy},
        // KDE Plasma: data control, screenshots through the portal.
        RouteCase{
            "plasma", {true, true, true, false}, ClipboardRoute::DataControl, ScreenRoute::Portal},
        // GNOME and weston: XWayland's clipboard, the portal for the screen.
        RouteCase{"gnome", {true, true, false, false}, ClipboardRoute::X11, ScreenRoute::Portal}),
    [](const auto& info) { return std::string(info.param.desktop); });

class WaylandSideTest : public ::testing::Test {
  protected:
    ~WaylandSideTest() override {
        if (had_)
            qputenv("WAYLAND_DISPLAY", saved_);
        else
            qunsetenv("WAYLAND_DISPLAY");
    }

    const bool had_ = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const QByteArray saved_ = qgetenv("WAYLAND_DISPLAY");
};

TEST_F(WaylandSideTest, AnX11SessionMakesNoWaylandConnection) {
    qunsetenv("WAYLAND_DISPLAY");
    qtdesk::WaylandSide side;
    EXPECT_FALSE(side.offers().session);
    EXPECT_EQ(side.clipboard(), nullptr);
    EXPECT_TRUE(side.grabScreen().isNull());
}

TEST_F(WaylandSideTest, AWaylandDisplayThatIsNotThereLeavesTheX11Routes) {
    const QTemporaryDir runtime;
    qputenv("WAYLAND_DISPLAY", (runtime.path() + QStringLiteral("/no-compositor")).toUtf8());
    const qtdesk::WaylandSide side;
    EXPECT_TRUE(side.offers().session);
    EXPECT_FALSE(side.offers().connected);
    EXPECT_EQ(side.clipboard(), nullptr);
    EXPECT_EQ(qtdesk::screenRoute(side.offers()), ScreenRoute::X11);
}

}  // namespace
