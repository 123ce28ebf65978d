// The real program leaves TagLib and libzip (with libcrypto and libbz2) out
// of a start without songs or classic skins: each comes with its module when
// the first tag or the first .wsz is read, and reads what it did before.
#include "classicfixture.h"
#include "programprocess.h"
#include "tagtools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// Whether a file whose name starts with `name` is mapped into process `pid`.
bool mapped(qint64 pid, const std::string& name) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("/" + name) != std::string::npos;
}

struct Library {
    const char* file;
    bool withTag, withSkin; // mapped once a tag, a skin has been read
};

constexpr Library Libraries[] = {
    {"libvardeck_id3v2.so", true, true},    {"libtag.so", true, true},
    {"libvardeck_skinzip.so", false, true}, {"libzip.so", false, true},
    {"libcrypto.so", false, true},          {"libbz2.so", false, true},
};

} // namespace

TEST(LazyModules, StartedProgram_LoadsTagLibWithTheFirstTag_AndLibzipWithTheFirstSkin) {
    ASSERT_TRUE(QFileInfo(audaciousSkin("Ivory")).isDir())
        << "audacious-plugins-data is not installed";
    const fs::path songs = makeTempDir("songs");
    const QString song = songIn(songs, "tagged.mp3");
    ASSERT_TRUE(runTool("mid3v2", {"-t", "Slow Start", "-a", "The Modules", song.toStdString()}));
    const QString skin = QString::fromStdString((songs / "Ivory.wsz").string());
    writeFile(skin, makeZip(folderEntries(audaciousSkin("Ivory"))));

    QProcessEnvironment silent;
    silent.insert("VARDECK_OUTPUT", "null:");
    RunningProgram program({}, silent);
    ASSERT_TRUE(program.waitUntilListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.status(111) == 0; }, 5000)); // started
    const qint64 pid = program.process().processId();
    for (const Library& library : Libraries)
        EXPECT_FALSE(mapped(pid, library.file)) << library.file << " at start";

    ASSERT_EQ(startAgain(program.home(), {song}).exitCode, 0);
    std::string nowPlaying;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            auto client = vardeck::core::InstanceClient::find(socketFor(program.home()), 2000);
            nowPlaying = client ? client->nowPlaying().value_or("") : "";
            return nowPlaying.find("\tThe Modules - Slow Start\t") != std::string::npos;
        },
        5000))
        << nowPlaying;
    for (const Library& library : Libraries)
        EXPECT_EQ(mapped(pid, library.file), library.withTag) << library.file << " after a tag";

    ASSERT_EQ(startAgain(program.home(), {skin}).exitCode, 0);
    const QString installed = qEnvironmentVariable("XDG_DATA_HOME") + "/vardeck/Skins/Ivory.wsz";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(installed); }, 5000));
    EXPECT_EQ(program.logCount("box"), 0) << program.log().join('\n').toStdString();
    for (const Library& library : Libraries)
        EXPECT_EQ(mapped(pid, library.file), library.withSkin) << library.file << " after a skin";
}
