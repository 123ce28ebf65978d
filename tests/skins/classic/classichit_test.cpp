// Hit areas of the classic windows: points to controls and slider values.
#include "skins/classic/classichit.h"

#include <gtest/gtest.h>

using namespace vardeck::skins::classic;

// Slider values are pinned at both ends and in between. Position counts from 14 pixels inside its
// left edge at 16, over 219 pixels: x = 103 gives 73 / 219, while x = 16 lies before that start
// and is held at 0. Volume likewise reaches 100 at x = 165 and stays there at 174, and Balance
// runs from -100 to 100 with 0 at x = 196.
TEST(ClassicHit, MainWindowPoints_GiveTheirControls) {
    // `value` is 0 for controls that are not sliders, so the loop can compare it for every row.
    struct Case {
        QPoint point;
        MainControl control;
        double value;
    } cases[] = {
        {{100, 5}, MainControl::TitleBar, 0},
        {{8, 5}, MainControl::Menu, 0},
        {{248, 7}, MainControl::Minimize, 0},
        {{258, 7}, MainControl::Shade, 0},
        {{268, 7}, MainControl::Close, 0},
        {{12, 24}, MainControl::ClutterOptions, 0},
        {{12, 36}, MainControl::ClutterAlwaysOnTop, 0},
        {{12, 44}, MainControl::ClutterFileInfo, 0},
        {{12, 50}, MainControl::ClutterDoubleSize, 0},
        {{12, 60}, MainControl::ClutterVisualisation, 0},
        {{60, 30}, MainControl::Time, 0},
        {{50, 50}, MainControl::Visualiser, 0},
        {{150, 29}, MainControl::TitleText, 0},
        {{16, 76}, MainControl::Position, 0},
        {{16 + 14 + 219, 76}, MainControl::Position, 1},
        {{16 + 14 + 73, 76}, MainControl::Position, 73.0 / 219},
        {{107, 62}, MainControl::Volume, 0},
        {{107 + 7 + 51, 62}, MainControl::Volume, 100},
        {{174, 62}, MainControl::Volume, 100},
        {{177, 62}, MainControl::Balance, -100},
        {{177 + 7 + 12, 62}, MainControl::Balance, 0},
        {{214, 62}, MainControl::Balance, 100},
        {{20, 95}, MainControl::Previous, 0},
        {{45, 95}, MainControl::Play, 0},
        {{70, 95}, MainControl::Pause, 0},
        {{90, 95}, MainControl::Stop, 0},
        {{115, 95}, MainControl::Next, 0},
        {{145, 95}, MainControl::Eject, 0},
        {{180, 95}, MainControl::Shuffle, 0},
        {{210, 95}, MainControl::Repeat, 0},
        {{225, 62}, MainControl::EqualizerToggle, 0},
        {{250, 62}, MainControl::PlaylistToggle, 0},
        {{258, 100}, MainControl::About, 0},
        {{5, 100}, MainControl::None, 0},
        {{300, 50}, MainControl::None, 0},
    };
    // The point is printed with each failure, because the table rows have no names.
    for (const Case& c : cases) {
        const MainHit hit = mainWindowHit(c.point);
        EXPECT_EQ(hit.control, c.control) << c.point.x() << "," << c.point.y();
        EXPECT_NEAR(hit.value, c.value, 1e-9) << c.point.x() << "," << c.point.y();
    }
    // Shaded: the title bar and its buttons only.
    EXPECT_EQ(mainWindowHit({268, 7}, true).control, MainControl::Close);
    // The same point is Play in the full window, so this shows that the shaded flag switches to
    // another layout.
    EXPECT_EQ(mainWindowHit({45, 95}, true).control, MainControl::None);
    // Shaded, the playback buttons, the time and a small position slider all answer within the
    // title strip, at y = 6.
    EXPECT_EQ(mainWindowHit({180, 6}, true).control, MainControl::Play);
    EXPECT_EQ(mainWindowHit({220, 6}, true).control, MainControl::Eject);
    EXPECT_EQ(mainWindowHit({135, 6}, true).control, MainControl::Time);
    // The shaded slider has its own, much shorter travel: it is already at its end 16 pixels right
    // of x = 226.
    const MainHit end = mainWindowHit({226 + 16, 6}, true);
    EXPECT_EQ(end.control, MainControl::Position);
    EXPECT_DOUBLE_EQ(end.value, 1.0);
}

