// The nineteen windows, created in the order the program has always used.
#include "core/windows.h"

#include "app/player.h"

#include "audio/mixUnit.h"
#include "audio/presetUnit.h"
#include "browser/addUnit.h"
#include "browser/browserUnit.h"
#include "config/optUnit.h"
#include "config/ripperUnit.h"
#include "config/winoptionsUnit.h"
#include "core/aboutUnit.h"
#include "core/dirUnit.h"
#include "core/hlUnit.h"
#include "core/jumpUnit.h"
#include "core/jumptoUnit.h"
#include "core/mixerUnit.h"
#include "core/soundwiring.h"
#include "core/startuptrace.h"
#include "core/urlUnit.h"
#include "core/windowlinks.h"
#include "media/ui/copyUnit.h"
#include "media/ui/mpegUnit.h"
#include "media/ui/retagsUnit.h"
#include "media/ui/statsUnit.h"
#include "skins/skinwizUnit.h"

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
    create(mpegForm, owner);
    create(mixForm, owner);
    create(presetForm, owner);
    create(urlForm, owner);
    create(dirForm, owner);
    create(jumpForm, owner);
    create(jumptoForm, owner);
    create(playliststatForm, owner);
    create(wizoptionsForm, owner);
    create(ripperForm, owner);
    create(aboutForm, owner);
    create(copyForm, owner);
    create(browserForm, owner);
    create(retagForm, owner);
    create(skinwizardForm, owner);
    create(addForm, owner);
    create(hlForm, owner);
    linkSongWindows(*VardeckClass, *player);
    wireSoundWindows(*VardeckClass, *mixForm, *presetForm);
    wireDisplayOptions(*VardeckClass, *opForm);
    wirePlayerOptions(VardeckClass->player().settings(), *opForm);
    return VardeckClass;
}

} // namespace vardeck::core
