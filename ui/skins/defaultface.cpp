// The default skin's artwork. Everything is drawn from the layout table, so
// the pictures follow the controls wherever the table puts them.
#include "ui/skins/defaultface.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdint>

#include "skins/facelayout.h"
#include "ui/widgets/glyphs.h"

namespace vardeck::skins {

namespace {

using widgets::Glyph;

// Paints the built-in skin in code and writes it out as a skin folder. Controls are looked up by
// name in the layout table, and small helpers for wells, button faces, glyphs and captions build
// the strips and columns that the render functions stack from the background upwards. One painter
// is passed through them all, and the helpers leave pen, brush, font or render hints changed for
// the next caller. writeDefaultSkin saves the face and slider pictures under the names held by
// defaultSkinFile, then the text file that refers to them.
constexpr int BarPictureHeight = 105;
constexpr int BarHeight = 46; // the top of Bevel1

// The palette of the face.
const QColor FaceTop(44, 48, 55);
const QColor FaceBottom(22, 24, 28);
const QColor Panel(27, 30, 35);
const QColor Well(9, 11, 13);
const QColor LcdBackground(10, 18, 22);
const QColor LcdText(86, 214, 255);
const QColor LcdLegend(44, 112, 138);
const QColor CaptionText(206, 211, 219);
const QColor Accent(76, 200, 240);
const QColor Engraved(120, 127, 138);

// QRect's right() and bottom() name the last pixel inside: left 10 and width 20 give right() 29.
// Sums below that turn two edges into a width therefore add 1.
QRect toQRect(const face::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}
// The names are plain strings, so a control renamed in the layout table has to be renamed in the
// calls below as well; the compiler does not compare them.
QRect windowRect(std::string_view name) {
    return toQRect(face::windowRect(name));
}

// The size is in pixels, not points, so the text keeps its proportion to the fixed-size pictures
// whatever the screen's resolution.
QFont faceFont(int pixelSize, bool bold, qreal spacing = 0) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The largest font up to `pixelSize` whose text fits `width`.
QFont fittingFont(const QString& text, int width, int pixelSize, bool bold, qreal spacing) {
    // A start size of 9 tries 9, 8, 7 and 6 with the wanted letter spacing. If even 6 is too wide,
    // the fallback is 6 without extra spacing, which may still overrun the width.
    for (int size = pixelSize; size > 5; --size) {
        const QFont f = faceFont(size, bold, spacing);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return f;
    }
    return faceFont(6, bold, 0);
}

// A small deterministic generator, so every build draws the same grain.
class Grain {
public:
    int next(int range) {
        // The state must stay unsigned: the product is meant to wrap at 32 bits, which would be
        // undefined for a signed type.
        m_state = m_state * 1103515245u + 12345u;
        // Takes the upper half of the state, since the low bits of such a generator repeat in
        // short cycles. The result runs from 0 to range - 1, and range must be above 0.
        return int((m_state >> 16) % std::uint32_t(range));
    }

private:
    std::uint32_t m_state = 0x5eed;
};

// Each call starts a new Grain, and the order of its next() calls fixes the pattern. The main and
// the bar picture have the same width, so their shared rows carry the same streaks, although the
// gradient is spread over different heights.
void drawBrushedFace(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, FaceTop);
    g.setColorAt(1, FaceBottom);
    p.fillRect(r, g);
    // Horizontal streaks of slightly lighter or darker metal.
    Grain grain;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // A shade from 0 to 3 lightens the row with alpha 3, 5, 7 or 9; 4 to 8 darkens it with
        // alpha 4 to 16 in steps of 3.
        const int shade = grain.next(9);
        const QColor streak =
            shade < 4 ? QColor(255, 255, 255, 3 + shade * 2) : QColor(0, 0, 0, 4 + (shade - 4) * 3);
        p.fillRect(QRect(r.left(), y, r.width(), 1), streak);
        for (int k = 0; k < 3; ++k) {
            const int x = r.left() + grain.next(r.width());
            // Streaks are 20 to 139 pixels long and may start near the right edge; the painter
            // cuts off what falls outside the picture.
            const int len = 20 + grain.next(120);
            p.fillRect(QRect(x, y, len, 1), QColor(255, 255, 255, 5 + grain.next(6)));
        }
    }
}

