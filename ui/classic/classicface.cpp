// The three classic windows together: placing, docking, double size.
#include "ui/classic/classicface.h"

#include "app/shell.h"
#include "ui/classic/classicequalizerwindow.h"
#include "ui/classic/classicmainwindow.h"
#include "ui/classic/classicplaylistwindow.h"

#include <QRect>

#include <cstdlib>

namespace vardeck::ui::classic {

namespace {

// Whether `a` and `b` touch (or nearly, within `distance`) along an edge.
bool touching(QRect a, QRect b, int distance) {
    // QRect's right and bottom are the last pixels inside, hence the + 1: a window from x 0, 275
    // wide, has right 274 and meets one whose left is 275. Touching also needs a shared stretch
    // along the other axis, so at distance 0 two windows that meet just at a corner do not count.
    const bool overlapX = a.left() <= b.right() + distance && b.left() <= a.right() + distance;
    const bool overlapY = a.top() <= b.bottom() + distance && b.top() <= a.bottom() + distance;
    const bool sideBySide = std::abs(a.right() + 1 - b.left()) <= distance ||
                            std::abs(b.right() + 1 - a.left()) <= distance;
    const bool stacked = std::abs(a.bottom() + 1 - b.top()) <= distance ||
                         std::abs(b.bottom() + 1 - a.top()) <= distance;
    return (sideBySide && overlapY) || (stacked && overlapX);
}

} // namespace

// The skin is moved to the heap before the windows are made, since each is given its address and
// that address must stay the same for their whole life.
ClassicFace::ClassicFace(app::Shell& shell, skins::classic::ClassicSkin skin, QObject* parent)
    : QObject(parent), m_shell(shell),
      m_skin(std::make_unique<skins::classic::ClassicSkin>(std::move(skin))) {
    m_main = std::make_unique<ClassicMainWindow>(shell, m_skin.get());
    m_equalizer = std::make_unique<ClassicEqualizerWindow>(shell, m_skin.get());
    m_playlist = std::make_unique<ClassicPlaylistWindow>(shell, m_skin.get());

    connect(m_main.get(), &ClassicMainWindow::equalizerToggleClicked, this,
            [this] { setEqualizerShown(!m_equalizer->isVisible()); });
    connect(m_main.get(), &ClassicMainWindow::playlistToggleClicked, this,
            [this] { setPlaylistShown(!m_playlist->isVisible()); });
    connect(m_main.get(), &ClassicMainWindow::doubleSizeToggleClicked, this,
            [this] { setDoubleSize(!m_doubleSize); });
    connect(m_equalizer.get(), &ClassicEqualizerWindow::closeClicked, this,
            [this] { setEqualizerShown(false); });
    connect(m_playlist.get(), &ClassicPlaylistWindow::closeClicked, this,
            [this] { setPlaylistShown(false); });

    // The main window's drag takes its docked windows along.
    connect(m_main.get(), &ClassicWindow::dragStarted, this,
            [this] { m_following = dockedToMain(); });
    // The group was fixed when the drag began, so windows passed on the way are not picked up.
    // Each delta is added to the present position, which keeps the offsets within the group.
    connect(m_main.get(), &ClassicWindow::dragged, this, [this](QPoint delta) {
        for (ClassicWindow* window : std::as_const(m_following))
            window->move(window->pos() + delta);
    });
    connect(m_main.get(), &ClassicWindow::dragFinished, this, [this] {
        m_following.clear();
        snap(*m_main);
    });
    for (ClassicWindow* window : {static_cast<ClassicWindow*>(m_equalizer.get()),
                                  static_cast<ClassicWindow*>(m_playlist.get())})
        connect(window, &ClassicWindow::dragFinished, this, [this, window] { snap(*window); });
}

// Defined here, where the window classes are complete, as unique_ptr needs that to delete them.
ClassicFace::~ClassicFace() = default;

void ClassicFace::setSkin(skins::classic::ClassicSkin skin) {
    // The windows point at the skin: the new one goes in place of the old.
    *m_skin = std::move(skin);
    // The pointer is the same as before, but the calls are still needed: the equalizer, for one,
    // takes its window shape from the skin there.
    m_main->setSkin(m_skin.get());
    m_equalizer->setSkin(m_skin.get());
    m_playlist->setSkin(m_skin.get());
}

QVector<ClassicWindow*> ClassicFace::windows() const {
    return {m_main.get(), m_equalizer.get(), m_playlist.get()};
}

void ClassicFace::show(QPoint mainPosition) {
    m_main->move(mainPosition);
    // The stack is built on the first show alone: with both windows 116 high, the equalizer goes
    // 116 below the main window and the playlist 232 below. Later shows leave these two where they
    // were.
    if (!m_placed) {
        m_equalizer->move(mainPosition + QPoint(0, m_main->height()));
        m_playlist->move(mainPosition + QPoint(0, m_main->height() + m_equalizer->height()));
        m_placed = true;
    }
    m_main->attachVisualiser(true);
    m_main->show();
    // Visibility comes from the wanted flags, which hide does not touch, so the same windows
    // return on the next show.
    m_equalizer->setVisible(m_equalizerWanted);
    m_playlist->setVisible(m_playlistWanted);
    showToggles();
    m_main->raise();
    m_main->activateWindow();
}

void ClassicFace::hide() {
    m_main->attachVisualiser(false);
    for (ClassicWindow* window : windows())
        window->hide();
}

bool ClassicFace::isShown() const {
    return m_main->isVisible();
}

void ClassicFace::setEqualizerShown(bool shown) {
    // While the face is hidden the wish is just remembered, and show carries it out.
    m_equalizerWanted = shown;
    if (isShown())
        m_equalizer->setVisible(shown);
    showToggles();
}

void ClassicFace::setPlaylistShown(bool shown) {
    m_playlistWanted = shown;
    if (isShown())
        m_playlist->setVisible(shown);
    showToggles();
}

void ClassicFace::showToggles() {
    // The wanted flags are passed on and not the actual visibility, so the toggles are right even
    // while the face is hidden.
    m_main->setOtherWindowsShown(m_equalizerWanted, m_playlistWanted);
}

void ClassicFace::setDoubleSize(bool on) {
    // Without this check a repeated call would scale the offsets a second time.
    if (on == m_doubleSize)
        return;
    // The docked windows keep their places relative to the main window,
    // scaled with it, so that they stay docked.
    const QVector<ClassicWindow*> docked = dockedToMain();
    const QPoint origin = m_main->pos();
    QVector<QPoint> offsets;
    for (ClassicWindow* window : docked)
        offsets << window->pos() - origin;
    m_doubleSize = on;
    for (ClassicWindow* window : windows())
        window->setDoubleSize(on);
    // An offset of (0, 116) becomes (0, 232) when doubled and goes back to (0, 116) when halved.
    // Windows that were not docked change size where they stand.
    for (int i = 0; i < docked.size(); ++i)
        docked[i]->move(origin + (on ? offsets[i] * 2 : offsets[i] / 2));
}

QVector<ClassicWindow*> ClassicFace::dockedToMain() const {
    QVector<ClassicWindow*> chain{m_main.get()};
    QVector<ClassicWindow*> rest;
    for (ClassicWindow* window : {static_cast<ClassicWindow*>(m_equalizer.get()),
                                  static_cast<ClassicWindow*>(m_playlist.get())})
        if (window->isVisible())
            rest << window;
    // The chain grows outward from the main window. With the playlist under the equalizer and that
    // under the main window, the first pass adds the equalizer, the second finds the playlist
    // touching it, and a third, adding nothing, ends the search.
    bool grew = true;
    while (grew) {
        grew = false;
        for (int i = 0; i < rest.size(); ++i) {
            for (ClassicWindow* docked : std::as_const(chain)) {
                // Distance 0 asks for exact contact, which is what snap produces.
                if (touching(rest[i]->geometry(), docked->geometry(), 0)) {
                    // Both lists change here, so the two loops are left at once and the search
                    // starts over.
                    chain << rest.takeAt(i);
                    grew = true;
                    break;
                }
            }
            if (grew)
                break;
        }
    }
    // The main window was just the seed; callers move it themselves.
    chain.removeFirst();
    return chain;
}

void ClassicFace::snap(ClassicWindow& moved) {
    // Work is done on a copy that carries over from one window to the next, so the second is
    // compared with the place the first one gave.
    QRect rect = moved.geometry();
    for (ClassicWindow* other : windows()) {
        if (other == &moved || !other->isVisible())
            continue;
        const QRect o = other->geometry();
        if (!touching(rect, o, snapDistance))
            continue;
        // The nearest edges meet; edges in line are lined up.
        if (std::abs(rect.top() - (o.bottom() + 1)) <= snapDistance)
            rect.moveTop(o.bottom() + 1);
        else if (std::abs(rect.bottom() + 1 - o.top()) <= snapDistance)
            rect.moveBottom(o.top() - 1);
        else if (std::abs(rect.left() - (o.right() + 1)) <= snapDistance)
            rect.moveLeft(o.right() + 1);
        else if (std::abs(rect.right() + 1 - o.left()) <= snapDistance)
            rect.moveRight(o.left() - 1);
        // Left edges that are nearly level are made equal, so stacked windows form a straight
        // column. With the other window at x 100 and this one at 103, it moves to 100 if
        // snapDistance is at least 3.
        if (std::abs(rect.left() - o.left()) <= snapDistance)
            rect.moveLeft(o.left());
        // Tops are lined up just for windows standing side by side, tested as exact contact after
        // the moves above.
        if (std::abs(rect.top() - o.top()) <= snapDistance &&
            (rect.right() + 1 == o.left() || o.right() + 1 == rect.left()))
            rect.moveTop(o.top());
    }
    if (rect.topLeft() != moved.pos())
        moved.move(rect.topLeft());
}

} // namespace vardeck::ui::classic
