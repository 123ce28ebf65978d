// TinternetPage: the options window's "Internet" page: "Protocols to use"
// (the filter the Open URL window applies) and "Program Updates". A view
// over the settings model.
#pragma once

#include "app/settingsmodel.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TinternetPage : public QWidget {
    Q_OBJECT

public:
    explicit TinternetPage(vardeck::app::SettingsModel& settings, QWidget* parent = nullptr);

    // The update look-up ("Look for and Update").
    std::function<void()> lookForUpdate;

    QRadioButton* allowprotocolsCheck; // "Allow All Internet Protocols", AllowAllProtocols
    QRadioButton* someprotocolsCheck;  // "Alnly some Protocols"
    QRadioButton* noprotocolsCheck;    // "No Internet Connections"
    QGroupBox* protocolsGroup;         // "Protocols"
    QCheckBox* httpCheck;
    QCheckBox* ftpCheck;
    QCheckBox* updCheck;
    QCheckBox* icyCheck;
    QRadioButton* dayupdateCheck;    // "Evry Day"
    QRadioButton* weekupdateCheck;   // "Evry Week"
    QRadioButton* monthupdateCheck;  // "Evry Month"
    QRadioButton* manualupdateCheck; // "Manual Update"
    QPushButton* updateBtn;          // "Look for and Update"

public slots:
    void allowprotocolsCheckClick();
    void someprotocolsCheckClick();
    void noprotocolsCheckClick();
    void updateBtnClick();

private:
    void enableProtocols();

    vardeck::app::SettingsModel& m_settings;
};
