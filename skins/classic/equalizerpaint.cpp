// The classic equalizer window: eqmain.bmp with its title bar, the On and
// Auto toggles, the presets button, the curve graph and the eleven sliders.
#include "skins/classic/classicpaint.h"
#include "skins/classic/paintsupport.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vardeck::skins::classic {

namespace sp = sprites;

namespace {

// Rows 0 to 18, so flat sliders fall exactly on the middle row, 9.
constexpr int graphRows = 19;

// A natural cubic spline through the ten bands, as the classic graph
// draws its curve.
class BandSpline {
public:
    // Finds the curve's second derivative at each band by solving a tridiagonal system in two
    // sweeps. During the forward one m_second holds elimination factors, not derivatives; they
    // become the real values only in the backward loop.
    explicit BandSpline(const std::array<double, 10>& values) : m_y(values) {
        std::array<double, 10> u{};
        m_second[0] = u[0] = 0;
        for (int i = 1; i < 9; ++i) {
            const double sig = (m_x[i] - m_x[i - 1]) / (m_x[i + 1] - m_x[i - 1]);
            // Stays above 1, because sig lies between 0 and 1 and the previous factor between -1
            // and 0, so the divisions by p are sound.
            const double p = sig * m_second[i - 1] + 2;
            m_second[i] = (sig - 1) / p;
            u[i] = (m_y[i + 1] - m_y[i]) / (m_x[i + 1] - m_x[i]) -
                   (m_y[i] - m_y[i - 1]) / (m_x[i] - m_x[i - 1]);
            u[i] = (6 * u[i] / (m_x[i + 1] - m_x[i - 1]) - sig * u[i - 1]) / p;
        }
        m_second[9] = 0;
        // Has to run downwards: each value needs the finished one to its right. Both ends come out
        // as 0, which is what makes the spline a natural one.
        for (int k = 8; k >= 0; --k)
            m_second[k] = m_second[k] * m_second[k + 1] + u[k];
    }

    // Bisects for the two bands around x, then blends their values and adds the cubic correction.
    // At a band's own column the correction vanishes: x = 11 gives a = 1 and b = 0, hence exactly
    // that band's value.
    double at(double x) const {
        int low = 0, high = 9;
        while (high - low > 1) {
            const int k = (high + low) / 2;
            (m_x[k] > x ? high : low) = k;
        }
        const double h = m_x[high] - m_x[low];
        const double a = (m_x[high] - x) / h;
        const double b = (x - m_x[low]) / h;
        return a * m_y[low] + b * m_y[high] +
               ((a * a * a - a) * m_second[low] + (b * b * b - b) * m_second[high]) * h * h / 6;
    }

private:
    // The bands' columns in the graph, in pixels. They must rise strictly, as differences between
    // neighbours are divided by, and they are unevenly spaced (11, 12 and once 14).
    static constexpr std::array<double, 10> m_x{0, 11, 23, 35, 47, 59, 71, 83, 97, 109};
    std::array<double, 10> m_y;
    std::array<double, 10> m_second{};
};

// Rows of the graph from a slider value: 0 (most boost) at the top.
double graphRow(int slider) {
    // Slider 0 gives row 0, 25 gives 25 * 18 / 50 = 9 and 50 gives 18. The result stays fractional
    // so the spline works on unrounded values.
    return double(std::clamp(slider, 0, equalizerSliderMaximum)) * (graphRows - 1) /
           equalizerSliderMaximum;
}

// Ends `painter` on its way, except when it returns early for a short eqmain; callers can't paint
// through it afterwards and must check whether it is still active.
void paintGraph(QPainter& painter, QImage& picture, const ClassicSkin& skin,
                const EqualizerWindowState& state) {
    const QImage& eqmain = skinPicture(skin, "eqmain");
    // Older skins end their eqmain.bmp above the graph's parts.
    if (eqmain.height() < sp::graphMinimumHeight)
        return;
    drawSprite(painter, skin, sp::graphBackground);
    const QPoint graph = sp::graphBackground.at;
    drawPart(painter, skin, "eqmain", sp::graphPreampLine,
             graph + QPoint(0, int(std::lround(graphRow(state.preamp)))));
    // The curve is set pixel by pixel on the image, so the painter has to let go of it first. The
    // background and the preamp line are done by now and lie beneath the curve.
    painter.end();

    std::array<double, 10> rows{};
    for (int i = 0; i < 10; ++i)
        rows[i] = graphRow(state.bands[i]);
    const BandSpline spline(rows);
    int previous = -1;
    for (int i = 0; i < sp::graphCurveWidth; ++i) {
        // The clamp is needed even with valid sliders: between bands set far apart a spline can
        // swing beyond their values and leave the graph.
        const int y = std::clamp(int(std::lround(spline.at(i))), 0, graphRows - 1);
        // Each column also covers the rows between it and the previous one, so steep parts have no
        // gaps: from row 5 to row 9 it fills 6 to 9, from 5 to 2 it fills 2 to 4.
        int from = y, to = y;
        if (previous >= 0 && y > previous)
            from = previous + 1;
        else if (previous >= 0 && y < previous)
            to = previous - 1;
        // The colour depends on the row alone and is read from a one-pixel-wide column of eqmain.
        for (int row = from; row <= to; ++row)
            picture.setPixel(graph.x() + sp::graphCurveLeft + i, graph.y() + row,
                             eqmain.pixel(sp::graphColours.x(), sp::graphColours.y() + row));
        previous = y;
    }
}

// The frames run against the value: 0 (most boost) takes the last frame, 50 the first. The thumb
// moves down one pixel per step, so the value is clamped before both uses.
void paintSlider(QPainter& painter, const ClassicSkin& skin, QPoint at, int value, bool pressed) {
    value = std::clamp(value, 0, equalizerSliderMaximum);
    const int frame =
        (sp::sliderFrames - 1) - value * (sp::sliderFrames - 1) / equalizerSliderMaximum;
    drawPart(painter, skin, "eqmain", sp::equalizerSliderFrame(frame), at);
    drawPart(painter, skin, "eqmain",
             pressed ? sp::equalizerThumbPressed : sp::equalizerThumbNormal,
             at + sp::equalizerThumbOffset + QPoint(0, value));
}

} // namespace

