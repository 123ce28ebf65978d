// .cur files: a classic skin's mouse cursors.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <optional>

namespace vardeck::skins::classic {

struct CursorPicture {
    QImage image;
    QPoint hotSpot;
};

// The first cursor of a .cur file with its hot spot; nothing when the bytes
// are not a cursor file or its picture does not decode.
std::optional<CursorPicture> parseCursorFile(const QByteArray& bytes);

} // namespace vardeck::skins::classic
