// xaudio-devices: prints the output devices that libxaudio_devices.so would
// list, one a line (name, description, driver, device, tab-separated), so
// that a player that has not loaded that library yet can show the list
// without loading it.
#include "output.h"

#include <algorithm>
#include <cstdio>

namespace {

// A tab or line break inside a description would split its line.
std::string oneField(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

int main() {
    for (const auto& d : xaudio::listOutputDevices())
        std::printf("%s\t%s\t%s\t%s\n", oneField(d.name).c_str(), oneField(d.description).c_str(),
                    oneField(d.driver).c_str(), oneField(d.device).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
