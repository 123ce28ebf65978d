// CPU while the main window is dragged for 5 seconds: the window following
// the pointer's move events against a 1 ms drag timer that reads the cursor
// on every tick. Both see the same pointer: a mouse reporting at 125 Hz.
// Run under Xvfb (QT_QPA_PLATFORM=xcb) for real window moves.
#include "benchutil.h"
#include "ui/mainwindow/windowdrag.h"
#include "ui/widgets/picturebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

namespace {

constexpr int DragMs = 5000;
constexpr int PointerReportMs = 8; // 125 Hz

struct Face {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    vardeck::widgets::PictureBox* picture = new vardeck::widgets::PictureBox(&window);
    Face() {
        window.resize(487, 296);
        picture->setGeometry(0, 0, 487, 296);
        window.move(100, 100);
        window.show();
        QApplication::processEvents();
    }
};

// The pointer walks a circle; `report` gets each new screen position.
void walkPointer(const std::function<void(QPoint)>& report) {
    QElapsedTimer clock;
    clock.start();
    QTimer pointer;
    pointer.setInterval(PointerReportMs);
    QObject::connect(&pointer, &QTimer::timeout, [&] {
        const double t = clock.elapsed() / 1000.0;
        report(QPoint(300 + int(100 * std::cos(t)), 300 + int(100 * std::sin(t))));
    });
    pointer.start();
    QEventLoop loop;
    QTimer::singleShot(DragMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// The pointer alone, no window following: what the two drags below share.
void BM_PointerOnly(benchmark::State& state) {
    Face face;
    for (auto _ : state) {
        const double cpu = vardeck::bench::processCpuSeconds();
        walkPointer([&](QPoint global) {
            QMouseEvent move(QEvent::MouseMove, face.picture->mapFromGlobal(QPointF(global)),
                             QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(face.picture, &move);
        });
        state.counters["cpu_ms"] = (vardeck::bench::processCpuSeconds() - cpu) * 1000;
    }
}
BENCHMARK(BM_PointerOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragFollowsPointerEvents(benchmark::State& state) {
    Face face;
    vardeck::core::WindowDragger dragger(&face.window, [] { return true; });
    dragger.watch(face.picture);
    for (auto _ : state) {
        const double cpu = vardeck::bench::processCpuSeconds();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 20), QPointF(150, 120),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(face.picture, &press);
        walkPointer([&](QPoint global) {
            QMouseEvent move(QEvent::MouseMove, face.picture->mapFromGlobal(QPointF(global)),
                             QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(face.picture, &move);
        });
        state.counters["cpu_ms"] = (vardeck::bench::processCpuSeconds() - cpu) * 1000;
    }
}
BENCHMARK(BM_DragFollowsPointerEvents)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same drag by a timer of 1 ms that moves the window to the cursor
// (minus the anchor, with the snapping rules) on every tick.
void BM_DragBy1msTimer(benchmark::State& state) {
    Face face;
    for (auto _ : state) {
        const double cpu = vardeck::bench::processCpuSeconds();
        QPoint cursor(150, 120);
        const QPoint anchor(50, 20);
        QTimer drag;
        drag.setInterval(1);
        QObject::connect(&drag, &QTimer::timeout, [&] {
            const QRect screen = face.window.screen()->geometry();
            face.window.move(vardeck::app::snappedWindowPosition(cursor - anchor,
                                                                 face.window.size(), screen, true));
        });
        drag.start();
        walkPointer([&](QPoint global) { cursor = global; });
        state.counters["cpu_ms"] = (vardeck::bench::processCpuSeconds() - cpu) * 1000;
    }
}
BENCHMARK(BM_DragBy1msTimer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
