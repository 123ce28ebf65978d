// The zip reader module loaded from beside this library (or the program).
#include "skinziplibrary.h"

#include "platform/moduleloader.h"

namespace vardeck::skins::classic {

namespace {

struct Loaded {
    const SkinZipEntries* entries = nullptr;
    QString error;
};

Loaded load() {
    const platform::ModuleEntry module =
        platform::loadModule("libvardeck_skinzip.so", "vardeck_skinzip_entries", "the zip reader");
    using Entry = const SkinZipEntries* (*)();
    Loaded loaded;
    loaded.entries = module.entry ? reinterpret_cast<Entry>(module.entry)() : nullptr;
    if (!loaded.entries)
        loaded.error = QString::fromStdString(module.error);
    return loaded;
}

} // namespace

const SkinZipEntries* skinZipEntries(QString* why) {
    static const Loaded loaded = load(); // thread-safe one-time initialisation
    if (!loaded.entries && why)
        *why = loaded.error;
    return loaded.entries;
}

} // namespace vardeck::skins::classic
