// TripperForm: "ripperForm", and the CD ripper launch.
#include "config/ripperUnit.h"

#include "cdplayer/cdplayer.h"

#include <QProcess>

// Keeps the global pointer to a bare window in step with that window's destruction, and starts CD
// ripping either in the library's own dialog or in an external program.
TripperForm* ripperForm = nullptr;

TripperForm::TripperForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ripperForm"));
    setWindowTitle(QStringLiteral("ripperForm"));
}

TripperForm::~TripperForm() {
    // Destroying some other instance must not clear the pointer.
    if (ripperForm == this)
        ripperForm = nullptr;
}

namespace vardeck::config {

void launchRipper(bool internal, const QString& application, const QString& commandLine) {
    if (internal) {
        if (!FormLoaded())
            Open_Dialog();
        return;
    }
    if (!application.trimmed().isEmpty())
        QProcess::startDetached(application, QProcess::splitCommand(commandLine));
}

} // namespace vardeck::config
