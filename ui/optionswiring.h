// The options window's pages, the first-run wizard, the tray speed buttons,
// the overload watch, the update look-up, the desktop registration and the
// CD ripper launch, wired to the player layer and the main window.
#pragma once

#include <QString>

class TVardeckClass;
class TopForm;
class TwizoptionsForm;

namespace vardeck::app {
class SettingsModel;
}

namespace vardeck::core {

// The address the update look-up opens in the desktop's browser.
inline constexpr const char* ProjectPage = "https://vardeck.org/";

// Puts the page makers into the options window (the pages are built when it
// is first shown), registers the apply steps of the options window's
// settings, wires the wizard, the tray buttons and the overload watch, and
// sets the commands the window serves. Once, after the windows are created.
void wireOptionsWindow(TVardeckClass& main, TopForm& options, TwizoptionsForm& wizard);

// The update look-up: today's month and day into the settings file, then
// the project's page in the desktop's browser. Throws the store's "Unable to
// write to <path>" when the date cannot be stored.
void lookForUpdate(const app::SettingsModel& settings);

// The desktop registration from the settings (Windows page): throws "List
// index out of bounds" when IconIndex names no icon of Icons/.
void registerFileTypes(const app::SettingsModel& settings);

} // namespace vardeck::core
