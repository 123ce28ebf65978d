// Hit areas of the three classic windows: the control under a point given
// in the window's 1x coordinates, and for a slider the value the point
// stands for (what a click or a drag there sets).
#pragma once

#include "skins/classic/classicstate.h"

#include <QPoint>

namespace vardeck::skins::classic {

struct MainHit {
    MainControl control = MainControl::None;
    // Position 0..1, Volume 0..100, Balance -100..100; else 0.
    double value = 0;
};
// A shaded window has only its title bar and its buttons.
MainHit mainWindowHit(QPoint point, bool shaded = false);

struct EqualizerHit {
    EqualizerControl control = EqualizerControl::None;
    int band = -1; // with Band: 0..9
    int value = 0; // with Preamp and Band: the classic slider value 0..50
};
EqualizerHit equalizerWindowHit(QPoint point, bool shaded = false);

struct PlaylistHit {
    PlaylistControl control = PlaylistControl::None;
    int row = -1;     // with List: the entry index under the point (may be past the end)
    int item = -1;    // with MenuItem: the item index from the top
    double value = 0; // with ScrollBar: 0..1 of the scroll range
};
// state gives the size, the first row shown and the open menu.
PlaylistHit playlistWindowHit(QPoint point, const PlaylistWindowState& state);

} // namespace vardeck::skins::classic
