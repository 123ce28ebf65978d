// The installed program: `cmake --install` into a temporary prefix made
// read-only, started through its bin/ link as a user would start it.
#include "programprocess.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// Installs the build into a temporary prefix, takes its write permissions away and runs the
// program from there with its configuration folder elsewhere. A second start hands a song to the
// first, and once the first has ended normally the test reads back the playlist it saved. The
// listing of the prefix is taken before the program runs and compared after it has ended, so a
// name added or lost in between shows. Write permission is given back last.
void makeReadOnly(const fs::path& root) {
    const auto noWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), noWrite, fs::perm_options::remove);
    fs::permissions(root, noWrite, fs::perm_options::remove);
}

// Gives write permission back to the owner only, which is enough to delete the tree. Links are
// passed over because fs::permissions follows them and would change their target.
void makeWritable(const fs::path& root) {
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
}

// Directory iteration has no fixed order, so the relative paths are sorted to make two listings of
// the same names compare equal. A file whose content changed under the same name does not show.
std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(Install, ReadOnlyInstall_StartsFromThePrefixAndKeepsFilesInXdgConfigHome) {
    const fs::path prefix = makeTempDir("prefix");
    QProcess install;
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.start(VARDECK_CMAKE_COMMAND, {"--install", VARDECK_BUILD_DIR, "--prefix",
                                          QString::fromStdString(prefix.string())});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0);
    const fs::path link = prefix / "bin" / "vardeck";
    ASSERT_TRUE(fs::is_symlink(link));
    // The link is resolved first, because the libraries and skins are expected beside the real
    // executable, not beside the link in bin.
    const fs::path programFolder = fs::canonical(link).parent_path();
    for (const char* part : {"libvardeck_ui.so", "libxaudio.so", "Skins/default", "Skins/defaultmain.bmp"})
        EXPECT_TRUE(fs::exists(programFolder / part)) << part;
    const std::vector<std::string> installed = filesUnder(prefix);
    makeReadOnly(prefix);

    const fs::path xdg = makeTempDir("xdg-config");
    const fs::path kept = xdg / "vardeck";
    QProcessEnvironment env = programEnvironment(makeTempDir("unused"));
    // With VARDECK_HOME gone, the folder has to come from XDG_CONFIG_HOME, which makes it `kept`.
    env.remove("VARDECK_HOME");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(xdg.string()));
    env.insert("VARDECK_OUTPUT", "null:");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString song = songIn(makeTempDir("songs"));
    program.start(QString::fromStdString(link.string()), {});
    const std::string socket = vardeck::core::instanceSocketPath(kept.string() + "/");
    ASSERT_TRUE(QTest::qWaitFor([&] { return vardeck::core::InstanceClient::find(socket, 500).has_value(); },
                                15000));
    {
        // A second start from the install finds the first and hands over.
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QString::fromStdString(link.string()), {"/ADD", song});
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitCode(), 0);
    }
    // The song may be added after the second start has ended, so the status is polled, with a new
    // client for each try.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto client = vardeck::core::InstanceClient::find(socket, 500);
            return client && client->status(111) == 1;
        },
        10000));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitCode(), 0);

    QFile playlist(QString::fromStdString((kept / "default.m3u").string()));
    ASSERT_TRUE(playlist.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(playlist.readAll()), song + "\r\n");
    EXPECT_TRUE(fs::exists(kept / "vardeck.ini"));
    EXPECT_EQ(filesUnder(prefix), installed); // nothing written into the install
    makeWritable(prefix);
}
