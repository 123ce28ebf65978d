// Links the skin wizard to the main window: applying a skin it built, and
// its message boxes. The menu items reach it through the command table.
#pragma once

class TVardeckClass;
class TskinwizardForm;

namespace vardeck::core {

// Called once, after both windows exist.
void linkSkinWizard(TVardeckClass& mainWindow, TskinwizardForm& wizard);

} // namespace vardeck::core
