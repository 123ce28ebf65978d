// The remote controls of the command line (--play, --next, --volume,
// --status...) as the running instance carries them out: through the same
// commands as the window's buttons and the remote command words, and the
// player's own volume and seek, as the window's sliders use them.
#pragma once

#include <QObject>
#include <QString>

namespace vardeck::app {
class Player;
}

namespace vardeck::core {

class RemoteControl : public QObject {
    Q_OBJECT

public:
    explicit RemoteControl(app::Player& player, QObject* parent = nullptr);

    // Carries out one control word: "play" (unless playing), "pause" (when
    // playing), "play-pause", "stop", "next", "previous" (the command
    // table's commands), "volume" with 0..100 (100 loudest), "seek" with the
    // seconds into the current song (at most its length). False for an
    // unknown word, a bad argument, a command that cannot run now, or a seek
    // in a song without a length.
    bool run(const QString& word, const QString& argument);

    // "<state>\t<title>\t<position>\t<length>": state "Playing", "Paused" or
    // "Stopped"; the title the song shows (artist - title from its tag, the
    // station's title for an internet song, else the file's name; empty
    // without a song); position and length as m:ss (h:mm:ss from an hour).
    QString nowPlaying() const;

private:
    app::Player& m_player;
};

// m:ss, or h:mm:ss from an hour on.
QString statusTimeText(long long seconds);

} // namespace vardeck::core
