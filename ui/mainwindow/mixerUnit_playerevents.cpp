// The playback controller's side of the decoder's events (player state,
// input state, position, time code, duration, stream parameters), the end of
// a song with the repeat and shuffle modes, highlights, and the seek slider.
#include "app/corefilenames.h"
#include "ui/mainwindow/mixerUnit.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"

#include "app/playertext.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"
#include "ui/widgets/threepictureimage.h"

#include <QMenu>
#include <QTimer>

#include <cstdio>

using namespace vardeck::core;

namespace {
// Shows what the player and its decoder report in the window's labels, buttons, state picture and
// seek slider, and turns the slider's mouse events into time previews and seeks.
// connectPlayerEvents ties the signals to the methods and creates the failure timer, so it has to
// run before showDecoderFailure is used. The slider's tag is the state these paths share: while it
// is 1, position reports leave the slider alone and SliderChange may preview a time, and
// SliderMouseUp sets it back to 0.
enum Picture { StopPicture = 0, PausePicture = 1, PlayPicture = 2 };
} // namespace

void TVardeckClass::connectPlayerEvents() {
    using vardeck::app::DecoderFacade;
    using vardeck::app::Player;
    Player& player = *m_player;
    DecoderFacade& decoder = player.decoder();
    connect(&player, &Player::playerStateChanged, this, &TVardeckClass::followPlayerState);
    // Input state 0 enables the three buttons; any other value disables them together.
    connect(&player, &Player::inputStateChanged, this, [this](int state) {
        for (auto* button : {btnPlay, btnPause, btnStop})
            button->setEnabled(state == 0);
    });
    connect(&player, &Player::timecode, this, &TVardeckClass::showTimecode);
    connect(&decoder, &DecoderFacade::inputPosition, this,
            &TVardeckClass::XaudioPlayerNotifyInputPosition);
    connect(&decoder, &DecoderFacade::streamDuration, this,
            &TVardeckClass::XaudioPlayerNotifyStreamDuration);
    connect(&decoder, &DecoderFacade::streamParameters, this,
            &TVardeckClass::XaudioPlayerNotifyStreamParameters);
    m_failureTimer = new QTimer(this);
    m_failureTimer->setObjectName(QStringLiteral("failureTimer"));
    m_failureTimer->setSingleShot(true);
    m_failureTimer->setInterval(5000);
    // The title is formatted when the timer fires, not when the failure came, so a song change in
    // between shows the new title.
    connect(m_failureTimer, &QTimer::timeout, this,
            [this] { mainScrollLabel->setText(FormatCurrentTitle(settings().ScrollQuery)); });
    connect(&decoder, &DecoderFacade::failed, this, &TVardeckClass::showDecoderFailure);
    // A refusal does not cover the error that caused it.
    connect(&decoder, &DecoderFacade::playRefused, this, [this](const QString& reason) {
        // The timer runs exactly while a failure text is on show, so a refusal arriving within
        // those five seconds is dropped.
        if (!m_failureTimer->isActive())
            showDecoderFailure(reason);
    });
}

// An empty reason changes nothing and lets a running timer go on. Otherwise start() restarts the
// timer, so a second failure after three seconds again stays for the full five.
void TVardeckClass::showDecoderFailure(const QString& reason) {
    if (reason.isEmpty())
        return;
    std::fprintf(stderr, "vardeck: %s\n", reason.toLocal8Bit().constData());
    mainScrollLabel->setText(reason);
    m_failureTimer->start();
}

// ---- player and input state -------------------------------------------------

// One handler for the player state, so that its steps keep their order: the
// state label, the picture and the spectrum timer first, then the refresh,
// whose last tick reads the picture to tell whether the meters rest.
void TVardeckClass::followPlayerState(int state) {
    showPlayerState(state);
    refreshForPlayerState(state);
}