void drawOuterFrame(QPainter& p, const QRect& r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(4, 5, 6));
    // A one-pixel pen makes drawRect cover one pixel more than the rect's width and height, so the
    // rect is shrunk to keep the right and bottom lines inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255, 38));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

// A sunken area: dark fill, shadowed top edge, lit bottom edge.
void drawWell(QPainter& p, const QRect& r, const QColor& fill, qreal radius = 3) {
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts the one-pixel outline on pixel centres; on whole coordinates
    // antialiasing would smear it over two rows or columns.
    const QRectF f = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(255, 255, 255, 30));
    p.setBrush(Qt::NoBrush);
    // The light outline is drawn first and one pixel lower. The filled shape then covers all of it
    // but the lower rim, which stays as the lit edge.
    p.drawRoundedRect(f.translated(0, 1), radius, radius);
    p.setPen(QColor(0, 0, 0, 200));
    p.setBrush(fill);
    p.drawRoundedRect(f, radius, radius);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawLine(QPointF(f.left() + radius, f.top() + 1), QPointF(f.right() - radius, f.top() + 1));
}

// A raised button face exactly filling `r`.
void drawButtonFace(QPainter& p, const QRect& r, qreal radius = 3) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF f = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(f.topLeft(), f.bottomLeft());
    g.setColorAt(0, QColor(70, 76, 86));
    g.setColorAt(0.5, QColor(48, 52, 60));
    g.setColorAt(1, QColor(33, 36, 42));
    p.setPen(QColor(6, 7, 9));
    p.setBrush(g);
    p.drawRoundedRect(f, radius, radius);
    p.setPen(QColor(255, 255, 255, 52));
    // The highlight leaves out the corner radius at both ends, so it does not run across the
    // rounded corners.
    p.drawLine(QPointF(f.left() + radius, f.top() + 1), QPointF(f.right() - radius, f.top() + 1));
    p.setPen(QColor(0, 0, 0, 70));
    p.drawLine(QPointF(f.left() + radius, f.bottom() - 1),
               QPointF(f.right() - radius, f.bottom() - 1));
}

void drawGlyphIn(QPainter& p, Glyph glyph, const QRectF& box, const QColor& color) {
    // A one-pixel dark drop under the glyph keeps it crisp on the metal.
    widgets::drawGlyph(p, glyph, box.translated(0, 1), QColor(0, 0, 0, 150));
    widgets::drawGlyph(p, glyph, box, color);
}

// A column button: glyph at the left, caption centred in the rest.
void drawCaptionButton(QPainter& p, std::string_view name, Glyph glyph, const QString& caption,
                       const QColor& glyphColor = Accent) {
    const QRect r = windowRect(name);
    drawButtonFace(p, r);
    const int side = 11;
    // Dividing by 2.0 keeps the half pixel: on a button 22 high the 11-pixel glyph starts 5.5
    // below the top.
    const QRectF glyphBox(r.left() + 7, r.top() + (r.height() - side) / 2.0, side, side);
    drawGlyphIn(p, glyph, glyphBox, glyphColor);
    // The text starts 2 pixels after the glyph box, which ends at 18, and keeps 3 free at the
    // right: a button 80 wide leaves 57 for the caption.
    const QRect text(r.left() + 20, r.top(), r.width() - 23, r.height());
    p.setFont(fittingFont(caption, text.width(), 9, true, 0.4));
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(text.translated(0, 1), Qt::AlignCenter, caption);
    p.setPen(CaptionText);
    p.drawText(text, Qt::AlignCenter, caption);
}

