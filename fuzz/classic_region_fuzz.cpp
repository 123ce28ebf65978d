// Fuzz target: a classic skin's region.txt of arbitrary bytes. Only the four
// window sections come out, each polygon of three points or more, none
// beyond the point limit.
#include "skins/classic/skinregion.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::skins::classic;
    const auto regions =
        parseRegions(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (auto it = regions.constBegin(); it != regions.constEnd(); ++it) {
        if (!QStringList({"Normal", "WindowShade", "Equalizer", "EqualizerWS"}).contains(it.key()))
            std::abort();
        qsizetype points = 0;
        for (const QPolygon& polygon : it.value()) {
            if (polygon.size() < 3)
                std::abort();
            points += polygon.size();
        }
        if (points > MaxRegionPoints)
            std::abort();
    }
    return 0;
}
