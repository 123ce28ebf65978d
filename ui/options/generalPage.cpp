// TgeneralPage: plug-in area and "Ripper to Use".
#include "ui/options/generalPage.h"
#include "ui/options/pagecontrols.h"

#include "ui/options/settingsbinding.h"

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
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("Applications (*)"));
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

} // namespace

TgeneralPage::TgeneralPage(vardeck::app::SettingsModel& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("generalPage"));

    pluginArea = new QWidget(this);
    pluginArea->setObjectName(QStringLiteral("pluginArea"));
    // The general purpose group (88 high) over the visualisation group (96).
    pluginArea->setGeometry(0, 0, 426, 190);
    auto* pluginLayout = new QVBoxLayout(pluginArea);
    pluginLayout->setContentsMargins(0, 0, 0, 0);
    pluginLayout->setSpacing(6);

    auto* ripper = new QGroupBox(QStringLiteral("Ripper to Use"), this);
    ripper->setObjectName(QStringLiteral("ripperGroup"));
    ripper->setGeometry(0, 196, 426, 124);
    internalRipper = placedControl<QRadioButton>(ripper, "internalRipper",
                                                 QStringLiteral("Internal"), {8, 18, 100, 18});
    externalripperCheck = placedControl<QRadioButton>(
        ripper, "externalripperCheck", QStringLiteral("External"), {120, 18, 100, 18});
    ripperEdit =
        captionedEdit(ripper, "ripperEdit", QStringLiteral("Application Location"), {8, 40}, 300);
    ripperBtn = placedControl<QPushButton>(ripper, "ripperBtn", QStringLiteral("Browse Rippers"),
                                           {314, 53, 104, 25});
    cmdlineripperEdit =
        captionedEdit(ripper, "cmdlineripperEdit", QStringLiteral("Command Line"), {8, 82}, 300);

    bindCheck(internalRipper, settings, "UseInternalRipper");
    bindCheckInverted(externalripperCheck, settings, "UseInternalRipper");
    bindText(ripperEdit, settings, "RipperApplication");
    bindText(cmdlineripperEdit, settings, "RipperCommandLine");
    // Both fields are enabled exactly when "External" is chosen.
    followKeys(this, settings, {"UseInternalRipper"}, [this] {
        const bool external = !m_settings.values().UseInternalRipper;
        ripperEdit->setEnabled(external);
        cmdlineripperEdit->setEnabled(external);
    });
    connect(ripperBtn, &QPushButton::clicked, this, &TgeneralPage::ripperBtnClick);
}

void TgeneralPage::ripperBtnClick() {
    const std::optional<QString> file = chooseRipper ? chooseRipper(this) : chooseExecutable(this);
    if (file)
        ripperEdit->setText(*file); // stored through the field's binding
}
