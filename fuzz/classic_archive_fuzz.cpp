// Fuzz target: a .wsz archive of arbitrary bytes, as a download may bring,
// read as a skin is loaded (from memory, nothing written). It either fails
// with a ClassicSkinError or gives a skin with every picture the face needs.
#include "skins/classic/classicerror.h"
#include "skins/classic/classicpictures.h"
#include "skins/classic/classicskinreader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vardeck::skins::classic;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const ClassicSkin skin =
            buildClassicSkin(readSkinArchive(bytes), QStringLiteral("fuzz"), nullptr);
        for (const ClassicPicture& picture : classicPictures())
            if (picture.required && skin.picture(QString::fromLatin1(picture.name)).isNull())
                std::abort();
    } catch (const ClassicSkinError&) {
    }
    return 0;
}
