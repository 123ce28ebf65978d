// The classic playlist window: pledit.bmp's tiled frame round the list,
// the list in the skin's colours and font, the scroll thumb, the totals and
// an open button menu.
#include "skins/classic/classicpaint.h"
#include "skins/classic/paintsupport.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace vardeck::skins::classic {

namespace sp = sprites;

// Sizes grow in whole steps from the minimum window, and a negative step count is taken as zero.
QSize playlistWindowSize(int widthSteps, int heightSteps) {
    return {sp::playlistMinimum.width() + sp::playlistStep.width() * std::max(0, widthSteps),
            sp::playlistMinimum.height() + sp::playlistStep.height() * std::max(0, heightSteps)};
}

// Counts whole rows, as the division drops a partly visible one. Width has no effect on the
// result, so zero width steps are passed.
int playlistVisibleRows(int heightSteps) {
    const int listHeight = playlistWindowSize(0, heightSteps).height() - sp::playlistTopHeight -
                           sp::playlistBottomHeight;
    return listHeight / sp::playlistRowHeight;
}

namespace {

// Corners and title are placed first, then the gaps between them are filled outward from the
// corner and from the title. Anything the tiles do not reach keeps what was painted before.
void paintTop(QPainter& painter, const ClassicSkin& skin, int width, bool active) {
    const sp::PlaylistFrame& frame = active ? sp::playlistFrameActive : sp::playlistFrameInactive;
    const int tile = frame.topTile.width();
    drawPart(painter, skin, "pledit", frame.topLeft, {0, 0});
    const int titleLeft = (width - frame.title.width()) / 2;
    drawPart(painter, skin, "pledit", frame.title, {titleLeft, 0});
    drawPart(painter, skin, "pledit", frame.topRight, {width - frame.topRight.width(), 0});
    // Tiles either side of the title; an odd one is split in two halves.
    const int tiles =
        (width - frame.title.width() - frame.topLeft.width() - frame.topRight.width()) / tile;
    for (int i = 0; i < tiles / 2; ++i) {
        drawPart(painter, skin, "pledit", frame.topTile, {frame.topLeft.width() + i * tile, 0});
        drawPart(painter, skin, "pledit", frame.topTile,
                 {titleLeft + frame.title.width() + i * tile, 0});
    }
    // With 5 tiles, two whole ones go on each side and the fifth is shared. Both pieces are taken
    // from the tile's left edge, and the right one gets the spare pixel of an odd width: a
    // 25-pixel tile gives 12 and 13.
    if (tiles % 2) {
        const int leftHalf = tile / 2;
        QRect half = frame.topTile;
        half.setWidth(leftHalf);
        drawPart(painter, skin, "pledit", half, {frame.topLeft.width() + tiles / 2 * tile, 0});
        half.setWidth(tile - leftHalf);
        drawPart(painter, skin, "pledit", half,
                 {titleLeft + frame.title.width() + tiles / 2 * tile, 0});
    }
}

void paintBottomAndSides(QPainter& painter, const ClassicSkin& skin, QSize size) {
    const int top = size.height() - sp::playlistBottomHeight;
    drawPart(painter, skin, "pledit", sp::playlistBottomLeft, {0, top});
    int tiles = (size.width() - sp::playlistBottomLeft.width() - sp::playlistBottomRight.width()) /
                sp::playlistBottomTile.width();
    // The visualiser background stands directly left of the bottom right corner in place of that
    // many plain tiles, so they are taken off the count before the loop lays the rest from the
    // left. A narrower window gets plain tiles alone.
    if (tiles >= sp::playlistVisualiserMinimumTiles) {
        tiles -= sp::playlistVisualiserMinimumTiles;
        drawPart(painter, skin, "pledit", sp::playlistVisualiserBackground,
                 {size.width() - sp::playlistBottomRight.width() -
                      sp::playlistVisualiserBackground.width(),
                  top});
    }
    for (int i = 0; i < tiles; ++i)
        drawPart(painter, skin, "pledit", sp::playlistBottomTile,
                 {sp::playlistBottomLeft.width() + i * sp::playlistBottomTile.width(), top});
    drawPart(painter, skin, "pledit", sp::playlistBottomRight,
             {size.width() - sp::playlistBottomRight.width(), top});

    const int sideTiles = (size.height() - sp::playlistTopHeight - sp::playlistBottomHeight) /
                          sp::playlistLeftTile.height();
    for (int i = 0; i < sideTiles; ++i) {
        const int y = sp::playlistTopHeight + i * sp::playlistLeftTile.height();
        drawPart(painter, skin, "pledit", sp::playlistLeftTile, {0, y});
        drawPart(painter, skin, "pledit", sp::playlistRightTile,
                 {size.width() - sp::playlistRightTile.width(), y});
    }
}

// QRect's two-point constructor counts both corners as inside, hence the extra 1 taken off each
// side. Without it the list would be one pixel too wide and too high.
QRect listArea(QSize size) {
    return QRect(sp::playlistListAt, QPoint(size.width() - sp::playlistListRightMargin - 1,
                                            size.height() - sp::playlistBottomHeight - 1));
}

void paintList(QPainter& painter, const ClassicSkin& skin, const PlaylistWindowState& state,
               QSize size) {
    const PlaylistLook& look = skin.playlist;
    const QRect area = listArea(size);
    painter.fillRect(area, look.normalBackground);
    QFont font(look.font);
    font.setPointSize(sp::playlistFontPointSize);
    // Classic lists are drawn without smoothing, in the exact colours.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    // Measured against the picture being painted, so that the widths follow its dots per inch and
    // agree with the text drawn below.
    const QFontMetrics metrics(font, painter.device());
    painter.save();
    painter.setClipRect(area);
    // One row more than fits, so that a strip left at the bottom shows the top of the next entry.
    // The clip cuts off what runs past the area: 60 pixels of 13-pixel rows would give 4 whole
    // rows and a part of a fifth.
    const int rows = area.height() / sp::playlistRowHeight + 1;
    for (int r = 0; r < rows; ++r) {
        const int index = state.firstShown + r;
        // A negative first index leaves blank rows at the top instead of reading before the list:
        // with -2, entry 0 appears in the third row.
        if (index < 0)
            continue;
        if (index >= state.entries.size())
            break;
        const PlaylistEntry& entry = state.entries[index];
        const QRect row(area.left(), area.top() + r * sp::playlistRowHeight, area.width(),
                        sp::playlistRowHeight);
        if (state.selected.contains(index))
            painter.fillRect(row, look.selectedBackground);
        // The current entry's colour does not depend on selection, so a selected current entry
        // shows both its own text colour and the selected background.
        painter.setPen(index == state.current ? look.current : look.normal);
        const QRect text = row.adjusted(2, 0, -3, 0);
        const int lengthWidth =
            entry.length.isEmpty() ? 0 : metrics.horizontalAdvance(entry.length);
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, entry.length);
        painter.save();
        // The title must stop 4 pixels short of the length: a 30-pixel length takes 34 off the
        // right, an empty one takes nothing. Intersecting keeps the list's clip in force for the
        // partial last row, and the inner save and restore stop one row's narrower clip from
        // carrying over to the next.
        painter.setClipRect(text.adjusted(0, 0, -(lengthWidth + (lengthWidth ? 4 : 0)), 0),
                            Qt::IntersectClip);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(entry.number) + QLatin1String(". ") + entry.title);
        painter.restore();
    }
    painter.restore();
}