void TVardeckClass::showPlayerState(int state) {
    using vardeck::app::Player;
    switch (state) {
    case Player::Stopped:
        m_shell->spectrumTimer()->stop();
        // Unlike a pause, a stop replaces the last drawing with the picture held by im2.
        im->setPicture(im2->picture());
        stateLabel->setText(QStringLiteral("STOPPED"));
        playpausestopImage->setPictureIndex(StopPicture);
        break;
    case Player::Playing:
        m_shell->spectrumTimer()->start();
        stateLabel->setText(QStringLiteral("PLAYING"));
        playpausestopImage->setPictureIndex(PlayPicture);
        break;
    case Player::Paused:
        // The spectrum box keeps its last drawing while paused.
        m_shell->spectrumTimer()->stop();
        playpausestopImage->setPictureIndex(PausePicture);
        stateLabel->setText(QStringLiteral("PAUSED"));
        break;
    default:
        break;
    }
}

// ---- position, time, duration, stream -----------------------------------------

void TVardeckClass::XaudioPlayerNotifyInputPosition(quint32 offset, quint32 range) {
    if (Slider->tag() == 1)
        return; // held: the user previews a time
    // The limit is applied in 64 bits before the cast to int, so a result beyond the slider's
    // range ends at its maximum instead of being cut to a wrong int.
    Slider->setPosition(int(
        std::min<long long>(sliderPositionFor(offset, range, Slider->maximum() - Slider->minimum()),
                            Slider->maximum())));
}

void TVardeckClass::showTimecode(long long elapsed, int hours, int minutes, int seconds) {
    const vardeck::media::TMPEGAudio* song = m_player->currentSong();
    // The remaining time is worked out from the song's duration and the elapsed value, with a
    // duration of 0 when there is no song; the plain display uses the ready-made hours, minutes
    // and seconds.
    if (settings().TimeRemaning)
        TimecodeText->setText(remainingTimeText(song ? song->Data.Duration : 0, elapsed));
    else
        TimecodeText->setText(timecodeText(hours, minutes, seconds));
}

void TVardeckClass::XaudioPlayerNotifyStreamDuration(quint32 duration) {
    durationLabel->setText(durationText(duration));
}

void TVardeckClass::XaudioPlayerNotifyStreamParameters(quint32 frequency, qint16 bitrate,
                                                       quint8 channels) {
    bitrateLabel->setText(QString::number(bitrate) + QStringLiteral(" kbps"));
    freqLabel->setText(QString::number(frequency) + QStringLiteral(" Hz"));
    // Other channel counts leave the label's former text standing.
    if (channels == 1)
        chLabel->setText(QStringLiteral("Mono"));
    else if (channels == 2)
        chLabel->setText(QStringLiteral("Stereo"));
}

// ---- the seek slider ------------------------------------------------------------

void TVardeckClass::SliderMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    const QPoint at(Slider->x(), Slider->y() + Slider->height() / 2);
    // The tag is set before the menu opens because popup() returns at once, and position reports
    // go on arriving while the menu is up.
    Slider->setTag(1);
    songPopup->popup(mapToGlobal(at));
}

void TVardeckClass::SliderMouseUp(Qt::MouseButton button) {
    // Every button's release ends the hold, but the left one alone seeks. The value goes with the
    // slider's maximum, which gives the player its scale.
    Slider->setTag(0);
    if (button == Qt::LeftButton)
        m_player->seek(Slider->value(), Slider->maximum());
}

void TVardeckClass::SliderChange(int position) {
    const QString file = m_player->currentFile();
    // A preview needs a held slider and a regular file on disk. It changes the time text only; the
    // seek waits for SliderMouseUp.
    if (Slider->tag() != 1 || !vardeck::core::isRegularFile(file))
        return;
    m_player->analyse(file, false);
    const vardeck::media::TMPEGAudio* song = m_player->currentSong();
    const int duration = song ? song->Data.Duration : 0;
    const long long shown = previewSeconds(position, duration);
    TimecodeText->setText(settings().TimeRemaning ? remainingTimeText(duration, shown)
                                                  : clockText(shown));
}
