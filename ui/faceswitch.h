// Which face wears the skin: the main window (TVardeckClass) for our own
// skins, the classic face for a classic skin. Both stand on the same shell
// and player, so a switch leaves the playlist, the song and its position
// playing. The Skin setting decides at start (the start-up sequence's skin
// step), and again whenever the skin page applies a skin or the shell
// reports one chosen elsewhere.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TVardeckClass;

namespace vardeck::ui::classic {
class ClassicFace;
}

namespace vardeck::core {

class FaceSwitch : public QObject {
    Q_OBJECT

public:
    // Wraps the start-up sequence's skin step of `main`'s shell and follows
    // Shell::skinChosen; owned by `main`.
    explicit FaceSwitch(TVardeckClass& main);
    ~FaceSwitch() override;

    // The switch of `main` (made by createWindows()).
    static FaceSwitch* of(TVardeckClass& main);

    // Applies the skin called `name`: a classic one goes on the classic face
    // (shown in place of the main window), one of ours on the main window
    // (shown in place of the classic face). A classic skin that fails to
    // load is reported in the program's message box and the face on the
    // screen stays as it is; false then.
    bool applySkin(const QString& name);

    // The classic face (hidden while our own skins are on); null until a
    // classic skin was first worn.
    ui::classic::ClassicFace* classicFace() const { return m_classic.get(); }
    bool classicShown() const;

private:
    bool applyClassic(const QString& name, const QString& path);
    void showOwnFace();

    TVardeckClass& m_main;
    std::unique_ptr<ui::classic::ClassicFace> m_classic;
};

} // namespace vardeck::core
