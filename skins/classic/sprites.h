// The sprite table of the classic skin format: for every element of the three
// classic windows, where its picture lies in the skin's bitmaps (the source
// rectangle) and where it goes in its window (the destination, at 1x).
//
// The coordinates are those of the format itself, as the players that read
// it document them (Webamp's skin sprite table, the XMMS/Audacious layout).
// Every painting and every hit area reads them from here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

namespace vardeck::skins::classic::sprites {

// One element in one state: the picture it comes from, its source rectangle
// there and its top-left corner in the window.
struct Sprite {
    const char* picture;
    QRect source;
    QPoint at;
    constexpr QRect destination() const { return QRect(at, source.size()); }
};

// A two-state element (a button, a thumb): normal and pressed.
struct Button {
    Sprite normal;
    Sprite pressed;
};

// A toggle: off and on, each normal and pressed.
struct Toggle {
    Button off;
    Button on;
};

// ---------------------------------------------------------------------------
// Window sizes (1x)

inline constexpr QSize mainSize{275, 116};
inline constexpr QSize equalizerSize{275, 116};
inline constexpr QSize shadedSize{275, 14};
// The playlist grows from its smallest size in whole steps.
inline constexpr QSize playlistMinimum{275, 116};
inline constexpr QSize playlistStep{25, 29};

// ---------------------------------------------------------------------------
// Main window: main.bmp, titlebar.bmp

inline constexpr Sprite mainBackground{"main", {0, 0, 275, 116}, {0, 0}};

// titlebar.bmp: four bars of 275x14 beside the 27 pixels of buttons.
inline constexpr Sprite titleActive{"titlebar", {27, 0, 275, 14}, {0, 0}};
inline constexpr Sprite titleInactive{"titlebar", {27, 15, 275, 14}, {0, 0}};
inline constexpr Sprite titleShadeActive{"titlebar", {27, 29, 275, 14}, {0, 0}};
inline constexpr Sprite titleShadeInactive{"titlebar", {27, 42, 275, 14}, {0, 0}};

inline constexpr Button menuButton{{"titlebar", {0, 0, 9, 9}, {6, 3}},
                                   {"titlebar", {0, 9, 9, 9}, {6, 3}}};
inline constexpr Button minimizeButton{{"titlebar", {9, 0, 9, 9}, {244, 3}},
                                       {"titlebar", {9, 9, 9, 9}, {244, 3}}};
inline constexpr Button shadeButton{{"titlebar", {0, 18, 9, 9}, {254, 3}},
                                    {"titlebar", {9, 18, 9, 9}, {254, 3}}};
// In windowshade the shade button shows "unshade".
inline constexpr Button unshadeButton{{"titlebar", {0, 27, 9, 9}, {254, 3}},
                                      {"titlebar", {9, 27, 9, 9}, {254, 3}}};
inline constexpr Button closeButton{{"titlebar", {18, 0, 9, 9}, {264, 3}},
                                    {"titlebar", {18, 9, 9, 9}, {264, 3}}};

// Windowshade's own controls on the shaded bar: the small transport
// buttons (drawn on the bar itself), the time in text.bmp's font and a
// small seek bar whose 3-pixel thumb travels 1..13, showing its left end,
// middle or right end as it goes.
inline constexpr std::array<QRect, 6> shadeTransportAreas{{
    {169, 4, 8, 7},  // previous
    {177, 4, 10, 7}, // play
    {187, 4, 10, 7}, // pause
    {197, 4, 9, 7},  // stop
    {206, 4, 8, 7},  // next
    {216, 4, 9, 7},  // eject
}};
inline constexpr QRect shadeMinutesArea{130, 4, 15, 6};
inline constexpr QRect shadeSecondsArea{147, 4, 10, 6};
inline constexpr Sprite shadePositionBackground{"titlebar", {0, 36, 17, 7}, {226, 4}};
inline constexpr QRect shadeThumbLeft{17, 36, 3, 7};
inline constexpr QRect shadeThumbMiddle{20, 36, 3, 7};
inline constexpr QRect shadeThumbRight{23, 36, 3, 7};
inline constexpr int shadeThumbFirst = 1;
inline constexpr int shadeThumbLast = 13;

// The clutterbar (options, always on top, file info, double size,
// visualisation), 8x43 at 10,22; each letter lit alone when pressed.
inline constexpr Sprite clutterBackground{"titlebar", {304, 0, 8, 43}, {10, 22}};
inline constexpr Sprite clutterDisabled{"titlebar", {312, 0, 8, 43}, {10, 22}};
inline constexpr std::array<Sprite, 5> clutterPressed{{
    {"titlebar", {304, 47, 8, 8}, {10, 25}}, // O
    {"titlebar", {312, 55, 8, 7}, {10, 33}}, // A
    {"titlebar", {320, 62, 8, 7}, {10, 40}}, // I
    {"titlebar", {328, 69, 8, 8}, {10, 47}}, // D
    {"titlebar", {336, 77, 8, 7}, {10, 55}}, // V
}};
// The D stays lit while the windows are at double size.
inline constexpr Sprite clutterDoubleSizeOn = clutterPressed[3];

// numbers.bmp / nums_ex.bmp: digit cells of 9x13; nums_ex adds a blank
// cell (10) and a minus (11). Without nums_ex the minus is a 5x1 stroke.
inline constexpr QSize digitCell{9, 13};
inline constexpr QRect digitSource(int digit) {
    return {digit * 9, 0, 9, 13};
}
inline constexpr QRect numsExBlank{90, 0, 9, 13};
inline constexpr QRect numsExMinus{99, 0, 9, 13};
inline constexpr int numsExMinimumWidth = 108;
inline constexpr QRect numbersMinusStroke{20, 6, 5, 1};
inline constexpr QPoint timeMinusAt{36, 26};
inline constexpr QPoint timeMinusStrokeAt{38, 32};
// Minutes (tens, units) and seconds (tens, units).
inline constexpr std::array<QPoint, 4> timeDigitsAt{{{48, 26}, {60, 26}, {78, 26}, {90, 26}}};
inline constexpr QRect timeArea{36, 26, 63, 13};

// text.bmp: a font of 5x6 cells, 31 to a row.
inline constexpr QSize textCell{5, 6};
// The scrolling song title, kbps and kHz, all in text.bmp's font.
inline constexpr QRect titleTextArea{112, 27, 153, 6};
inline constexpr QRect kbpsArea{111, 43, 15, 6};
inline constexpr QRect khzArea{156, 43, 10, 6};
// Between the end of a scrolling title and its next turn.
inline constexpr const char* titleScrollSeparator = "  ***  ";

// playpaus.bmp: the state (9x9 at 26,28) and the 3-pixel working
// indicator left of it (a 2-pixel blank when not playing).
inline constexpr Sprite playingIndicator{"playpaus", {0, 0, 9, 9}, {26, 28}};
inline constexpr Sprite pausedIndicator{"playpaus", {9, 0, 9, 9}, {26, 28}};
inline constexpr Sprite stoppedIndicator{"playpaus", {18, 0, 9, 9}, {26, 28}};
inline constexpr Sprite workingIndicator{"playpaus", {36, 0, 3, 9}, {24, 28}};
inline constexpr Sprite idleIndicator{"playpaus", {27, 0, 2, 9}, {24, 28}};

// monoster.bmp: lit in the top row, dark in the bottom one.
inline constexpr Sprite monoOn{"monoster", {29, 0, 27, 12}, {212, 41}};
inline constexpr Sprite monoOff{"monoster", {29, 12, 27, 12}, {212, 41}};
inline constexpr Sprite stereoOn{"monoster", {0, 0, 29, 12}, {239, 41}};
inline constexpr Sprite stereoOff{"monoster", {0, 12, 29, 12}, {239, 41}};

// The visualiser, drawn in viscolor.txt's colours.
inline constexpr QRect visualiserArea{24, 43, 76, 16};
inline constexpr int visualiserBars = 75;
inline constexpr int visualiserLevels = 16;

// posbar.bmp: the seek bar and its thumb, which travels 0..219.
inline constexpr Sprite positionBackground{"posbar", {0, 0, 248, 10}, {16, 72}};
inline constexpr Button positionThumb{{"posbar", {248, 0, 29, 10}, {16, 72}},
                                      {"posbar", {278, 0, 29, 10}, {16, 72}}};
inline constexpr int positionTravel = 219;

// volume.bmp: 28 backgrounds of 68x13, 15 pixels apart, from silent to
// full; the thumb (14x11, one pixel down) travels 0..51.
inline constexpr int sliderFrames = 28;
inline constexpr int sliderFrameStep = 15;
inline constexpr Sprite volumeBackground{"volume", {0, 0, 68, 13}, {107, 57}};
inline constexpr Button volumeThumb{{"volume", {15, 422, 14, 11}, {107, 58}},
                                    {"volume", {0, 422, 14, 11}, {107, 58}}};
inline constexpr int volumeTravel = 51;
// balance.bmp: the same frames, 38 wide from x 9, by the distance from
// the centre; the thumb travels 0..24, 12 in the centre.
inline constexpr Sprite balanceBackground{"balance", {9, 0, 38, 13}, {177, 57}};
inline constexpr Button balanceThumb{{"balance", {15, 422, 14, 11}, {177, 58}},
                                     {"balance", {0, 422, 14, 11}, {177, 58}}};
inline constexpr int balanceTravel = 24;
inline constexpr QRect frameSource(QRect first, int frame) {
    return first.translated(0, frame * sliderFrameStep);
}

// cbuttons.bmp: the transport buttons, normal above, pressed below.
inline constexpr Button previousButton{{"cbuttons", {0, 0, 23, 18}, {16, 88}},
                                       {"cbuttons", {0, 18, 23, 18}, {16, 88}}};
inline constexpr Button playButton{{"cbuttons", {23, 0, 23, 18}, {39, 88}},
                                   {"cbuttons", {23, 18, 23, 18}, {39, 88}}};
inline constexpr Button pauseButton{{"cbuttons", {46, 0, 23, 18}, {62, 88}},
                                    {"cbuttons", {46, 18, 23, 18}, {62, 88}}};
inline constexpr Button stopButton{{"cbuttons", {69, 0, 23, 18}, {85, 88}},
                                   {"cbuttons", {69, 18, 23, 18}, {85, 88}}};
inline constexpr Button nextButton{{"cbuttons", {92, 0, 22, 18}, {108, 88}},
                                   {"cbuttons", {92, 18, 22, 18}, {108, 88}}};
inline constexpr Button ejectButton{{"cbuttons", {114, 0, 22, 16}, {136, 89}},
                                    {"cbuttons", {114, 16, 22, 16}, {136, 89}}};

// shufrep.bmp: shuffle and repeat, then the EQ and PL toggles.
inline constexpr Toggle shuffleToggle{
    {{"shufrep", {28, 0, 47, 15}, {164, 89}}, {"shufrep", {28, 15, 47, 15}, {164, 89}}},
    {{"shufrep", {28, 30, 47, 15}, {164, 89}}, {"shufrep", {28, 45, 47, 15}, {164, 89}}}};
inline constexpr Toggle repeatToggle{
    {{"shufrep", {0, 0, 28, 15}, {210, 89}}, {"shufrep", {0, 15, 28, 15}, {210, 89}}},
    {{"shufrep", {0, 30, 28, 15}, {210, 89}}, {"shufrep", {0, 45, 28, 15}, {210, 89}}}};
inline constexpr Toggle equalizerToggle{
    {{"shufrep", {0, 61, 23, 12}, {219, 58}}, {"shufrep", {46, 61, 23, 12}, {219, 58}}},
    {{"shufrep", {0, 73, 23, 12}, {219, 58}}, {"shufrep", {46, 73, 23, 12}, {219, 58}}}};
inline constexpr Toggle playlistToggle{
    {{"shufrep", {23, 61, 23, 12}, {242, 58}}, {"shufrep", {69, 61, 23, 12}, {242, 58}}},
    {{"shufrep", {23, 73, 23, 12}, {242, 58}}, {"shufrep", {69, 73, 23, 12}, {242, 58}}}};

// The logo's click area (the about box), part of main.bmp.
inline constexpr QRect aboutArea{253, 91, 13, 15};

// ---------------------------------------------------------------------------
// Equalizer window: eqmain.bmp, eq_ex.bmp

inline constexpr Sprite equalizerBackground{"eqmain", {0, 0, 275, 116}, {0, 0}};
inline constexpr Sprite equalizerTitleActive{"eqmain", {0, 134, 275, 14}, {0, 0}};
inline constexpr Sprite equalizerTitleInactive{"eqmain", {0, 149, 275, 14}, {0, 0}};
inline constexpr Sprite equalizerShadeActive{"eq_ex", {0, 0, 275, 14}, {0, 0}};
inline constexpr Sprite equalizerShadeInactive{"eq_ex", {0, 15, 275, 14}, {0, 0}};

inline constexpr Button equalizerCloseButton{{"eqmain", {0, 116, 9, 9}, {264, 3}},
                                             {"eqmain", {0, 125, 9, 9}, {264, 3}}};
// The shade button's normal face is part of the title bar.
inline constexpr Button equalizerShadeButton{{"eqmain", {254, 137, 9, 9}, {254, 3}},
                                             {"eq_ex", {1, 38, 9, 9}, {254, 3}}};
inline constexpr Button equalizerUnshadeButton{{"eq_ex", {254, 3, 9, 9}, {254, 3}},
                                               {"eq_ex", {1, 47, 9, 9}, {254, 3}}};
inline constexpr Button equalizerShadeCloseButton{{"eq_ex", {11, 38, 9, 9}, {264, 3}},
                                                  {"eq_ex", {11, 47, 9, 9}, {264, 3}}};

inline constexpr Toggle equalizerOnToggle{
    {{"eqmain", {10, 119, 26, 12}, {14, 18}}, {"eqmain", {128, 119, 26, 12}, {14, 18}}},
    {{"eqmain", {69, 119, 26, 12}, {14, 18}}, {"eqmain", {187, 119, 26, 12}, {14, 18}}}};
inline constexpr Toggle equalizerAutoToggle{
    {{"eqmain", {36, 119, 32, 12}, {40, 18}}, {"eqmain", {154, 119, 32, 12}, {40, 18}}},
    {{"eqmain", {95, 119, 32, 12}, {40, 18}}, {"eqmain", {213, 119, 32, 12}, {40, 18}}}};
inline constexpr Button presetsButton{{"eqmain", {224, 164, 44, 12}, {217, 18}},
                                      {"eqmain", {224, 176, 44, 12}, {217, 18}}};

// The sliders: 14x63, 28 backgrounds (14 in a row at y 164, the rest at
// y 229, 15 apart) from the bottom position (0) to the top (27); the thumb
// (11x11, one pixel in) travels 0..50 from the top, 25 in the middle.
inline constexpr QSize equalizerSliderSize{14, 63};
inline constexpr QPoint preampAt{21, 38};
inline constexpr QPoint bandAt(int band) {
    return {78 + 18 * band, 38};
}
inline constexpr int equalizerBands = 10;
inline constexpr int equalizerSliderTravel = 50;
inline constexpr QRect equalizerSliderFrame(int frame) {
    return frame < 14 ? QRect(13 + 15 * frame, 164, 14, 63)
                      : QRect(13 + 15 * (frame - 14), 229, 14, 63);
}
inline constexpr QRect equalizerThumbNormal{0, 164, 11, 11};
inline constexpr QRect equalizerThumbPressed{0, 176, 11, 11};
inline constexpr QPoint equalizerThumbOffset{1, 0};

// The curve graph (113x19 at 86,17), its preamp line and, one pixel wide,
// the colours of the curve from the top row down.
inline constexpr Sprite graphBackground{"eqmain", {0, 294, 113, 19}, {86, 17}};
inline constexpr QRect graphColours{115, 294, 1, 19};
inline constexpr QRect graphPreampLine{0, 314, 113, 1};
inline constexpr int graphMinimumHeight = 315;
// The curve is drawn from x 2 to 110 of the graph.
inline constexpr int graphCurveLeft = 2;
inline constexpr int graphCurveWidth = 109;

// ---------------------------------------------------------------------------
// Playlist window: pledit.bmp. The frame is tiled; positions depend on the
// window's size (w, h), so the table gives the tiles and the offsets.

struct PlaylistFrame {
    QRect topLeft, title, topTile, topRight;
};
inline constexpr PlaylistFrame playlistFrameActive{
    {0, 0, 25, 20}, {26, 0, 100, 20}, {127, 0, 25, 20}, {153, 0, 25, 20}};
inline constexpr PlaylistFrame playlistFrameInactive{
    {0, 21, 25, 20}, {26, 21, 100, 20}, {127, 21, 25, 20}, {153, 21, 25, 20}};
inline constexpr QRect playlistLeftTile{0, 42, 12, 29};
inline constexpr QRect playlistRightTile{31, 42, 20, 29};
inline constexpr QRect playlistBottomLeft{0, 72, 125, 38};
inline constexpr QRect playlistBottomRight{126, 72, 150, 38};
inline constexpr QRect playlistBottomTile{179, 0, 25, 38};
// Shown left of the bottom-right corner once the window is wide enough.
inline constexpr QRect playlistVisualiserBackground{205, 0, 75, 38};
inline constexpr int playlistVisualiserMinimumTiles = 3;
inline constexpr int playlistTopHeight = 20;
inline constexpr int playlistBottomHeight = 38;
inline constexpr int playlistLeftWidth = 12;
inline constexpr int playlistRightWidth = 20;

// Windowshade: left end, tile, right end (active / inactive), 14 high.
inline constexpr QRect playlistShadeLeft{72, 42, 25, 14};
inline constexpr QRect playlistShadeTile{72, 57, 25, 14};
inline constexpr QRect playlistShadeRightActive{99, 42, 50, 14};
inline constexpr QRect playlistShadeRightInactive{99, 57, 50, 14};

// Title bar buttons, from the right edge; their normal face is the corner.
inline constexpr QRect playlistClosePressed{52, 42, 9, 9};
inline constexpr QRect playlistShadePressed{62, 42, 9, 9};
inline constexpr QRect playlistUnshadePressed{150, 42, 9, 9};
inline constexpr QPoint playlistCloseFromRight{11, 3};
inline constexpr QPoint playlistShadeFromRight{21, 3};

// The list (from 12,20 to w-20, h-38) and its scroll bar (8 wide at
// w-15), whose thumb is 8x18.
inline constexpr QPoint playlistListAt{12, 20};
inline constexpr int playlistListRightMargin = 20;
inline constexpr int playlistScrollFromRight = 15;
inline constexpr QRect playlistScrollThumbNormal{52, 53, 8, 18};
inline constexpr QRect playlistScrollThumbPressed{61, 53, 8, 18};
inline constexpr int playlistRowHeight = 13;
inline constexpr int playlistFontPointSize = 8;

// The totals (selected/total time) in text.bmp's font, from the
// bottom-right corner.
inline constexpr QPoint playlistTotalsFromBottomRight{143, 28};
inline constexpr int playlistTotalsWidth = 90;
// The small transport buttons and the list scroll buttons in the corner.
inline constexpr std::array<QRect, 6> playlistMiniButtonsFromBottomRight{{
    {144, 16, 8, 7},  // previous
    {138, 16, 10, 7}, // play
    {128, 16, 10, 7}, // pause
    {118, 16, 9, 7},  // stop
    {109, 16, 8, 7},  // next
    {100, 16, 9, 7},  // eject
}};
inline constexpr QRect playlistScrollUpFromBottomRight{14, 35, 8, 5};
inline constexpr QRect playlistScrollDownFromBottomRight{14, 30, 8, 5};
inline constexpr QSize playlistResizeGrip{20, 20};

// The five menu buttons of the bottom bar; a pressed one opens its menu
// upwards: items of 22x18 (highlighted 23 pixels to the right), the
// lowest on the button, with a 3-pixel bar left of them.
struct PlaylistMenu {
    int left; // from the left edge, or from the right when fromRight
    bool fromRight;
    QRect bar; // 3 wide, the menu's height
    int itemCount;
    std::array<QRect, 4> items; // top to bottom, normal faces
};
inline constexpr int playlistMenuItemHighlight = 23;
inline constexpr QSize playlistMenuItemSize{22, 18};
// The button row's top, from the bottom edge.
inline constexpr int playlistMenuFromBottom = 30;
inline constexpr std::array<PlaylistMenu, 5> playlistMenus{{
    // add: URL, folder, file
    {14, false, {48, 111, 3, 54}, 3, {{{0, 111, 22, 18}, {0, 130, 22, 18}, {0, 149, 22, 18}, {}}}},
    // remove: all, crop, selected, misc
    {43,
     false,
     {100, 111, 3, 72},
     4,
     {{{54, 111, 22, 18}, {54, 130, 22, 18}, {54, 149, 22, 18}, {54, 168, 22, 18}}}},
    // select: invert, none, all
    {72,
     false,
     {150, 111, 3, 54},
     3,
     {{{104, 111, 22, 18}, {104, 130, 22, 18}, {104, 149, 22, 18}, {}}}},
    // misc: sort, file info, options
    {101,
     false,
     {200, 111, 3, 54},
     3,
     {{{154, 111, 22, 18}, {154, 130, 22, 18}, {154, 149, 22, 18}, {}}}},
    // list: new, save, load
    {44,
     true,
     {250, 111, 3, 54},
     3,
     {{{204, 111, 22, 18}, {204, 130, 22, 18}, {204, 149, 22, 18}, {}}}},
}};

// ---------------------------------------------------------------------------
// text.bmp's character map: the cell (column, row) of a character, or
// none. Letters are upper case only; the small letters share them.

struct TextCell {
    int column = -1;
    int row = -1;
    constexpr bool valid() const { return column >= 0; }
    constexpr QRect source() const {
        return {column * textCell.width(), row * textCell.height(), textCell.width(),
                textCell.height()};
    }
};
inline constexpr TextCell textSpace{30, 0};

// The cell of a character; characters the font lacks give textSpace.
constexpr TextCell textCellFor(char32_t c) {
    if (c >= 'a' && c <= 'z')
        c = c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z')
        return {int(c - 'A'), 0};
    if (c >= '0' && c <= '9')
        return {int(c - '0'), 1};
    switch (c) {
    case '"':
        return {26, 0};
    case '@':
        return {27, 0};
    case U'\u2026':
        return {10, 1}; // ellipsis
    case '.':
        return {11, 1};
    case ':':
    case ';':
    case '|':
        return {12, 1};
    case '(':
    case '{':
    case '<':
        return {13, 1};
    case ')':
    case '}':
    case '>':
        return {14, 1};
    case '-':
    case '~':
        return {15, 1};
    case '\'':
    case '`':
        return {16, 1};
    case '!':
        return {17, 1};
    case '_':
        return {18, 1};
    case '+':
        return {19, 1};
    case '\\':
        return {20, 1};
    case '/':
        return {21, 1};
    case '[':
        return {22, 1};
    case ']':
        return {23, 1};
    case '^':
        return {24, 1};
    case '&':
        return {25, 1};
    case '%':
        return {26, 1};
    case ',':
        return {27, 1};
    case '=':
        return {28, 1};
    case '$':
        return {29, 1};
    case '#':
        return {30, 1};
    case U'\u00C5': // Å
    case U'\u00E5':
        return {0, 2};
    case U'\u00D6': // Ö
    case U'\u00F6':
        return {1, 2};
    case U'\u00C4': // Ä
    case U'\u00E4':
        return {2, 2};
    case '?':
        return {3, 2};
    case '*':
        return {4, 2};
    default:
        return textSpace;
    }
}

} // namespace vardeck::skins::classic::sprites
