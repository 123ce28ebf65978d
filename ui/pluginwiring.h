// The plug-in host joined to the program: the host window that plug-ins
// talk to, the general and visualisation hosts, their groups on the options
// window's "General" page, the autoload at start-up and the meter ticks.
#pragma once

class TVardeckClass;
class TopForm;

namespace vardeck::app {
class Player;
}

namespace vardeck::core {

// Creates the plug-in hosts (owned by `window`) and puts their groups on
// `options`' "General" page.
void wirePlugins(TVardeckClass& window, app::Player& player, TopForm& options);

} // namespace vardeck::core
