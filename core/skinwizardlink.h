// Links the skin wizard to the main window: the menu items that open it,
// applying a skin it built, and its message boxes.
#pragma once

class TVardeckClass;
class TskinwizardForm;

namespace vardeck::core {

// Called once, after both windows exist.
void linkSkinWizard(TVardeckClass& mainWindow, TskinwizardForm& wizard);

} // namespace vardeck::core
