// Hit areas of the classic windows, from the sprite table.
#include "skins/classic/classichit.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"

#include <algorithm>
#include <cmath>

namespace vardeck::skins::classic {

namespace sp = sprites;

namespace {

// A slider's value from the thumb's left edge under the pointer: the
// pointer holds the thumb by its middle.
double sliderFraction(int x, QRect track, int thumbWidth) {
    // The track must be wider than the thumb: the clamp needs an upper bound of at least 0 and the
    // division a travel above 0.
    const int travel = track.width() - thumbWidth;
    // With a track 100 wide and a thumb 20 wide the travel is 80, so a pointer 50 pixels into the
    // track gives offset 40 and the value 0.5. The clamp makes the outer half thumb at either end
    // give exactly 0 or 1.
    const int offset = std::clamp(x - track.left() - thumbWidth / 2, 0, travel);
    return double(offset) / travel;
}

} // namespace

// Tests the areas in a fixed order and returns the first that holds the point, so where areas
// overlap the order decides. The shaded strip's own controls come first, then the title bar shared
// by both forms, then the controls of the full window. A point on none of them gives
// MainControl::None with value 0.
MainHit mainWindowHit(QPoint p, bool shaded) {
    struct Area {
        QRect rect;
        MainControl control;
    };
    // Buttons before the title bar they sit on.
    static const Area titleAreas[] = {
        {sp::menuButton.normal.destination(), MainControl::Menu},
        {sp::minimizeButton.normal.destination(), MainControl::Minimize},
        {sp::shadeButton.normal.destination(), MainControl::Shade},
        {sp::closeButton.normal.destination(), MainControl::Close},
        {QRect(0, 0, sp::mainSize.width(), 14), MainControl::TitleBar},
    };
    // These tests must run before the title bar's, whose area spans the whole width of rows 0 to
    // 13 and would take their points.
    if (shaded) {
        // The order must match sp::shadeTransportAreas, since one index serves both.
        static constexpr MainControl transport[] = {MainControl::Previous, MainControl::Play,
                                                    MainControl::Pause,    MainControl::Stop,
                                                    MainControl::Next,     MainControl::Eject};
        for (int i = 0; i < 6; ++i)
            if (sp::shadeTransportAreas[i].contains(p))
                return {transport[i], 0};
        const QRect position = sp::shadePositionBackground.destination();
        if (position.contains(p)) {
            // The shaded slider keeps the thumb's x between two fixed columns instead of using the
            // track's width. The thumb is placed one pixel left of the pointer, and its first
            // column gives 0, its last 1.
            const int travel = sp::shadeThumbLast - sp::shadeThumbFirst;
            const int x =
                std::clamp(p.x() - position.left() - 1, sp::shadeThumbFirst, sp::shadeThumbLast);
            return {MainControl::Position, double(x - sp::shadeThumbFirst) / travel};
        }
        // united() is the bounding rectangle of both, so a gap between minutes and seconds counts
        // as the time too.
        if (sp::shadeMinutesArea.united(sp::shadeSecondsArea).contains(p))
            return {MainControl::Time, 0};
    }
    for (const Area& area : titleAreas)
        if (area.rect.contains(p))
            return {area.control, 0};
    // A shaded window ends here. For the full window this also drops points outside the picture
    // before the body's areas are tested.
    if (shaded || !QRect(QPoint(0, 0), sp::mainSize).contains(p))
        return {};

    // The clutterbar's letters, by rows of the bar.
    const QRect clutter = sp::clutterBackground.destination();
    if (clutter.contains(p)) {
        // Each number is the first row after a letter, counted from the bar's top: row 17 is still
        // the second letter, row 18 already the third. A row from 43 on matches none and goes on
        // to the tests below.
        static constexpr int ends[] = {10, 18, 26, 34, 43};
        static constexpr MainControl letters[] = {
            MainControl::ClutterOptions, MainControl::ClutterAlwaysOnTop,
            MainControl::ClutterFileInfo, MainControl::ClutterDoubleSize,
            MainControl::ClutterVisualisation};
        const int y = p.y() - clutter.top();
        for (int i = 0; i < 5; ++i)
            if (y < ends[i])
                return {letters[i], 0};
    }

    const QRect position = sp::positionBackground.destination();
    if (position.contains(p))
        return {MainControl::Position,
                sliderFraction(p.x(), position, sp::positionThumb.normal.source.width())};
    const QRect volume = sp::volumeBackground.destination();
    if (volume.contains(p)) {
        // The travel is a constant of its own, not the track's width less the thumb, so a pointer
        // beyond it stays at 100.
        const int travel = sp::volumeTravel;
        const int offset = std::clamp(
            p.x() - volume.left() - sp::volumeThumb.normal.source.width() / 2, 0, travel);
        // Adding half the travel rounds the integer division to the nearest percent. With a travel
        // of 60, offset 40 gives (4000 + 30) / 60 = 67, where plain division gives 66.
        return {MainControl::Volume, double((offset * 100 + travel / 2) / travel)};
    }
    const QRect balance = sp::balanceBackground.destination();
    if (balance.contains(p)) {
        const int travel = sp::balanceTravel;
        const int offset = std::clamp(
            p.x() - balance.left() - sp::balanceThumb.normal.source.width() / 2, 0, travel);
        // Maps 0..travel to -100..100. The division drops its fraction before 100 is taken off, so
        // values round towards the left: with a travel of 24, offset 12 gives 0 and offset 5 gives
        // 41 - 100 = -59.
        return {MainControl::Balance, double(offset * 200 / travel - 100)};
    }

    // Searched from the top, so an earlier entry wins where two overlap. The title text's area is
    // made 3 rows taller above and below. A toggle is found by its off picture's place whatever
    // its state.
    static const Area areas[] = {
        {sp::timeArea, MainControl::Time},
        {sp::visualiserArea, MainControl::Visualiser},
        {sp::titleTextArea.adjusted(0, -3, 0, 3), MainControl::TitleText},
        {sp::previousButton.normal.destination(), MainControl::Previous},
        {sp::playButton.normal.destination(), MainControl::Play},
        {sp::pauseButton.normal.destination(), MainControl::Pause},
        {sp::stopButton.normal.destination(), MainControl::Stop},
        {sp::nextButton.normal.destination(), MainControl::Next},
        {sp::ejectButton.normal.destination(), MainControl::Eject},
        // Shuffle's picture is one pixel wider than its place before repeat.
        {sp::repeatToggle.off.normal.destination(), MainControl::Repeat},
        {sp::shuffleToggle.off.normal.destination(), MainControl::Shuffle},
        {sp::equalizerToggle.off.normal.destination(), MainControl::EqualizerToggle},
        {sp::playlistToggle.off.normal.destination(), MainControl::PlaylistToggle},
        {sp::aboutArea, MainControl::About},
    };
    for (const Area& area : areas)
        if (area.rect.contains(p))
            return {area.control, 0};
    return {};
}

// Looks at the title bar first, which both forms share, and only then at the body. Band and value
// keep their defaults of -1 and 0 except on a slider.
EqualizerHit equalizerWindowHit(QPoint p, bool shaded) {
    EqualizerHit hit;
    if (sp::equalizerCloseButton.normal.destination().contains(p))
        hit.control = EqualizerControl::Close;
    else if (sp::equalizerShadeButton.normal.destination().contains(p))
        hit.control = EqualizerControl::Shade;
    else if (QRect(0, 0, sp::equalizerSize.width(), 14).contains(p))
        hit.control = EqualizerControl::TitleBar;
    // A hit in the title bar is final. Otherwise a shaded window or a point outside the picture
    // returns the untouched None.
    if (hit.control != EqualizerControl::None || shaded ||
        !QRect(QPoint(0, 0), sp::equalizerSize).contains(p))
        return hit;

    // The value is the thumb's top edge in pixels below the slider's top, so 0 is at the top and
    // each pixel down adds one. With a thumb 10 high, a point 25 below the top gives 20.
    const auto sliderValue = [](int y, QPoint at) {
        const int thumb = sp::equalizerThumbNormal.height();
        return std::clamp(y - at.y() - thumb / 2, 0, equalizerSliderMaximum);
    };
    if (QRect(sp::preampAt, sp::equalizerSliderSize).contains(p))
        return {EqualizerControl::Preamp, -1, sliderValue(p.y(), sp::preampAt)};
    for (int band = 0; band < sp::equalizerBands; ++band)
        if (QRect(sp::bandAt(band), sp::equalizerSliderSize).contains(p))
            return {EqualizerControl::Band, band, sliderValue(p.y(), sp::bandAt(band))};
    if (sp::equalizerOnToggle.off.normal.destination().contains(p))
        hit.control = EqualizerControl::On;
    else if (sp::equalizerAutoToggle.off.normal.destination().contains(p))
        hit.control = EqualizerControl::Auto;
    else if (sp::presetsButton.normal.destination().contains(p))
        hit.control = EqualizerControl::Presets;
    else if (sp::graphBackground.destination().contains(p))
        hit.control = EqualizerControl::Graph;
    return hit;
}

// All places are worked out from the current size, since parts keep their distance to the right or
// bottom edge as the window grows. The first match wins, so the order of the tests is the stacking
// order.
PlaylistHit playlistWindowHit(QPoint p, const PlaylistWindowState& state) {
    const QSize size = playlistWindowSize(state.widthSteps, state.heightSteps);
    const int w = size.width();
    const int h = state.shaded ? sp::shadedSize.height() : size.height();
    if (!QRect(0, 0, w, h).contains(p))
        return {};
    // The offset's x is the distance from the window's right edge to the button's left edge, its y
    // the distance from the top. In a window 300 wide, x = 11 puts the 9x9 button at columns 289
    // to 297.
    const auto fromRight = [w](QPoint offset) { return QRect(w - offset.x(), offset.y(), 9, 9); };
    if (fromRight(sp::playlistCloseFromRight).contains(p))
        return {PlaylistControl::Close};
    if (fromRight(sp::playlistShadeFromRight).contains(p))
        return {PlaylistControl::Shade};
    // When shaded, whatever is not one of the two buttons is title bar, so the code below can rely
    // on the full height.
    if (state.shaded || p.y() < sp::playlistTopHeight)
        return {PlaylistControl::TitleBar};

    // An open menu lies over everything else.
    const int menuIndex = int(state.openMenu) - int(PlaylistControl::AddMenu);
    // The menu values of PlaylistControl must follow AddMenu without a gap, in the order of
    // sp::playlistMenus. A value outside that range means that no menu is open.
    if (menuIndex >= 0 && menuIndex < int(sp::playlistMenus.size())) {
        const sp::PlaylistMenu& menu = sp::playlistMenus[menuIndex];
        const int left = menu.fromRight ? w - menu.left : menu.left;
        const int itemHeight = sp::playlistMenuItemSize.height();
        // The lower edge of the menu's button. The items are stacked upwards from it, so the
        // lowest item covers the button. With items 18 high, three of them and the button's top at
        // 100, the bottom is 118 and the items start at 64; a point at y = 82 is item 1.
        const int bottom = h - sp::playlistMenuFromBottom + itemHeight;
        const QRect items(left, bottom - menu.itemCount * itemHeight,
                          sp::playlistMenuItemSize.width(), menu.itemCount * itemHeight);
        // A point beside the items is not swallowed by the open menu but goes on to the tests
        // below.
        if (items.contains(p))
            return {PlaylistControl::MenuItem, -1, (p.y() - items.top()) / itemHeight};
    }

    // This QRect constructor takes the bottom right pixel as part of the rectangle, hence the -1
    // on both axes.
    const QRect list(sp::playlistListAt,
                     QPoint(w - sp::playlistListRightMargin - 1, h - sp::playlistBottomHeight - 1));
    if (list.contains(p))
        return {PlaylistControl::List,
                state.firstShown + (p.y() - list.top()) / sp::playlistRowHeight};
    const QRect scroll(w - sp::playlistScrollFromRight, sp::playlistTopHeight,
                       sp::playlistScrollThumbNormal.width(), list.height());
    if (scroll.contains(p)) {
        const int thumb = sp::playlistScrollThumbNormal.height();
        // The thumb stops one pixel short of the list's height. With a list 59 high and a thumb of
        // 18 the travel is 40, and a pointer 29 below the top gives 20 / 40 = 0.5. The list must
        // be higher than the thumb by more than one pixel.
        const int travel = list.height() - thumb - 1;
        const int y = std::clamp(p.y() - scroll.top() - thumb / 2, 0, travel);
        return {PlaylistControl::ScrollBar, -1, -1, double(y) / travel};
    }

    const QPoint corner(w, h);
    // Tested before the buttons near the corner, so the grip wins where they meet.
    if (QRect(corner - QPoint(sp::playlistResizeGrip.width(), sp::playlistResizeGrip.height()),
              sp::playlistResizeGrip)
            .contains(p))
        return {PlaylistControl::Resize};
    // The rectangle's x and y are distances from the window's bottom right corner back to the
    // area's top left; width and height are used as they are.
    const auto cornerRect = [&](QRect fromBottomRight) {
        return QRect(w - fromBottomRight.x(), h - fromBottomRight.y(), fromBottomRight.width(),
                     fromBottomRight.height());
    };
    // In the order of sp::playlistMiniButtonsFromBottomRight, which shares the index.
    static constexpr PlaylistControl mini[] = {PlaylistControl::Previous, PlaylistControl::Play,
                                               PlaylistControl::Pause,    PlaylistControl::Stop,
                                               PlaylistControl::Next,     PlaylistControl::Eject};
    for (int i = 0; i < 6; ++i)
        if (cornerRect(sp::playlistMiniButtonsFromBottomRight[i]).contains(p))
            return {mini[i]};
    if (cornerRect(sp::playlistScrollUpFromBottomRight).contains(p))
        return {PlaylistControl::ScrollUp};
    if (cornerRect(sp::playlistScrollDownFromBottomRight).contains(p))
        return {PlaylistControl::ScrollDown};

    // The closed menus' buttons. The index is turned back into a control by the same numbering
    // from AddMenu that the open menu's test uses.
    for (int i = 0; i < int(sp::playlistMenus.size()); ++i) {
        const sp::PlaylistMenu& menu = sp::playlistMenus[i];
        const int left = menu.fromRight ? w - menu.left : menu.left;
        if (QRect(QPoint(left, h - sp::playlistMenuFromBottom), sp::playlistMenuItemSize)
                .contains(p))
            return {PlaylistControl(int(PlaylistControl::AddMenu) + i)};
    }
    return {};
}

} // namespace vardeck::skins::classic
