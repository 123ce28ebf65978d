// The zip reader linked in (the skin reader's own tests, fuzz targets and
// benchmarks, and the build tool): no module to load.
#include "skinziplibrary.h"

extern "C" const vardeck::skins::classic::SkinZipEntries* vardeck_skinzip_entries();

namespace vardeck::skins::classic {

const SkinZipEntries* skinZipEntries(QString*) {
    return vardeck_skinzip_entries();
}

} // namespace vardeck::skins::classic
