// TgeneralPage: plug-in area and "Ripper to Use".
#include "config/generalPage.h"

#include "config/settingsbinding.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vardeck::config;

namespace {

// A dialog that offers only files this user may run (the desktop's
// counterpart of "Applications|*.exe;*.com").
std::optional<QString> chooseExecutable(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Browse Rippers"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Native dialogs may ignore the filter set below, so Qt's own dialog is used.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("Applications (*)"));
    // AllDirs keeps folders listed whatever the name filter says, so the user can still move
    // around; Executable narrows the files to those that may be run.
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    // Cancelling gives nullopt, which the caller takes as "leave the field alone".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // An absolute path keeps the stored setting independent of the working directory.
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

} // namespace

// Builds the controls at fixed positions first and binds them to the settings afterwards. The page
// keeps a reference to `settings`, so the model must outlive it. The widgets have Qt parents and
// are deleted with the page.
TgeneralPage::TgeneralPage(vardeck::app::SettingsModel& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("generalPage"));

    pluginArea = new QWidget(this);
    pluginArea->setObjectName(QStringLiteral("pluginArea"));
    pluginArea->setGeometry(0, 0, 426, 160);
    // The layout starts empty and without margins, so a widget added to it fills the whole area.
    auto* pluginLayout = new QVBoxLayout(pluginArea);
    pluginLayout->setContentsMargins(0, 0, 0, 0);

    auto* ripper = new QGroupBox(QStringLiteral("Ripper to Use"), this);
    ripper->setObjectName(QStringLiteral("ripperGroup"));
    ripper->setGeometry(0, 166, 426, 140);
    internalRipper = new QRadioButton(QStringLiteral("Internal"), ripper);
    internalRipper->setObjectName(QStringLiteral("internalRipper"));
    internalRipper->setGeometry(8, 18, 100, 18);
    externalripperCheck = new QRadioButton(QStringLiteral("External"), ripper);
    externalripperCheck->setObjectName(QStringLiteral("externalripperCheck"));
    externalripperCheck->setGeometry(120, 18, 100, 18);
    auto* location = new QLabel(QStringLiteral("Application Location"), ripper);
    location->setGeometry(8, 40, 200, 14);
    ripperEdit = new QLineEdit(ripper);
    ripperEdit->setObjectName(QStringLiteral("ripperEdit"));
    ripperEdit->setGeometry(8, 55, 300, 21);
    ripperBtn = new QPushButton(QStringLiteral("Browse Rippers"), ripper);
    ripperBtn->setObjectName(QStringLiteral("ripperBtn"));
    ripperBtn->setGeometry(314, 53, 104, 25);
    auto* commandLine = new QLabel(QStringLiteral("Command Line"), ripper);
    commandLine->setGeometry(8, 82, 200, 14);
    cmdlineripperEdit = new QLineEdit(ripper);
    cmdlineripperEdit->setObjectName(QStringLiteral("cmdlineripperEdit"));
    cmdlineripperEdit->setGeometry(8, 97, 300, 21);

    // Both radio buttons show the one key UseInternalRipper, the second with the value inverted,
    // so no separate setting for "External" can disagree with it.
    bindCheck(internalRipper, settings, "UseInternalRipper");
    bindCheckInverted(externalripperCheck, settings, "UseInternalRipper");
    bindText(ripperEdit, settings, "RipperApplication");
    bindText(cmdlineripperEdit, settings, "RipperCommandLine");
    // Both fields are enabled exactly when "External" is chosen.
    followKeys(this, settings, {"UseInternalRipper"}, [this] {
        // Reads the model and not the radio button, so the result does not depend on which control
        // or code changed the key.
        const bool external = !m_settings.values().UseInternalRipper;
        ripperEdit->setEnabled(external);
        cmdlineripperEdit->setEnabled(external);
    });
    connect(ripperBtn, &QPushButton::clicked, this, &TgeneralPage::ripperBtnClick);
}

// Only the text field is changed here; RipperApplication is not written directly, which leaves the
// binding as the single path into the settings.
void TgeneralPage::ripperBtnClick() {
    // A chooseRipper function, when set, replaces the built-in dialog and follows the same
    // convention: a path, or nullopt for no change.
    const std::optional<QString> file = chooseRipper ? chooseRipper(this) : chooseExecutable(this);
    if (file)
        ripperEdit->setText(*file); // stored through the field's binding
}
