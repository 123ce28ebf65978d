// The tray speed buttons, drawn with the program's own glyphs.
#include "ui/mainwindow/traybuttons.h"

#include "app/commandtable.h"
#include "ui/widgets/glyphs.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace vardeck::core {

namespace {

// Keeps up to five tray icons in step with the settings and turns a click on one into a command.
// follow reads one flag per button from the settings and hands each to setShown, which builds the
// icon on first need from the Buttons table and afterwards only switches its visibility. The
// Button value is the shared index into the flags, the table and the icon array.
struct ButtonInfo {
    const char* name;
    const char* tip;
    widgets::Glyph glyph;
    app::CommandId command;
};
// Rows stand in the order of TrayButtons::Button, because setShown picks one by the enum's value;
// a row out of place would give a button the wrong glyph and command.
constexpr ButtonInfo Buttons[TrayButtons::Count] = {
    {"playTray", "Play", widgets::Glyph::Play, app::CommandId::Play},
    {"pauseTray", "Pause", widgets::Glyph::Pause, app::CommandId::Pause},
    {"stopTray", "Stop", widgets::Glyph::Stop, app::CommandId::Stop},
    {"prevTray", "Prev", widgets::Glyph::Previous, app::CommandId::Previous},
    {"nextTray", "Next", widgets::Glyph::Next, app::CommandId::Next},
};

QIcon glyphIcon(widgets::Glyph glyph) {
    QIcon icon;
    for (int size : {16, 22, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        widgets::drawGlyph(painter, glyph, QRectF(1, 1, size - 2, size - 2), QColor(32, 96, 200));
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

TrayButtons::TrayButtons(app::CommandTable& commands, QObject* parent)
    : QObject(parent), m_commands(commands) {}

TrayButtons::~TrayButtons() = default;

void TrayButtons::follow(const TVardeckSettings& s) {
    const bool shown[Count] = {s.PlayTrayIcon, s.PauseTrayIcon, s.StopTrayIcon, s.PrevTrayIcon,
                               s.NextTrayIcon};
    for (int i = 0; i < Count; ++i)
        setShown(Button(i), shown[i]);
}

void TrayButtons::setShown(Button button, bool shown) {
    // A reference to the array slot, so that the icon made below is remembered and its signal
    // connected just once.
    QSystemTrayIcon*& icon = m_icons[std::size_t(button)];
    if (!icon) {
        if (!shown)
            return;
        const ButtonInfo& info = Buttons[button];
        icon = new QSystemTrayIcon(glyphIcon(info.glyph), this);
        icon->setObjectName(QLatin1String(info.name));
        icon->setToolTip(QLatin1String(info.tip));
        const app::CommandId command = info.command;
        connect(icon, &QSystemTrayIcon::activated, this,
                [this, command](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger)
                        m_commands.trigger(command);
                });
    }
    icon->setVisible(shown);
}

bool TrayButtons::isShown(Button button) const {
    const QSystemTrayIcon* icon = m_icons[std::size_t(button)];
    return icon && icon->isVisible();
}

} // namespace vardeck::core
