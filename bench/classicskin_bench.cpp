// Loading a classic skin: the reader's share of applying one (the face's
// target is 100 ms from the choice to the new face shown). Our own classic
// skin of the build tree, as a folder and as a .wsz made from it.
#include "skins/classic/classicskinreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

using namespace vardeck::skins::classic;

namespace {

const QString SkinFolder = QStringLiteral(VARDECK_PROGRAM_DIR "/Skins/VardeckClassic");

// Our skin zipped into `path`, as users get skins.
bool zipSkin(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    QList<QByteArray> contents;
    const QStringList files = QDir(SkinFolder).entryList(QDir::Files);
    contents.reserve(files.size());
    for (const QString& name : files) {
        QFile file(SkinFolder + '/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents.append(file.readAll());
        zip_source_t* source = zip_source_buffer(archive, contents.last().constData(), zip_uint64_t(contents.last().size()), 0);
        zip_file_add(archive, ("VardeckClassic/" + name).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    return zip_close(archive) == 0;
}

void BM_LoadFolder(benchmark::State& state) {
    const ClassicSkin base = loadClassicSkin(SkinFolder, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadClassicSkin(SkinFolder, &base));
}
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond);

void BM_LoadArchive(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("VardeckClassic.wsz");
    if (!zipSkin(path)) {
        state.SkipWithError("cannot zip the skin");
        return;
    }
    const ClassicSkin base = loadClassicSkin(SkinFolder, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadClassicSkin(path, &base));
}
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);

// A skin with only main.bmp: the rest comes from the base.
void BM_LoadSparseArchiveWithBase(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sparse.wsz");
    QFile main(SkinFolder + "/main.bmp");
    if (!main.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no generated skin");
        return;
    }
    const QByteArray bytes = main.readAll();
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(archive, "MAIN.BMP", zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    zip_close(archive);
    const ClassicSkin base = loadClassicSkin(SkinFolder, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadClassicSkin(path, &base));
}
BENCHMARK(BM_LoadSparseArchiveWithBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
