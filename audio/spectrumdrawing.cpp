// The spectrum box drawing and its colour gradient.
#include "audio/spectrumdrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

int blend(int from, int to, double t) {
    // nearbyint under the default rounding mode: halves go to even.
    return static_cast<int>(std::nearbyint(from - t * (from - to)));
}

QColor blend(const QColor& from, const QColor& to, double t) {
    return QColor(blend(from.red(), to.red(), t), blend(from.green(), to.green(), t),
                  blend(from.blue(), to.blue(), t));
}

// The pixels of an RGB32 image, written row by row without a detach check
// per row.
struct Pixels {
    explicit Pixels(QImage& image)
        : bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4),
          width(image.width()), height(image.height()) {}
    // Sets row `y`, columns x0 ... x1, where they lie inside the image.
    void setRow(int y, int x0, int x1, QRgb color) const {
        if (y < 0 || y >= height)
            return;
        QRgb* line = bits + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
            line[x] = color;
    }
    QRgb* bits;
    int stride, width, height;
};

} // namespace

QColor farbe(const QColor& c1, const QColor& c2, const QColor& c3, int v, int range) {
    const int half = range / 2;
    const bool twoSteps = c1 != c2;
    double t = 0;
    if (range > 0) {
        if (twoSteps)
            t = 2.0 * (v > half ? v - half : v) / range;
        else
            t = double(v) / range;
    }
    t = std::clamp(t, 0.0, 1.0);
    if (v <= half || !twoSteps)
        return blend(c1, twoSteps ? c2 : c3, t);
    return blend(c2, c3, t);
}

namespace {

// The box as drawSpectrum starts it: the background at (0, 0) unscaled, black
// where it does not reach.
QImage backgroundFrame(const QImage& background, QSize box) {
    if (coversBox(background, box))
        return background.copy(QRect(QPoint(0, 0), box)); // the usual case: a copy of its rows
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (!background.isNull()) {
        QPainter copy(&image);
        copy.drawImage(0, 0, background);
    }
    return image;
}

// Draws the bars and peak lines of one spectrum over `image` and moves the
// peaks on. Returns the level; `top` is set to the highest row it may have
// written.
int drawBars(QImage& image, const std::array<std::uint8_t, SpectrumBands>& bands,
             TSpectrumPeaks& peaks, TSpectrumStyle style, const TSpectrumColors& colors, int& top) {
    const int H = image.height();
    const int range = H - 30;
    const bool oneColor = colors.lower == colors.middle && colors.middle == colors.upper;
    // Heights run 0 ... 51: the gradient once per drawing, not per pixel.
    constexpr int MaxHeight = 255 / 5;
    std::array<QRgb, MaxHeight + 1> gradient;
    for (int v = 0; v <= MaxHeight; ++v)
        gradient[static_cast<std::size_t>(v)] =
            farbe(colors.lower, colors.middle, colors.upper, v, range).rgb();
    const QRgb falloff = colors.falloff.rgb();
    const QRgb lower = colors.lower.rgb();

    // With one bar colour the bars are thick lines: a painter draws them and,
    // in the same order, the peak lines over them.
    std::optional<QPainter> thick;
    if (oneColor) {
        thick.emplace(&image);
        thick->setRenderHint(QPainter::Antialiasing, false);
    }
    const Pixels pixels(image);
    const QPen barPen(colors.lower, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen peakPen(colors.falloff, 1, Qt::SolidLine, Qt::FlatCap);
    int level = 0;
    top = H;
    for (int k = 1; k <= SpectrumBands; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int h = bands[i] / 5;
        int& peak = peaks[i];
        if (h >= peak)
            peak = h + 2;
        else if (peak > 2)
            peak -= 2;
        else
            peak = 1;
        level = std::max(level, peak);
        // A thick line's round cap reaches half its width above its end.
        top = std::min(top, std::min(H - h, H - 2 - peak) - 3);

        const int x0 = 5 * k + 2;
        if (thick) {
            thick->setPen(barPen);
            thick->drawLine(x0, H, x0 + 3, H - h);
            thick->setPen(peakPen);
            thick->drawLine(x0, H - 2 - peak, x0 + 2, H - 2 - peak);
            continue;
        }
        if (style != TSpectrumStyle::PeaksOnly) {
            QRgb color =
                style == TSpectrumStyle::Solid ? gradient[static_cast<std::size_t>(h)] : lower;
            for (int j = 0; j <= h; ++j) {
                if (style == TSpectrumStyle::Spectrographer)
                    color = gradient[static_cast<std::size_t>(j)];
                pixels.setRow(H - j, x0, x0 + 3, color);
            }
        }
        pixels.setRow(H - 2 - peak, x0, x0 + 2, falloff);
    }
    top = std::max(top, 0);
    return level;
}

} // namespace

bool coversBox(const QImage& background, QSize box) {
    return background.format() == QImage::Format_RGB32 && background.width() >= box.width() &&
           background.height() >= box.height();
}

TSpectrumFrame drawSpectrum(const QImage& background, QSize box,
                            const std::array<std::uint8_t, SpectrumBands>& bands,
                            TSpectrumPeaks& peaks, TSpectrumStyle style,
                            const TSpectrumColors& colors) {
    TSpectrumFrame frame;
    if (style == TSpectrumStyle::None)
        return frame;
    frame.image = backgroundFrame(background, box);
    int top = 0;
    frame.level = drawBars(frame.image, bands, peaks, style, colors, top);
    return frame;
}

TSpectrumFrame TSpectrumCanvas::draw(const QImage& background, QSize box,
                                     const std::array<std::uint8_t, SpectrumBands>& bands,
                                     TSpectrumPeaks& peaks, TSpectrumStyle style,
                                     const TSpectrumColors& colors) {
    TSpectrumFrame frame;
    if (style == TSpectrumStyle::None)
        return frame;
    Buffer& buffer = m_buffers[m_next];
    m_next = 1 - m_next;
    if (buffer.image.size() != box || buffer.backgroundKey != background.cacheKey() ||
        !coversBox(background, box)) {
        buffer.image = backgroundFrame(background, box);
        buffer.backgroundKey = background.cacheKey();
    } else {
        // Only the rows this buffer's last drawing reached differ from the
        // background.
        const auto rowBytes = static_cast<std::size_t>(box.width()) * sizeof(QRgb);
        for (int y = buffer.top; y < box.height(); ++y)
            std::memcpy(buffer.image.scanLine(y), background.constScanLine(y), rowBytes);
    }
    frame.level = drawBars(buffer.image, bands, peaks, style, colors, buffer.top);
    frame.image = buffer.image;
    return frame;
}
