// Helpers shared by the classic windows' painting: copying a sprite from a
// skin picture and writing in text.bmp's bitmap font.
#pragma once

#include "skins/classic/classicskin.h"
#include "skins/classic/sprites.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace vardeck::skins::classic {

// The skin's picture of that name, or an empty picture when it has none.
const QImage& skinPicture(const ClassicSkin& skin, const char* name);

// Copies source from the named picture to at, pixels as they are (no
// blending); a source that runs past the picture's edge gives only the
// part inside it.
void drawPart(QPainter& painter, const ClassicSkin& skin, const char* picture, QRect source,
              QPoint at);
void drawSprite(QPainter& painter, const ClassicSkin& skin, const sprites::Sprite& sprite);
inline void drawButton(QPainter& painter, const ClassicSkin& skin, const sprites::Button& button,
                       bool pressed) {
    drawSprite(painter, skin, pressed ? button.pressed : button.normal);
}
inline void drawToggle(QPainter& painter, const ClassicSkin& skin, const sprites::Toggle& toggle,
                       bool on, bool pressed) {
    drawButton(painter, skin, on ? toggle.on : toggle.off, pressed);
}

// Fills area with text in text.bmp's font, one 5x6 cell per character and
// spaces after the end. With scroll, text wider than the area runs round
// (followed by the scroll separator) starting offset pixels in.
void drawBitmapText(QPainter& painter, const ClassicSkin& skin, const QString& text, QRect area,
                    int offset = 0, bool scroll = false);

// A new opaque picture of the given size for a window.
QImage newWindowPicture(QSize size);

} // namespace vardeck::skins::classic
