// The skin wizard linked to the main window.
#include "ui/skinwizardlink.h"

#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/skins/skinwizUnit.h"

#include <exception>

namespace vardeck::core {

// Connects the wizard to the main window: failed builds are reported through the program's own
// message box, and a request to apply a skin reaches the main window.
void linkSkinWizard(TVardeckClass& mainWindow, TskinwizardForm& wizard) {
    wizard.showMessage = [&wizard](const QString& text) {
        messageBox(&wizard, wizard.windowTitle(), text, QMessageBox::Critical, QMessageBox::Ok,
                   QMessageBox::Ok);
    };
    QObject::connect(&wizard, &TskinwizardForm::applySkinRequested, &mainWindow,
                     [&mainWindow](const QString& name) {
                         // The name must be set first, so that the click handler works with the
                         // new skin.
                         mainWindow.setSkinName(name);
                         // Exceptions are caught here because they must not travel through Qt's
                         // signal delivery.
                         try {
                             mainWindow.skinBtnClick();
                         } catch (const std::exception& error) {
                             showErrorBox(QString::fromLocal8Bit(error.what()));
                         }
                     });
}

} // namespace vardeck::core