void paintScrollThumb(QPainter& painter, const ClassicSkin& skin, const PlaylistWindowState& state,
                      QSize size) {
    const int listHeight = size.height() - sp::playlistTopHeight - sp::playlistBottomHeight;
    const int rows = listHeight / sp::playlistRowHeight;
    // The number of positions the list can scroll to beyond the first, using the same whole-row
    // count as playlistVisibleRows(). It is zero or less when all entries fit, and the thumb then
    // rests at the top, which also avoids dividing by zero.
    const int range = int(state.entries.size()) - rows;
    const int travel = listHeight - sp::playlistScrollThumbNormal.height() - 1;
    int y = 0;
    if (range > 0)
        y = (std::clamp(state.firstShown, 0, range) * travel + range / 2) / range;
    drawPart(painter, skin, "pledit",
             state.pressed == PlaylistControl::ScrollBar ? sp::playlistScrollThumbPressed
                                                         : sp::playlistScrollThumbNormal,
             {size.width() - sp::playlistScrollFromRight, sp::playlistTopHeight + y});
}

void paintOpenMenu(QPainter& painter, const ClassicSkin& skin, const PlaylistWindowState& state,
                   QSize size) {
    // Turns the control into an index, which relies on the menu controls following AddMenu in the
    // same order as playlistMenus. A value outside that run means no menu is drawn.
    const int menuIndex = int(state.openMenu) - int(PlaylistControl::AddMenu);
    if (menuIndex < 0 || menuIndex >= int(sp::playlistMenus.size()))
        return;
    const sp::PlaylistMenu& menu = sp::playlistMenus[menuIndex];
    const int left = menu.fromRight ? size.width() - menu.left : menu.left;
    const int bottom =
        size.height() - sp::playlistMenuFromBottom + sp::playlistMenuItemSize.height();
    // Menus are anchored at the bottom and grow upward, so the item count moves the top edge:
    // three items start three item heights above the bottom. Item 0 is the uppermost.
    const int top = bottom - menu.itemCount * sp::playlistMenuItemSize.height();
    drawPart(painter, skin, "pledit", menu.bar, {left - menu.bar.width(), top});
    for (int i = 0; i < menu.itemCount; ++i) {
        QRect item = menu.items[i];
        // This moves the place read in pledit, not the place drawn: the highlighted face lies at a
        // fixed horizontal distance from the normal one. A highlightedItem that matches no item
        // leaves them all normal.
        if (i == state.highlightedItem)
            item.translate(sp::playlistMenuItemHighlight, 0);
        drawPart(painter, skin, "pledit", item,
                 {left, top + i * sp::playlistMenuItemSize.height()});
    }
}

