// The tag library module loaded from beside this library (or the program).
#include "media/id3v2library.h"

#include "platform/moduleloader.h"

#include <cstdio>

namespace vardeck::media {

namespace {

// Outcome of the single load attempt; `entries` stays null when the module or its table could not
// be had.
struct Loaded {
    const Id3v2Entries* entries = nullptr;
    std::string error;
};

Loaded load() {
    const platform::ModuleEntry module =
        platform::loadModule("libvardeck_id3v2.so", "vardeck_id3v2_entries", "The tag library");
    using Entry = const Id3v2Entries* (*)();
    Loaded loaded;
    // The cast is unchecked: the module's exported function must match `Entry` exactly.
    loaded.entries = module.entry ? reinterpret_cast<Entry>(module.entry)() : nullptr;
    if (!loaded.entries) {
        loaded.error = module.error;
        std::fprintf(stderr, "vardeck: %s; ID3v2 tags are neither read nor written\n",
                     loaded.error.c_str());
    }
    return loaded;
}

} // namespace

const Id3v2Entries* id3v2Entries(std::string* why) {
    // A failure is kept too: later calls return null without another attempt or message, and still
    // fill `why`.
    static const Loaded loaded = load(); // thread-safe one-time initialisation
    if (!loaded.entries && why)
        *why = loaded.error;
    return loaded.entries;
}

} // namespace vardeck::media
