// region.txt reader.
#include "skinregion.h"

#include "skintext.h"

#include <QRegularExpression>
#include <optional>

namespace vardeck::skins::classic {
namespace {

// One bad token voids the whole list, since skipping it would shift all later coordinates. The
// size test stops an overlong list from growing without bound, and an empty value gives an empty
// list.
std::optional<QList<int>> numbers(const QString& list) {
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QList<int> values;
    for (const QString& token : list.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = token.toInt(&ok);
        if (!ok || values.size() > 2 * MaxRegionPoints)
            return std::nullopt;
        values.append(value);
    }
    return values;
}

std::optional<Region> readSection(const QByteArray& text, const QString& name) {
    std::optional<QList<int>> counts, points;
    for (const auto& [key, value] : iniSection(text, name)) {
        if (key.compare(QLatin1String("NumPoints"), Qt::CaseInsensitive) == 0)
            counts = numbers(value);
        else if (key.compare(QLatin1String("PointList"), Qt::CaseInsensitive) == 0)
            points = numbers(value);
    }
    // Counts and points mean nothing without each other, so a section lacking either is dropped
    // whole.
    if (!counts || !points)
        return std::nullopt;
    // Summed in 64 bits so that large counts cannot wrap round and slip under the limit.
    qint64 total = 0;
    for (int count : *counts) {
        if (count < 0)
            return std::nullopt;
        total += count;
    }
    if (total > MaxRegionPoints)
        return std::nullopt;
    Region region;
    qsizetype at = 0;
    for (int count : *counts) {
        // Each point takes two numbers. Counts of 4 and 4 with 12 numbers keep the first polygon
        // and stop at the second, which would need 16.
        if (at + 2 * qsizetype(count) > points->size())
            break;
        QPolygon polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i, at += 2)
            polygon.append(QPoint((*points)[at], (*points)[at + 1]));
        // A polygon under three points encloses nothing and is left out, but its numbers have been
        // consumed, so the next one starts at the right place.
        if (polygon.size() >= 3)
            region.append(polygon);
    }
    return region;
}

} // namespace

QHash<QString, Region> parseRegions(const QByteArray& text) {
    QHash<QString, Region> regions;
    if (text.size() > MaxRegionTextBytes)
        return regions;
    for (const char* name : {"Normal", "WindowShade", "Equalizer", "EqualizerWS"}) {
        const QString section = QString::fromLatin1(name);
        // A section that yields no polygon gets no entry, so callers find either a usable region
        // or none.
        if (auto region = readSection(text, section); region && !region->isEmpty())
            regions.insert(section, *region);
    }
    return regions;
}

} // namespace vardeck::skins::classic
