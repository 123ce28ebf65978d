// Fuzz target: a classic skin's pledit.txt of arbitrary bytes. The colours
// stay valid and opaque, the font name at most 255 characters.
#include "skins/classic/pleditlook.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto look = vardeck::skins::classic::parsePlaylistLook(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QColor* color :
         {&look.normal, &look.current, &look.normalBackground, &look.selectedBackground})
        if (!color->isValid() || color->alpha() != 255)
            std::abort();
    if (look.font.isEmpty() || look.font.size() > 255)
        std::abort();
    return 0;
}
