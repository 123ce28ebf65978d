// The installed program: `cmake --install` into a temporary prefix made
// read-only, started through its bin/ link as a user would start it.
#include "plugins/generalpluginhost.h"
#include "plugins/hostwindow.h"
#include "programprocess.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// Links are skipped because fs::permissions follows them and would change the target. The iterator
// does not return the root itself, so it is handled separately.
void makeReadOnly(const fs::path& root) {
    // These are the write bits to take away: perm_options::remove clears them and leaves read and
    // execute as they were.
    const auto noWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), noWrite, fs::perm_options::remove);
    fs::permissions(root, noWrite, fs::perm_options::remove);
}

// The reverse walk, with the root first. It restores write permission for the owner alone, without
// which an ordinary user could not delete the entries of these folders.
void makeWritable(const fs::path& root) {
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
}

// Lists folders as well as files, relative to the root and sorted, so two listings can be compared
// with ==. fs::relative resolves links, so a link appears under the path it points to.
std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A third party's plug-in, the installed header's own example, built with
// nothing but that header and loaded as the host loads plug-ins.
void expectPluginBuildsFromHeaderAlone(const fs::path& include) {
    // A failed ASSERT in this helper ends the helper; the test that called it goes on.
    ASSERT_TRUE(fs::exists(include / "vardeck" / "winamp_plugin.h"));
    const fs::path folder = makeTempDir("thirdparty");
    {
        // The inner block closes the file, and so flushes it, before the compiler reads it.
        QFile source(QString::fromStdString((folder / "gen_hello.c").string()));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        // `plugin` is declared twice on purpose: C allows a tentative definition, which config()
        // needs before the full one names config. C++ would reject this, so the source is compiled
        // as C.
        source.write(R"(#include <stdio.h>
#include <vardeck/winamp_plugin.h>
static winampGeneralPurposePlugin plugin;
static int init(void) { return 0; }
static void config(void) {
    struct vardeck_window *w = (struct vardeck_window *)plugin.hwndParent;
    const char *title = (const char *)w->send_message(
        w, WM_WA_IPC, w->send_message(w, WM_WA_IPC, 0, IPC_GETLISTPOS), IPC_GETPLAYLISTTITLE);
    printf("now: %s\n", title ? title : "");
}
static void quit(void) {}
static winampGeneralPurposePlugin plugin = {GPPHDR_VER, "Hello", init, config, quit, 0, 0};
WINAMP_EXPORT winampGeneralPurposePlugin *winampGetGeneralPurposePlugin(void) { return &plugin; }
)");
    }
    QProcess cc;
    cc.setProcessChannelMode(QProcess::ForwardedChannels);
    // The one added include folder is that of the install, and -Wall with -Werror turns a mere
    // warning from the header into a failure.
    cc.start("cc", {"-std=c99", "-Wall", "-Werror", "-shared", "-fPIC", "-I",
                    QString::fromStdString(include.string()), "-o",
                    QString::fromStdString((folder / "gen_hello.so").string()),
                    QString::fromStdString((folder / "gen_hello.c").string())});
    ASSERT_TRUE(cc.waitForFinished(60000));
    ASSERT_EQ(cc.exitCode(), 0);
    // The window comes first because the host is given a pointer from it; being destroyed in
    // reverse order, the window also outlives the host.
    vardeck::plugins::HostWindow window({});
    vardeck::plugins::GeneralPluginHost host({folder.string() + "/"}, window.window());
    host.load();
    // Exactly one: gen_hello.c lies in the same folder and must not be counted as a plug-in.
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_EQ(host.plugins()[0].description, "Hello");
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
    // The link is resolved to the real program, and its folder is where the libraries, skins and
    // plug-ins are looked for, whatever layout the install chose.
    const fs::path programFolder = fs::canonical(link).parent_path();
    for (const char* part :
         {"libvardeck_ui.so", "libvardeck_skinzip.so", "libvardeck_id3v2.so", "libxaudio.so",
          "libcdplayer.so", "Skins/default", "Skins/defaultmain.bmp", "Plugins/gen_notify.so",
          "Plugins/vis_scope.so"})
        EXPECT_TRUE(fs::exists(programFolder / part)) << part;
    expectPluginBuildsFromHeaderAlone(prefix / "include");
    EXPECT_TRUE(fs::exists(prefix / "share" / "man" / "man1" / "vardeck.1"));
    // Taken before the program first starts; the same listing is made again at the end and must be
    // equal.
    const std::vector<std::string> installed = filesUnder(prefix);
    makeReadOnly(prefix);

    const fs::path xdg = makeTempDir("xdg-config");
    const fs::path kept = xdg / "vardeck";
    QProcessEnvironment env = programEnvironment(makeTempDir("unused"));
    // VARDECK_HOME must be gone for this test, which expects the files under XDG_CONFIG_HOME, in
    // its folder "vardeck".
    env.remove("VARDECK_HOME");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(xdg.string()));
    env.insert("VARDECK_OUTPUT", "null:");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString song = songIn(makeTempDir("songs"));
    program.start(QString::fromStdString(link.string()), {});
    // The socket path is derived from the settings folder, with its closing slash, so the test can
    // find the very instance it started.
    const std::string socket = vardeck::core::instanceSocketPath(kept.string() + "/");
    // The first instance must answer before the second is started, or the second would have nobody
    // to hand the song to.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return vardeck::core::InstanceClient::find(socket, 500).has_value(); }, 15000));
    {
        // A second start from the install finds the first and hands over.
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QString::fromStdString(link.string()), {"/ADD", song});
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitCode(), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Polled for up to 10 seconds, since the exit of the second process does not show that
            // the first has acted yet. Finding no client counts as not yet.
            auto client = vardeck::core::InstanceClient::find(socket, 500);
            return client && client->status(111) == 1;
        },
        10000));
    // On Unix this sends SIGTERM. The program must end by itself with status 0, and the files
    // below are read after it has ended.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitCode(), 0);

    QFile playlist(QString::fromStdString((kept / "default.m3u").string()));
    ASSERT_TRUE(playlist.open(QIODevice::ReadOnly));
    // The whole playlist file is the one added song with a CR LF line end.
    EXPECT_EQ(QString::fromUtf8(playlist.readAll()), song + "\r\n");
    EXPECT_TRUE(fs::exists(kept / "vardeck.ini"));
    EXPECT_EQ(filesUnder(prefix), installed); // nothing written into the install
    // Last, because the prefix had to stay read-only for the whole run of the program.
    makeWritable(prefix);
}
