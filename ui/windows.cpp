// The windows the start needs, created in the order the program has always
// used; the others are made on first use.
#include "ui/windows.h"

#include "app/player.h"
#include "app/shell.h"

#include "audio/xaudiomitspectrum.h"
#include "entry/startuptrace.h"
#include "ui/audio/mixUnit.h"
#include "ui/audio/presetUnit.h"
#include "ui/coveredwindows.h"
#include "ui/dialogs/aboutUnit.h"
#include "ui/dialogs/dialogs.h"
#include "ui/faceswitch.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/optUnit.h"
#include "ui/options/ripperUnit.h"
#include "ui/options/winoptionsUnit.h"
#include "ui/optionswiring.h"
#include "ui/pluginwiring.h"
#include "ui/soundwiring.h"
#include "ui/windowlinks.h"

namespace vardeck::core {

namespace {

template <typename Form> void create(Form*& global, QWidget* owner) {
    global = new Form(owner);
}

} // namespace

// Wires every window to the player, the shell and each other. The orders of
// handlers that matter are the shell's signals, so that no order of the
// calls below can change them:
// - a list change: the playlist's lines (Shell::playlistRedrawDue), then the
//   displays (Shell::displaysDue), which read the lines;
// - a refresh tick: the displays and meters (Shell::displaysDue), then the
//   visualisation plug-ins (Shell::pluginTickDue), given the same sound;
// - a step of the shell's frame clock: the refresh, the spectrum, the
//   scrolling title, the processor usage, each when its period has passed
//   (Shell's timers); then one paint of what they changed;
// - a song made current: Player::currentFileChanged, then
//   Player::currentSongChanged (the player's own order).
TVardeckClass* createWindows() {
    // The layer under every window: the main window is a view over it and
    // owns it; the other windows get it passed in as they are wired to it.
    auto* player = new app::Player;
    VardeckClass = new TVardeckClass(player);
    player->setParent(VardeckClass);
    startupMark("main window created");
    QWidget* owner = VardeckClass;
    create(opForm, owner);
    create(mixForm, owner);
    create(presetForm, owner);
    create(wizoptionsForm, owner);
    create(ripperForm, owner);
    // "/INSTALL" on the command line.
    QObject::connect(&VardeckClass->shell(), &app::Shell::installWizardDue, VardeckClass,
                     [] { execModal(*wizoptionsForm); });
    linkSongWindows(*VardeckClass, *player);
    player->commands().setAction(app::CommandId::About, [player] {
        execModal(windowOnFirstUse(aboutForm, VardeckClass, [player](TaboutForm& about) {
            about.OnVersion = [player](quint8 which) {
                return player->decoder().component().GetVersion(which);
            };
        }));
    });
    wireSoundWindows(*VardeckClass, *mixForm, *presetForm);
    wireDisplayOptions(*VardeckClass, *opForm);
    wireOptionsWindow(*VardeckClass, *opForm, *wizoptionsForm);
    wirePlugins(*VardeckClass, *player, *opForm);
    new CoveredWindows(VardeckClass->shell().screenPresence(), VardeckClass);
    // Last: it wraps the main window's start-up skin step.
    new FaceSwitch(*VardeckClass);
    return VardeckClass;
}

} // namespace vardeck::core
