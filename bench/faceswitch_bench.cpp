// Applying a classic skin over the program's windows: from the choice (the
// skin page's apply) to the classic face shown and painted, from our own
// face and from the classic face already on.
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include "ui/classic/classicface.h"
#include "ui/classic/classicmainwindow.h"
#include "ui/faceswitch.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/windows.h"

#include <memory>

namespace {

using vardeck::core::FaceSwitch;

// Applies `name` and waits until the classic main window is on the screen
// and painted.
bool applyClassic(FaceSwitch& faces, const QString& name) {
    if (!faces.applySkin(name))
        return false;
    QWidget& window = faces.classicFace()->mainWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.repaint();
    QApplication::processEvents();
    return true;
}

void BM_ApplyClassicSkinFromOurFace(benchmark::State& state) {
    std::unique_ptr<TVardeckClass> main(vardeck::core::createWindows());
    main->skinBtnClick();
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        state.SkipWithError("our face did not show");
    FaceSwitch& faces = *FaceSwitch::of(*main);
    for (auto _ : state) {
        if (!applyClassic(faces, QStringLiteral("VardeckClassic")))
            state.SkipWithError("the classic skin did not show");
        state.PauseTiming();
        faces.applySkin(QStringLiteral("default"));
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyClassicSkinFromOurFace)->Unit(benchmark::kMillisecond);

void BM_ApplyClassicSkinOnTheClassicFace(benchmark::State& state) {
    std::unique_ptr<TVardeckClass> main(vardeck::core::createWindows());
    main->show();
    FaceSwitch& faces = *FaceSwitch::of(*main);
    applyClassic(faces, QStringLiteral("VardeckClassic"));
    for (auto _ : state)
        if (!applyClassic(faces, QStringLiteral("VardeckClassic")))
            state.SkipWithError("the classic skin did not show");
}
BENCHMARK(BM_ApplyClassicSkinOnTheClassicFace)->Unit(benchmark::kMillisecond);

} // namespace
