// The sound windows (mixer, Preset Manager) and the options window's
// spectrum controls wired to the main window.
#pragma once

class TVardeckClass;
class TmixForm;
class TopForm;
class TpresetForm;

namespace vardeck::app {
class SettingsModel;
}

namespace vardeck::core {

// Links the mixer and the Preset Manager with the main window's equalizer
// page, main volume and settings, and sets the commands that open them.
// Once, after the windows are created.
void wireSoundWindows(TVardeckClass& main, TmixForm& mixer, TpresetForm& presets);

// Puts the spectrum and meter controls on the options window's "Display"
// page, linked with the main window's spectrum box and the stored meter
// settings, and sets the command that shows the options window.
void wireDisplayOptions(TVardeckClass& main, TopForm& options);

} // namespace vardeck::core
