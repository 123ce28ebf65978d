// What the classic windows show: one plain state per window, filled by the
// face from the shell and handed to the painting (classicpaint.h).
#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace vardeck::skins::classic {

// The controls of the main window, for the pressed one and for hit areas.
enum class MainControl {
    None,
    TitleBar, // moves the window
    Menu,
    Minimize,
    Shade,
    Close,
    ClutterOptions,
    ClutterAlwaysOnTop,
    ClutterFileInfo,
    ClutterDoubleSize,
    ClutterVisualisation,
    Time,       // elapsed / remaining
    Visualiser, // next mode
    TitleText,
    Position, // slider: 0..1
    Volume,   // slider: 0..100
    Balance,  // slider: -100..100
    Previous,
    Play,
    Pause,
    Stop,
    Next,
    Eject,
    Shuffle,
    Repeat,
    EqualizerToggle,
    PlaylistToggle,
    About,
};

enum class PlayState { Stopped, Playing, Paused };
enum class VisualiserMode { Off, Spectrum, Oscilloscope };

struct MainWindowState {
    int timeSeconds = 0;
    bool remaining = false;    // shows "-" and the time left
    bool timeShown = true;     // classic players hide the digits when stopped
    QString title;             // in text.bmp's font
    int titleScrollOffset = 0; // pixels, used when the title is wider than its box
    int kbps = 0;              // 0: none shown
    int khz = 0;               // 0: none shown
    int channels = 0;          // 0: neither lamp, 1: mono, 2 or more: stereo
    PlayState playState = PlayState::Stopped;
    double position = 0; // 0..1; the thumb shows while playing or paused
    int volume = 100;    // 0..100
    int balance = 0;     // -100 (left) .. 100 (right)
    bool shuffle = false;
    bool repeat = false;
    bool equalizerOn = false; // the equalizer window is shown
    bool playlistShown = false;
    bool active = true;
    bool shaded = false;
    bool doubleSize = false;
    MainControl pressed = MainControl::None;
    VisualiserMode visualiser = VisualiserMode::Spectrum;
    // Spectrum: 75 bar heights 0..16. Oscilloscope: 75 rows 0..15 (top..bottom).
    std::array<int, 75> visualiserData{};
};

// Equalizer slider values as the classic slider has them: 0 at the top
// (most boost) .. 50 at the bottom (most cut), 25 flat.
inline constexpr int equalizerSliderFlat = 25;
inline constexpr int equalizerSliderMaximum = 50;
// Our equalizer positions run 0..160 with 80 flat and 0 the most boost.
inline constexpr int equalizerSliderFromPosition(int position) {
    return (position * equalizerSliderMaximum + 80) / 160;
}
inline constexpr int equalizerPositionFromSlider(int slider) {
    return slider * 160 / equalizerSliderMaximum;
}

enum class EqualizerControl {
    None,
    TitleBar,
    Close,
    Shade,
    On,
    Auto,
    Presets,
    Graph,
    Preamp, // slider
    Band,   // slider, with its band
};

struct EqualizerWindowState {
    std::array<int, 10> bands{25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
    int preamp = equalizerSliderFlat;
    bool on = false;
    bool autoLoad = false;
    bool active = true;
    bool shaded = false;
    bool doubleSize = false;
    EqualizerControl pressed = EqualizerControl::None;
    int pressedBand = -1; // with EqualizerControl::Band
};

enum class PlaylistControl {
    None,
    TitleBar,
    Close,
    Shade,
    List,      // with the row under the point
    ScrollBar, // slider: 0..1 of the scroll range
    AddMenu,
    RemoveMenu,
    SelectMenu,
    MiscMenu,
    ListMenu,
    MenuItem, // an item of the open menu, with its index from the top
    Previous,
    Play,
    Pause,
    Stop,
    Next,
    Eject,
    ScrollUp,
    ScrollDown,
    Resize,
};

struct PlaylistEntry {
    int number = 0; // shown as "N. "
    QString title;
    QString length; // "3:45", right-aligned
};

struct PlaylistWindowState {
    int widthSteps = 0;  // 275 + 25 * widthSteps
    int heightSteps = 0; // 116 + 29 * heightSteps
    QVector<PlaylistEntry> entries;
    int firstShown = 0;
    int current = -1;      // the entry that plays
    QVector<int> selected; // entry indexes
    QString totalTime;     // "0:00/12:34", in text.bmp's font
    bool active = true;
    bool shaded = false;
    bool doubleSize = false;
    PlaylistControl pressed = PlaylistControl::None;
    // The menu opened by a pressed menu button (AddMenu .. ListMenu) and
    // the item under the pointer (-1 none).
    PlaylistControl openMenu = PlaylistControl::None;
    int highlightedItem = -1;
};

} // namespace vardeck::skins::classic
