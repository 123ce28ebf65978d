// The zip reader behind readSkinArchive lives in a module of its own,
// libvardeck_skinzip.so, loaded by the first archive read: libzip, and
// libcrypto and libbz2 with it, cost a player that reads no classic skin
// resident memory at start for nothing. It is looked for beside the library
// holding the skin reader, then beside the program.
#pragma once

#include "skinarchive.h"

#include <QString>

namespace vardeck::skins::classic {

enum class SkinZipResult { Read, Failed, OutOfMemory };

// The entry points of libvardeck_skinzip.so (vardeck_skinzip_entries). C++
// types cross the boundary: both sides are built together from one tree.
// No exception does: a failure comes back as a result.
struct SkinZipEntries {
    // readSkinArchive's reading: the files into `files`, or Failed with the
    // ClassicSkinError text in `reason`.
    SkinZipResult (*readArchive)(const QByteArray& archive, const ArchiveLimits& limits,
                                 SkinFiles& files, QString& reason);
};

// The zip reader's entries, loaded on the first call (thread-safe); null when
// it cannot be loaded, `why` then says why (naming the module and the
// folders looked in).
const SkinZipEntries* skinZipEntries(QString* why = nullptr);

} // namespace vardeck::skins::classic
