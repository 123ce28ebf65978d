// The art of our classic skin: the dark face of our default skin, in the
// classic players' layout (sprite positions as classic skins place them).
#include "classicart.h"

#include "classicglyphs.h"
#include "classicpictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <zip.h>

namespace vardeck::skins::classic {
namespace {

// Our default skin's palette.
const QColor FaceTop(44, 48, 55);
const QColor FaceBottom(22, 24, 28);
const QColor Well(9, 11, 13);
// writeClassicSkin() repeats this colour and LcdText, CaptionText and Accent as literal numbers in
// its text files, so a change of palette has to be made there too.
const QColor LcdBackground(10, 18, 22);
const QColor LcdText(86, 214, 255);
const QColor LcdDim(20, 44, 54);
const QColor CaptionText(206, 211, 219);
const QColor Accent(76, 200, 240);
const QColor Engraved(120, 127, 138);
const QColor ButtonTop(62, 67, 76);
const QColor ButtonBottom(36, 39, 45);

// A new QImage holds uninitialised pixels, so the fill gives a defined colour to whatever the
// painters leave uncovered. RGB32 has no alpha channel: translucent edges are blended into the
// picture as they are drawn.
QImage canvas(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(FaceBottom);
    return image;
}

void face(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, FaceTop);
    g.setColorAt(1, FaceBottom);
    p.fillRect(r, g);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(255, 255, 255, 40));
    // QRect::bottom() is top + height - 1, so this shadow lies on the last row inside `r`, unlike
    // the light edge in well().
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(0, 0, 0, 160));
}

void well(QPainter& p, const QRect& r, const QColor& fill = Well) {
    p.fillRect(r, fill);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(0, 0, 0, 200));
    // The light edge that makes the well look sunken lies one row below `r`. A well needs height +
    // 1 rows: the seek bar at y 72, 10 high, also touches row 82. Whatever is painted later on
    // that row covers the edge, and at the foot of a picture it is clipped.
    p.fillRect(QRect(r.left(), r.bottom() + 1, r.width(), 1), QColor(255, 255, 255, 30));
}

// A raised key; pressed, it sinks and darkens; lit, its edge glows.
void key(QPainter& p, const QRect& r, bool pressed, bool lit = false) {
    // Pressing turns the gradient round, dark above and lighter below, so the light seems to fall
    // into the key.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? ButtonBottom : ButtonTop);
    g.setColorAt(1, pressed ? ButtonTop.darker(130) : ButtonBottom);
    p.fillRect(r, g);
    p.setPen(QColor(0, 0, 0, 220));
    // A one-pixel pen makes drawRect() cover one pixel more than the given width and height. With
    // the shrink, a 9x9 key is outlined on pixels 0 to 8 and does not spill into the neighbouring
    // sprite.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(pressed ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 45));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    if (lit) {
        // The painter is handed back with a changed pen, so a caller that draws lines after key()
        // has to set its own.
        p.setPen(Accent);
        p.drawLine(r.left() + 2, r.bottom() - 1, r.right() - 2, r.bottom() - 1);
    }
}

// Sets pixels straight in the image, past any QPainter. The callers end their painter on that
// image before they come here, and new drawing code has to keep that order.
void text(QImage& image, QPoint at, const QString& s, QColor color) {
    drawGlyphText(image, at, s, color);
}

void icon(QPainter& p, const QRect& r, const std::function<void(QPainterPath&, QPointF)>& shape,
          bool pressed) {
    QPainterPath path;
    // QRectF gives the true centre, where QRect::center() would round: a key of 23x18 at the
    // origin is centred on (11.5, 9). Pressed, the shape moves half a pixel right and down. The
    // callback only adds to the path around the point it is given.
    shape(path, QRectF(r).center() + QPointF(pressed ? 0.5 : 0, pressed ? 0.5 : 0));
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, pressed ? Accent : CaptionText);
    // Switched off again because the same painter goes on to draw keys, whose one-pixel edges have
    // to stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
}

