// TtagOptionsGroup: the group of the options window's "Player" page that
// chooses which tag songs show, and ReplayGain. Each control edits its
// setting at once through the links.
#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

struct TTagOptionsLinks {
    std::function<void(int)> setShownTag;        // ShownTag: 0 ID3v2 where present, 1 ID3v1 only
    std::function<void(int)> setReplayGainMode;  // 0 off, 1 track, 2 album
    std::function<void(int)> setReplayGainPreamp; // dB
};

class TtagOptionsGroup : public QWidget {
    Q_OBJECT

public:
    explicit TtagOptionsGroup(QWidget* parent = nullptr);
    void setLinks(TTagOptionsLinks links) { m_links = std::move(links); }

    // Show stored values without editing them again.
    void showShownTag(int choice);
    void showReplayGain(int mode, int preampDb);

    QComboBox* shownTagCombo;
    QLabel* shownTagHelp;
    QComboBox* replayGainCombo;
    QSpinBox* preampSpin;

private:
    TTagOptionsLinks m_links;
};