// Takes just the width, as the rolled-up window has a fixed height. The right end is placed by the
// active picture's width in both states, so the buttons keep their place when focus changes.
void paintShaded(QPainter& painter, const ClassicSkin& skin, const PlaylistWindowState& state,
                 int width) {
    drawPart(painter, skin, "pledit", sp::playlistShadeLeft, {0, 0});
    const int tiles =
        (width - sp::playlistShadeLeft.width() - sp::playlistShadeRightActive.width()) /
        sp::playlistShadeTile.width();
    for (int i = 0; i < tiles; ++i)
        drawPart(painter, skin, "pledit", sp::playlistShadeTile,
                 {sp::playlistShadeLeft.width() + i * sp::playlistShadeTile.width(), 0});
    drawPart(painter, skin, "pledit",
             state.active ? sp::playlistShadeRightActive : sp::playlistShadeRightInactive,
             {width - sp::playlistShadeRightActive.width(), 0});
    // The buttons' normal faces are the right end's own.
    if (state.pressed == PlaylistControl::Shade)
        drawPart(painter, skin, "pledit", sp::playlistUnshadePressed,
                 {width - sp::playlistShadeFromRight.x(), sp::playlistShadeFromRight.y()});
    if (state.pressed == PlaylistControl::Close)
        drawPart(painter, skin, "pledit", sp::playlistClosePressed,
                 {width - sp::playlistCloseFromRight.x(), sp::playlistCloseFromRight.y()});
}

} // namespace

QImage paintPlaylistWindow(const ClassicSkin& skin, const PlaylistWindowState& state) {
    const QSize size = playlistWindowSize(state.widthSteps, state.heightSteps);
    // The picture starts out black, which is what shows wherever the skin lacks pledit or has one
    // too small for a sprite. Shading keeps the width and swaps the height for the fixed shaded
    // one.
    QImage picture =
        newWindowPicture(state.shaded ? QSize(size.width(), sp::shadedSize.height()) : size);
    // 96 dots per inch, so the font's point size means what it does on a
    // desktop whatever the platform reports.
    picture.setDotsPerMeterX(3780);
    // 96 dots per inch divided by 0.0254 metres is 3779.5, rounded up. Both must be set before the
    // painter opens, as the list's font is sized from them.
    picture.setDotsPerMeterY(3780);
    {
        // The inner scope ends the painter before the picture is doubled or returned, since an
        // image should not be copied or handed on while it is still being painted.
        QPainter painter(&picture);
        if (state.shaded) {
            paintShaded(painter, skin, state, size.width());
        } else {
            // The order is the stacking order: the frame goes over the list's edges, the thumb and
            // pressed buttons over the frame, and the open menu over everything. The list also
            // comes first because it draws its text in the painter's default composition mode,
            // while drawPart() leaves the mode at Source for whatever follows.
            paintList(painter, skin, state, size);
            paintTop(painter, skin, size.width(), state.active);
            paintBottomAndSides(painter, skin, size);
            paintScrollThumb(painter, skin, state, size);
            // The frame pictures already carry the normal button faces, so a button needs drawing
            // just while it is pressed.
            if (state.pressed == PlaylistControl::Close)
                drawPart(painter, skin, "pledit", sp::playlistClosePressed,
                         {size.width() - sp::playlistCloseFromRight.x(),
                          sp::playlistCloseFromRight.y()});
            if (state.pressed == PlaylistControl::Shade)
                drawPart(painter, skin, "pledit", sp::playlistShadePressed,
                         {size.width() - sp::playlistShadeFromRight.x(),
                          sp::playlistShadeFromRight.y()});
            const QPoint totals = sp::playlistTotalsFromBottomRight;
            drawBitmapText(painter, skin, state.totalTime,
                           QRect(size.width() - totals.x(), size.height() - totals.y(),
                                 sp::playlistTotalsWidth, sp::textCell.height()));
            paintOpenMenu(painter, skin, state, size);
        }
    }
    // Doubling comes last, so all the painting above works in single-size coordinates.
    return state.doubleSize ? doubled(picture) : picture;
}

} // namespace vardeck::skins::classic