QImage mainPicture() {
    QImage image = canvas({275, 116});
    QPainter p(&image);
    // The face covers the whole picture and must come first; the wells are cut into it afterwards.
    face(p, image.rect());
    well(p, QRect(9, 21, 95, 42), LcdBackground);    // time, state and visualiser
    well(p, QRect(109, 23, 157, 12), LcdBackground); // the scrolling title
    well(p, QRect(109, 41, 18, 10), LcdBackground);  // kbps
    well(p, QRect(154, 41, 13, 10), LcdBackground);  // kHz
    well(p, QRect(16, 72, 248, 10));                 // seek bar
    p.end();
    text(image, QPoint(129, 43), "kbps", Engraved);
    text(image, QPoint(169, 43), "khz", Engraved);
    text(image, QPoint(226, 103), "vardeck", Engraved);
    return image;
}

QImage titlebarPicture() {
    QImage image = canvas({344, 87});
    QPainter p(&image);
    // Paints one title bar at row `y`. The two rules, x 31 to 90 and 187 to 246, leave the middle
    // free for the caption.
    const auto bar = [&](int y, bool active, const QString& caption) {
        const QRect r(27, y, 275, 14);
        face(p, r);
        p.fillRect(QRect(r.left() + 4, y + 6, 60, 1),
                   active ? Accent.darker(200) : QColor(60, 64, 72));
        p.fillRect(QRect(r.left() + 160, y + 6, 60, 1),
                   active ? Accent.darker(200) : QColor(60, 64, 72));
        // The caption is written into the image directly, so the painter is closed for it and
        // reopened after. begin() resets pen and render hints, so nothing set before a bar
        // survives it.
        p.end();
        // Centres the caption at 5 pixels per character: "VARDECK" has 7, so it starts at 27 +
        // (275 - 35) / 2 = 147.
        text(image, QPoint(27 + (275 - 5 * int(caption.size())) / 2, y + 4), caption,
             active ? CaptionText : Engraved);
        p.begin(&image);
    };
    bar(0, true, "VARDECK");
    bar(15, false, "VARDECK");
    bar(29, true, "");
    bar(42, false, "");
    bar(57, true, "VARDECK");
    bar(72, false, "VARDECK");
    // options, minimise, close, shade and unshade, each normal and pressed
    const QPoint keys[] = {{0, 0}, {9, 0}, {18, 0}, {0, 18}, {0, 27}};
    for (int i = 0; i < 5; ++i)
        for (int pressed = 0; pressed < 2; ++pressed) {
            // The first three keys have their pressed picture 9 pixels below, the last two 9
            // pixels to the right: key 1 pressed goes to (9, 9), key 3 pressed to (9, 18).
            const QPoint at = keys[i] + (i < 3 ? QPoint(0, 9 * pressed) : QPoint(9 * pressed, 0));
            key(p, QRect(at, QSize(9, 9)), pressed);
            // Must follow key(), which leaves its own pen behind.
            p.setPen(pressed ? Accent : CaptionText);
            // The middle pixel of the 9x9 key; the signs reach two pixels from it to either side.
            const QPoint c = at + QPoint(4, 4);
            switch (i) {
            case 0:
                p.drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
                p.drawPoint(c.x(), c.y() - 2);
                break;
            case 1:
                p.drawLine(c.x() - 2, c.y() + 2, c.x() + 2, c.y() + 2);
                break;
            case 2:
                p.drawLine(c.x() - 2, c.y() - 2, c.x() + 2, c.y() + 2);
                p.drawLine(c.x() - 2, c.y() + 2, c.x() + 2, c.y() - 2);
                break;
            default:
                // With the pen's extra pixel, the shade key gets a frame of 5x3 pixels and the
                // unshade key one of 5x5.
                p.drawRect(c.x() - 2, c.y() - 2, 4, i == 3 ? 2 : 4);
                break;
            }
        }
    // the clutter bar and the shaded window's seek bar
    for (const QPoint at : {QPoint(304, 0), QPoint(312, 0), QPoint(304, 44), QPoint(312, 44)})
        well(p, QRect(at, QSize(8, 43)));
    well(p, QRect(0, 36, 17, 7));
    for (int x : {20, 23, 26})
        p.fillRect(QRect(x, 36, 3, 7), Accent);
    return image;
}