QImage paintEqualizerWindow(const ClassicSkin& skin, const EqualizerWindowState& state) {
    QImage picture = newWindowPicture(state.shaded ? sp::shadedSize : sp::equalizerSize);
    QPainter painter(&picture);
    const auto pressed = [&](EqualizerControl control) { return state.pressed == control; };
    if (state.shaded) {
        drawSprite(painter, skin,
                   state.active ? sp::equalizerShadeActive : sp::equalizerShadeInactive);
        // The shaded bar gets only pressed faces drawn over it; with nothing pressed the bar
        // picture is left as it is.
        if (pressed(EqualizerControl::Shade))
            drawSprite(painter, skin, sp::equalizerUnshadeButton.pressed);
        if (pressed(EqualizerControl::Close))
            drawSprite(painter, skin, sp::equalizerShadeCloseButton.pressed);
        painter.end();
        return state.doubleSize ? doubled(picture) : picture;
    }
    drawSprite(painter, skin, sp::equalizerBackground);
    drawSprite(painter, skin, state.active ? sp::equalizerTitleActive : sp::equalizerTitleInactive);
    drawButton(painter, skin, sp::equalizerCloseButton, pressed(EqualizerControl::Close));
    // The shade button's normal face is the title bar's own.
    if (pressed(EqualizerControl::Shade))
        drawSprite(painter, skin, sp::equalizerShadeButton.pressed);
    drawToggle(painter, skin, sp::equalizerOnToggle, state.on, pressed(EqualizerControl::On));
    drawToggle(painter, skin, sp::equalizerAutoToggle, state.autoLoad,
               pressed(EqualizerControl::Auto));
    drawButton(painter, skin, sp::presetsButton, pressed(EqualizerControl::Presets));
    paintSlider(painter, skin, sp::preampAt, state.preamp, pressed(EqualizerControl::Preamp));
    // Both tests are needed: `pressedBand` means something only while the pressed control is Band.
    for (int band = 0; band < sp::equalizerBands; ++band)
        paintSlider(painter, skin, sp::bandAt(band), state.bands[band],
                    pressed(EqualizerControl::Band) && state.pressedBand == band);
    // Must stay the last painting step, as it normally ends the painter.
    paintGraph(painter, picture, skin, state);
    // Still active only when the graph was left out. Painting has to be finished before the
    // picture is scaled or handed out.
    if (painter.isActive())
        painter.end();
    return state.doubleSize ? doubled(picture) : picture;
}

} // namespace vardeck::skins::classic
