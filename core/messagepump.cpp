// The core's message pump: pending Qt events, at most once every 10 ms.
#include "core/messagepump.h"

#include "media/mpegaudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace vardeck::core {

void installMessagePump() {
    media::setMessagePump([] {
        constexpr qint64 intervalMs = 10;
        static QElapsedTimer sinceLast;
        if (sinceLast.isValid() && sinceLast.elapsed() < intervalMs)
            return;
        QCoreApplication::processEvents();
        sinceLast.start();
    });
}

} // namespace vardeck::core
