// The spectrum box drawing and its colour gradient.
#include "audio/spectrumdrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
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
        : bits(reinterpret_cast<QRgb*>(image.bits())), stride(image.bytesPerLine() / 4), width(image.width()),
          height(image.height()) {}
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

TSpectrumFrame drawSpectrum(const QImage& background, QSize box, const std::array<std::uint8_t, SpectrumBands>& bands,
                            TSpectrumPeaks& peaks, TSpectrumStyle style, const TSpectrumColors& colors) {
    TSpectrumFrame frame;
    if (style == TSpectrumStyle::None)
        return frame;
    if (background.format() == QImage::Format_RGB32 && background.width() >= box.width() &&
        background.height() >= box.height()) {
        // The usual case, the picture covering the box: a copy of its rows.
        frame.image = background.copy(QRect(QPoint(0, 0), box));
    } else {
        frame.image = QImage(box, QImage::Format_RGB32);
        frame.image.fill(Qt::black);
        if (!background.isNull()) {
            QPainter copy(&frame.image);
            copy.drawImage(0, 0, background);
        }
    }

    const int H = box.height();
    const int range = H - 30;
    const bool oneColor = colors.lower == colors.middle && colors.middle == colors.upper;
    // Heights run 0 ... 51: the gradient once per drawing, not per pixel.
    constexpr int MaxHeight = 255 / 5;
    std::array<QRgb, MaxHeight + 1> gradient;
    for (int v = 0; v <= MaxHeight; ++v)
        gradient[static_cast<std::size_t>(v)] = farbe(colors.lower, colors.middle, colors.upper, v, range).rgb();
    const QRgb falloff = colors.falloff.rgb();
    const QRgb lower = colors.lower.rgb();

    // With one bar colour the bars are thick lines: a painter draws them and,
    // in the same order, the peak lines over them.
    std::optional<QPainter> thick;
    if (oneColor) {
        thick.emplace(&frame.image);
        thick->setRenderHint(QPainter::Antialiasing, false);
    }
    const Pixels pixels(frame.image);
    const QPen barPen(colors.lower, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen peakPen(colors.falloff, 1, Qt::SolidLine, Qt::FlatCap);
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
        frame.level = std::max(frame.level, peak);

        const int x0 = 5 * k + 2;
        if (thick) {
            thick->setPen(barPen);
            thick->drawLine(x0, H, x0 + 3, H - h);
            thick->setPen(peakPen);
            thick->drawLine(x0, H - 2 - peak, x0 + 2, H - 2 - peak);
            continue;
        }
        if (style != TSpectrumStyle::PeaksOnly) {
            QRgb color = style == TSpectrumStyle::Solid ? gradient[static_cast<std::size_t>(h)] : lower;
            for (int j = 0; j <= h; ++j) {
                if (style == TSpectrumStyle::Spectrographer)
                    color = gradient[static_cast<std::size_t>(j)];
                pixels.setRow(H - j, x0, x0 + 3, color);
            }
        }
        pixels.setRow(H - 2 - peak, x0, x0 + 2, falloff);
    }
    return frame;
}