QImage cbuttonsPicture() {
    QImage image = canvas({136, 36});
    QPainter p(&image);
    using Shape = std::function<void(QPainterPath&, QPointF)>;
    // Each shape is drawn relative to `c`, the centre icon() passes in, so the same outline serves
    // the normal and the pressed key.
    const Shape triangle = [](QPainterPath& path, QPointF c) {
        path.moveTo(c + QPointF(-3, -4));
        path.lineTo(c + QPointF(4, 0));
        path.lineTo(c + QPointF(-3, 4));
        path.closeSubpath();
    };
    // The order is that of the keys from left to right; the loop below uses one index for both.
    const Shape shapes[] = {
        [](QPainterPath& path, QPointF c) { // previous
            path.addRect(QRectF(c + QPointF(-5, -4), QSizeF(2, 8)));
            path.moveTo(c + QPointF(4, -4));
            path.lineTo(c + QPointF(-3, 0));
            path.lineTo(c + QPointF(4, 4));
            path.closeSubpath();
        },
        triangle,
        [](QPainterPath& path, QPointF c) { // pause
            path.addRect(QRectF(c + QPointF(-4, -4), QSizeF(3, 8)));
            path.addRect(QRectF(c + QPointF(1, -4), QSizeF(3, 8)));
        },
        [](QPainterPath& path, QPointF c) {
            path.addRect(QRectF(c + QPointF(-4, -4), QSizeF(8, 8)));
        },                                  // stop
        [](QPainterPath& path, QPointF c) { // next
            path.moveTo(c + QPointF(-4, -4));
            path.lineTo(c + QPointF(3, 0));
            path.lineTo(c + QPointF(-4, 4));
            path.closeSubpath();
            path.addRect(QRectF(c + QPointF(3, -4), QSizeF(2, 8)));
        },
        [](QPainterPath& path, QPointF c) { // eject
            path.moveTo(c + QPointF(-5, 1));
            path.lineTo(c + QPointF(0, -4));
            path.lineTo(c + QPointF(5, 1));
            path.closeSubpath();
            path.addRect(QRectF(c + QPointF(-5, 2), QSizeF(10, 2)));
        },
    };
    for (int i = 0; i < 6; ++i)
        for (int pressed = 0; pressed < 2; ++pressed) {
            // The first five keys stand 23 apart and the fifth is 22 wide, so they end at 4 * 23 +
            // 22 = 114, where eject begins. Eject is only 16 high, and its pressed picture
            // therefore starts at y 16 instead of 18.
            const QRect r = i < 5 ? QRect(i * 23, pressed * 18, i == 4 ? 22 : 23, 18)
                                  : QRect(114, pressed * 16, 22, 16);
            key(p, r, pressed);
            icon(p, r, shapes[i], pressed);
        }
    return image;
}

// Seven segments lit for each digit: a, b, c, d, e, f, g.
constexpr quint8 Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Paints all seven segments of a 9x13 cell, the unlit ones in the dim colour. A negative value
// lights none, which gives the blank cell; otherwise the value has to be 0 to 9, since it indexes
// Segments unchecked.
void digit(QPainter& p, QPoint at, int value) {
    // The rectangles stand in the order a to g, matching the bits: segment s is lit when bit s of
    // the mask is set.
    const QRect segment[7] = {{2, 1, 5, 2}, {6, 2, 2, 4}, {6, 7, 2, 4}, {2, 10, 5, 2},
                              {1, 7, 2, 4}, {1, 2, 2, 4}, {2, 6, 5, 1}};
    for (int s = 0; s < 7; ++s) {
        // The test for a negative value comes first and keeps -1 from being used as an index.
        const bool lit = value >= 0 && (Segments[value] >> s & 1);
        p.fillRect(segment[s].translated(at), lit ? LcdText : LcdDim);
    }
}

QImage numbersPicture(bool extended) {
    // Eleven cells of 9 pixels make 99: the ten digits and a blank. The extended picture adds a
    // twelfth cell, for 108.
    QImage image = canvas({extended ? 108 : 99, 13});
    image.fill(LcdBackground);
    QPainter p(&image);
    for (int i = 0; i < 10; ++i)
        digit(p, QPoint(i * 9, 0), i);
    digit(p, QPoint(90, 0), -1);
    if (extended) {
        digit(p, QPoint(99, 0), -1);
        // The minus sign is the middle segment alone: {2, 6, 5, 1} moved to x 99 gives x 101, y 6,
        // 5 wide. It has to follow digit(), which paints that segment dim.
        p.fillRect(QRect(101, 6, 5, 1), LcdText);
    }
    return image;
}

