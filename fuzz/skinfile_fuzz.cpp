// Fuzz target: a skin file of arbitrary bytes, as a downloaded skin may
// hold. Reading it never fails, and no bitmap it names lies outside the skin
// folder.
#include "fuzz_tempfile.h"
#include "skins/skinfile.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// `path` is the file `Skins/<plain name>` of some folder.
bool insideSkinFolder(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string name = p.filename().string();
    return p.parent_path().filename() == "Skins" && name != "." && name != "..";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vardeck::skins::SkinFile skin =
        vardeck::skins::readSkinFile(vardeck::fuzz::writeScratchFile("skin", data, size));
    for (const QString* bitmap : {&skin.mainBitmap, &skin.mainMinimizedBitmap, &skin.volumeUp,
                                  &skin.volumeBk, &skin.volumeDw, &skin.volumeTh, &skin.sliderL,
                                  &skin.sliderBk, &skin.sliderTh, &skin.sliderR})
        if (!insideSkinFolder(vardeck::skins::skinFilePath(*bitmap)))
            std::abort();
    if (skin.labelsFontName.size() > 255)
        std::abort();
    // Plain colours only: system colours need the application's palette.
    for (const int colour : {skin.scrollLabelBackground, skin.scrollLabelColor})
        if ((static_cast<unsigned>(colour) >> 24) != 0x80 &&
            !vardeck::skins::skinColor(colour).isValid())
            std::abort();
    return 0;
}