// Slider values run from 0 at the top to 50 at the bottom, one per pixel, starting 5 pixels below
// y = 38: y = 68 gives 25, and y = 100 would give 57 but is held at 50. Bands start at x = 78 and
// repeat every 18 pixels, so x = 253 is 13 pixels into band 9, while 15 pixels into band 4 falls
// in the gap.
TEST(ClassicHit, EqualizerPoints_GiveTheirControlsAndSliderValues) {
    struct Case {
        QPoint point;
        EqualizerControl control;
        int band, value;
    } cases[] = {
        {{100, 5}, EqualizerControl::TitleBar, -1, 0},
        {{268, 7}, EqualizerControl::Close, -1, 0},
        {{258, 7}, EqualizerControl::Shade, -1, 0},
        {{20, 22}, EqualizerControl::On, -1, 0},
        {{50, 22}, EqualizerControl::Auto, -1, 0},
        {{230, 22}, EqualizerControl::Presets, -1, 0},
        {{140, 25}, EqualizerControl::Graph, -1, 0},
        {{25, 38}, EqualizerControl::Preamp, -1, 0},
        {{25, 38 + 5 + 25}, EqualizerControl::Preamp, -1, 25},
        {{25, 100}, EqualizerControl::Preamp, -1, 50},
        {{80, 38 + 5 + 10}, EqualizerControl::Band, 0, 10},
        {{78 + 18 * 9 + 13, 38 + 5 + 50}, EqualizerControl::Band, 9, 50},
        {{78 + 18 * 4 + 15, 60}, EqualizerControl::None, -1, 0}, // between two sliders
    };
    // The band is checked for every point, so Preamp must report -1 although it has a slider value
    // like the bands.
    for (const Case& c : cases) {
        const EqualizerHit hit = equalizerWindowHit(c.point);
        EXPECT_EQ(hit.control, c.control) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.band, c.band) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.value, c.value) << c.point.x() << "," << c.point.y();
    }
}

TEST(ClassicHit, PlaylistPoints_GiveTheirControlsRowsAndItems) {
    PlaylistWindowState state;
    // Points written as 300 - n or 116 - n are measured from the right or bottom edge; they depend
    // on this size and must change with it.
    state.widthSteps = 1; // 300 x 116
    // A hit row is an index into the whole playlist, not the visible part. Rows are 13 pixels high
    // from y = 20, so y = 60 is the fourth one shown, (60 - 20) / 13 = 3, and gives 5 + 3 = 8.
    state.firstShown = 5;
    // `row` and `item` are -1 wherever the point is not on a list row or a menu item.
    struct Case {
        QPoint point;
        PlaylistControl control;
        int row, item;
        double value;
    } cases[] = {
        {{100, 5}, PlaylistControl::TitleBar, -1, -1, 0},
        {{300 - 8, 6}, PlaylistControl::Close, -1, -1, 0},
        {{300 - 18, 6}, PlaylistControl::Shade, -1, -1, 0},
        {{20, 21}, PlaylistControl::List, 5, -1, 0},
        {{279, 20 + 13 * 3 + 1}, PlaylistControl::List, 8, -1, 0},
        {{300 - 12, 20}, PlaylistControl::ScrollBar, -1, -1, 0},
        {{300 - 12, 20 + 58 - 1}, PlaylistControl::ScrollBar, -1, -1, 1},
        {{20, 116 - 20}, PlaylistControl::AddMenu, -1, -1, 0},
        {{50, 116 - 20}, PlaylistControl::RemoveMenu, -1, -1, 0},
        {{80, 116 - 20}, PlaylistControl::SelectMenu, -1, -1, 0},
        {{110, 116 - 20}, PlaylistControl::MiscMenu, -1, -1, 0},
        {{300 - 35, 116 - 20}, PlaylistControl::ListMenu, -1, -1, 0},
        {{300 - 140, 116 - 12}, PlaylistControl::Previous, -1, -1, 0},
        {{300 - 133, 116 - 12}, PlaylistControl::Play, -1, -1, 0},
        {{300 - 114, 116 - 12}, PlaylistControl::Stop, -1, -1, 0},
        {{300 - 96, 116 - 12}, PlaylistControl::Eject, -1, -1, 0},
        {{300 - 5, 116 - 5}, PlaylistControl::Resize, -1, -1, 0},
    };
    // This loop must run before openMenu is set below, since an open menu changes what the button
    // points return.
    for (const Case& c : cases) {
        const PlaylistHit hit = playlistWindowHit(c.point, state);
        EXPECT_EQ(hit.control, c.control) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.row, c.row) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.item, c.item) << c.point.x() << "," << c.point.y();
        EXPECT_NEAR(hit.value, c.value, 1e-9) << c.point.x() << "," << c.point.y();
    }
    // An open menu takes the points over its items, the top one first.
    state.openMenu = PlaylistControl::RemoveMenu;
    // The open menu is 72 pixels high and ends 12 above the window's bottom, so it covers y = 32
    // to 104; y = 34 is just inside its top item.
    const PlaylistHit top = playlistWindowHit({50, 116 - 12 - 72 + 2}, state);
    EXPECT_EQ(top.control, PlaylistControl::MenuItem);
    EXPECT_EQ(top.item, 0);
    // This point gave RemoveMenu in the table above. With the menu open it lies 64 pixels below
    // the menu's top, and 64 / 18 gives item 3.
    EXPECT_EQ(playlistWindowHit({50, 116 - 20}, state).item, 3);
}
