// The pixel font of our classic skin: 4x5 glyphs in text.bmp's 5x6 cells.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

namespace vardeck::skins::classic {

// The rows of one glyph, the top first; bit 3 is the leftmost pixel. Zeros
// for a character without a glyph.
std::array<quint8, 5> glyphRows(QChar character);

// The cell (column, row) of `character` in text.bmp's classic layout, or
// (-1, -1) for a character the layout lacks. Letters in either case.
QPoint textCell(QChar character);

// Draws `text` with our glyphs at `origin`, 5 pixels a character.
void drawGlyphText(QImage& image, QPoint origin, const QString& text, QColor color);

} // namespace vardeck::skins::classic
