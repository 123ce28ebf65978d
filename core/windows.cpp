// The windows the start needs, created in the order the program has always
// used; the others are made on first use.
#include "core/windows.h"

#include "app/player.h"

#include "audio/mixUnit.h"
#include "audio/presetUnit.h"
#include "audio/xaudiomitspectrum.h"
#include "config/optUnit.h"
#include "config/ripperUnit.h"
#include "config/winoptionsUnit.h"
#include "core/aboutUnit.h"
#include "core/dialogs.h"
#include "core/mixerUnit.h"
#include "core/optionswiring.h"
#include "core/pluginwiring.h"
#include "core/soundwiring.h"
#include "entry/startuptrace.h"
#include "core/windowlinks.h"

namespace vardeck::core {

namespace {

template <typename Form>
void create(Form*& global, QWidget* owner) {
    global = new Form(owner);
}

} // namespace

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
    return VardeckClass;
}

} // namespace vardeck::core
