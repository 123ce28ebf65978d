// Fuzz target: a classic skin's viscolor.txt of arbitrary bytes. Every one
// of the 24 colours comes out valid.
#include "skins/classic/viscolor.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto colors = vardeck::skins::classic::parseVisColors(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QColor& color : colors)
        if (!color.isValid() || color.alpha() != 255)
            std::abort();
    return 0;
}
