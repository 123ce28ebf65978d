// The root interface of the media-player object.
#include "app/mprisroot.h"

#include "app/mpris.h"
#include "app/player.h"

namespace vardeck::app {

MprisRoot::MprisRoot(Mpris& mpris) : QDBusAbstractAdaptor(&mpris), m_mpris(mpris) {}

QString MprisRoot::identity() const {
    return QStringLiteral("Vardeck");
}

// The name of the program's desktop entry, "vardeck.desktop".
QString MprisRoot::desktopEntry() const {
    return QStringLiteral("vardeck");
}

// What OpenUri accepts: local files and the internet addresses the decoder
// streams.
QStringList MprisRoot::supportedUriSchemes() const {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
            QStringLiteral("ftp"), QStringLiteral("icy")};
}

QStringList MprisRoot::supportedMimeTypes() const {
    return {QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-mpegurl"),
            QStringLiteral("audio/mpegurl"), QStringLiteral("audio/x-scpls")};
}

void MprisRoot::Raise() {
    m_mpris.raise();
}

void MprisRoot::Quit() {
    m_mpris.player().commands().trigger(CommandId::Exit);
}

} // namespace vardeck::app
