// The switch between the main window and the classic face.
#include "ui/faceswitch.h"

#include "app/player.h"
#include "app/shell.h"
#include "skins/classic/classicerror.h"
#include "skins/classic/classicskinlist.h"
#include "skins/classic/classicskinreader.h"
#include "skins/skinfile.h"
#include "ui/classic/classicface.h"
#include "ui/classic/classicmainwindow.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"

namespace vardeck::core {

namespace {

// What a classic skin lacks comes from our own, read once.
const skins::classic::ClassicSkin& baseSkin() {
    static const skins::classic::ClassicSkin base = skins::classic::loadBaseClassicSkin();
    return base;
}

} // namespace

FaceSwitch::FaceSwitch(TVardeckClass& main) : QObject(&main), m_main(main) {
    setObjectName(QStringLiteral("faceSwitch"));
    app::Shell& shell = main.shell();
    app::FaceSteps steps = shell.faceSteps();
    // The start-up skin step: a classic skin named by the settings goes on
    // the classic face; ours (or one that failed) on the main window.
    steps.applySkin = [this, ownStep = steps.applySkin] {
        const QString name = m_main.player().settings().values().Skin;
        const skins::classic::SkinChoice choice =
            skins::classic::resolveSkinChoice(name, skins::skinNames());
        if (choice.kind == skins::classic::SkinChoice::Kind::Classic &&
            applyClassic(choice.name, choice.path))
            return;
        if (ownStep)
            ownStep();
    };
    shell.setFaceSteps(std::move(steps));
    // Made now, hidden, so that it follows the player from the start; with a
    // blank skin, since every way onto the face (applyClassic) sets a read
    // one first. Our own skin is read with the first classic skin, and the
    // zip reader loaded only then.
    m_classic =
        std::make_unique<ui::classic::ClassicFace>(shell, skins::classic::blankClassicSkin());
    connect(&shell, &app::Shell::skinChosen, this,
            [this](const QString& name) { applySkin(name); });
}

FaceSwitch::~FaceSwitch() = default;

FaceSwitch* FaceSwitch::of(TVardeckClass& main) {
    return main.findChild<FaceSwitch*>(QStringLiteral("faceSwitch"), Qt::FindDirectChildrenOnly);
}

bool FaceSwitch::classicShown() const {
    return m_classic->isShown();
}

bool FaceSwitch::applySkin(const QString& name) {
    const skins::classic::SkinChoice choice =
        skins::classic::resolveSkinChoice(name, skins::skinNames());
    if (choice.kind == skins::classic::SkinChoice::Kind::Classic)
        return applyClassic(choice.name, choice.path);
    m_main.setSkinName(name);
    bool applied = true;
    try {
        m_main.skinBtnClick();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
        applied = false;
    }
    showOwnFace();
    return applied;
}

bool FaceSwitch::applyClassic(const QString& name, const QString& path) {
    skins::classic::ClassicSkin skin;
    try {
        skin = skins::classic::loadClassicSkin(path, &baseSkin());
    } catch (const skins::classic::ClassicSkinError& error) {
        showErrorBox(QString::fromUtf8(error.what()));
        return false;
    }
    m_main.player().settings().edit([&name](TVardeckSettings& s) { s.Skin = name; });
    m_classic->setSkin(std::move(skin));
    if (!m_classic->isShown()) {
        m_classic->show(m_main.pos());
        m_main.hide();
    }
    return true;
}

void FaceSwitch::showOwnFace() {
    if (!classicShown())
        return;
    const QPoint place = m_classic->mainWindow().pos();
    m_classic->hide();
    m_main.move(place);
    m_main.show();
}

} // namespace vardeck::core
