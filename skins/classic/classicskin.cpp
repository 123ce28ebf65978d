// A loaded classic skin.
#include "classicskin.h"

namespace vardeck::skins::classic {

const QImage& ClassicSkin::picture(const QString& baseName) const {
    static const QImage none;
    const auto it = pictures.constFind(baseName);
    return it == pictures.constEnd() ? none : *it;
}

} // namespace vardeck::skins::classic
