// The playback controller's side of the decoder's events (player state,
// input state, position, time code, duration, stream parameters), the end of
// a song with the repeat and shuffle modes, highlights, and the seek slider.
#include "core/mixerUnit.h"
#include "core/filenames.h"

#include "audio/xaudiomitspectrum.h"
#include "core/playertext.h"
#include "widgets/flatpicturebutton.h"
#include "widgets/picturebox.h"
#include "widgets/skinlabel.h"
#include "widgets/skinnedslider.h"
#include "widgets/threepictureimage.h"

#include <QFileInfo>
#include <QMenu>
#include <QTimer>

using namespace vardeck::core;

namespace {
// The values are compared directly with the number the player's state event delivers, so they must
// not be renumbered.
enum PlayerState { Stopped = 0, Playing = 1, Paused = 2, EndOfStream = 3 };
// Indexes into the pictures of playpausestopImage. They do not run parallel to PlayerState:
// Playing is 1 but its picture is 2, and Paused is 2 but its picture is 1, so a state must not be
// passed on as a picture index.
enum Picture { StopPicture = 0, PausePicture = 1, PlayPicture = 2 };
} // namespace

// Needs an existing player: called earlier, it returns with nothing connected. The handlers
// capture this window, so they must not be called after it is destroyed.
void TVardeckClass::connectPlayerEvents() {
    if (!XaudioPlayer)
        return;
    Txaudiomitspectrum& player = *XaudioPlayer;
    player.OnNotifyPlayerState = [this](Txaudiomitspectrum*, int state) { XaudioPlayerNotifyPlayerState(state); };
    player.OnNotifyInputState = [this](Txaudiomitspectrum*, int state) { XaudioPlayerNotifyInputState(state); };
    player.OnNotifyInputPosition = [this](Txaudiomitspectrum*, quint32 offset, quint32 range) {
        XaudioPlayerNotifyInputPosition(offset, range);
    };
    player.OnNotifyInputTimecode = [this](Txaudiomitspectrum*, quint8 h, quint8 m, quint8 s, quint8 f) {
        XaudioPlayerNotifyInputTimecode(h, m, s, f);
    };
    player.OnNotifyStreamDuration = [this](Txaudiomitspectrum*, quint32 duration) {
        XaudioPlayerNotifyStreamDuration(duration);
    };
    player.OnNotifyStreamParameters = [this](Txaudiomitspectrum*, quint32 frequency, qint16 bitrate,
                                             quint8 channels) {
        XaudioPlayerNotifyStreamParameters(frequency, bitrate, channels);
    };
}

// ---- player and input state -------------------------------------------------

void TVardeckClass::XaudioPlayerNotifyPlayerState(int state) {
    switch (state) {
    case Stopped:
        speckTimer->stop();
        im->setPicture(im2->picture());
        stateLabel->setText(QStringLiteral("STOPPED"));
        // Offset 0 in a range of 1 is the start of the input, so the next Play begins there.
        if (XaudioPlayer)
            XaudioPlayer->InputSeek(0, 1);
        playpausestopImage->setPictureIndex(StopPicture);
        break;
    case Playing:
        speckTimer->start();
        stateLabel->setText(QStringLiteral("PLAYING"));
        playpausestopImage->setPictureIndex(PlayPicture);
        break;
    case Paused:
        // The spectrum box keeps its last drawing while paused.
        speckTimer->stop();
        playpausestopImage->setPictureIndex(PausePicture);
        stateLabel->setText(QStringLiteral("PAUSED"));
        break;
    case EndOfStream:
        // endOfSong may already have started another song, so this case leaves at once and skips
        // the loadfft call below.
        endOfSong();
        return;
    default:
        return;
    }
    if (XaudioPlayer)
        XaudioPlayer->loadfft(1);
}

void TVardeckClass::endOfSong() {
    if (XaudioPlayer)
        XaudioPlayer->InputSeek(0, 1);
    // The same condition under which nextBtnClick acts. Without this check, repeat would call it
    // for an empty list, where it returns without playing anything.
    const bool hasLines = playlistViewLines() > 0 && playlistCount() > 0;
    // Repeat moves on through the list rather than replaying one entry, and nextBtnClick applies
    // shuffle and the wrap to the start. A list of one entry does replay: index 0 is not below 0,
    // so it becomes 0 again. With no list, the current file is played again.
    if (repeatMode() == -1) {
        if (hasLines)
            nextBtnClick();
        else
            btnPlayClick();
        return;
    }
    // With shuffle on and repeat off, playback still goes on, with a random entry. With both off,
    // the next entry is not started.
    if (hasLines && shuffleMode() == -1) {
        reformatLineIfShown(PlaylistIndex);
        PlaylistIndex = randomEntry();
        makeEntryCurrent(PlaylistIndex);
    }
    // Otherwise the player rests at the start of the finished song.
}

