// SIGTERM and SIGINT turned into a Qt signal on the user-interface thread,
// so that the program closes through its normal path (settings and playlist
// saved) when it is asked to end.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace vardeck::core {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers for SIGTERM and SIGINT (one object per process).
    explicit TerminationSignals(QObject* parent = nullptr);
    // Restores the default handlers.
    ~TerminationSignals() override;

signals:
    // Emitted on the thread of this object for every signal received.
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vardeck::core
