// The pictures of a classic skin with their sizes at 1x.
#pragma once

#include <QSize>
#include <QString>
#include <vector>

namespace vardeck::skins::classic {

struct ClassicPicture {
    const char* name; // base name in lower case, without extension
    QSize size;       // the classic size; skins may differ a little
    bool required;    // the face needs it: filled from the base skin
};

// Every picture the reader looks for, the face's first.
const std::vector<ClassicPicture>& classicPictures();

// The name of our own classic skin, Skins/VardeckClassic.wsz: the base for
// what other skins lack.
inline constexpr const char* BaseClassicSkinName = "VardeckClassic";

} // namespace vardeck::skins::classic
