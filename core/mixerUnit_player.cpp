// The playback controller's commands: play, pause, stop, open, next,
// previous, choosing a line, the shuffle and repeat modes, the analysis of
// the current song into the labels, and the highlights and jump windows.
#include "core/mixerUnit.h"
#include "core/filenames.h"

#include "audio/xaudiomitspectrum.h"
#include "config/settingsstore.h"
#include "core/commandline.h"
#include "core/dialogs.h"
#include "core/hlUnit.h"
#include "core/jumptoUnit.h"
#include "core/playertext.h"
#include "core/playlistview.h"
#include "media/codepage.h"
#include "widgets/flatpicturebutton.h"
#include "widgets/scrolllabel.h"
#include "widgets/skinlabel.h"
#include "widgets/skinnedslider.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>

using namespace vardeck::core;

namespace {

// Tag texts are bytes of the song's code page.
QString tagText(const std::string& bytes) {
    return QString::fromStdString(vardeck::media::toUtf8(bytes));
}

// An internet address counts as a loaded song: Play replays it rather than
// loading a playlist entry in its place.
bool isInternetAddress(const QString& text) {
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    return scheme > 0 && !text.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive);
}

// Decides whether Play keeps the current file text. A local path whose file has since disappeared
// no longer counts, so btnPlayClick then falls back to the playlist entry.
bool namesLoadedSong(const QString& text) {
    return !text.isEmpty() && (isInternetAddress(text) || vardeck::core::isRegularFile(text));
}

// An action the window does not have is skipped without a message, so a misspelt name leaves its
// menu item without an effect.
void connectAction(QWidget* window, const char* name, TVardeckClass* target, void (TVardeckClass::*handler)()) {
    if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
        QObject::connect(action, &QAction::triggered, target, handler);
}

} // namespace

// ---- transport ---------------------------------------------------------

void TVardeckClass::btnPlayClick() {
    // The current file text wins over PlaylistIndex: changing the index alone does not change what
    // Play plays. Code that switches songs therefore sets the text before it calls this method, as
    // makeEntryCurrent and btnOpenClick do.
    if (!namesLoadedSong(curfileText())) {
        // This also covers the empty list: the count less one is then -1, so index 0 is already
        // too large and nothing is opened.
        if (PlaylistIndex < 0 || PlaylistIndex > playlistCount() - 1)
            return; // no current file and no entry to load
        const QString file = playlistFileName(PlaylistIndex);
        decoderInputOpen(file);
        setCurfileText(file);
        GetPeg(file);
    }
    eqRefClick();
    decoderPlay();
}

void TVardeckClass::btnPauseClick() { decoderPause(); }

void TVardeckClass::btnStopClick() {
    decoderStop();
    // The output is closed only after the decoder was told to stop, and only if the setting asks
    // for it.
    if (settingFreeDevice())
        decoderOutputClose();
}

