// TripperForm: "ripperForm", a ripper window that is created but never shown. Created hidden at start and kept
// until the program ends. Beside it, the launch of the CD ripper ("CD Ripper").
#pragma once

#include <QDialog>

class TripperForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TripperForm(QWidget* parent = nullptr);
    ~TripperForm() override;
};

// The program's one TripperForm, set when the windows are created at start.
extern TripperForm* ripperForm;

namespace vardeck::config {

// Launches the CD ripper: with `internal`, the ripper library's window
// unless it is open already (FormLoaded, then Open_Dialog); otherwise the
// program `application` with the arguments of `commandLine` (split as a
// shell would split words, but run without a shell). An empty or missing
// application launches nothing and shows nothing.
void launchRipper(bool internal, const QString& application, const QString& commandLine);

} // namespace vardeck::config
