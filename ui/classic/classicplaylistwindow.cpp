// The classic playlist window over the player's list.
#include "ui/classic/classicplaylistwindow.h"

#include "app/player.h"
#include "app/playertext.h"
#include "app/shell.h"
#include "skins/classic/classichit.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"
#include "ui/classic/classicsongtitle.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace vardeck::ui::classic {

namespace cs = skins::classic;
using app::CommandId;
using cs::PlaylistControl;

namespace {

// Minutes are not split into hours, and seconds are padded to two digits: 65 gives 1:05 and 3725
// gives 62:05.
QString minutesText(long long seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each signal about the list leads to the same refresh, which rebuilds the whole state, so no
// change has to be applied piecemeal. The height is set before the first refresh because the
// scroll limit is worked out from it.
ClassicPlaylistWindow::ClassicPlaylistWindow(app::Shell& shell, const cs::ClassicSkin* skin)
    : m_shell(shell), m_player(shell.player()), m_skin(skin) {
    setWindowTitle(QStringLiteral("Playlist"));
    connect(&m_shell, &app::Shell::playlistRedrawDue, this, &ClassicPlaylistWindow::refresh);
    connect(&m_player, &app::Player::playlistChanged, this, &ClassicPlaylistWindow::refresh);
    connect(&m_player, &app::Player::entryChanged, this, &ClassicPlaylistWindow::refresh);
    connect(&m_player, &app::Player::entryRemoved, this, &ClassicPlaylistWindow::refresh);
    connect(&m_player, &app::Player::playlistIndexChanged, this, &ClassicPlaylistWindow::refresh);
    m_state.heightSteps = 2;
    refresh();
    setSkin(skin);
}

void ClassicPlaylistWindow::setSkin(const cs::ClassicSkin* skin) {
    // The window keeps the pointer and paints through it later, so the skin must outlive its use
    // here.
    m_skin = skin;
    useShape({}, *skin, QStringLiteral("pnormal"));
}

void ClassicPlaylistWindow::setSizeSteps(int widthSteps, int heightSteps) {
    // Sizes are counted in steps added to the smallest window, not in pixels. Callers may pass
    // values out of range, as a drag past the smallest size does with negative ones.
    m_state.widthSteps = std::clamp(widthSteps, 0, 60);
    m_state.heightSteps = std::clamp(heightSteps, 0, 40);
    // A taller window shows more rows, which lowers the last allowed first row, so the scroll
    // position is limited again. scrollTo also repaints at the new size.
    scrollTo(m_state.firstShown);
}

void ClassicPlaylistWindow::setSelection(const QVector<int>& rows) {
    // The rows are taken as given. refresh drops those outside the list and works out the selected
    // time, so runMenuItem calls it afterwards.
    m_state.selected = rows;
    repaintState();
}

void ClassicPlaylistWindow::refresh() {
    const media::TMPEGAudioList& list = m_player.playlist();
    m_state.entries.clear();
    m_state.entries.reserve(list.Count());
    long long total = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const media::TMPEGAudio& song = list[i];
        total += song.Data.Duration;
        // Rows count from 0 in the code and from 1 on the screen. A duration of 0 is shown as
        // blank, not as 0:00.
        m_state.entries.push_back(
            {i + 1, classicSongTitle(song),
             song.Data.Duration ? minutesText(song.Data.Duration) : QString()});
    }
    long long selected = 0;
    // The selection holds row numbers, and the list may have grown shorter since. With rows 1 and
    // 4 selected and four entries left, row 4 is dropped and row 1 stays, so list[row] is not read
    // past the end.
    QVector<int> kept;
    for (int row : std::as_const(m_state.selected))
        if (row >= 0 && row < list.Count()) {
            kept << row;
            selected += list[row].Data.Duration;
        }
    m_state.selected = kept;
    // An empty list has no current row, marked by -1. It needs its own case because std::clamp
    // with an upper bound of -1 below the lower bound of 0 is undefined.
    m_state.current =
        list.Count() > 0 ? std::clamp(m_player.playlistIndex(), 0, list.Count() - 1) : -1;
    // Selected time first, then the whole list, such as 3:20/45:10.
    m_state.totalTime = minutesText(selected) + QLatin1Char('/') + minutesText(total);
    // Limits the old scroll position to the new length and repaints, so refresh needs no repaint
    // of its own.
    scrollTo(m_state.firstShown);
}

int ClassicPlaylistWindow::lastFirstShown() const {
    // The highest first row that still fills the window: 30 entries with 10 visible rows give 20.
    // A list that fits gives 0, so it cannot scroll.
    return std::max(0, int(m_state.entries.size()) - cs::playlistVisibleRows(m_state.heightSteps));
}

void ClassicPlaylistWindow::scrollTo(int firstShown) {
    // Scrolling goes through here, so callers can pass a row before the start or past the end, as
    // the scroll buttons and the wheel do.
    m_state.firstShown = std::clamp(firstShown, 0, lastFirstShown());
    repaintState();
}

void ClassicPlaylistWindow::repaintState() {
    m_state.active = isActiveWindow() || !isVisible();
    const QSize size = cs::playlistWindowSize(m_state.widthSteps, m_state.heightSteps);
    // Shading keeps the width the user chose and takes only the height of the shaded strip.
    fitTo(m_state.shaded ? QSize(size.width(), cs::sprites::shadedSize.height()) : size);
    if (isVisible()) // a hidden window is painted when it shows
        showPicture(cs::paintPlaylistWindow(*m_skin, m_state));
}

// The rows are taken by value on purpose. Callers pass `m_state.selected`, which refresh rewrites
// when the player reports a removed entry, and a reference would change under the loop.
void ClassicPlaylistWindow::removeRows(QVector<int> rows) {
    // Deletes from the bottom up, since each removal moves the later rows up by one. For rows 2
    // and 5, removing 2 first would leave the old row 5 at 4. A duplicate is dropped because its
    // second removal would hit the neighbour that moved into its place.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        m_player.deleteEntry(row);
    // Cleared before the announcement, so that leftover numbers do not mark the songs that moved
    // into those rows.
    m_state.selected.clear();
    m_player.announcePlaylist();
}

void ClassicPlaylistWindow::runMenuItem(PlaylistControl menu, int item) {
    // `item` counts from 0 in the order named beside each case; the last branch takes the
    // remaining numbers.
    app::CommandTable& commands = m_player.commands();
    switch (menu) {
    case PlaylistControl::AddMenu: // URL, folder, files
        commands.trigger(item == 0   ? CommandId::OpenInternetSong
                         : item == 1 ? CommandId::AddDirectory
                                     : CommandId::AddFiles);
        break;
    case PlaylistControl::RemoveMenu: // all, crop, selected, misc
        if (item == 0) {
            commands.trigger(CommandId::ClearList);
        } else if (item == 1) {
            // Crop removes what is not selected. The rows are gathered before the first removal,
            // while the numbers still match the entries. With nothing selected, that is the whole
            // list.
            QVector<int> others;
            for (int row = 0; row < m_state.entries.size(); ++row)
                if (!m_state.selected.contains(row))
                    others << row;
            removeRows(others);
        } else if (item == 2) {
            removeRows(m_state.selected);
        } else {
            commands.trigger(CommandId::RefreshList);
        }
        break;
    case PlaylistControl::SelectMenu: { // invert, none, all
        // Item 1, none, matches neither condition, so the list stays empty and clears the
        // selection.
        QVector<int> rows;
        for (int row = 0; row < m_state.entries.size(); ++row)
            if (item == 2 || (item == 0 && !m_state.selected.contains(row)))
                rows << row;
        setSelection(rows);
        refresh();
        break;
    }
    case PlaylistControl::MiscMenu: // sort, file info, options
        if (item == 0)
            showSortMenu();
        else
            commands.trigger(item == 1 ? CommandId::PlaylistStatistics : CommandId::ShowOptions);
        break;
    case PlaylistControl::ListMenu: // new, save, load
        commands.trigger(item == 0   ? CommandId::ClearList
                         : item == 1 ? CommandId::SaveList
                                     : CommandId::LoadList);
        break;
    default:
        break;
    }
}

void ClassicPlaylistWindow::showSortMenu() {
    QMenu menu(this);
    for (const CommandId id :
         {CommandId::SortAscending, CommandId::SortDescending, CommandId::RandomSort}) {
        QAction* action = menu.addAction(app::CommandTable::info(id).text);
        connect(action, &QAction::triggered, this, [this, id] { m_player.commands().trigger(id); });
    }
    // The skin's own menu has closed by now, so this one opens at the pointer. It blocks until a
    // choice is made or the menu is dismissed.
    menu.exec(QCursor::pos());
}

void ClassicPlaylistWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = toSkin(event->position().toPoint());
    // The hit test takes the whole state, because what lies under a point depends on the window's
    // size and on an open menu.
    const cs::PlaylistHit hit = cs::playlistWindowHit(point, m_state);
    m_state.pressed = hit.control;
    switch (hit.control) {
    case PlaylistControl::TitleBar:
    case PlaylistControl::None:
        m_state.pressed = PlaylistControl::None;
        beginMove(event->globalPosition().toPoint());
        return;
    case PlaylistControl::List:
        // A click below the last entry can report a row the list does not have; the selection then
        // stays as it was.
        if (hit.row < m_state.entries.size()) {
            if (event->modifiers() & Qt::ControlModifier) {
                // With Ctrl the click toggles: removeOne returns false when the row was not
                // selected, and the row is then added.
                if (!m_state.selected.removeOne(hit.row))
                    m_state.selected << hit.row;
            } else {
                m_state.selected = {hit.row};
            }
        }
        // A full refresh and not just a repaint, because the selected time in the total has to
        // follow.
        refresh();
        return;
    case PlaylistControl::ScrollBar:
        // The hit value is a fraction of the scroll range: 0.5 with a last first row of 20 scrolls
        // to row 10.
        scrollTo(qRound(hit.value * lastFirstShown()));
        return;
    case PlaylistControl::Resize:
        // The drag is measured from this fixed start in screen coordinates, so rounding to whole
        // steps does not add up from one move to the next.
        m_resizeFrom = event->globalPosition().toPoint();
        m_resizeSteps = QPoint(m_state.widthSteps, m_state.heightSteps);
        return;
    case PlaylistControl::AddMenu:
    case PlaylistControl::RemoveMenu:
    case PlaylistControl::SelectMenu:
    case PlaylistControl::MiscMenu:
    case PlaylistControl::ListMenu:
        // The menu opens on the press and stays open while the button is held; the release picks
        // the item. -1 means none is highlighted.
        m_state.openMenu = hit.control;
        m_state.highlightedItem = -1;
        break;
    default:
        break;
    }
    repaintState();
}

