// The ripper library's C entries.
#include "cdplayer/cdplayer.h"

#include "cdplayer/cdripperwindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<TCDRipperForm> form;
}

bool FormLoaded(void) {
    return form && form->isVisible();
}

void Open_Dialog(void) {
    if (!form) {
        form = new TCDRipperForm;
        form->setAttribute(Qt::WA_QuitOnClose, false);
        // Gone with the application's loop, before the library is unloaded.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, [] { delete form.data(); });
    }
    form->show();
    form->raise();
    form->activateWindow();
}
