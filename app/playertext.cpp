// The playback controller's texts and numbers.
#include "app/playertext.h"

#include <cmath>
#include <cstdlib>

namespace vardeck::core {

namespace {
// Turns a song's titles, layer and times into display text and converts between slider positions
// and seconds, each function working from its arguments alone.
constexpr int LabelLength = 20;
} // namespace

QString internetTitleText(const QString& streamTitle, const std::string& listedTitle,
                          const QString& address) {
    if (!streamTitle.isEmpty())
        return streamTitle;
    return listedTitle.empty() ? address : QString::fromStdString(listedTitle);
}

QString cutLabelText(const QString& text) {
    // A text of exactly 20 characters loses nothing but still gains the dots.
    return text.size() >= LabelLength ? text.left(LabelLength) + QStringLiteral("...") : text;
}

std::optional<QString> layerLabelText(int layer) {
    switch (layer) {
    case 1:
        return QStringLiteral("MPEG 1 Layer I");
    case 2:
        return QStringLiteral("MPEG 1 Layer II");
    case 3:
        return QStringLiteral("MPEG 1 Layer III");
    default:
        return std::nullopt;
    }
}

QString timecodeText(int hours, int minutes, int seconds) {
    return QString::asprintf("%.2d:%.2d:%.2d", hours, minutes, seconds);
}

QString remainingTimeText(long long duration, long long elapsed) {
    // The absolute value comes first because clockText counts negatives as 0: duration 200 and
    // elapsed 205 give "-00:00:05".
    return QStringLiteral("-") + clockText(std::llabs(duration - elapsed));
}

QString durationText(long long seconds) {
    if (seconds < 0)
        seconds = 0;
    // Only minutes and seconds are reduced modulo 60, so 90000 seconds read "25:00:00".
    return QString::asprintf("%.2lld:%.2d:%.2d", seconds / 3600, int(seconds / 60 % 60),
                             int(seconds % 60));
}

long long sliderPositionFor(quint32 offset, quint32 range, int span) {
    if (span <= 0)
        return 0;
    // Dividing first drops the remainder: range 1050, span 400 and offset 100 give 2 x 100 = 200.
    // The 64-bit product cannot overflow.
    return static_cast<long long>(range / quint32(span)) * offset;
}

std::optional<int> jumpOffset(int minutes, int seconds, int duration, int maximum) {
    if (duration == 0)
        return std::nullopt;
    // 60.0 keeps the division fractional: 1:30 of 300 seconds on a maximum of 400 gives 120.
    return int(std::trunc((minutes * 60.0 + seconds) / duration * maximum));
}

long long previewSeconds(int position, int duration) {
    // Position 200 in a 300-second song gives 150.
    return static_cast<long long>(std::trunc(position * 0.0025 * duration));
}

} // namespace vardeck::core
