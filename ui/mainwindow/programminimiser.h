// Minimise takes the whole program to the task bar: every window of the
// program that is open goes with the main window, and comes back with it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vardeck::core {

class ProgramMinimiser : public QObject {
public:
    // Watches `mainWindow` (and is owned by it) for its return from the task
    // bar.
    explicit ProgramMinimiser(QWidget& mainWindow);

    // Minimises every shown top-level window of the program that is not
    // minimised yet, the main window last, and remembers the others.
    void minimise();

    // The windows that went with the main window and have not come back.
    QList<QPointer<QWidget>> minimisedWindows() const { return m_minimised; }

protected:
    // The main window leaves the minimised state (from the task bar, an
    // activation by a second start, the tray): the remembered windows come
    // back as they were, the main window kept above them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_main;
    QList<QPointer<QWidget>> m_minimised;
};

} // namespace vardeck::core
