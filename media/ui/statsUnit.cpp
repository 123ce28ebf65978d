// TplayliststatForm: "Playlist Statistics".
#include "media/ui/statsUnit.h"

// Gives a bare dialog its object name and caption, and nulls playliststatForm on destruction so
// that no dangling pointer stays behind.
TplayliststatForm* playliststatForm = nullptr;

TplayliststatForm::TplayliststatForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("playliststatForm"));
    setWindowTitle(QStringLiteral("Playlist Statistics"));
}

TplayliststatForm::~TplayliststatForm() {
    if (playliststatForm == this)
        playliststatForm = nullptr;
}
