// The spectrum box drawn from a fixed spectrum: bars, peaks and the gradient
// in each style, pixel by pixel.
#include "audio/spectrumdrawing.h"

#include <gtest/gtest.h>

namespace {

constexpr int H = SpectrumBoxHeight;
const QSize Box(SpectrumBoxWidth, SpectrumBoxHeight);

// Band 0 full (h 51), band 1 100 (h 20), band 2 4 (h 0), band 51 (bar 52,
// the last inside the box) 50 (h 10); the rest silent.
std::array<std::uint8_t, SpectrumBands> fixedSpectrum() {
    std::array<std::uint8_t, SpectrumBands> bands{};
    bands[0] = 255;
    bands[1] = 100;
    bands[2] = 4;
    bands[51] = 50;
    return bands;
}

int barLeft(int k) {
    return 5 * k + 2;
}

QImage grey(int v) {
    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(QColor(v, v, v));
    return image;
}

} // namespace

TEST(SpectrumGradient, FarbeAtHeights) {
    const TSpectrumColors c;
    const int range = H - 30; // 45, half 22
    struct Case {
        int v;
        QColor expected;
    };
    const Case cases[] = {
        {0, QColor(0, 128, 0)},    // the lower colour
        {22, QColor(249, 252, 0)}, // t = 44/45 toward the middle colour
        {23, QColor(255, 244, 0)}, // upper half starts again from the middle colour
        {45, QColor(255, 0, 0)},   // the upper colour
        {51, QColor(255, 0, 0)},   // above the range it stays there
    };
    for (const Case& k : cases)
        EXPECT_EQ(farbe(c.lower, c.middle, c.upper, k.v, range), k.expected) << k.v;

    // c1 = c2 runs c1 -> c3 over the whole range; halves round to even.
    EXPECT_EQ(farbe(QColor(0, 0, 0), QColor(0, 0, 0), QColor(1, 3, 5), 1, 2), QColor(0, 2, 2));
}

TEST(SpectrumDrawing, EachStyleOnAFixedSpectrum) {
    const TSpectrumColors c;
    const QRgb background = qRgb(9, 9, 9);
    const int range = H - 30;
    const QRgb at10 = farbe(c.lower, c.middle, c.upper, 10, range).rgb();
    const QRgb at51 = farbe(c.lower, c.middle, c.upper, 51, range).rgb();
    const QRgb at20 = farbe(c.lower, c.middle, c.upper, 20, range).rgb();
    struct Case {
        TSpectrumStyle style;
        QRgb bar1At10; // bar 1, row H - 10
        QRgb bar2At10; // bar 2 (h 20), row H - 10
    };
    const Case cases[] = {
        {TSpectrumStyle::Spectrographer, at10, at10},
        {TSpectrumStyle::PeaksOnly, background, background},
        {TSpectrumStyle::SongTagsOnly, c.lower.rgb(), c.lower.rgb()},
        {TSpectrumStyle::Solid, at51, at20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.style));
        TSpectrumPeaks peaks{};
        const TSpectrumFrame frame = drawSpectrum(grey(9), Box, fixedSpectrum(), peaks, k.style, c);
        const QImage& im = frame.image;
        ASSERT_EQ(im.size(), Box);
        EXPECT_EQ(frame.level, 53) << "a band of 255 peaks at 51 + 2";
        EXPECT_EQ(peaks[0], 53);
        EXPECT_EQ(peaks[1], 22);
        EXPECT_EQ(peaks[2], 2) << "h 0 against a peak of 0 rises to 2";

        EXPECT_EQ(im.pixel(barLeft(1), H - 10), k.bar1At10);
        EXPECT_EQ(im.pixel(barLeft(1) + 3, H - 10), k.bar1At10) << "bars are 4 pixels wide";
        EXPECT_EQ(im.pixel(barLeft(1) + 4, H - 10), background) << "and a gap of one";
        EXPECT_EQ(im.pixel(barLeft(2), H - 10), k.bar2At10);
        EXPECT_EQ(im.pixel(barLeft(2), H - 21), background) << "above a bar of 20";
        // Fall-off lines 2 rows above each peak, 3 pixels wide.
        EXPECT_EQ(im.pixel(barLeft(1), H - 2 - 53), c.falloff.rgb());
        EXPECT_EQ(im.pixel(barLeft(1) + 2, H - 2 - 53), c.falloff.rgb());
        EXPECT_EQ(im.pixel(barLeft(1) + 3, H - 2 - 53), background);
        EXPECT_EQ(im.pixel(barLeft(3), H - 2 - 2), c.falloff.rgb());
        EXPECT_EQ(im.pixel(barLeft(3), H - 1), background)
            << "h 0: the only bar row is H, below the box";
        EXPECT_EQ(im.pixel(barLeft(52) + 2, H - 2 - 12), c.falloff.rgb()) << "bar 52 still inside";
    }
}

