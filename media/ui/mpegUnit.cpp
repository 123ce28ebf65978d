// TmpegForm: "Mpeg File Tags".
#include "media/ui/mpegUnit.h"

// Sets up a dialog holding just its name and caption, and resets mpegForm when that dialog dies.
TmpegForm* mpegForm = nullptr;

TmpegForm::TmpegForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mpegForm"));
    setWindowTitle(QStringLiteral("Mpeg File Tags"));
}

TmpegForm::~TmpegForm() {
    if (mpegForm == this)
        mpegForm = nullptr;
}
