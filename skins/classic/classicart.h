// Our own classic skin, painted: every classic picture at its classic size.
#pragma once

#include <QImage>
#include <QString>

namespace vardeck::skins::classic {

// The picture `name` ("main", "cbuttons"... see classicPictures()) of our
// classic skin; a null image for a name it does not paint.
QImage paintClassicPicture(const QString& name);

// Writes our classic skin as the .wsz archive `path` (its folder made when
// missing): the required pictures as 24-bit BMPs, viscolor.txt and
// pledit.txt. Returns an error text, empty on success.
QString writeClassicSkin(const QString& path);

} // namespace vardeck::skins::classic
