// The main window's fixed geometry: every control's rectangle, shared by the
// window itself and by the default skin's artwork, so that drawn buttons and
// live controls always line up.
#pragma once

#include <span>
#include <string_view>

namespace vardeck::face {

// Left, top, width, height in pixels from the parent's top-left corner.
// A width of 0 marks a label that sizes itself to its text (only its
// top-left corner is fixed).
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
};

// One control of the layout: its object name and its rectangle.
struct Placement {
    std::string_view name;
    Rect rect;
};

// The size the layout is drawn for: the default skin's main picture, and
// the face the window falls back to when a skin's main picture is missing.
inline constexpr int FaceWidth = 487;
inline constexpr int FaceHeight = 296;

// Controls on the window itself (its face).
inline constexpr Placement windowControls[] = {
    {"upBtn", {45, 6, 18, 22}},
    {"minfromBtn", {64, 6, 19, 22}},
    {"closeBtn", {84, 6, 19, 22}},
    {"TimecodeText", {122, 17, 42, 13}},
    {"playlistsongposLabel", {207, 17, 17, 13}},
    {"mainScrollLabel", {232, 17, 201, 17}},
    {"btnMain", {27, 56, 80, 22}},
    {"btnPlaylist", {27, 80, 80, 22}},
    {"btnEq", {27, 104, 80, 22}},
    {"optionbtn", {27, 134, 80, 22}},
    {"ripperBtn", {27, 160, 80, 22}},
    {"closedBtn", {27, 184, 80, 22}},
    {"prevBtn", {27, 212, 38, 22}},
    {"nextBtn", {68, 212, 39, 22}},
    {"btnOpen", {27, 239, 80, 22}},
    {"ToolbarButton971", {27, 263, 80, 22}},
    {"btnPlay", {118, 252, 27, 23}},
    {"btnPause", {146, 252, 24, 23}},
    {"btnStop", {170, 252, 26, 23}},
    {"Slider", {200, 255, 233, 16}},
    {"masterScroll", {448, 8, 25, 209}},
    {"attLed", {440, 221, 41, 17}},
    {"muteLed", {440, 237, 41, 17}},
    {"mixerBtn", {455, 259, 23, 22}},
    {"mainNotebook", {116, 55, 314, 193}},
    {"Bevel1", {28, 46, 80, 9}},
    {"Image1", {0, 0, 487, 105}},
};

// Page 0, the title page (inside mainNotebook).
inline constexpr Placement titlePageControls[] = {
    {"masterdistortionLed", {5, 5, 137, 13}},
    {"playpausestopImage", {240, 9, 10, 11}},
    {"stateLabel", {254, 8, 51, 13}},
    {"waveformCaption", {48, 20, 0, 0}},
    {"mixermainBtn", {48, 38, 23, 22}},
    {"peginfoBtn", {288, 38, 23, 22}},
    {"bitrateLabel", {96, 32, 0, 0}},
    {"freqLabel", {96, 48, 0, 0}},
    {"chLabel", {152, 32, 0, 0}},
    {"layerLabel", {152, 48, 0, 0}},
    {"volumeCaption", {40, 72, 0, 0}},
    {"masterLabel", {76, 72, 0, 0}},
    {"durationCaption", {120, 72, 0, 0}},
    {"durationLabel", {168, 72, 0, 0}},
    {"usageCaption", {216, 72, 0, 0}},
    {"usageLabel", {272, 72, 0, 0}},
    {"titleCaption", {72, 93, 0, 0}},
    {"titleLabel", {88, 103, 0, 0}},
    {"artistCaption", {72, 115, 0, 0}},
    {"artistLabel", {88, 127, 0, 0}},
    {"albumCaption", {72, 139, 0, 0}},
    {"albumLabel", {88, 151, 0, 0}},
    {"yearCaption", {200, 93, 0, 0}},
    {"yearLabel", {216, 103, 0, 0}},
    {"genereCaption", {200, 115, 0, 0}},
    {"genereLabel", {216, 127, 0, 0}},
    {"commentCaption", {200, 139, 0, 0}},
    {"commentLabel", {224, 151, 0, 0}},
    {"Panel6", {45, 90, 265, 75}},
    {"meterPanel", {0, 26, 38, 185}},
    {"randomBtn", {48, 172, 81, 20}},
    {"shuffleBtn", {136, 172, 90, 20}},
    {"repeatBtn", {232, 172, 80, 20}},
};

