// Vector glyphs, each designed on a 16 x 16 grid and scaled to its box.
#include "ui/widgets/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace vardeck::widgets {

namespace {

// Draws the button icons as vector shapes, so that one design serves any size. The entry point,
// drawGlyph, maps a 16 x 16 grid onto the largest centred square of the box, and drawOnGrid then
// builds the chosen shape in grid units. Shapes are painted by one fill helper and one stroke
// helper, each setting both pen and brush, so none depends on what was drawn before it. The
// caller's painter state is saved and restored around the whole drawing.
QPolygonF triangle(QPointF a, QPointF b, QPointF c) {
    return QPolygonF({a, b, c});
}

void fillPath(QPainter& p, const QPainterPath& path, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

void strokePath(QPainter& p, const QPainterPath& path, const QColor& color, qreal width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Draws on the 16 x 16 design grid; the caller has scaled the painter.
void drawOnGrid(QPainter& p, Glyph glyph, const QColor& c) {
    QPainterPath path;
    switch (glyph) {
    case Glyph::Play:
        path.addPolygon(triangle({4, 2.5}, {13.5, 8}, {4, 13.5}));
        // addPolygon leaves its outline open; closing it ends the subpath.
        path.closeSubpath();
        fillPath(p, path, c);
        break;
    case Glyph::Pause:
        path.addRect(QRectF(3.5, 3, 3.2, 10));
        path.addRect(QRectF(9.3, 3, 3.2, 10));
        fillPath(p, path, c);
        break;
    case Glyph::Stop:
        path.addRect(QRectF(3.5, 3.5, 9, 9));
        fillPath(p, path, c);
        break;
    case Glyph::Previous:
        path.addRect(QRectF(2.5, 3.5, 2, 9));
        // The tip at x 4.5 touches the right edge of the bar, which runs from 2.5 to 4.5.
        path.addPolygon(triangle({4.5, 8}, {9.5, 3.5}, {9.5, 12.5}));
        path.closeSubpath();
        path.addPolygon(triangle({9, 8}, {14, 3.5}, {14, 12.5}));
        path.closeSubpath();
        fillPath(p, path, c);
        break;
    case Glyph::Next:
        path.addPolygon(triangle({2, 3.5}, {7, 8}, {2, 12.5}));
        path.closeSubpath();
        path.addPolygon(triangle({6.5, 3.5}, {11.5, 8}, {6.5, 12.5}));
        path.closeSubpath();
        path.addRect(QRectF(11.5, 3.5, 2, 9));
        fillPath(p, path, c);
        break;
    case Glyph::Eject:
        path.addPolygon(triangle({8, 2.5}, {14, 9}, {2, 9}));
        path.closeSubpath();
        path.addRect(QRectF(2, 11, 12, 2.5));
        fillPath(p, path, c);
        break;
    case Glyph::Close:
        path.moveTo(4, 4);
        path.lineTo(12, 12);
        // A second moveTo starts a separate line, so the two diagonals are not joined along an
        // edge.
        path.moveTo(12, 4);
        path.lineTo(4, 12);
        strokePath(p, path, c, 2.2);
        break;
    case Glyph::Minimise:
        path.addRect(QRectF(3.5, 10.5, 9, 2.2));
        fillPath(p, path, c);
        break;
    case Glyph::BarMode:
        path.moveTo(3.5, 10.5);
        path.lineTo(8, 5.5);
        path.lineTo(12.5, 10.5);
        strokePath(p, path, c, 2.2);
        break;
    case Glyph::Mixer:
        for (int i = 0; i < 3; ++i) {
            // The rails stand at x 3.5, 8 and 12.5. Each is painted before its knob, so the knob
            // lies on top.
            const qreal x = 3.5 + i * 4.5;
            QPainterPath line;
            line.moveTo(x, 2.5);
            line.lineTo(x, 13.5);
            strokePath(p, line, c, 1.2);
            // Knob heights from left to right are 9.5, 4.5 and 7, with smaller values higher up.
            const qreal knob = (i == 1) ? 4.5 : (i == 0 ? 9.5 : 7);
            QPainterPath k;
            k.addRoundedRect(QRectF(x - 2, knob - 1.3, 4, 2.6), 0.8, 0.8);
            fillPath(p, k, c);
        }
        break;
    case Glyph::Info:
        path.addEllipse(QRectF(1.8, 1.8, 12.4, 12.4));
        strokePath(p, path, c, 1.4);
        {
            // A path of its own, because the ring is stroked while the dot and stem are filled.
            QPainterPath i;
            i.addEllipse(QRectF(7.1, 4, 1.8, 1.8));
            i.addRect(QRectF(7.2, 7, 1.6, 5));
            fillPath(p, i, c);
        }
        break;
    case Glyph::Playlist:
        for (int i = 0; i < 4; ++i) {
            // Rows start at y 3, 6, 9 and 12, each a short mark followed by a long bar.
            path.addRect(QRectF(2, 3 + i * 3, 2, 1.6));
            path.addRect(QRectF(5.5, 3 + i * 3, 8.5, 1.6));
        }
        fillPath(p, path, c);
        break;
    case Glyph::Equalizer: {
        const qreal heights[] = {6, 10, 8, 12, 7};
        for (int i = 0; i < 5; ++i)
            path.addRect(QRectF(2 + i * 2.6, 14 - heights[i], 1.8, heights[i]));
        fillPath(p, path, c);
        break;
    }
    case Glyph::Title:
        path.addRoundedRect(QRectF(2, 3, 12, 10), 1.5, 1.5);
        strokePath(p, path, c, 1.3);
        {
            QPainterPath bars;
            bars.addRect(QRectF(4.5, 5.8, 7, 1.4));
            bars.addRect(QRectF(4.5, 8.8, 4.5, 1.4));
            fillPath(p, bars, c);
        }
        break;
    case Glyph::Options: {
        // A cog: ring with eight teeth.
        for (int i = 0; i < 8; ++i) {
            QPainterPath tooth;
            // The tooth is placed around the origin, pointing up from 4 to 7 units out, so that
            // rotating turns it about the cog's centre. Its inner end lies within the ring's
            // radius of 4.6, which leaves no gap.
            tooth.addRect(QRectF(-1.2, -7, 2.4, 3));
            // Saved and restored for each tooth, else the shifts and turns would add up.
            p.save();
            p.translate(8, 8);
            p.rotate(i * 45.0);
            fillPath(p, tooth, c);
            p.restore();
        }
        path.addEllipse(QPointF(8, 8), 4.6, 4.6);
        path.addEllipse(QPointF(8, 8), 2, 2);
        // Under the odd-even rule the area inside both circles counts as outside, which leaves a
        // hole of radius 2.
        path.setFillRule(Qt::OddEvenFill);
        fillPath(p, path, c);
        break;
    }
    case Glyph::Disc:
        path.addEllipse(QPointF(8, 8), 6.3, 6.3);
        path.addEllipse(QPointF(8, 8), 1.8, 1.8);
        // Same rule as for the cog: the inner circle of radius 1.8 stays open.
        path.setFillRule(Qt::OddEvenFill);
        fillPath(p, path, c);
        break;
    case Glyph::Browser:
        path.moveTo(1.5, 4);
        path.lineTo(6, 4);
        path.lineTo(7.5, 5.5);
        path.lineTo(14.5, 5.5);
        path.lineTo(14.5, 13);
        path.lineTo(1.5, 13);
        path.closeSubpath();
        fillPath(p, path, c);
        break;
    case Glyph::Power:
        // Angles run counter-clockwise from three o'clock. Starting at 60 degrees and sweeping 300
        // clockwise ends at 120, leaving the top 60 degrees open for the vertical line. arcMoveTo
        // places the start on the arc, so no line leads in from the origin.
        path.arcMoveTo(QRectF(2.5, 3, 11, 11), 60);
        path.arcTo(QRectF(2.5, 3, 11, 11), 60, -300);
        path.moveTo(8, 1.5);
        path.lineTo(8, 7.5);
        strokePath(p, path, c, 1.8);
        break;
    }
}

} // namespace

void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color) {
    const qreal side = std::min(box.width(), box.height());
    // An empty or negative box draws nothing; button sizes too small for the margin end here.
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Shifting comes before scaling, so the offset is in the caller's units. A 20 x 15 box at the
    // origin has side 15, moves by (2.5, 0) and scales by 0.9375.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 16.0, side / 16.0);
    drawOnGrid(painter, glyph, color);
    painter.restore();
}

} // namespace vardeck::widgets
