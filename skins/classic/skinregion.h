// region.txt: the shapes of the classic windows.
#pragma once

#include "classicskin.h"

#include <QByteArray>
#include <QHash>

namespace vardeck::skins::classic {

// The most points one window's shape may have.
inline constexpr int MaxRegionPoints = 65536;
// The longest region.txt read: the most points, written out, fit in it.
inline constexpr qsizetype MaxRegionTextBytes = 1024 * 1024;

// The sections Normal, WindowShade, Equalizer and EqualizerWS (any case),
// keyed by those names. In each, NumPoints lists the points of each polygon
// and PointList their x,y pairs (commas or spaces between numbers). Polygons
// of fewer than three points are dropped; a section whose lists disagree
// keeps the polygons its points fill whole; a section with a number that
// does not read, a negative count or more than MaxRegionPoints points is
// left out (the window stays a rectangle). A text longer than
// MaxRegionTextBytes gives no shapes at all.
QHash<QString, Region> parseRegions(const QByteArray& text);

} // namespace vardeck::skins::classic
