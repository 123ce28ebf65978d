// Our classic pixel font and text.bmp's character order.
#include "classicglyphs.h"

#include <array>

namespace vardeck::skins::classic {
namespace {

// Draws text in a small fixed-width pixel font and says where each character sits in the text
// picture. The two tables are separate: glyphRows() looks up shapes by upper-case character,
// textCell() looks up positions by lower-case character, so letters work in either case. A new
// character has to be entered in both if it is to be drawn and placed. drawGlyphText() needs only
// the shapes and moves on 5 pixels for each character.
struct Glyph {
    char16_t character;
    const char* rows; // five hex digits, one per row
};

// 4x5 glyphs; cells are 5x6, so a column and a row of space stay between.
constexpr Glyph Glyphs[] = {
    {u'A', "69F99"},      {u'B', "E9E9E"},      {u'C', "78887"},      {u'D', "E999E"},
    {u'E', "F8E8F"},      {u'F', "F8E88"},      {u'G', "78B97"},      {u'H', "99F99"},
    {u'I', "E444E"},      {u'J', "11196"},      {u'K', "9ACA9"},      {u'L', "8888F"},
    {u'M', "9FF99"},      {u'N', "9DB99"},      {u'O', "69996"},      {u'P', "E9E88"},
    {u'Q', "699B7"},      {u'R', "E9EA9"},      {u'S', "7861E"},      {u'T', "E4444"},
    {u'U', "99996"},      {u'V', "99966"},      {u'W', "99FF9"},      {u'X', "99699"},
    {u'Y', "AA444"},      {u'Z', "F168F"},      {u'0', "6BD96"},      {u'1', "4C44E"},
    {u'2', "E168F"},      {u'3', "E161E"},      {u'4', "99F11"},      {u'5', "F8E1E"},
    {u'6', "68E96"},      {u'7', "F1244"},      {u'8', "69696"},      {u'9', "69716"},
    {u'"', "AA000"},      {u'@', "69B87"},      {u'\u2026', "0000A"}, {u'.', "00004"},
    {u':', "04040"},      {u'(', "24442"},      {u')', "42224"},      {u'-', "00E00"},
    {u'\'', "44000"},     {u'!', "44404"},      {u'_', "0000F"},      {u'+', "04E40"},
    {u'\\', "88421"},     {u'/', "11248"},      {u'[', "64446"},      {u']', "62226"},
    {u'^', "4A000"},      {u'&', "4A4A5"},      {u'%', "91689"},      {u',', "00048"},
    {u'=', "0E0E0"},      {u'$', "7A65E"},      {u'#', "AFAFA"},      {u'\u00C5', "4699F"},
    {u'\u00D6', "96996"}, {u'\u00C4', "9069F"}, {u'?', "E1604"},      {u'*', "0A4A0"},
};

// Expects a digit or an upper-case letter from A to F: '7' gives 7 and 'B' gives 11. Nothing
// checks this, so the table must not use lower-case letters.
int hexValue(char digit) {
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
}

} // namespace

std::array<quint8, 5> glyphRows(QChar character) {
    const char16_t upper = character.toUpper().unicode();
    for (const Glyph& glyph : Glyphs)
        if (glyph.character == upper)
            return {quint8(hexValue(glyph.rows[0])), quint8(hexValue(glyph.rows[1])),
                    quint8(hexValue(glyph.rows[2])), quint8(hexValue(glyph.rows[3])),
                    quint8(hexValue(glyph.rows[4]))};
    // An unknown character gives five zero rows, which draw as a blank; the space has no entry and
    // relies on this.
    return {};
}

// The result counts cells, not pixels: 'M' and 'm' both give (12, 0), '7' gives (7, 1). The caller
// multiplies by the cell size of 5x6.
QPoint textCell(QChar character) {
    const char16_t c = character.toLower().unicode();
    if (c >= u'a' && c <= u'z')
        return {int(c - u'a'), 0};
    if (c >= u'0' && c <= u'9')
        return {int(c - u'0'), 1};
    // The classic order of the punctuation, as skins draw it.
    static const struct {
        char16_t character;
        int column, row;
    } others[] = {
        {u'"', 26, 0},     {u'@', 27, 0},     {u' ', 30, 0}, {u'\u2026', 10, 1}, {u'.', 11, 1},
        {u':', 12, 1},     {u'(', 13, 1},     {u')', 14, 1}, {u'-', 15, 1},      {u'\'', 16, 1},
        {u'!', 17, 1},     {u'_', 18, 1},     {u'+', 19, 1}, {u'\\', 20, 1},     {u'/', 21, 1},
        {u'[', 22, 1},     {u']', 23, 1},     {u'^', 24, 1}, {u'&', 25, 1},      {u'%', 26, 1},
        {u',', 27, 1},     {u'=', 28, 1},     {u'$', 29, 1}, {u'#', 30, 1},      {u'\u00E5', 0, 2},
        {u'\u00F6', 1, 2}, {u'\u00E4', 2, 2}, {u'?', 3, 2},  {u'*', 4, 2},
    };
    for (const auto& other : others)
        if (other.character == c)
            return {other.column, other.row};
    // No valid cell is negative, so a caller can recognise an unplaced character by this value and
    // should test for it before using the cell as a position.
    return {-1, -1};
}

// Sets only the lit pixels and leaves the background as it is, so the area has to be filled
// beforehand and new text does not erase old.
void drawGlyphText(QImage& image, QPoint origin, const QString& text, QColor color) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto rows = glyphRows(text[i]);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                if (rows[size_t(y)] & (8 >> x)) {
                    const QPoint at = origin + QPoint(int(i) * 5 + x, y);
                    // Tested per pixel, so text that runs over an edge is cut off there and its
                    // visible part is still drawn.
                    if (image.rect().contains(at))
                        image.setPixelColor(at, color);
                }
    }
}

} // namespace vardeck::skins::classic
