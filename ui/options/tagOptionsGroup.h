// TtagOptionsGroup: the group of the options window's "Player" page that
// chooses which tag songs show, and ReplayGain; a view over the settings
// model like the other pages.
#pragma once

#include "app/settingsmodel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

class TtagOptionsGroup : public QWidget {
    Q_OBJECT

public:
    explicit TtagOptionsGroup(vardeck::app::SettingsModel& settings, QWidget* parent = nullptr);

    QComboBox* shownTagCombo; // ShownTag: 0 ID3v2 where present, 1 ID3v1 only
    QLabel* shownTagHelp;
    QComboBox* replayGainCombo; // ReplayGainMode: 0 off, 1 track, 2 album
    QSpinBox* preampSpin;       // ReplayGainPreamp, dB
};