QImage textPicture() {
    QImage image = canvas({155, 18});
    image.fill(LcdBackground);
    for (const QChar c : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789\"@\u2026.:()-'!_+\\/"
                                        "[]^&%,=$#\u00e5\u00f6\u00e4?*")) {
        // textCell() counts in cells, here 31 by 3 of 5x6 pixels: '?' in cell (3, 2) is drawn at
        // (15, 12). A character added to the string needs an entry in textCell() and a glyph. The
        // cell for the space is not drawn, and the background fill serves for it.
        const QPoint cell = textCell(c);
        drawGlyphText(image, QPoint(cell.x() * 5, cell.y() * 6), QString(c), LcdText);
    }
    return image;
}

QImage posbarPicture() {
    QImage image = canvas({307, 10});
    QPainter p(&image);
    // The track is as high as the picture, so the well's light edge falls on row 10 and is
    // clipped.
    well(p, QRect(0, 0, 248, 10));
    p.fillRect(QRect(2, 4, 244, 2), QColor(30, 34, 40));
    key(p, QRect(248, 0, 29, 10), false, true);
    // The pressed thumb starts at 278, one column after the normal one ends at 276, and finishes
    // at the picture's right edge, 278 + 29 = 307.
    key(p, QRect(278, 0, 29, 10), true, true);
    return image;
}

// Bar frames for volume (68 wide) and balance (38 wide at x 9): the level
// as a lit strip that fills from the left, or from the centre.
QImage levelPicture(int width, bool balance) {
    QImage image = canvas({width, 433});
    QPainter p(&image);
    // The balance strip starts at x 9 and is 38 wide, which is why its picture has to be 47 wide.
    const QRect frame(balance ? 9 : 0, 0, balance ? 38 : 68, 13);
    for (int i = 0; i < 28; ++i) {
        // The frames are 13 high and stand 15 apart. The last begins at 27 * 15 = 405 and ends at
        // row 417, clear of the thumbs at 422.
        const QRect r = frame.translated(0, i * 15);
        well(p, r.adjusted(0, 3, 0, -3));
        const int inner = r.width() - 4;
        QRect lit;
        if (balance) {
            // The strip grows from the middle: inner is 34 and half 17, so frame 0 reaches all 17
            // pixels to the left, frame 7 reaches 17 * 7 / 14 = 8, and frame 14 none.
            const int half = inner / 2, reach = half * std::abs(i - 14) / 14;
            lit = i < 14 ? QRect(r.left() + 2 + half - reach, r.top() + 5, reach, 3)
                         : QRect(r.left() + 2 + half, r.top() + 5, reach, 3);
        } else {
            // Multiplying before dividing keeps the integer steps fine: with inner 64, frame 0
            // lights nothing, frame 13 lights 64 * 13 / 27 = 30 pixels and frame 27 all 64.
            lit = QRect(r.left() + 2, r.top() + 5, inner * i / 27, 3);
        }
        // The brightness rises from 120 to 228 over the 28 frames; fromHsv() accepts at most 255,
        // so more frames or a larger step need checking against that.
        p.fillRect(lit, QColor::fromHsv(195, 160, 120 + i * 4));
    }
    key(p, QRect(15, 422, 14, 11), false, true);
    key(p, QRect(0, 422, 14, 11), true, true);
    return image;
}

QImage monosterPicture() {
    QImage image = canvas({56, 24});
    image.fill(FaceBottom);
    text(image, QPoint(0 + 2, 3), "stereo", LcdText);
    // The dim words repeat the lit ones 12 rows further down, half the height of the picture.
    text(image, QPoint(0 + 2, 15), "stereo", LcdDim);
    text(image, QPoint(29 + 4, 3), "mono", LcdText);
    text(image, QPoint(29 + 4, 15), "mono", LcdDim);
    return image;
}

