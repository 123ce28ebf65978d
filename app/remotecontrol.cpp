// The remote controls of the command line, carried out by the instance.
#include "app/remotecontrol.h"

#include "app/player.h"
#include "app/playertext.h"
#include "media/codepage.h"

#include <QFileInfo>

#include <algorithm>

namespace vardeck::core {

using app::CommandId;
using app::Player;

// Only a reference to the player is kept, so the player must outlive this object.
RemoteControl::RemoteControl(Player& player, QObject* parent) : QObject(parent), m_player(player) {}

// Each word is tested together with its argument, so a known word with a wrong argument, such as
// "stop 5" or "seek abc", passes every test and ends at the final false.
bool RemoteControl::run(const QString& word, const QString& argument) {
    app::CommandTable& commands = m_player.commands();
    const bool playing = m_player.state() == Player::Playing;
    const bool noArgument = argument.isEmpty();
    // A player that already plays counts as success without the command being triggered. "pause"
    // mirrors this: when nothing plays it succeeds and changes nothing.
    if (word == QLatin1String("play") && noArgument)
        return playing || commands.trigger(CommandId::Play);
    if (word == QLatin1String("pause") && noArgument)
        return !playing || commands.trigger(CommandId::Pause);
    if (word == QLatin1String("play-pause") && noArgument)
        return commands.trigger(playing ? CommandId::Pause : CommandId::Play);
    if (word == QLatin1String("stop") && noArgument)
        return commands.trigger(CommandId::Stop);
    if (word == QLatin1String("next") && noArgument)
        return commands.trigger(CommandId::Next);
    if (word == QLatin1String("previous") && noArgument)
        return commands.trigger(CommandId::Previous);
    // An empty argument leaves `ok` false, so "volume" and "seek" without a number are refused.
    bool ok = false;
    const int number = argument.toInt(&ok);
    // The word counts up to the loudest while the slider counts down to it, hence the subtraction:
    // "volume 30" sets the slider to 70.
    if (word == QLatin1String("volume") && ok && number >= 0 && number <= 100) {
        // The slider's position: 0 loudest, 100 silent.
        m_player.setMainVolume(100 - number);
        return true;
    }
    if (word == QLatin1String("seek") && ok && number >= 0) {
        const media::TMPEGAudio* song = m_player.currentSong();
        // No song and a song of unknown length both give 0 here and are refused below, so the seek
        // never gets a whole of 0.
        const int length = song ? int(song->Data.Duration) : 0;
        if (length <= 0 || m_player.currentFile().isEmpty())
            return false;
        // Seconds of the length, as the decoder takes a seek: a part of a
        // whole.
        m_player.seek(std::min(number, length), length);
        return true;
    }
    return false;
}

// Negative input counts as 0. For example, 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds,
// so "1:02:05"; 65 gives "1:05".
QString statusTimeText(long long seconds) {
    seconds = std::max(0LL, seconds);
    const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    const QString tail = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(tail);
    return QStringLiteral("%1:%2").arg(minutes).arg(tail);
}

// Without a song the title stays empty and the length is 0:00, but all four fields are still
// written.
QString RemoteControl::nowPlaying() const {
    const int playerState = m_player.state();
    const QString state = playerState == Player::Playing  ? QStringLiteral("Playing")
                          : playerState == Player::Paused ? QStringLiteral("Paused")
                                                          : QStringLiteral("Stopped");
    QString title;
    long long length = 0;
    const QString file = m_player.currentFile();
    if (const media::TMPEGAudio* song = m_player.currentSong(); song && !file.isEmpty()) {
        length = song->Data.Duration;
        // Trimming makes a tag field of blanks count as empty, so the fallbacks below apply to it.
        const auto text = [](const std::string& bytes) {
            return QString::fromStdString(media::tagTextUtf8(bytes)).trimmed();
        };
        if (song->IsInternet()) {
            // A station's title is taken before any tag is looked at.
            title = internetTitleText(m_player.streamTitle(), song->ListedTitle, file);
        } else if (song->HasShownTag()) {
            const QString artist = text(song->GetArtist());
            title = text(song->GetTitle());
            // The separator appears only when both parts exist; otherwise the one that is filled
            // stands alone.
            if (!artist.isEmpty() && !title.isEmpty())
                title = artist + QStringLiteral(" - ") + title;
            else if (title.isEmpty())
                title = artist;
        }
        // Reached by a song without a shown tag, by one whose artist and title are both blank, and
        // by a stream without a title.
        if (title.isEmpty())
            title = QFileInfo(file).fileName();
    }
    // Tabs separate the fields.
    title.replace(u'\t', u' ');
    // The title has lost its own tabs by now, so the line has exactly three and can be split on
    // them.
    return state + u'\t' + title + u'\t' + statusTimeText(m_player.elapsed()) + u'\t' +
           statusTimeText(length);
}

} // namespace vardeck::core