void ClassicPlaylistWindow::mouseMoveEvent(QMouseEvent* event) {
    if (followMove(event->globalPosition().toPoint()))
        return;
    const QPoint point = toSkin(event->position().toPoint());
    switch (m_state.pressed) {
    case PlaylistControl::Resize: {
        // The window grows and shrinks in whole steps only.
        const QPoint moved = (event->globalPosition().toPoint() - m_resizeFrom) / scale();
        // Rounds to the nearest step, alike in both directions. With a step of 25, a move of 12
        // pixels changes nothing, 13 adds one step and -13 takes one away.
        const auto steps = [](int start, int pixels, int step) {
            return start +
                   (pixels >= 0 ? (pixels + step / 2) / step : -((-pixels + step / 2) / step));
        };
        const int width = steps(m_resizeSteps.x(), moved.x(), cs::sprites::playlistStep.width());
        const int height = steps(m_resizeSteps.y(), moved.y(), cs::sprites::playlistStep.height());
        if (width != m_state.widthSteps || height != m_state.heightSteps)
            setSizeSteps(width, height);
        return;
    }
    case PlaylistControl::ScrollBar: {
        // The test uses a point inside the scroll bar's own column, so the thumb keeps following
        // when the pointer drifts sideways. Above the list, y is held at its top edge.
        cs::PlaylistHit hit =
            cs::playlistWindowHit(QPoint(cs::playlistWindowSize(m_state.widthSteps, 0).width() -
                                             cs::sprites::playlistScrollFromRight + 2,
                                         std::max(point.y(), cs::sprites::playlistTopHeight)),
                                  m_state);
        // A point that falls off the bar leaves the scroll position alone.
        if (hit.control == PlaylistControl::ScrollBar)
            scrollTo(qRound(hit.value * lastFirstShown()));
        return;
    }
    case PlaylistControl::None: {
        const PlaylistControl under = cs::playlistWindowHit(point, m_state).control;
        showCursor(under == PlaylistControl::Resize      ? QStringLiteral("psize")
                   : under == PlaylistControl::ScrollBar ? QStringLiteral("pvscroll")
                   : under == PlaylistControl::TitleBar  ? QStringLiteral("ptbar")
                   : under == PlaylistControl::Close     ? QStringLiteral("pclose")
                   : under == PlaylistControl::Shade     ? QStringLiteral("pwinbut")
                                                         : QStringLiteral("pnormal"));
        return;
    }
    default:
        if (m_state.openMenu != PlaylistControl::None) {
            const cs::PlaylistHit hit = cs::playlistWindowHit(point, m_state);
            const int item = hit.control == PlaylistControl::MenuItem ? hit.item : -1;
            // Repaints when the highlight changes, not at each move inside the same item.
            if (item != m_state.highlightedItem) {
                m_state.highlightedItem = item;
                repaintState();
            }
        }
    }
}

void ClassicPlaylistWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (endMove())
        return;
    const PlaylistControl held = m_state.pressed;
    const PlaylistControl menu = m_state.openMenu;
    // Taken before the menu is cleared below, since the hit test reads the open menu from the
    // state to find its items.
    const cs::PlaylistHit hit = cs::playlistWindowHit(toSkin(event->position().toPoint()), m_state);
    m_state.pressed = PlaylistControl::None;
    m_state.openMenu = PlaylistControl::None;
    m_state.highlightedItem = -1;
    // The closed menu is painted before the item runs, because the sort menu blocks in exec and
    // the old one would stay on screen behind it.
    repaintState();
    // A release outside the items just closes the menu.
    if (menu != PlaylistControl::None) {
        if (hit.control == PlaylistControl::MenuItem)
            runMenuItem(menu, hit.item);
        return;
    }
    // Sliding off a button before letting go cancels it.
    if (hit.control != held)
        return;
    app::CommandTable& commands = m_player.commands();
    switch (held) {
    case PlaylistControl::Previous:
        commands.trigger(CommandId::Previous);
        break;
    case PlaylistControl::Play:
        commands.trigger(CommandId::Play);
        break;
    case PlaylistControl::Pause:
        commands.trigger(CommandId::Pause);
        break;
    case PlaylistControl::Stop:
        commands.trigger(CommandId::Stop);
        break;
    case PlaylistControl::Next:
        commands.trigger(CommandId::Next);
        break;
    case PlaylistControl::Eject:
        commands.trigger(CommandId::Open);
        break;
    case PlaylistControl::ScrollUp:
        scrollTo(m_state.firstShown - 1);
        break;
    case PlaylistControl::ScrollDown:
        scrollTo(m_state.firstShown + 1);
        break;
    case PlaylistControl::Close:
        // The window does not hide itself; whoever receives the signal decides.
        emit closeClicked();
        break;
    case PlaylistControl::Shade:
        m_state.shaded = !m_state.shaded;
        repaintState();
        break;
    default:
        break;
    }
}

void ClassicPlaylistWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const cs::PlaylistHit hit = cs::playlistWindowHit(toSkin(event->position().toPoint()), m_state);
    // The row is checked because a double click may land in the empty space below the last entry.
    if (hit.control == PlaylistControl::List && hit.row < m_state.entries.size())
        m_player.chooseEntry(hit.row);
    else if (hit.control == PlaylistControl::TitleBar) {
        m_state.shaded = !m_state.shaded;
        repaintState();
    }
}

void ClassicPlaylistWindow::wheelEvent(QWheelEvent* event) {
    // One notch of a common wheel is 120, which scrolls three rows. Turning away from the user is
    // positive and moves towards the top, hence the minus.
    scrollTo(m_state.firstShown - event->angleDelta().y() / 40);
}

void ClassicPlaylistWindow::keyPressEvent(QKeyEvent* event) {
    // Plain Delete acts on this list before the shell sees the key. With a modifier it goes to the
    // shell like the other keys.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        removeRows(m_state.selected);
        return;
    }
    if (!m_shell.pressKey(event->key(), event->modifiers(), event->isAutoRepeat()))
        ClassicWindow::keyPressEvent(event);
}

} // namespace vardeck::ui::classic
