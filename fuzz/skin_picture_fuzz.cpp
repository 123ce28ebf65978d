// Fuzz target: a skin's picture file, as a downloaded skin may hold one,
// read as the main window reads it (by its suffix, then by its content)
// and checked as the bar picture is. The first byte picks the suffix.
#include "fuzz_tempfile.h"
#include "skins/skinpicture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    static const char* const suffixes[] = {"bmp", "png", "jpg", "gif", "BMP", "ico", "xpm", "txt"};
    const std::string name = std::string("picture.") + suffixes[data[0] % 8];
    const QString path =
        QString::fromStdString(vardeck::fuzz::writeScratchFile(name, data + 1, size - 1));
    vardeck::skins::canReadSkinPicture(path);
    const QImage picture = vardeck::skins::readSkinPicture(path);
    // The toolkit's allocation limit holds for any picture it gives.
    if (!picture.isNull() && picture.sizeInBytes() > qsizetype(256) * 1024 * 1024)
        std::abort();
    return 0;
}
