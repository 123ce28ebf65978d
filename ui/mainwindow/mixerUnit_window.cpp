// The main window as a window: bar mode, dragging with border snapping,
// minimising, stay on top, the menus' opening and glyphs, the hot keys and
// the tray icon.
#include "ui/mainwindow/mixerUnit.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "app/trayhost.h"
#include "ui/mainwindow/hotkeyfilter.h"
#include "ui/mainwindow/programminimiser.h"
#include "ui/mainwindow/windowdrag.h"
#include "ui/mainwindow/windowstate.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/glyphs.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/skinnedslider.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>

using vardeck::app::CommandId;
using vardeck::widgets::Glyph;
using vardeck::widgets::PictureBox;

namespace {

// The pictures Image3 ... Image12 of the picture menu's glyphs, in order.
constexpr Glyph MenuGlyphs[] = {Glyph::Title,   Glyph::Power, Glyph::Playlist, Glyph::Equalizer,
                                Glyph::Options, Glyph::Disc,  Glyph::Next,     Glyph::Browser,
                                Glyph::Mixer,   Glyph::Info};
constexpr int GlyphSize = 16;

QImage glyphPicture(Glyph glyph) {
    QImage image(GlyphSize, GlyphSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    vardeck::widgets::drawGlyph(painter, glyph, QRectF(1, 1, GlyphSize - 2, GlyphSize - 2),
                                QColor(40, 40, 48));
    return image;
}

// The picture (0 for Image3) a picture-menu item's tag selects; -1 none.
int glyphPictureOfTag(int tag) {
    static constexpr int pictures[] = {-1, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    return tag >= 1 && tag <= 10 ? pictures[tag] : -1;
}

} // namespace

void TVardeckClass::createWindowBehaviour() {
    // The glyphs lie on a hidden panel of the window.
    auto* glyphPanel = new QWidget(this);
    glyphPanel->setObjectName("glyphPanel");
    glyphPanel->hide();
    for (int i = 0; i < int(menuGlyphs.size()); ++i) {
        menuGlyphs[i] = new PictureBox(glyphPanel);
        menuGlyphs[i]->setObjectName(QStringLiteral("Image%1").arg(i + 3));
        menuGlyphs[i]->setGeometry(i * GlyphSize, 0, GlyphSize, GlyphSize);
        menuGlyphs[i]->setPicture(glyphPicture(MenuGlyphs[i]));
    }
    const auto giveGlyphs = [this](QMenu* menu) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                RxPopupMenu1GetItemParams(action);
        });
    };
    giveGlyphs(RxPopupMenu1);

    m_dragger = new vardeck::core::WindowDragger(
        this, [this] { return settings().HookFormToScreenBorders; }, this);
    m_dragger->watch(Image2);
    m_dragger->watch(Image1);
    connect(Image2, &PictureBox::mouseDown, this, [this](Qt::MouseButton button, QPoint pos) {
        if (button == Qt::RightButton)
            RxPopupMenu1->popup(Image2->mapToGlobal(pos));
    });
    // A right click on the page area, and the "Player" button, open the
    // main menu (the button drops it down below itself).
    mainNotebook->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mainNotebook, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { mainMenu->popup(mainNotebook->mapToGlobal(pos)); });
    connect(randomBtn, &QAbstractButton::clicked, this,
            [this] { mainMenu->popup(randomBtn->mapToGlobal(QPoint(0, randomBtn->height()))); });

    connect(upBtn, &QAbstractButton::clicked, this,
            [this] { m_player->commands().trigger(CommandId::ToggleBarMode); });
    m_minimiser = new vardeck::core::ProgramMinimiser(*this);
    connect(minfromBtn, &QAbstractButton::clicked, this, &TVardeckClass::minfromBtnClick);
    connect(m_shell, &vardeck::app::Shell::barModeChanged, this, &TVardeckClass::showBarMode);

    new vardeck::core::HotKeyFilter(this, *m_shell);

    // A tray host that comes or goes moves the icon and the task-bar entry,
    // and the options window says whether there is a tray.
    auto* trayHost = new vardeck::core::TrayHostWatcher(this);
    connect(trayHost, &vardeck::core::TrayHostWatcher::changed, this, [this] {
        updateTrayIcon();
        emit trayAvailabilityChanged(trayAvailable());
    });
}

// ---- bar mode -----------------------------------------------------------------

bool TVardeckClass::inBarMode() const {
    return m_shell->inBarMode();
}

void TVardeckClass::upBtnClick() {
    m_shell->toggleBarMode();
}

void TVardeckClass::showBarMode(bool on) {
    upBtn->setTag(on ? -1 : 0);
    if (on)
        showBarPicture();
    // The width and the place stay; the height is the bar's or the main
    // picture's (not the window's last height: a stretched skin may differ).
    Image1->setVisible(inBarMode());
    masterScroll->setVisible(!inBarMode());
    setFixedSize(width(), inBarMode() ? Bevel1->y() : Image2->height());
}

// ---- minimise, stay on top ------------------------------------------------------

void TVardeckClass::minfromBtnClick() {
    m_shell->spectrumTimer()->stop();
    m_minimiser->minimise();
}

void TVardeckClass::PlayerStayOnTop1Click() {
    m_shell->toggleStayOnTop();
}

void TVardeckClass::applyStayOnTop(bool on) {
    PlayerStayOnTop1->setChecked(on);
    vardeck::core::setStaysOnTop(*this, on);
}

// ---- the picture menu's glyphs --------------------------------------------------

void TVardeckClass::RxPopupMenu1GetItemParams(QAction* item) {
    const int picture = glyphPictureOfTag(item->data().toInt());
    item->setIcon(picture < 0 ? QIcon()
                              : QIcon(QPixmap::fromImage(menuGlyphs[picture]->picture())));
}

// ---- the tray icon ---------------------------------------------------------------

void TVardeckClass::applyTrayIcon(bool on) {
    m_trayWanted = on;
    updateTrayIcon();
}

void TVardeckClass::updateTrayIcon() {
    // Asked only when wanted: the question costs a round trip on the bus.
    const bool shown = m_trayWanted && trayAvailable();
    if (shown && !m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(this);
        m_trayIcon->setObjectName("trayIcon");
        QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        vardeck::widgets::drawGlyph(painter, Glyph::Play, QRectF(2, 2, 28, 28),
                                    QColor(60, 160, 240));
        m_trayIcon->setIcon(QIcon(QPixmap::fromImage(icon)));
        m_trayIcon->setToolTip(windowTitle());
        m_trayIcon->setContextMenu(RxPopupMenu1);
        connect(m_trayIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        activateInstance();
                });
    }
    if (m_trayIcon)
        m_trayIcon->setVisible(shown);
    // The task-bar entry goes only while the icon is there to click instead;
    // the window stays a normal window (a utility window would be drawn and
    // stacked as a tool by the window manager).
    vardeck::core::setSkipTaskbar(*this, shown);
}

bool TVardeckClass::trayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TVardeckClass::trayIconShown() const {
    return m_trayIcon && m_trayIcon->isVisible();
}
