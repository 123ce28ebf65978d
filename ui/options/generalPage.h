// TgeneralPage: the options window's "General" page: the plug-in area (the
// plug-in host puts its groups there, TopForm::addPluginGroup) and "Ripper
// to Use". A view over the settings model.
#pragma once

#include "app/settingsmodel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

class TgeneralPage : public QWidget {
    Q_OBJECT

public:
    explicit TgeneralPage(vardeck::app::SettingsModel& settings, QWidget* parent = nullptr);

    // The open dialog of "Browse Rippers"; nothing when cancelled. Unset: the
    // toolkit's dialog offering executable files.
    std::function<std::optional<QString>(QWidget* parent)> chooseRipper;

    QWidget* pluginArea;
    QRadioButton* internalRipper;      // "Internal", UseInternalRipper
    QRadioButton* externalripperCheck; // "External"
    QLineEdit* ripperEdit;             // "Application Location", RipperApplication
    QLineEdit* cmdlineripperEdit;      // "Command Line", RipperCommandLine
    QPushButton* ripperBtn;            // "Browse Rippers"

public slots:
    void ripperBtnClick();

private:
    vardeck::app::SettingsModel& m_settings;
};
