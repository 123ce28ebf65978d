// The core's message pump: pending Qt events, at most once every 10 ms.
#include "app/messagepump.h"

#include "media/mpegaudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace vardeck::core {

void installMessagePump() {
    media::setMessagePump([] {
        // Songs are also analysed on worker threads (the file browser's
        // listing); events belong to the user-interface thread only.
        const QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        constexpr qint64 intervalMs = 10;
        static QElapsedTimer sinceLast;
        if (sinceLast.isValid() && sinceLast.elapsed() < intervalMs)
            return;
        QCoreApplication::processEvents();
        sinceLast.start();
    });
}

} // namespace vardeck::core
