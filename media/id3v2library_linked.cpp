// The tag library linked in (the media code's own tests, fuzz targets,
// benchmarks and tools): no module to load.
#include "media/id3v2library.h"

extern "C" const vardeck::media::Id3v2Entries* vardeck_id3v2_entries();

namespace vardeck::media {

const Id3v2Entries* id3v2Entries(std::string*) {
    return vardeck_id3v2_entries();
}

} // namespace vardeck::media
