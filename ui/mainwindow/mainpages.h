// The main window's pages, widget classes of their own: the title page (song
// labels, spectrum box, meters, modes), the playlist page and the equalizer
// page. Each builds its controls, named as the window has always named
// them; the window drives them.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QListWidget;

namespace vardeck::widgets {
class FlatPictureButton;
class LampSwitch;
class PictureBox;
class SegmentMeter;
class SkinLabel;
class SkinnedSlider;
class ThreePictureImage;
} // namespace vardeck::widgets

namespace vardeck::core {

class PlaylistView;

// Page 0: "mainPage".
class TitlePage : public QWidget {
    Q_OBJECT

public:
    explicit TitlePage(QWidget* parent = nullptr);

    widgets::LampSwitch* masterdistortionLed = nullptr;
    widgets::ThreePictureImage* playpausestopImage = nullptr;
    widgets::SkinLabel* stateLabel = nullptr;
    widgets::SkinLabel* bitrateLabel = nullptr;
    widgets::SkinLabel* freqLabel = nullptr;
    widgets::SkinLabel* chLabel = nullptr;
    widgets::SkinLabel* layerLabel = nullptr;
    widgets::SkinLabel* masterLabel = nullptr;
    widgets::SkinLabel* durationLabel = nullptr;
    widgets::SkinLabel* usageLabel = nullptr;
    widgets::SkinLabel* titleLabel = nullptr;
    widgets::SkinLabel* artistLabel = nullptr;
    widgets::SkinLabel* albumLabel = nullptr;
    widgets::SkinLabel* yearLabel = nullptr;
    widgets::SkinLabel* genereLabel = nullptr;
    widgets::SkinLabel* commentLabel = nullptr;
    widgets::FlatPictureButton* mixermainBtn = nullptr;
    widgets::FlatPictureButton* peginfoBtn = nullptr;
    widgets::FlatPictureButton* randomBtn = nullptr;
    widgets::FlatPictureButton* shuffleBtn = nullptr; // tag -1 on, 0 off
    widgets::FlatPictureButton* repeatBtn = nullptr;  // tag -1 on, 0 off
    QWidget* Panel6 = nullptr;                        // holds the spectrum box
    widgets::PictureBox* im = nullptr;                // spectrum box, 265 x 75
    widgets::PictureBox* im2 = nullptr;               // hidden spectrum background, 300 x 80
    std::array<widgets::SegmentMeter*, 6> dbmeter{};  // dbmeter[0] is dbmeter1
};

// Page 1: "playlistPage".
class PlaylistPage : public QWidget {
    Q_OBJECT

public:
    // `currentIndex`: the entry the view draws as the current one.
    explicit PlaylistPage(std::function<int()> currentIndex, QWidget* parent = nullptr);

    widgets::SkinLabel* playlistdurationLabel = nullptr;
    PlaylistView* plListBox = nullptr; // owner-drawn lines
    widgets::SkinnedSlider* playlistScroll = nullptr;
    widgets::FlatPictureButton* pladdBtn = nullptr;
    widgets::FlatPictureButton* loadplaylistBtn = nullptr;
    widgets::FlatPictureButton* saveplaylistBtn = nullptr;
    widgets::FlatPictureButton* clearplaylistBtn = nullptr;
};

// Page 2: "equalizerPage".
class EqualizerPage : public QWidget {
    Q_OBJECT

public:
    explicit EqualizerPage(QWidget* parent = nullptr);

    std::array<widgets::SkinnedSlider*, 10> eqScroll{}; // eqScroll[0] is eqScroll1; 0..160, 80 flat
    widgets::LampSwitch* EnableCheckBox = nullptr;      // "Use Eq"
    widgets::PictureBox* eqImage = nullptr;
    QListWidget* presetList = nullptr;
    widgets::SkinnedSlider* presetlistScroll = nullptr;
    widgets::FlatPictureButton* presetsBtn = nullptr;
};

} // namespace vardeck::core