void drawGlyphButton(QPainter& p, std::string_view name, Glyph glyph, const QColor& color,
                     int inset = 5) {
    const QRect r = windowRect(name);
    drawButtonFace(p, r);
    // The glyph is a square taken from the shorter side, so a larger inset means a smaller glyph:
    // a 25 by 20 button with inset 5 gets a side of 10. The inset has to stay below half the
    // shorter side.
    const int side = std::min(r.width(), r.height()) - 2 * inset;
    const QRectF box(r.left() + (r.width() - side) / 2.0, r.top() + (r.height() - side) / 2.0, side,
                     side);
    drawGlyphIn(p, glyph, box, color);
}

void drawText(QPainter& p, const QRect& r, int flags, const QString& text, const QFont& font,
              const QColor& color) {
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, flags, text);
}

void drawEmblem(QPainter& p, const QPointF& centre, qreal radius) {
    p.setRenderHint(QPainter::Antialiasing, true);
    // The gradient's centre is moved up and to the left, and its radius reaches past the disc, so
    // the light seems to fall from the top left.
    QRadialGradient ring(centre - QPointF(radius / 3, radius / 3), radius * 1.6);
    ring.setColorAt(0, QColor(92, 214, 250));
    ring.setColorAt(1, QColor(18, 92, 128));
    p.setPen(QPen(QColor(3, 20, 30), 1));
    p.setBrush(ring);
    p.drawEllipse(centre, radius, radius);
    QPainterPath v;
    v.moveTo(centre + QPointF(-radius * 0.52, -radius * 0.45));
    v.lineTo(centre + QPointF(0, radius * 0.55));
    v.lineTo(centre + QPointF(radius * 0.52, -radius * 0.45));
    // The stroke width grows with the radius, as the points of the path do, so the emblem keeps
    // its proportions at other sizes.
    p.setPen(QPen(QColor(8, 24, 32), radius * 0.32, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
}

// The top strip shared by the main and the bar picture: emblem, window
// buttons and the display.
void drawTopStrip(QPainter& p) {
    drawEmblem(p, QPointF(24.5, 17.5), 11);
    drawGlyphButton(p, "upBtn", Glyph::BarMode, CaptionText, 3);
    drawGlyphButton(p, "minfromBtn", Glyph::Minimise, CaptionText, 3);
    drawGlyphButton(p, "closeBtn", Glyph::Close, QColor(238, 112, 104), 3);

    const QRect time = windowRect("TimecodeText");
    const QRect pos = windowRect("playlistsongposLabel");
    const QRect title = windowRect("mainScrollLabel");
    // The display is not in the layout table; it spans from the time code to the title with 8
    // pixels to spare on both sides. The final 1 is there because right() is the last pixel
    // inside.
    const QRect display(time.left() - 8, 7, title.right() + 8 - (time.left() - 8) + 1, 33);
    drawWell(p, display, LcdBackground, 4);
    // A faint glass sheen over the upper half.
    QLinearGradient sheen(display.topLeft(), QPoint(display.left(), display.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 14));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    // The display covers rows 7 to 39, so the sheen fills rows 9 to 23 and has faded to nothing at
    // the centre row 23.
    p.fillRect(display.adjusted(2, 2, -2, -display.height() / 2), sheen);

    const QFont legend = faceFont(7, true, 0.8);
    drawText(p, QRect(time.left(), 9, 60, 8), Qt::AlignLeft | Qt::AlignVCenter, "TIME", legend,
             LcdLegend);
    // A box 61 wide starting 60 left of right() ends exactly on the counter's last column, which
    // lines up the right-aligned legend with it.
    drawText(p, QRect(pos.right() - 60, 9, 61, 8), Qt::AlignRight | Qt::AlignVCenter, "TRACK",
             legend, LcdLegend);
    drawText(p, QRect(title.left() + 1, 9, 120, 8), Qt::AlignLeft | Qt::AlignVCenter, "NOW PLAYING",
             legend, LcdLegend);
    // A hairline between the counters and the title.
    p.fillRect(QRect(title.left() - 4, 11, 1, 25), QColor(44, 112, 138, 90));
}

void drawLeftColumn(QPainter& p) {
    const QRect first = windowRect("btnMain");
    const QRect last = windowRect("ToolbarButton971");
    // The well surrounds the whole column by 6 pixels. In its height, 13 is 6 above, 6 below and 1
    // for the inclusive bottom(). It must come before the buttons, which are painted on top of it.
    drawWell(p,
             QRect(first.left() - 6, first.top() - 6, first.width() + 12,
                   last.bottom() - first.top() + 13),
             Panel, 5);
    drawCaptionButton(p, "btnMain", Glyph::Title, "MAIN");
    drawCaptionButton(p, "btnPlaylist", Glyph::Playlist, "PLAYLIST");
    drawCaptionButton(p, "btnEq", Glyph::Equalizer, "EQUALIZER");
    drawCaptionButton(p, "optionbtn", Glyph::Options, "OPTIONS");
    drawCaptionButton(p, "ripperBtn", Glyph::Disc, "CD RIPPER");
    drawCaptionButton(p, "closedBtn", Glyph::Browser, "BROWSER");
    drawGlyphButton(p, "prevBtn", Glyph::Previous, CaptionText, 3);
    drawGlyphButton(p, "nextBtn", Glyph::Next, CaptionText, 3);
    drawCaptionButton(p, "btnOpen", Glyph::Eject, "OPEN");
    drawCaptionButton(p, "ToolbarButton971", Glyph::Power, "EXIT", QColor(238, 112, 104));
}

void drawTransport(QPainter& p) {
    const QRect play = windowRect("btnPlay");
    const QRect stop = windowRect("btnStop");
    const QRect seek = windowRect("Slider");
    drawWell(
        p,
        QRect(play.left() - 2, play.top() - 2, stop.right() - play.left() + 5, play.height() + 4),
        Well, 4);
    drawGlyphButton(p, "btnPlay", Glyph::Play, Accent, 5);
    drawGlyphButton(p, "btnPause", Glyph::Pause, CaptionText, 6);
    drawGlyphButton(p, "btnStop", Glyph::Stop, CaptionText, 6);
    drawWell(p, seek.adjusted(-2, -2, 2, 2), Panel, 3);
}

void drawRightColumn(QPainter& p) {
    const QRect volume = windowRect("masterScroll");
    drawWell(p, volume.adjusted(-3, -3, 3, 3), Panel, 4);
    p.save();
    // Puts the origin 9 pixels right of the slider at half its height and turns it anticlockwise,
    // so the word reads upwards. The 80 by 10 text box is centred on that origin.
    p.translate(volume.right() + 9, volume.center().y());
    p.rotate(-90);
    drawText(p, QRect(-40, -5, 80, 10), Qt::AlignCenter, "VOLUME", faceFont(7, true, 1.5),
             Engraved);
    // Without this the lamp captions and the mixer button would be drawn in the turned
    // coordinates.
    p.restore();

    const QFont small = faceFont(8, true, 0.6);
    for (const auto& [name, caption] :
         {std::pair<std::string_view, QString>{"attLed", "ATT"}, {"muteLed", "MUTE"}}) {
        const QRect led = windowRect(name);
        // The first 15 pixels of the lamp's rect stay free of text, so the caption stands beside
        // the lamp.
        drawText(p, QRect(led.left() + 15, led.top(), led.width() - 15, led.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, caption, small, Engraved);
    }
    drawGlyphButton(p, "mixerBtn", Glyph::Mixer, CaptionText, 5);
}

void drawPageBezel(QPainter& p) {
    const QRect page = windowRect("mainNotebook");
    drawWell(p, page.adjusted(-3, -3, 3, 3), Qt::black, 4);
}

void drawBrand(QPainter& p) {
    const QRect play = windowRect("btnPlay");
    const QRect seek = windowRect("Slider");
    const int top = play.bottom() + 4;
    // The band fills the space between the play button and the lower edge of the face, with 4
    // pixels left at the bottom. Brand and subtitle share it, one aligned left and the other
    // right.
    const QRect band(play.left() + 2, top, seek.right() - play.left() - 2,
                     face::FaceHeight - top - 4);
    const QFont brand = faceFont(10, true, 2.5);
    drawText(p, band.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, "VARDECK", brand,
             QColor(0, 0, 0, 170));
    drawText(p, band, Qt::AlignLeft | Qt::AlignVCenter, "VARDECK", brand, QColor(150, 157, 168));
    // Measured with the brand's own font, letter spacing included, so the dot follows the last
    // letter if the font or the word changes.
    const int brandWidth = QFontMetrics(brand).horizontalAdvance("VARDECK");
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawEllipse(QPointF(band.left() + brandWidth + 4, band.center().y() + 1), 2, 2);
    drawText(p, band, Qt::AlignRight | Qt::AlignVCenter, "MPEG AUDIO PLAYER",
             faceFont(7, true, 1.2), Engraved);
}

QImage newImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is painted over it.
    image.fill(Qt::black);
    return image;
}

// Fills a slider picture's background: the panel colour of its well.
void fillPanel(QImage& image) {
    image.fill(Panel);
}

} // namespace

QImage renderDefaultMainFace() {
    QImage image = newImage(face::FaceWidth, face::FaceHeight);
    QPainter p(&image);
    drawBrushedFace(p, image.rect());
    drawTopStrip(p);
    drawLeftColumn(p);
    drawPageBezel(p);
    drawTransport(p);
    drawRightColumn(p);
    drawBrand(p);
    // Comes last, so that no well or button covers the frame.
    drawOuterFrame(p, image.rect());
    return image;
}

QImage renderDefaultBarFace() {
    QImage image = newImage(face::FaceWidth, BarPictureHeight);
    QPainter p(&image);
    // The metal fills the whole picture, 105 rows, while the strip and the frame stay within the
    // upper part.
    drawBrushedFace(p, image.rect());
    drawTopStrip(p);
    // Only the top BarHeight rows show in bar mode: frame exactly those.
    drawOuterFrame(p, QRect(0, 0, face::FaceWidth, BarHeight));
    return image;
}

widgets::SliderImages renderDefaultVolumeSlider() {
    const int width = windowRect("masterScroll").width();
    const int channel = 5;
    // Centres the channel with whole pixels: a width of 25 gives 10, so the channel takes columns
    // 10 to 14. Caps, background and thumb all use this value, otherwise the channel would jump
    // where the pictures meet.
    const int cx = (width - channel) / 2;
    widgets::SliderImages s;

    // Background tile: the channel with a tick mark on both sides.
    s.background = newImage(width, 8);
    fillPanel(s.background);
    {
        QPainter p(&s.background);
        p.fillRect(QRect(cx, 0, channel, 8), Well);
        p.fillRect(QRect(cx + channel, 0, 1, 8), QColor(255, 255, 255, 26));
        p.fillRect(QRect(cx - 1, 0, 1, 8), QColor(0, 0, 0, 160));
        // The ticks lie in columns 3 to 6 and, mirrored, in the same distance from the right edge.
        // With a tile 8 rows high, one pair appears every 8 pixels of travel.
        p.fillRect(QRect(3, 4, 4, 1), QColor(90, 96, 106));
        p.fillRect(QRect(width - 7, 4, 4, 1), QColor(90, 96, 106));
    }
    // End caps close the channel with a rounded end.
    for (QImage* cap : {&s.start, &s.end}) {
        *cap = newImage(width, 7);
        fillPanel(*cap);
        QPainter p(cap);
        p.setRenderHint(QPainter::Antialiasing, true);
        const bool top = cap == &s.start;
        // The rounded shape is longer than the cap, so only one of its ends shows. The start cap
        // has it from row 2 down past the lower edge; the end cap has it from above the upper edge
        // to row 4.
        const QRectF channelEnd(cx, top ? 2 : -6, channel, 10);
        p.setClipRect(QRect(0, 0, width, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(Well);
        p.drawRoundedRect(channelEnd, 2.5, 2.5);
    }
    // The thumb: a brushed metal bar with a lit grip line.
    s.thumb = newImage(width, 13);
    fillPanel(s.thumb);
    {
        QPainter p(&s.thumb);
        // The channel is painted first so that it carries on through the rows above and below the
        // metal bar.
        p.fillRect(QRect(cx, 0, channel, 13), Well);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF bar(1.5, 1.5, width - 3, 10);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, QColor(226, 230, 236));
        g.setColorAt(0.45, QColor(166, 172, 182));
        g.setColorAt(1, QColor(96, 102, 112));
        p.setPen(QColor(8, 9, 11));
        p.setBrush(g);
        p.drawRoundedRect(bar, 2.5, 2.5);
        // Row 6 is the middle of the 13-row thumb.
        p.fillRect(QRectF(4, 6, width - 8, 1), Accent);
    }
    return s;
}

widgets::SliderImages renderDefaultSeekSlider() {
    const int height = windowRect("Slider").height();
    const int channel = 4;
    // Same centring as for the volume slider, turned on its side: a height of 16 gives 6, so the
    // channel takes rows 6 to 9.
    const int cy = (height - channel) / 2;
    widgets::SliderImages s;

    s.background = newImage(8, height);
    fillPanel(s.background);
    {
        QPainter p(&s.background);
        p.fillRect(QRect(0, cy, 8, channel), Well);
        p.fillRect(QRect(0, cy - 1, 8, 1), QColor(0, 0, 0, 160));
        p.fillRect(QRect(0, cy + channel, 8, 1), QColor(255, 255, 255, 26));
    }
    for (QImage* cap : {&s.start, &s.end}) {
        *cap = newImage(6, height);
        fillPanel(*cap);
        QPainter p(cap);
        p.setRenderHint(QPainter::Antialiasing, true);
        const bool left = cap == &s.start;
        p.setPen(Qt::NoPen);
        p.setBrush(Well);
        // The 10-pixel shape overruns the 6-pixel cap on the side that meets the background: the
        // left cap shows it from column 2 on, the right cap up to column 4. The picture's own edge
        // cuts off the rest.
        p.drawRoundedRect(QRectF(left ? 2 : -6, cy, 10, channel), 2, 2);
    }
    s.thumb = newImage(13, height);
    fillPanel(s.thumb);
    {
        QPainter p(&s.thumb);
        p.fillRect(QRect(0, cy, 13, channel), Well);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF knob(1.5, 1.5, 10, height - 3);
        QLinearGradient g(knob.topLeft(), knob.bottomLeft());
        g.setColorAt(0, QColor(226, 230, 236));
        g.setColorAt(0.5, QColor(160, 166, 176));
        g.setColorAt(1, QColor(92, 98, 108));
        p.setPen(QColor(8, 9, 11));
        p.setBrush(g);
        p.drawRoundedRect(knob, 2.5, 2.5);
        // Column 6 is the middle of the 13-pixel knob, and the line stops 4 pixels short of both
        // ends.
        p.fillRect(QRectF(6, 4, 1, height - 8), Accent);
    }
    return s;
}

QImage renderSpectrumBackground() {
    QImage image = newImage(300, 80);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, QColor(6, 10, 13));
    g.setColorAt(1, QColor(2, 3, 4));
    p.fillRect(image.rect(), g);
    // Horizontal grid lines fall on rows 5, 15 and so on to 75.
    for (int y = 5; y < 80; y += 10)
        p.fillRect(QRect(0, y, 300, 1), QColor(18, 32, 38));
    // Vertical lines fall on columns 7, 32 and so on to 282. They are drawn second and so cover
    // the horizontal ones where they cross.
    for (int x = 7; x < 300; x += 25)
        p.fillRect(QRect(x, 0, 1, 80), QColor(14, 24, 29));
    return image;
}

SkinFile defaultSkinFile() {
    // Fields not set here keep the initial values of SkinFile; the picture names that
    // writeDefaultSkin uses come from there.
    SkinFile s;
    s.title = "Vardeck Graphite";
    s.author = "Vardeck";
    s.comment = "The built-in skin: brushed graphite with a blue display.";
    // Packs the colour with red in the lowest byte and blue in the third, the reverse of QRgb: 10,
    // 18, 22 becomes 10 + 18 * 256 + 22 * 65536 = 1446410.
    s.scrollLabelBackground =
        LcdBackground.red() | (LcdBackground.green() << 8) | (LcdBackground.blue() << 16);
    s.scrollLabelColor = LcdText.red() | (LcdText.green() << 8) | (LcdText.blue() << 16);
    s.labelsFontName = "DejaVu Sans";
    s.labelsFontSize = 7;
    return s;
}

QString writeDefaultSkin(const QString& folder) {
    // Returns an empty string on success and a message otherwise. A folder that already exists is
    // no failure, and existing files in it are overwritten.
    if (!QDir().mkpath(folder))
        return "Cannot create folder " + folder;
    const QDir dir(folder);
    const SkinFile s = defaultSkinFile();
    const widgets::SliderImages volume = renderDefaultVolumeSlider();
    const widgets::SliderImages seek = renderDefaultSeekSlider();
    const std::pair<QString, QImage> pictures[] = {
        {s.mainBitmap, renderDefaultMainFace()},
        {s.mainMinimizedBitmap, renderDefaultBarFace()},
        {s.volumeUp, volume.start},
        {s.volumeBk, volume.background},
        {s.volumeDw, volume.end},
        {s.volumeTh, volume.thumb},
        {s.sliderL, seek.start},
        {s.sliderBk, seek.background},
        {s.sliderTh, seek.thumb},
        {s.sliderR, seek.end},
    };
    // The pictures are saved as 24-bit bitmaps, whatever the extension in the name. The first
    // failure ends the work and leaves the files written so far in place.
    for (const auto& [name, image] : pictures)
        if (!image.convertToFormat(QImage::Format_RGB888).save(dir.filePath(name), "BMP"))
            return "Cannot create file " + dir.filePath(name);

    // The text file follows the pictures, so a failed picture means that no new skin file is
    // written that refers to it.
    QFile file(dir.filePath(DefaultSkinName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return "Cannot create file " + file.fileName();
    QTextStream out(&file);
    out << "[Skin]\n"
        << "Title=" << s.title << "\n"
        << "Author=" << s.author << "\n"
        << "Comment=" << s.comment << "\n"
        << "MainBitmap=" << s.mainBitmap << "\n"
        << "MainMinimizedBitmap=" << s.mainMinimizedBitmap << "\n"
        << "ScrollLabelColor=" << s.scrollLabelColor << "\n"
        << "ScrollLabelBackground=" << s.scrollLabelBackground << "\n"
        << "Stetch=0\n"
        << "UseCaptionsInButtons=0\n"
        << "LabelsFontName=" << s.labelsFontName << "\n"
        << "LabelsFontSize=" << s.labelsFontSize << "\n"
        << "MainHeight=" << face::FaceHeight << "\n"
        << "MainWidth=" << face::FaceWidth << "\n"
        << "WindowBevel=0\n"
        << "VolumeUp=" << s.volumeUp << "\nVolumeBk=" << s.volumeBk << "\nVolumedw=" << s.volumeDw
        << "\nVolumeth=" << s.volumeTh << "\n"
        << "SliderL=" << s.sliderL << "\nSliderBk=" << s.sliderBk << "\nSliderth=" << s.sliderTh
        << "\nSliderR=" << s.sliderR << "\n";
    // The stream buffers its text; without the flush a full disk would show only after error() had
    // been asked.
    out.flush();
    if (file.error() != QFile::NoError)
        return "Cannot write file " + file.fileName();
    return {};
}

} // namespace vardeck::skins
