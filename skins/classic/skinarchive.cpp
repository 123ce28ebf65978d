// Reading a skin archive through the zip reader module, loaded by the first
// archive (skinziplibrary.h).
#include "skinarchive.h"

#include "classicerror.h"
#include "skinziplibrary.h"

#include <new>

namespace vardeck::skins::classic {

SkinFiles readSkinArchive(const QByteArray& bytes, const ArchiveLimits& limits) {
    QString why;
    const SkinZipEntries* zip = skinZipEntries(&why);
    if (!zip)
        throw ClassicSkinError(why);
    SkinFiles files;
    QString reason;
    switch (zip->readArchive(bytes, limits, files, reason)) {
    case SkinZipResult::Read:
        return files;
    case SkinZipResult::Failed:
        throw ClassicSkinError(reason);
    case SkinZipResult::OutOfMemory:
        break;
    }
    throw std::bad_alloc();
}

} // namespace vardeck::skins::classic
