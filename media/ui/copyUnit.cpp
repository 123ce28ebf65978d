// TcopyForm: "Copy all Play list file to a Directory".
#include "media/ui/copyUnit.h"

// Runs the copy dialog: it collects file names from the playlist, copies them on a worker thread
// and reports the outcome on the window's thread. okBtnClick fills m_folder and the source list,
// then starts m_worker, which sends showProgress and finally finishCopy back as queued calls, so
// widgets are not touched from the worker. The two threads share the atomic m_cancel, which the
// worker's copy call receives by pointer. A joinable m_worker is what counts as a running copy, so
// finishCopy must join it before another copy can start or the window can close.
TcopyForm* copyForm = nullptr;

TcopyForm::TcopyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("copyForm"));
    setWindowTitle(QStringLiteral("Copy all Play list file to a Directory"));
}

TcopyForm::~TcopyForm() {
    if (copyForm == this)
        copyForm = nullptr;
}