// Inside Panel6: the spectrum box fills it.
inline constexpr Placement spectrumPanelControls[] = {
    {"im", {0, 0, 265, 75}},
};

// Inside meterPanel: the "R   L" caption over two rows of three meters,
// dbmeter4..6 above dbmeter1..3, left to right.
inline constexpr Placement meterPanelControls[] = {
    {"meterCaption", {0, 0, 38, 11}}, {"dbmeter4", {1, 14, 11, 82}},
    {"dbmeter5", {14, 14, 11, 82}},   {"dbmeter6", {27, 14, 11, 82}},
    {"dbmeter1", {1, 101, 11, 82}},   {"dbmeter2", {14, 101, 11, 82}},
    {"dbmeter3", {27, 101, 11, 82}},
};

// Page 1, the playlist page.
inline constexpr Placement playlistPageControls[] = {
    {"playlistCaption", {5, 4, 0, 0}},       {"playlistdurationLabel", {273, 4, 38, 11}},
    {"plListBox", {8, 24, 320, 121}},        {"playlistScroll", {301, 24, 10, 121}},
    {"pladdBtn", {16, 160, 57, 22}},         {"loadplaylistBtn", {80, 160, 73, 22}},
    {"saveplaylistBtn", {160, 160, 73, 22}}, {"clearplaylistBtn", {240, 160, 65, 22}},
};

// Page 2, the equalizer page. The sliders and the preset list keep their
// historic places; the rest is arranged around them. The band labels take
// two rows, as the sliders stand closer than the labels are wide.
inline constexpr Placement equalizerPageControls[] = {
    {"eqCaption", {5, 4, 0, 0}},           {"EnableCheckBox", {96, 3, 60, 13}},
    {"eqPlusCaption", {0, 32, 30, 11}},    {"eqZeroCaption", {0, 63, 30, 11}},
    {"eqMinusCaption", {0, 94, 30, 11}},   {"eqScroll1", {32, 32, 10, 73}},
    {"eqScroll2", {51, 32, 10, 73}},       {"eqScroll3", {67, 32, 10, 73}},
    {"eqScroll4", {83, 32, 10, 73}},       {"eqScroll5", {99, 32, 10, 73}},
    {"eqScroll6", {115, 32, 10, 73}},      {"eqScroll7", {131, 32, 10, 73}},
    {"eqScroll8", {147, 32, 10, 73}},      {"eqScroll9", {163, 32, 10, 73}},
    {"eqScroll10", {179, 32, 10, 73}},     {"eqBandLabel1", {27, 107, 20, 11}},
    {"eqBandLabel2", {46, 117, 20, 11}},   {"eqBandLabel3", {62, 107, 20, 11}},
    {"eqBandLabel4", {78, 117, 20, 11}},   {"eqBandLabel5", {94, 107, 20, 11}},
    {"eqBandLabel6", {110, 117, 20, 11}},  {"eqBandLabel7", {126, 107, 20, 11}},
    {"eqBandLabel8", {142, 117, 20, 11}},  {"eqBandLabel9", {158, 107, 20, 11}},
    {"eqBandLabel10", {174, 117, 20, 11}}, {"eqImage", {24, 132, 170, 52}},
    {"presetList", {211, 32, 120, 125}},   {"presetlistScroll", {301, 32, 10, 125}},
    {"presetsBtn", {211, 164, 90, 22}},
};

// The rectangle of `name` in `table`; a zero Rect when it is not there.
constexpr Rect rectOf(std::span<const Placement> table, std::string_view name) {
    for (const Placement& p : table)
        if (p.name == name)
            return p.rect;
    return {};
}

// The rectangle of a control on the window's face (windowControls).
constexpr Rect windowRect(std::string_view name) {
    return rectOf(windowControls, name);
}

} // namespace vardeck::face