QImage playpausPicture() {
    QImage image = canvas({42, 9});
    image.fill(LcdBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath play;
    play.moveTo(2, 1);
    play.lineTo(7, 4.5);
    play.lineTo(2, 8);
    play.closeSubpath();
    p.fillPath(play, LcdText);
    // The triangle needs smoothing for its slanted sides; the rectangles that follow are to keep
    // hard edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(11, 1, 2, 7), LcdText);
    p.fillRect(QRect(14, 1, 2, 7), LcdText);
    p.fillRect(QRect(20, 2, 5, 5), LcdText);
    p.fillRect(QRect(36, 0, 3, 9), LcdDim);
    p.fillRect(QRect(39, 0, 3, 9), Accent);
    return image;
}

QImage shufrepPicture() {
    QImage image = canvas({92, 85});
    QPainter p(&image);
    for (int row = 0; row < 4; ++row) {
        // The rows count through the states: 0 off, 1 off and pressed, 2 on, 3 on and pressed. The
        // labels further down use the same `row >= 2` for their colour.
        const bool pressed = row % 2, on = row >= 2;
        key(p, QRect(0, row * 15, 28, 15), pressed, on);
        key(p, QRect(28, row * 15, 47, 15), pressed, on);
    }
    for (int col = 0; col < 4; ++col)
        for (int on = 0; on < 2; ++on)
            key(p, QRect(col * 23, 61 + on * 12, 23, 12), col >= 2, on);
    p.end();
    for (int row = 0; row < 4; ++row) {
        const QColor c = row >= 2 ? Accent : CaptionText;
        text(image, QPoint(4, row * 15 + 5), "rep", c);
        text(image, QPoint(28 + 4, row * 15 + 5), "shuffle", c);
    }
    for (int on = 0; on < 2; ++on)
        for (int col = 0; col < 4; ++col)
            text(image, QPoint(col * 23 + 7, 61 + on * 12 + 4), col % 2 ? "pl" : "eq",
                 on ? Accent : CaptionText);
    return image;
}

QImage eqmainPicture() {
    QImage image = canvas({275, 315});
    QPainter p(&image);
    face(p, QRect(0, 0, 275, 116));
    well(p, QRect(86, 17, 113, 19)); // the curve graph
    // One groove stands apart at 21; the other ten follow at steps of 18 from 78 to 240.
    for (int x : {21, 78, 96, 114, 132, 150, 168, 186, 204, 222, 240})
        well(p, QRect(x, 38, 14, 63)); // slider grooves
    face(p, QRect(0, 134, 275, 14));   // title, active
    face(p, QRect(0, 149, 275, 14));   // and inactive
    for (int i = 0; i < 28; ++i) {     // slider backgrounds, low to high
        // Two rows of 14 frames, 15 apart across and 65 down: frame 13 is at (208, 164), frame 14
        // at (13, 229). The 65 leaves room for the 63 rows of the frame and the well's light edge
        // below it.
        const QRect r(13 + (i % 14) * 15, 164 + (i / 14) * 65, 14, 63);
        well(p, r);
        // Frame 0 gives 0 and so an empty bar, frame 27 gives 61. The well is 63 high, so even the
        // full bar leaves its top and bottom rows free.
        const int level = 61 * i / 27;
        p.fillRect(QRect(r.left() + 6, r.bottom() - level, 2, level),
                   QColor::fromHsv(195, 160, 110 + 4 * i));
    }
    key(p, QRect(0, 164, 11, 11), false, true);
    key(p, QRect(0, 176, 11, 11), true, true);
    // Listed by state, not by position: off, off pressed, on, on pressed. Thus i % 2 means pressed
    // and i >= 2 means on, here and for the labels. Each pair is 26 + 32 = 58 wide, and the pairs
    // start 59 apart.
    const QPoint toggles[] = {{10, 119}, {128, 119}, {69, 119}, {187, 119}};
    for (int i = 0; i < 4; ++i) {
        key(p, QRect(toggles[i], QSize(26, 12)), i % 2, i >= 2);
        key(p, QRect(toggles[i] + QPoint(26, 0), QSize(32, 12)), i % 2, i >= 2);
    }
    key(p, QRect(224, 164, 44, 12), false);
    key(p, QRect(224, 176, 44, 12), true);
    key(p, QRect(0, 116, 9, 9), false);
    key(p, QRect(0, 125, 9, 9), true);
    well(p, QRect(0, 294, 113, 19), LcdBackground);
    // One pixel per row of the graph, the hue falling from 195 at the top to 195 - 18 * 8 = 51 at
    // the foot. A negative hue would not be a valid colour, so a longer ramp needs a smaller step.
    for (int y = 0; y < 19; ++y)
        p.fillRect(QRect(115, 294 + y, 1, 1), QColor::fromHsv(195 - y * 8, 170, 240));
    p.fillRect(QRect(0, 314, 113, 1), Engraved);
    p.end();
    text(image, QPoint(118, 138), "EQUALIZER", CaptionText);
    text(image, QPoint(118, 153), "EQUALIZER", Engraved);
    for (int i = 0; i < 4; ++i) {
        text(image, toggles[i] + QPoint(8, 4), "on", i >= 2 ? Accent : CaptionText);
        text(image, toggles[i] + QPoint(26 + 6, 4), "auto", i >= 2 ? Accent : CaptionText);
    }
    text(image, QPoint(227, 168), "presets", CaptionText);
    text(image, QPoint(227, 180), "presets", Accent);
    return image;
}

QImage eqExPicture() {
    QImage image = canvas({275, 82});
    QPainter p(&image);
    face(p, QRect(0, 0, 275, 14));
    face(p, QRect(0, 15, 275, 14));
    // Three lit keys side by side, each 3 wide, starting at x 1, 4 and 7.
    for (int x = 0; x < 3; ++x)
        key(p, QRect(1 + x * 3, 30, 3, 7), false, true);
    p.end();
    text(image, QPoint(118, 4), "EQUALIZER", CaptionText);
    text(image, QPoint(118, 19), "EQUALIZER", Engraved);
    return image;
}

QImage pleditPicture() {
    QImage image = canvas({280, 186});
    QPainter p(&image);
    for (int row = 0; row < 2; ++row) {
        // The two rows are the active and the inactive title parts; 21 leaves one empty row
        // between pictures 20 high. The captions below follow the same step, at y 7 and 28.
        const int y = row * 21;
        for (const QRect& r : {QRect(0, y, 25, 20), QRect(26, y, 100, 20), QRect(127, y, 25, 20),
                               QRect(153, y, 25, 20)})
            face(p, r);
    }
    face(p, QRect(0, 42, 12, 29));
    face(p, QRect(31, 42, 20, 29));
    // Cut into the face just painted around it, so it has to come after that face; the same holds
    // for the total time below.
    well(p, QRect(36, 42, 8, 29));
    face(p, QRect(0, 72, 125, 38));
    face(p, QRect(126, 72, 150, 38));
    face(p, QRect(179, 0, 25, 38));
    well(p, QRect(126 + 7, 72 + 8, 60, 12), LcdBackground); // total time
    key(p, QRect(52, 53, 8, 18), false, true);
    key(p, QRect(61, 53, 8, 18), true, true);
    // the add, remove, select, misc and list menus: items normal and pressed
    for (int menu = 0; menu < 5; ++menu) {
        // The menus start at x 0, 54, 104, 154 and 204. The label loop below computes the same
        // positions again, so both have to change together.
        const int x = menu * 50 + (menu >= 1 ? 4 : 0);
        for (int item = 0; item < 4; ++item) {
            // Items are 18 high and stand 19 apart, so the fourth ends at 111 + 3 * 19 + 18 = 186,
            // the height of the picture.
            key(p, QRect(x, 111 + item * 19, 22, 18), false);
            key(p, QRect(x + 23, 111 + item * 19, 22, 18), true, true);
        }
        p.fillRect(QRect(x + 48 > 277 ? 277 : x + 48, 111, 3, 54), Accent.darker(200));
    }
    p.end();
    text(image, QPoint(26 + 18, 7), "PLAYLIST", CaptionText);
    text(image, QPoint(26 + 18, 28), "PLAYLIST", Engraved);
    const char* labels[5][4] = {{"url", "dir", "fil", ""},
                                {"all", "crp", "sel", "msc"},
                                {"inv", "non", "all", ""},
                                {"srt", "inf", "opt", ""},
                                {"new", "sav", "opn", ""}};
    for (int menu = 0; menu < 5; ++menu) {
        const int x = menu * 50 + (menu >= 1 ? 4 : 0);
        for (int item = 0; item < 4; ++item) {
            text(image, QPoint(x + 4, 111 + item * 19 + 7), labels[menu][item], CaptionText);
            // 27 is the pressed key's offset of 23 plus the same margin of 4. Three letters cover
            // 14 pixels, which leaves 4 on either side of the 22-wide key.
            text(image, QPoint(x + 27, 111 + item * 19 + 7), labels[menu][item], Accent);
        }
    }
    return image;
}

} // namespace

