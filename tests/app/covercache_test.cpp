// Covers written for other programs: only where a song has one, shared by
// songs of one picture, and no more than the folder keeps.
#include "app/covercache.h"

#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A song path in a folder of its own whose "cover.jpg" holds `picture` (a
// JPEG's first bytes, then the text); no picture when `picture` is empty.
QString songWithFolderCover(const fs::path& root, const std::string& name,
                            const std::string& picture) {
    const fs::path folder = root / name;
    fs::create_directories(folder);
    std::ofstream(folder / "song.mp3", std::ios::binary) << "no tag";
    if (!picture.empty())
        std::ofstream(folder / "cover.jpg", std::ios::binary) << "\xff\xd8\xff\xe0" << picture;
    return qpath(folder / "song.mp3");
}

TEST(CoverCache, WritesAPictureOnlyForASongWithOne_SharedByContent_KeepsTheNewest) {
    const fs::path root = makeTempDir("covers");
    const QString folder = qpath(root / "cache" / "vardeck");
    vardeck::app::CoverCache cache(folder);

    EXPECT_EQ(cache.urlFor(songWithFolderCover(root, "bare", "")), QString());
    EXPECT_FALSE(QDir(folder).exists()); // made only for a cover

    const QString first = cache.urlFor(songWithFolderCover(root, "album", "one"));
    ASSERT_TRUE(first.startsWith("file://")) << first.toStdString();
    EXPECT_TRUE(QUrl(first).toLocalFile().endsWith(".jpg"));
    EXPECT_EQ(bytesOf(QUrl(first).toLocalFile()), QByteArray("\xff\xd8\xff\xe0one"));
    // Another song of the same picture: the same file.
    EXPECT_EQ(cache.urlFor(songWithFolderCover(root, "same album", "one")), first);

    QStringList urls{first};
    for (int i = 0; i < vardeck::app::CoverCache::Kept + 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // distinct file times
        urls << cache.urlFor(
            songWithFolderCover(root, "album" + std::to_string(i), "picture " + std::to_string(i)));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), vardeck::app::CoverCache::Kept);
    EXPECT_FALSE(QFile::exists(QUrl(urls.first()).toLocalFile()));
    EXPECT_TRUE(QFile::exists(QUrl(urls.last()).toLocalFile()));
}

} // namespace
