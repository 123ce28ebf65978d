// Small vector glyphs (transport symbols, window buttons, tool icons) drawn
// crisply at any size; shared by the default skin's artwork and the widgets.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace vardeck::widgets {

enum class Glyph {
    Play,
    Pause,
    Stop,
    Previous,
    Next,
    Eject,
    Close,
    Minimise,
    BarMode,
    Mixer,
    Info,
    Playlist,
    Equalizer,
    Title,
    Options,
    Disc,
    Browser,
    Power,
};

// Draws `glyph` filled with `color`, centred in `box` and scaled to fit it.
// Antialiased; leaves the painter's state as it found it.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color);

} // namespace vardeck::widgets