// The widths given for volume and balance are whole picture widths. A name without a branch gives
// a null image of size 0x0, so a picture newly marked as required but not painted here is stopped
// by the size check in writeClassicSkin().
QImage paintClassicPicture(const QString& name) {
    if (name == "main")
        return mainPicture();
    if (name == "titlebar")
        return titlebarPicture();
    if (name == "cbuttons")
        return cbuttonsPicture();
    if (name == "numbers")
        return numbersPicture(false);
    if (name == "nums_ex")
        return numbersPicture(true);
    if (name == "text")
        return textPicture();
    if (name == "posbar")
        return posbarPicture();
    if (name == "volume")
        return levelPicture(68, false);
    if (name == "balance")
        return levelPicture(47, true);
    if (name == "monoster")
        return monosterPicture();
    if (name == "playpaus")
        return playpausPicture();
    if (name == "shufrep")
        return shufrepPicture();
    if (name == "eqmain")
        return eqmainPicture();
    if (name == "eq_ex")
        return eqExPicture();
    if (name == "pledit")
        return pleditPicture();
    return {};
}

QString writeClassicSkin(const QString& path) {
    // Everything is painted and encoded in memory first. An error up to the removal of the old
    // file therefore leaves an existing archive at `path` as it was.
    std::vector<std::pair<QString, QByteArray>> files;
    for (const ClassicPicture& picture : classicPictures()) {
        if (!picture.required)
            continue;
        const QString name = QString::fromLatin1(picture.name) + QStringLiteral(".bmp");
        const QImage image = paintClassicPicture(QString::fromLatin1(picture.name));
        // The table in classicPictures() sets the size, and a painter that disagrees with it stops
        // the whole writing.
        if (image.size() != picture.size)
            return QStringLiteral("%1 is painted at the wrong size").arg(name);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
            return QStringLiteral("Cannot encode %1").arg(name);
        files.emplace_back(name, bytes);
    }
    // Spectrum bars from the accent at the top to a deep blue at the foot.
    QByteArray colors = "10,18,22 // background\n30,44,52 // dots\n";
    for (int i = 0; i < 16; ++i) {
        const QColor bar = QColor::fromHsv(190 + i * 2, 120 + i * 6, 255 - i * 9);
        colors += QByteArray::number(bar.red()) + ',' + QByteArray::number(bar.green()) + ',' +
                  QByteArray::number(bar.blue()) + (i == 0 ? " // spectrum, top\n" : "\n");
    }
    // With the 2 lines before the spectrum's 16, these 6 make 24. The lines are told apart by
    // their order alone, so none may be added or dropped in between.
    colors += "206,211,219 // oscilloscope\n170,190,205\n140,170,190\n110,150,175\n86,130,160\n"
              "76,200,240 // peak dots\n";
    files.emplace_back(QStringLiteral("viscolor.txt"), colors);
    files.emplace_back(
        QStringLiteral("pledit.txt"),
        QByteArray("[Text]\nNormal=#56D6FF\nCurrent=#FFFFFF\nNormalBG=#0A1216\nSelectedBG=#26495A\n"
                   "Font=Sans\n"));

    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return QStringLiteral("Cannot make %1").arg(path);
    for (const auto& [name, bytes] : files) {
        // The buffers live until zip_close() has written them.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source ||
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add() takes over the source only when it succeeds; after a failure it still
            // has to be freed here. zip_source_free() accepts null, which covers the case where no
            // source was made.
            zip_source_free(source);
            zip_discard(archive);
            return QStringLiteral("Cannot add %1 to %2").arg(name, path);
        }
    }
    // libzip does the actual writing here, so a full disk or an unwritable folder can show up only
    // now.
    if (zip_close(archive) != 0) {
        // The message belongs to the archive and has to be copied before zip_discard() frees it. A
        // failed zip_close() leaves the archive open, hence the discard.
        const QString reason = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return QStringLiteral("Cannot write %1 (%2)").arg(path, reason);
    }
    return {};
}

} // namespace vardeck::skins::classic
