// The application object: Qt's application with the program's default error
// report for exceptions that no action caught.
#pragma once

#include <QApplication>

namespace vardeck::core {

class VardeckApplication : public QApplication {
    Q_OBJECT

public:
    VardeckApplication(int& argc, char** argv);

    // Delivers the event; an exception that escapes the receiver (a decoder
    // start-up failure, a refused write...) is shown in an error box and the
    // action that raised it ends there, while the program keeps running.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vardeck::core
