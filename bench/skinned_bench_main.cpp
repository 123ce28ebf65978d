// main() of the benchmarks that draw the program's faces: offscreen unless
// a display platform is asked for, with the build tree as the program folder
// that holds our skins.
#include "platform/programfolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vardeck::platform::setProgramFolderOverride(VARDECK_PROGRAM_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
