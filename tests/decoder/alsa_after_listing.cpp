// Lists the output devices, then opens ALSA's default device and plays a
// moment of silence, twice: the order in which a user picks a device in the
// options window. Built with AddressSanitizer; the test runs it in a process
// of its own. Exit 0 whether or not ALSA has a device here; a crash is the
// failure.
#include "output.h"

#include <cstdio>
#include <vector>

int main() {
    const auto devices = xaudio::listOutputDevices();
    for (const auto& device : devices)
        std::printf("%s\t%s\t%s\n", device.name.c_str(), device.driver.c_str(),
                    device.description.c_str());
    const std::vector<int16_t> silence(4410 * 2);
    for (int round = 0; round < 2; ++round) {
        auto alsa = xaudio::makeAlsaOutput("default");
        std::string error;
        if (!alsa->start({44100, 2}, error) || !alsa->write(silence.data(), 4410, error)) {
            std::printf("alsa: %s\n", error.c_str());
            continue;
        }
        alsa->drop();
        std::printf("alsa: played\n");
    }
    return 0;
}