void TVardeckClass::btnOpenClick() {
    QFileDialog dialog(this, QStringLiteral("Open Songs"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The question mark stands for exactly one character, so song.mp3 is listed and song.mpeg is
    // not.
    dialog.setNameFilters({QStringLiteral("MPeg files layer I, II, III (*.mp?)"),
                           QStringLiteral("M3u and Pls Playlist (*.m3u *.m3u8 *.pls)")});
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // A chosen playlist is loaded and drawn, but this branch opens no song, starts nothing and
    // leaves PlaylistIndex alone, unlike runStartupCommandLine, which sets the index to 0 and
    // plays.
    if (isPlaylistFileName(file)) {
        playlistLoadFromFile(file);
        DrawPlaylist();
        return;
    }
    decoderInputOpen(file);
    GetPeg(file);
    playlistAddFile(file);
    // The opened song is the entry just appended: if the list had 4 entries and now has 5, the
    // index becomes 4, and Next goes on from there.
    PlaylistIndex = playlistCount() - 1;
    DrawPlaylist();
    setCurfileText(file);
    if (settingAutostart())
        btnPlayClick();
}

// ---- choosing the entry ---------------------------------------------------

void TVardeckClass::makeEntryCurrent(int index) {
    // The method does not set PlaylistIndex; callers set it first. That matters when the entry's
    // file is missing: btnPlayClick then rejects the file text and loads the entry at
    // PlaylistIndex, which must be this same one. Playback starts here whatever the autostart
    // setting says.
    if (index < 0 || index >= playlistCount())
        return;
    const QString file = playlistFileName(index);
    decoderInputOpen(file);
    GetPeg(file);
    setCurfileText(file);
    btnPlayClick();
}

// Counts the rows the view shows, which can differ from playlistCount() until the list is redrawn.
// Without a view or a model the answer is 0, which nextBtnClick and prevBtnClick treat as nothing
// to play.
int TVardeckClass::playlistViewLines() const {
    return plListBox && plListBox->model() ? plListBox->model()->rowCount() : 0;
}

// The list must not be empty: the distribution needs its lower bound to be no greater than its
// upper one, and a count of 0 would give the range 0 to -1. nextBtnClick and endOfSong check the
// count before they call this.
int TVardeckClass::randomEntry() {
    // Every entry equally likely, the playing one included.
    std::uniform_int_distribution<int> pick(0, playlistCount() - 1);
    return pick(m_shuffleRandom);
}

// The same seed gives the same series of picks again, as long as the list lengths are the same
// too.
void TVardeckClass::seedShuffle(unsigned seed) { m_shuffleRandom.seed(seed); }

// PlaylistIndex may lie outside the rows now shown, for example after the list shrank, so the
// callers pass it through this check instead of calling reformatPlaylistLine directly.
void TVardeckClass::reformatLineIfShown(int index) {
    if (index >= 0 && index < playlistViewLines())
        reformatPlaylistLine(index);
}

void TVardeckClass::nextBtnClick() {
    if (playlistViewLines() == 0 || playlistCount() == 0)
        return;
    // A mode is on at -1 and off at 0, the two values that the click handlers toggle between.
    if (shuffleMode() == -1) {
        reformatLineIfShown(PlaylistIndex);
        PlaylistIndex = randomEntry();
    } else if (PlaylistIndex < playlistCount() - 1) {
        reformatLineIfShown(PlaylistIndex);
        ++PlaylistIndex;
        reformatLineIfShown(PlaylistIndex);
    } else {
        // The last entry wraps to the first whatever the repeat mode is: with 3 entries, index 2
        // is not below 2 and becomes 0. An index beyond the end of the list takes the same way.
        PlaylistIndex = 0;
    }
    makeEntryCurrent(PlaylistIndex);
}

// Goes back in list order even when shuffle is on, since no history of random picks is kept here.
// From the first entry it wraps to the last: with 3 entries, index 0 becomes 2.
void TVardeckClass::prevBtnClick() {
    if (playlistViewLines() == 0 || playlistCount() == 0)
        return;
    if (PlaylistIndex > 0) {
        reformatLineIfShown(PlaylistIndex);
        // An index beyond a list that shrank lands on the last entry.
        PlaylistIndex = std::min(PlaylistIndex - 1, playlistCount() - 1);
        reformatLineIfShown(PlaylistIndex);
    } else {
        PlaylistIndex = playlistCount() - 1;
    }
    makeEntryCurrent(PlaylistIndex);
}

void TVardeckClass::plListBoxDblClick() {
    const QModelIndexList selected =
        plListBox->selectionModel() ? plListBox->selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return;
    const int line = selected.constFirst().row();
    // The row number serves as the playlist index, so a row left in the view beyond the end of the
    // list must be refused.
    if (line >= playlistCount())
        return;
    PlaylistIndex = line;
    makeEntryCurrent(PlaylistIndex);
    reformatLineIfShown(PlaylistIndex);
}

// ---- modes --------------------------------------------------------------

int TVardeckClass::shuffleMode() const { return shuffleBtn->tag(); }

int TVardeckClass::repeatMode() const { return repeatBtn->tag(); }

// The button's tag is what shuffleMode() reads, and Settings.Shuffle gets the same value; change
// the mode through this method so that the two stay equal. A value without a caption of its own
// leaves the button's text alone.
void TVardeckClass::setShuffleMode(int value) {
    shuffleBtn->setTag(value);
    Settings.Shuffle = value;
    if (const auto caption = shuffleButtonCaption(value))
        shuffleBtn->setText(*caption);
}

void TVardeckClass::setRepeatMode(int value) {
    repeatBtn->setTag(value);
    Settings.Repeat = value;
    if (const auto caption = repeatButtonCaption(value))
        repeatBtn->setText(*caption);
}

// The bitwise complement turns 0 into -1 and -1 into 0. Any other start value would not toggle
// properly: 1 becomes -2, which counts as off because the mode is compared with -1.
void TVardeckClass::shuffleBtnClick() { setShuffleMode(~shuffleMode()); }

void TVardeckClass::repeatBtnClick() { setRepeatMode(~repeatMode()); }

// ---- the current song's labels ---------------------------------------------

void TVardeckClass::GetPeg(const QString& fileName) {
    // The result arrives in CurrentSong. If there is none afterwards, the labels are left
    // untouched.
    analyseCurrentSong(fileName);
    if (!CurrentSong)
        return;
    // This refers to the object CurrentSong holds, so nothing may replace CurrentSong before the
    // last label is set.
    const vardeck::media::TMPEGAudio& song = *CurrentSong;
    titleLabel->setText(cutLabelText(tagText(song.GetTitle())));
    artistLabel->setText(cutLabelText(tagText(song.GetArtist())));
    albumLabel->setText(cutLabelText(tagText(song.Data.Album.str())));
    commentLabel->setText(cutLabelText(tagText(song.Data.Comment.str())));
    yearLabel->setText(tagText(song.Data.Year.str()));
    genereLabel->setText(tagText(song.GetGenreName()));
    if (const auto layer = layerLabelText(song.Data.Layer))
        layerLabel->setText(*layer);
    mainScrollLabel->setText(FormatCurrentTitle(Settings.ScrollQuery));
}

// ---- the highlights and jump-to-time windows -------------------------------

void TVardeckClass::PlayHilights1Click() {
    if (!hlForm)
        return;
    hlForm->setTag(0); // showing the window ends highlights mode
    // Setting 0 first makes the outcome certain: the click then toggles 0 to -1, so repeat ends up
    // on even if it was on before.
    hlForm->switchRepeatOn = [this] {
        setRepeatMode(0);
        repeatBtnClick();
    };
    execModal(*hlForm);
}

void TVardeckClass::JumptoSeconds1Click() {
    if (!jumptoForm)
        return;
    // The two functions look up the song and the player when they are called, so they follow a
    // song change while the window is open. The slider's maximum is read once, here.
    jumptoForm->setTarget({[this] { return CurrentSong ? int(CurrentSong->Data.Duration) : 0; },
                           [this](int offset, int range) {
                               if (XaudioPlayer)
                                   XaudioPlayer->InputSeek(offset, range);
                           },
                           Slider->maximum()});
    execModal(*jumptoForm);
}

// Without the window the mode counts as off, so the time code handler never skips ahead on its
// account.
bool TVardeckClass::highlightsOn() const { return hlForm && hlForm->tag() == 1; }

int TVardeckClass::hlLength() const { return hlForm ? hlForm->seconds() : 0; }

// ---- wiring -------------------------------------------------------------------

void TVardeckClass::connectPlayerControls() {
    using vardeck::widgets::FlatPictureButton;
    using vardeck::widgets::SkinnedSlider;
    connect(btnPlay, &FlatPictureButton::clicked, this, &TVardeckClass::btnPlayClick);
    connect(btnPause, &FlatPictureButton::clicked, this, &TVardeckClass::btnPauseClick);
    connect(btnStop, &FlatPictureButton::clicked, this, &TVardeckClass::btnStopClick);
    connect(btnOpen, &FlatPictureButton::clicked, this, &TVardeckClass::btnOpenClick);
    connect(nextBtn, &FlatPictureButton::clicked, this, &TVardeckClass::nextBtnClick);
    connect(prevBtn, &FlatPictureButton::clicked, this, &TVardeckClass::prevBtnClick);
    connect(shuffleBtn, &FlatPictureButton::clicked, this, &TVardeckClass::shuffleBtnClick);
    connect(repeatBtn, &FlatPictureButton::clicked, this, &TVardeckClass::repeatBtnClick);
    // Enter on a selected line and a double click both activate it.
    connect(plListBox, &QAbstractItemView::activated, this, &TVardeckClass::plListBoxDblClick);

    connect(Slider, &SkinnedSlider::mouseDown, this, &TVardeckClass::SliderMouseDown);
    connect(Slider, &SkinnedSlider::mouseUp, this, &TVardeckClass::SliderMouseUp);
    connect(Slider, &SkinnedSlider::change, this, &TVardeckClass::SliderChange);
    // The menu takes the release of the button that opened it: its closing
    // ends the hold, or position reports would stay ignored.
    connect(songPopup, &QMenu::aboutToHide, this, [this] { Slider->setTag(0); });

    // Pairs an action's object name with its handler. Several names share one handler because the
    // same command can be reached through more than one action.
    struct MenuCommand {
        const char* action;
        void (TVardeckClass::*handler)();
    };
    static const MenuCommand commands[] = {
        {"OpenaLocalFile1", &TVardeckClass::btnOpenClick},
        {"LoadPlaylist1", &TVardeckClass::btnOpenClick},
        {"OpenFile1", &TVardeckClass::btnOpenClick},
        {"Play1", &TVardeckClass::btnPlayClick},
        {"Play2", &TVardeckClass::btnPlayClick},
        {"Pause1", &TVardeckClass::btnPauseClick},
        {"Pause2", &TVardeckClass::btnPauseClick},
        {"Stop1", &TVardeckClass::btnStopClick},
        {"Stop2", &TVardeckClass::btnStopClick},
        {"NextTrack1", &TVardeckClass::nextBtnClick},
        {"Next1", &TVardeckClass::nextBtnClick},
        {"PrevTrack1", &TVardeckClass::prevBtnClick},
        {"Prev1", &TVardeckClass::prevBtnClick},
        {"ToggleShuffle1", &TVardeckClass::shuffleBtnClick},
        {"ToggleRepeat1", &TVardeckClass::repeatBtnClick},
        {"PlayHilights1", &TVardeckClass::PlayHilights1Click},
        {"PlayHilights2", &TVardeckClass::PlayHilights1Click},
        {"JumptoSongPosition1", &TVardeckClass::JumptoSeconds1Click},
        {"JumptoSongPosition2", &TVardeckClass::JumptoSeconds1Click},
        {"JumptoSeconds1", &TVardeckClass::JumptoSeconds1Click},
        {"GotoPositionincurrentsong1", &TVardeckClass::JumptoSeconds1Click},
    };
    for (const MenuCommand& command : commands)
        connectAction(this, command.action, this, command.handler);
}
