// viscolor.txt reader.
#include "viscolor.h"

#include <QList>

namespace vardeck::skins::classic {

// Turns the text of a viscolor.txt into a full set of 24 colours. Parsing starts from the built-in
// table and overwrites it from the front, one entry for each usable line. A short, empty or
// damaged text therefore still gives 24 valid colours.
std::array<QColor, 24> defaultVisColors() {
    static const int rgb[24][3] = {
        {0, 0, 0},       {24, 33, 41},    {239, 49, 16},   {206, 41, 16},   {214, 90, 0},
        {214, 102, 0},   {214, 115, 0},   {198, 123, 8},   {222, 165, 24},  {214, 181, 33},
        {189, 222, 41},  {148, 222, 33},  {41, 206, 16},   {50, 190, 16},   {57, 181, 16},
        {49, 156, 8},    {41, 148, 0},    {24, 132, 8},    {255, 255, 255}, {214, 214, 222},
        {181, 189, 189}, {160, 170, 175}, {148, 156, 165}, {150, 150, 150},
    };
    std::array<QColor, 24> colors;
    for (int i = 0; i < 24; ++i)
        colors[size_t(i)] = QColor(rgb[i][0], rgb[i][1], rgb[i][2]);
    return colors;
}

std::array<QColor, 24> parseVisColors(const QByteArray& text) {
    std::array<QColor, 24> colors = defaultVisColors();
    size_t next = 0;
    QByteArray normalized = text;
    // Makes CR, LF and CRLF endings alike; the empty line a CRLF leaves behind has no digits and
    // so takes no entry.
    normalized.replace('\r', '\n');
    for (QByteArray line : normalized.split('\n')) {
        if (next == colors.size())
            break;
        const qsizetype comment = line.indexOf("//");
        if (comment >= 0)
            line.truncate(comment);
        // The first three runs of digits are the colour; what follows is a
        // remark some skins leave without the //.
        int values[3];
        int found = 0;
        for (qsizetype i = 0; i < line.size() && found < 3;) {
            if (line[i] >= '0' && line[i] <= '9') {
                long value = 0;
                while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                    // The cap keeps a long run of digits from overflowing: 99999 goes 9, 99, 999,
                    // 1000, 1000 and is stored as 255.
                    value = std::min<long>(value * 10 + (line[i] - '0'), 1000);
                    ++i;
                }
                values[found++] = int(std::min<long>(value, 255));
            } else if (line[i] == ',' || line[i] == ' ' || line[i] == '\t') {
                ++i;
            } else {
                // Any other character ends the scan: "12,x,40" yields one number, so the line is
                // skipped.
                break;
            }
        }
        if (found == 3)
            colors[next++] = QColor(values[0], values[1], values[2]);
    }
    return colors;
}

} // namespace vardeck::skins::classic
