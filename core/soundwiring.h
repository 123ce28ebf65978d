// The sound windows (mixer, Preset Manager) wired to the main window.
#pragma once

class TVardeckClass;
class TmixForm;
class TpresetForm;

namespace vardeck::core {

// Links the mixer and the Preset Manager with the main window's equalizer
// page, main volume and settings, and sets the commands that open them.
// Once, after the windows are created.
void wireSoundWindows(TVardeckClass& main, TmixForm& mixer, TpresetForm& presets);

} // namespace vardeck::core
