// The spectrum box of the main window as a pure function: 64 band values and
// the peak lines in, the picture of the box and its level out.
#pragma once

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>

// "Main Panel Visual Effects": the drawing styles of the spectrum box.
enum class TSpectrumStyle {
    Spectrographer, // "Spectrographer": bars shaded by height (the default)
    PeaksOnly,      // "Spectrum (Peacks Only)": the fall-off lines alone
    SongTagsOnly,   // "Song Tags only": the box is hidden; bars in the lower colour
    Solid,          // "Solid Spectrum": each bar in one colour chosen by its height
    None,           // "None": nothing is drawn
};

// The four colour panels of the options window, with their initial colours.
struct TSpectrumColors {
    QColor lower{0, 128, 0};      // "Lower Peack"
    QColor middle{255, 255, 0};   // "Middle Peack"
    QColor upper{255, 0, 0};      // "Upper Peack"
    QColor falloff{35, 160, 243}; // "Fall Off Line"
};

constexpr int SpectrumBands = 64;
// Size of the spectrum box `im`; its background picture `im2` is 300 x 80.
constexpr int SpectrumBoxWidth = 265;
constexpr int SpectrumBoxHeight = 75;

// One peak value per bar, kept from drawing to drawing (start 0).
using TSpectrumPeaks = std::array<int, SpectrumBands>;

// `farbe`: the bar colour at height `v` for a range of `range` pixels (the box
// height - 30). With c1 != c2 it runs c1 -> c2 over the lower half of the
// range and c2 -> c3 over the upper half; with c1 == c2 it runs c1 -> c3 over
// the whole range. Heights above the range keep the end colour. Channels are
// rounded to the nearest integer, halves to even.
QColor farbe(const QColor& c1, const QColor& c2, const QColor& c3, int v, int range);

struct TSpectrumFrame {
    QImage image;  // the box, `box` sized; null when nothing was drawn ("None")
    int level = 0; // L: the highest peak of this drawing (0 for "None")
};

// Draws one spectrum (`XaudioPlayerNotifyspectrum`): the background at (0, 0)
// unscaled (what it does not cover stays black), then bar k = 1 ... 64 for
// band k - 1 at x = 5k + 2 ... 5k + 5, h = band / 5 pixels high from row H
// (the box height; row H itself lies just below the box). Peaks rise to h + 2
// and fall by 2 per drawing until they rest at 1; the fall-off line of a
// peak p lies on row H - 2 - p over x = 5k + 2 ... 5k + 4 (a line drawn to
// 5k + 5 without its end point). With all three bar colours equal every bar
// is a 5-pixel-wide line in c1 from (5k + 2, H) to (5k + 5, H - h), whatever
// the style. `peaks` is updated in place; "None" leaves it alone.
TSpectrumFrame drawSpectrum(const QImage& background, QSize box,
                            const std::array<std::uint8_t, SpectrumBands>& bands,
                            TSpectrumPeaks& peaks, TSpectrumStyle style,
                            const TSpectrumColors& colors);

// Whether drawSpectrum can start from a plain copy of the background's rows.
bool coversBox(const QImage& background, QSize box);

// drawSpectrum for a box drawn many times a second: two frames are drawn in
// turn, so the one the screen still holds is left alone while the other is
// drawn over again. Only the rows that frame's last bars reached are put back
// from the background: no new picture, and no whole copy, per drawing.
class TSpectrumCanvas {
public:
    TSpectrumFrame draw(const QImage& background, QSize box,
                        const std::array<std::uint8_t, SpectrumBands>& bands, TSpectrumPeaks& peaks,
                        TSpectrumStyle style, const TSpectrumColors& colors);

private:
    struct Buffer {
        QImage image;
        qint64 backgroundKey = 0;
        int top = 0; // the highest row the last bars may have reached
    };
    std::array<Buffer, 2> m_buffers;
    int m_next = 0;
};
