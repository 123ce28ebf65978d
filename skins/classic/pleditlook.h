// pledit.txt: the playlist window's colours and font.
#pragma once

#include "classicskin.h"

#include <QByteArray>

namespace vardeck::skins::classic {

// The [Text] section of pledit.txt: Normal, Current, NormalBG, SelectedBG as
// #RRGGBB (the # may be missing; text after the six digits is ignored) and
// Font, cut to 255 characters. Section and key names in any case; a missing
// or malformed value keeps PlaylistLook's default.
PlaylistLook parsePlaylistLook(const QByteArray& text);

} // namespace vardeck::skins::classic
