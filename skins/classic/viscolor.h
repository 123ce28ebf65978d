// viscolor.txt: the visualiser's 24 colours.
#pragma once

#include <QByteArray>
#include <QColor>
#include <array>

namespace vardeck::skins::classic {

// The colours classic players use where a skin gives none.
std::array<QColor, 24> defaultVisColors();

// The colours of viscolor.txt: one "r,g,b" per line (spaces allowed, text
// after the numbers and after // ignored, values clamped to 0-255), in
// order; lines without three numbers are skipped, colours past the last
// line keep their defaults and lines past the 24th are ignored.
std::array<QColor, 24> parseVisColors(const QByteArray& text);

} // namespace vardeck::skins::classic
