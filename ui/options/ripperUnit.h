// TripperForm: "ripperForm", a ripper window that is created but never shown. Created hidden at
// start and kept until the program ends. Beside it, the launch of the CD ripper ("CD Ripper").
#pragma once

#include <QDialog>

#include <string>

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

// The ripper library libcdplayer.so, beside the executable.
std::string ripperLibraryPath();

// Launches the CD ripper: with `internal`, the ripper library's window
// unless it is open already (FormLoaded, then Open_Dialog); otherwise the
// program `application` with the arguments of `commandLine` (split as a
// shell would split words, but run without a shell). An empty or missing
// application launches nothing and shows nothing. The ripper library
// `library` is loaded on the first internal launch; throws its loader's
// message when it cannot be loaded or lacks the two entries.
void launchRipper(bool internal, const QString& application, const QString& commandLine,
                  const std::string& library = ripperLibraryPath());

} // namespace vardeck::config