// Only state 0 enables the three transport buttons; any other value disables them. On 0 the player
// is also started directly, without passing through btnPlayClick.
void TVardeckClass::XaudioPlayerNotifyInputState(int state) {
    const bool ready = state == 0;
    for (auto* button : {btnPlay, btnPause, btnStop})
        button->setEnabled(ready);
    if (ready && XaudioPlayer)
        XaudioPlayer->Play();
}

// ---- position, time, duration, stream -----------------------------------------

void TVardeckClass::XaudioPlayerNotifyInputPosition(quint32 offset, quint32 range) {
    // Tag 1 marks the slider as held. Moving it now would pull it away from under the user.
    if (Slider->tag() == 1)
        return; // held: the user previews a time
    // The cap is applied while the value is still a long long, so a position past the end cannot
    // overflow in the conversion to int.
    Slider->setPosition(int(std::min<long long>(
        sliderPositionFor(offset, range, Slider->maximum() - Slider->minimum()), Slider->maximum())));
}

void TVardeckClass::XaudioPlayerNotifyInputTimecode(quint8 hours, quint8 minutes, quint8 seconds, quint8) {
    // For example, 1:02:05 gives 3600 + 120 + 5 = 3725 seconds.
    const long long elapsed = hours * 3600LL + minutes * 60LL + seconds;
    // In highlights mode a song is left once it has played for the chosen length: with 10 seconds,
    // the time code 0:00:10 calls for the next entry, and the label is not updated for the song
    // being left.
    if (highlightsOn() && elapsed >= hlLength()) {
        nextBtnClick();
        return;
    }
    showTimecode(elapsed, hours, minutes, seconds);
}

// Remaining time is worked out from the total in seconds, elapsed time is written from its parts,
// so callers must pass both for the same moment. Without a current song the duration counts as 0.
void TVardeckClass::showTimecode(long long elapsed, int hours, int minutes, int seconds) {
    if (Settings.TimeRemaning)
        TimecodeText->setText(remainingTimeText(CurrentSong ? CurrentSong->Data.Duration : 0, elapsed));
    else
        TimecodeText->setText(timecodeText(hours, minutes, seconds));
}

void TVardeckClass::XaudioPlayerNotifyStreamDuration(quint32 duration) {
    durationLabel->setText(durationText(duration));
}

void TVardeckClass::XaudioPlayerNotifyStreamParameters(quint32 frequency, qint16 bitrate, quint8 channels) {
    bitrateLabel->setText(QString::number(bitrate) + QStringLiteral(" kbps"));
    freqLabel->setText(QString::number(frequency) + QStringLiteral(" Hz"));
    if (channels == 1)
        chLabel->setText(QStringLiteral("Mono"));
    else if (channels == 2)
        chLabel->setText(QStringLiteral("Stereo"));
}

// ---- the seek slider ------------------------------------------------------------

void TVardeckClass::SliderMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    // The slider's position is relative to its parent, so mapping it through this window is right
    // only while the window is that parent.
    const QPoint at(Slider->x(), Slider->y() + Slider->height() / 2);
    // The popup call returns at once. The hold therefore lasts beyond this method, until the menu
    // hides or a button release reaches the slider.
    Slider->setTag(1);
    songPopup->popup(mapToGlobal(at));
}

// Any button's release ends the hold, but only the left one seeks. The target is a fraction of the
// range: value 250 with maximum 1000 asks for a quarter of the way.
void TVardeckClass::SliderMouseUp(Qt::MouseButton button) {
    Slider->setTag(0);
    if (button == Qt::LeftButton && XaudioPlayer)
        XaudioPlayer->InputSeek(Slider->value(), Slider->maximum());
}

void TVardeckClass::SliderChange(int position) {
    // Previews only while the slider is held, and only for a local file; an internet address fails
    // the file check. Nothing is sought here, only the time text changes, and the seek waits for
    // SliderMouseUp.
    if (Slider->tag() != 1 || !vardeck::core::isRegularFile(curfileText()))
        return;
    analyseCurrentSong(curfileText());
    const int duration = CurrentSong ? CurrentSong->Data.Duration : 0;
    const long long shown = previewSeconds(position, duration);
    TimecodeText->setText(Settings.TimeRemaning ? remainingTimeText(duration, shown) : clockText(shown));
}
