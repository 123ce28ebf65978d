// Painting of the three classic windows: pure functions from a skin and a
// window state to a picture. The picture is at 1x, or doubled pixel for
// pixel when the state asks for double size.
#pragma once

#include "skins/classic/classicskin.h"
#include "skins/classic/classicstate.h"

#include <QImage>
#include <QSize>

namespace vardeck::skins::classic {

// The size of the playlist window at 1x for a number of size steps.
QSize playlistWindowSize(int widthSteps, int heightSteps);
// The number of whole rows the playlist window shows.
int playlistVisibleRows(int heightSteps);

QImage paintMainWindow(const ClassicSkin& skin, const MainWindowState& state);
QImage paintEqualizerWindow(const ClassicSkin& skin, const EqualizerWindowState& state);
QImage paintPlaylistWindow(const ClassicSkin& skin, const PlaylistWindowState& state);

// A 1x picture doubled by nearest neighbour (what double size shows).
QImage doubled(const QImage& picture);

} // namespace vardeck::skins::classic
