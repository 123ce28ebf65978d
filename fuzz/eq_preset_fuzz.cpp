// Fuzz target: an equalizer preset file, as a downloaded preset may hold
// one, and the start-up preset of mixer.ini. Every position read lies on the
// sliders, and a preset read whole reads back the same once written.
#include "audio/presetfiles.h"
#include "fuzz_tempfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vardeck::fuzz::writeScratchFile;
    const auto onSlider = [](int position) { return position >= 0 && position <= 160; };
    const TPresetRead read =
        readPreset(QString::fromStdString(writeScratchFile("Preset", data, size)));
    if (read.positions.size() > 10 || (read.error.isEmpty() && read.positions.size() != 10))
        std::abort();
    if (!std::all_of(read.positions.begin(), read.positions.end(), onSlider))
        std::abort();
    if (read.error.isEmpty()) {
        TSliderPositions positions;
        std::copy(read.positions.begin(), read.positions.end(), positions.begin());
        const QByteArray text = presetText(positions);
        const TPresetRead again = readPreset(QString::fromStdString(
            writeScratchFile("Again", reinterpret_cast<const uint8_t*>(text.constData()),
                             std::size_t(text.size()))));
        if (!again.error.isEmpty() || again.positions != read.positions)
            std::abort();
    }
    const TSliderPositions startup =
        readStartupPreset(QString::fromStdString(writeScratchFile("mixer.ini", data, size)));
    if (!std::all_of(startup.begin(), startup.end(), onSlider))
        std::abort();
    return 0;
}
