// Loading a classic skin: the reader's share of applying one (the face's
// target is 100 ms from the choice to the new face shown). Our own classic
// skin of the build tree, as its .wsz and unpacked into a folder.
#include "skins/classic/classicskinreader.h"
#include "skins/classic/skinarchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

using namespace vardeck::skins::classic;

namespace {

const QString SkinArchive = QStringLiteral(VARDECK_PROGRAM_DIR "/Skins/VardeckClassic.wsz");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Our skin unpacked into `folder`, as skins of other players come.
bool unpackSkin(const QString& folder) {
    const SkinFiles files = readSkinArchive(fileBytes(SkinArchive));
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        QFile file(folder + '/' + it.key());
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return !files.isEmpty();
}

void BM_LoadFolder(benchmark::State& state) {
    QTemporaryDir dir;
    if (!unpackSkin(dir.path())) {
        state.SkipWithError("no generated skin");
        return;
    }
    const ClassicSkin base = loadClassicSkin(SkinArchive, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadClassicSkin(dir.path(), &base));
}
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond);

void BM_LoadArchive(benchmark::State& state) {
    const ClassicSkin base = loadClassicSkin(SkinArchive, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadClassicSkin(SkinArchive, &base));
}
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);

// A skin with only main.bmp: the rest comes from the base.
void BM_LoadSparseArchiveWithBase(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sparse.wsz");
    const QByteArray bytes = readSkinArchive(fileBytes(SkinArchive)).value("main.bmp");
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(archive, "MAIN.BMP",
                 zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    zip_close(archive);
    const ClassicSkin base = loadClassicSkin(SkinArchive, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadClassicSkin(path, &base));
}
BENCHMARK(BM_LoadSparseArchiveWithBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