TEST(SpectrumDrawing, PeaksFallByTwoAndRestAtOne) {
    const TSpectrumColors c;
    TSpectrumPeaks peaks{};
    std::array<std::uint8_t, SpectrumBands> bands{};
    bands[0] = 255;
    drawSpectrum(QImage(), Box, bands, peaks, TSpectrumStyle::Spectrographer, c);
    bands[0] = 0;
    std::vector<int> fall;
    for (int i = 0; i < 28; ++i) {
        const TSpectrumFrame frame =
            drawSpectrum(QImage(), Box, bands, peaks, TSpectrumStyle::Spectrographer, c);
        fall.push_back(peaks[0]);
        EXPECT_EQ(frame.level, peaks[0]);
    }
    EXPECT_EQ(fall.front(), 51);
    EXPECT_EQ(fall[24], 3);
    EXPECT_EQ(fall[25], 1);
    EXPECT_EQ(fall.back(), 1);
    // A louder band lifts its peak again at once.
    bands[0] = 100;
    drawSpectrum(QImage(), Box, bands, peaks, TSpectrumStyle::Spectrographer, c);
    EXPECT_EQ(peaks[0], 22);
}

TEST(SpectrumDrawing, OneBarColourDrawsThickLinesAndNoneDrawsNothing) {
    TSpectrumColors c;
    c.middle = c.upper = c.lower;
    TSpectrumPeaks peaks{};
    const TSpectrumFrame frame =
        drawSpectrum(grey(9), Box, fixedSpectrum(), peaks, TSpectrumStyle::PeaksOnly, c);
    // Bar 2: a line 5 pixels wide from (12, H) to (15, H - 20).
    EXPECT_EQ(frame.image.pixel(barLeft(2) + 1, H - 5), c.lower.rgb());
    EXPECT_EQ(frame.image.pixel(barLeft(2) + 3, H - 18), c.lower.rgb());
    EXPECT_EQ(frame.image.pixel(barLeft(2) + 1, H - 2 - 22), c.falloff.rgb());

    TSpectrumPeaks untouched{};
    untouched[0] = 7;
    const TSpectrumFrame none =
        drawSpectrum(grey(9), Box, fixedSpectrum(), untouched, TSpectrumStyle::None, c);
    EXPECT_TRUE(none.image.isNull());
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(untouched[0], 7);
}

// The canvas reuses its two frames: each drawing must still equal a fresh
// one, over spectra that rise and fall, with the frame on the screen held
// meanwhile and left as it was, and after the background changes.
TEST(SpectrumCanvas, EachDrawingEqualsAFreshOneAndLeavesTheShownFrameAlone) {
    QImage lines(300, 80, QImage::Format_RGB32);
    for (int y = 0; y < lines.height(); ++y)
        for (int x = 0; x < lines.width(); ++x)
            lines.setPixel(x, y, qRgb(x % 7, y, (x + y) % 5)); // every row differs
    TSpectrumColors oneColour;
    oneColour.middle = oneColour.upper = oneColour.lower;
    struct Case {
        TSpectrumStyle style;
        TSpectrumColors colors;
    };
    const Case cases[] = {{TSpectrumStyle::Spectrographer, {}},
                          {TSpectrumStyle::Solid, {}},
                          {TSpectrumStyle::PeaksOnly, {}},
                          {TSpectrumStyle::Spectrographer, oneColour}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.style));
        TSpectrumCanvas canvas;
        TSpectrumPeaks canvasPeaks{}, freshPeaks{};
        QImage background = lines;
        QImage shown, shownBefore;
        for (int i = 0; i < 40; ++i) {
            std::array<std::uint8_t, SpectrumBands> bands{};
            for (std::size_t b = 0; b < bands.size(); ++b) // loud, then falling silent
                bands[b] = i < 20 ? static_cast<std::uint8_t>(
                                        (b * 37 + static_cast<std::size_t>(i) * 53) % 256)
                                  : 0;
            if (i == 30) // a new skin's background
                background = grey(9);
            const TSpectrumFrame fresh =
                drawSpectrum(background, Box, bands, freshPeaks, k.style, k.colors);
            const TSpectrumFrame drawn =
                canvas.draw(background, Box, bands, canvasPeaks, k.style, k.colors);
            ASSERT_EQ(drawn.image, fresh.image) << "drawing " << i;
            EXPECT_EQ(drawn.level, fresh.level);
            if (!shown.isNull()) {
                EXPECT_EQ(shown, shownBefore)
                    << "the frame on the screen changed while the next was drawn";
            }
            shown = drawn.image;
            shownBefore = shown.copy();
        }
        EXPECT_EQ(canvasPeaks, freshPeaks);
    }
}
