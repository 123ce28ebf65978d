// Fuzz target: the ini reader and writer on a file of arbitrary bytes, as a
// hand-edited vardeck.ini, a mixer.ini or a PLS list may hold. A write must
// change its key only: every other key reads the same afterwards.
#include "fuzz_tempfile.h"
#include "platform/inifile.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using vardeck::platform::IniDocument;
using vardeck::platform::IniFile;

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Every key of every section as the readers see it.
std::vector<std::pair<std::string, Values>> everything(const IniFile& ini) {
    std::vector<std::pair<std::string, Values>> all;
    for (const std::string& section : ini.readSections()) {
        Values values;
        for (const std::string& key : ini.readSection(section))
            values.emplace_back(key, ini.readString(section, key, "\x01missing"));
        all.emplace_back(section, std::move(values));
    }
    return all;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    vardeck::platform::parseIniInteger(text, number);

    // In memory, as PLS lists are read and written.
    IniDocument document(text);
    document.readInteger("playlist", "NumberOfEntries", 0);
    const Values before = document.readSectionValues("playlist");
    document.writeStrings("playlist", {{"file1", "a.mp3"}, {"NumberOfEntries", "1"}});
    if (document.readString("playlist", "file1", "") != "a.mp3" ||
        document.readInteger("playlist", "NumberOfEntries", 0) != 1)
        std::abort();
    document.eraseSection("playlist");
    if (!document.readSectionValues("playlist").empty())
        std::abort();
    (void)before;

    // On disk, key by key, as the settings are.
    IniFile ini(vardeck::fuzz::writeScratchFile("fuzz.ini", data, size));
    const auto kept = everything(ini);
    try {
        ini.writeString("Options", "FuzzKey", "42");
    } catch (const vardeck::platform::IniWriteError&) {
        return 0;
    }
    if (ini.readInteger("Options", "FuzzKey", 0) != 42 ||
        !ini.readBool("Options", "FuzzKey", false))
        std::abort();
    for (const auto& [section, values] : kept)
        for (const auto& [key, value] : values)
            if (!(equalsIgnoringCase(section, "Options") && equalsIgnoringCase(key, "FuzzKey")) &&
                ini.readString(section, key, "\x01missing") != value)
                std::abort();
    ini.deleteKey("Options", "FuzzKey");
    ini.eraseSection("Options");
    if (ini.sectionExists("Options"))
        std::abort();
    return 0;
}
