// The classic face: the main, equalizer and playlist windows wearing one
// classic skin over the shell and the player. The three dock: a window
// dropped within snapDistance of another's edge snaps to it, and the
// windows docked to the main window (directly or through each other)
// follow its drags. Double size doubles all three.
#pragma once

#include "skins/classic/classicskin.h"

#include <QObject>
#include <QPoint>
#include <QVector>

#include <memory>

namespace vardeck::app {
class Shell;
}

namespace vardeck::ui::classic {

class ClassicWindow;
class ClassicMainWindow;
class ClassicEqualizerWindow;
class ClassicPlaylistWindow;

class ClassicFace : public QObject {
    Q_OBJECT

public:
    static constexpr int snapDistance = 10;

    ClassicFace(app::Shell& shell, skins::classic::ClassicSkin skin, QObject* parent = nullptr);
    ~ClassicFace() override;

    // A new skin on the windows as they are.
    void setSkin(skins::classic::ClassicSkin skin);
    const skins::classic::ClassicSkin& skin() const { return *m_skin; }

    // Shows the main window at `mainPosition` with the other two docked
    // below it (as they were when shown before), and takes the visualiser.
    void show(QPoint mainPosition);
    void hide();
    bool isShown() const;

    bool doubleSize() const { return m_doubleSize; }
    void setDoubleSize(bool on);
    void setEqualizerShown(bool shown);
    void setPlaylistShown(bool shown);

    ClassicMainWindow& mainWindow() const { return *m_main; }
    ClassicEqualizerWindow& equalizerWindow() const { return *m_equalizer; }
    ClassicPlaylistWindow& playlistWindow() const { return *m_playlist; }

private:
    QVector<ClassicWindow*> windows() const;
    // The shown windows docked to the main window, directly or in a chain.
    QVector<ClassicWindow*> dockedToMain() const;
    void snap(ClassicWindow& moved);
    void showToggles();

    app::Shell& m_shell;
    std::unique_ptr<skins::classic::ClassicSkin> m_skin;
    std::unique_ptr<ClassicMainWindow> m_main;
    std::unique_ptr<ClassicEqualizerWindow> m_equalizer;
    std::unique_ptr<ClassicPlaylistWindow> m_playlist;
    QVector<ClassicWindow*> m_following;
    bool m_doubleSize = false;
    bool m_equalizerWanted = true;
    bool m_playlistWanted = true;
    bool m_placed = false;
};

} // namespace vardeck::ui::classic
