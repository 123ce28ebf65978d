// TVardeckClass: the main window. One class split over several files by
// concern: mixerUnit_layout.cpp (controls, pages, skin), mixerUnit_lifecycle.cpp
// (creation, start-up sequence, remote commands, drops, closing), and the
// player, display and playlist files that follow.
#pragma once

#include <QWidget>

class TVardeckClass : public QWidget {
    Q_OBJECT

public:
    explicit TVardeckClass(QWidget* parent = nullptr);
    ~TVardeckClass() override;

    // ---- layout, pages and skin (mixerUnit_layout.cpp) ----------------

private:
    void createControls();

    // ---- end of layout, pages and skin --------------------------------

public:
    // ---- life cycle, instance link, remote commands (mixerUnit_lifecycle.cpp)

    void FormCreate();

    // ---- end of life cycle --------------------------------------------

    // ---- player, displays, playlist commands (later files) ------------

    // ---- end of player ------------------------------------------------
};

// The one main window of the program.
extern TVardeckClass* VardeckClass;
