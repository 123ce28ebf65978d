// Reading a classic skin from a .wsz archive or an unpacked folder.
#pragma once

#include "classicskin.h"
#include "skinarchive.h"

#include <QString>

namespace vardeck::skins::classic {

// The skin made of `files` (bare lower-case names, see SkinFiles), named
// `name`. Pictures are main.bmp or main.png and so on; then the classic
// fall-backs (no balance: the volume picture; no nums_ex: numbers), then
// `base` fills every required picture still missing (blank pictures at
// the classic size without a base), and viscolor.txt, pledit.txt,
// region.txt and *.cur are read. Throws ClassicSkinError with the reason
// alone: "the skin has no main.bmp", or a picture's error.
ClassicSkin buildClassicSkin(const SkinFiles& files, const QString& name, const ClassicSkin* base);

// The skin files of the folder `path`: its regular files with a skin file's
// extension, names in any case. Throws ClassicSkinError for a folder that
// cannot be read or a file beyond the archive limits.
SkinFiles readSkinFolder(const QString& path);

// The skin at `path`: a .wsz file (a zip archive, any extension really) or
// a folder. Its name is the file's name without extension or the folder's
// name. Throws ClassicSkinError "Cannot read the skin <name>: <reason>";
// the caller keeps the skin it has.
ClassicSkin loadClassicSkin(const QString& path, const ClassicSkin* base);

// Our own classic skin, Skins/VardeckClassic.wsz shipped with the program: the
// base for what other skins lack. Never throws: missing or unreadable, it
// is blank pictures at the classic sizes with the default colours.
ClassicSkin loadBaseClassicSkin();

// What loadBaseClassicSkin gives when ours cannot be read: blank pictures
// at the classic sizes with the default colours, made without reading a
// file (for a face made before any skin is shown on it).
ClassicSkin blankClassicSkin();

} // namespace vardeck::skins::classic
