// org.mpris.MediaPlayer2: the player's identity, Raise and Quit.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace vardeck::app {

// Describes the program to D-Bus clients and takes their requests to show or quit it. The
// properties are fixed answers given by the getters, while the two slots act through the Mpris
// object that is handed to the constructor and kept as a reference. Qt exports an adaptor's public
// slots and properties under their C++ names, so these names, the Q_PROPERTY lines and the
// introspection text have to agree.
class Mpris;

class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    // As MPRIS2's interface description has it: every property is
    // announced by PropertiesChanged.
    Q_CLASSINFO("D-Bus Introspection",
                ""
                "  <interface name=\"org.mpris.MediaPlayer2\">\n"
                "    <annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" "
                "value=\"true\"/>\n"
                "    <method name=\"Raise\"/>\n"
                "    <method name=\"Quit\"/>\n"
                "    <property name=\"CanQuit\" type=\"b\" access=\"read\"/>\n"
                "    <property name=\"CanRaise\" type=\"b\" access=\"read\"/>\n"
                "    <property name=\"HasTrackList\" type=\"b\" access=\"read\"/>\n"
                "    <property name=\"Identity\" type=\"s\" access=\"read\"/>\n"
                "    <property name=\"DesktopEntry\" type=\"s\" access=\"read\"/>\n"
                "    <property name=\"SupportedUriSchemes\" type=\"as\" access=\"read\"/>\n"
                "    <property name=\"SupportedMimeTypes\" type=\"as\" access=\"read\"/>\n"
                "  </interface>\n")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    explicit MprisRoot(Mpris& mpris);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // False tells clients not to expect the org.mpris.MediaPlayer2.TrackList interface on this
    // object.
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    // Keep this in step with MprisPlayer::OpenUri, which checks schemes against a list of its own.
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    // Also the adaptor's QObject parent, which deletes the adaptor when it is destroyed itself.
    Mpris& m_mpris;
};

} // namespace vardeck::app
