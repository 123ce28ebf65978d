// The desktop registration in temporary XDG folders, checked with the
// desktop's own tools (xdg-mime, desktop-file-validate, update-mime-database).
#include "config/shellregistration.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace vardeck::config;
using vardeck::test::makeTempDir;

namespace {

// Gives back what the program printed on stdout and stderr together, without the closing line
// break, so a caller can compare it with a bare name or show it as a failure message. The wait
// ends after 30 seconds at the latest.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(30000);
    // A program killed by a signal has no meaningful exit code, so it is reported as -1 and cannot
    // pass for a successful 0.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll()).trimmed();
}

// The placeholder keeps a file that cannot be opened apart from an empty one and shows up in the
// failure messages that print the content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Each test gets fresh data and config folders and a filled registration, except for the types: a
// test sets those itself before it calls registerFileTypes.
class ShellRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        const auto root = makeTempDir("xdg");
        data = QString::fromStdString((root / "data").string());
        config = QString::fromStdString((root / "config").string());
        // QFile does not create parent folders, and the tests write entries and mimeapps.list here
        // before any registration has run.
        QDir().mkpath(data + "/applications");
        QDir().mkpath(config);
        // Set in this process, so the tools started by run() inherit them, as it gives QProcess no
        // environment of its own. Only the per-user folders are redirected here; the system-wide
        // data folders stay visible, which is why the types known beforehand depend on the
        // machine.
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        // xdg-mime picks its way by the desktop it believes it runs on.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);

        const auto icons = makeTempDir("icons");
        // Created out of order, so the sorted list cannot simply be the order of creation. They
        // hold real pictures because a test later decodes the icon that the registration exports.
        for (const char* name : {"b.ico", "A.ico", "c.ico"}) {
            QImage picture(32, 32, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            const QString path = QString::fromStdString((icons / name).string());
            ASSERT_TRUE(picture.save(path, "ICO"));
        }
        registration.songDescription = QStringLiteral("MPEG File");
        registration.playlistDescription = QStringLiteral("Playlist File");
        // The folder must be filled before this call, since the list is taken from what it holds
        // now.
        registration.iconFiles = iconFilesIn(QString::fromStdString(icons.string()));
        // Counts from zero in the sorted list: 0 is A.ico, 1 is b.ico, 2 is c.ico.
        registration.iconIndex = 1;
        registration.executable = QStringLiteral("/usr/lib/vardeck/vardeck");
    }

    // Asks the desktop's tool instead of parsing mimeapps.list, so the answer is the entry name a
    // desktop would really use, such as "vardeck.desktop".
    QString defaultFor(const QString& mimeType) {
        return run("xdg-mime", {"query", "default", mimeType});
    }
    QString songEntry() const { return data + "/applications/vardeck.desktop"; }
    QString playlistEntry() const { return data + "/applications/vardeck-playlist.desktop"; }
    QString mimeApps() const { return config + "/mimeapps.list"; }

    QString data;
    QString config;
    TRegistration registration;
};

} // namespace

TEST_F(ShellRegistration, IconList_IsSortedIgnoringCase) {
    // Fatal on purpose: with fewer than three files the index accesses below would run past the
    // list.
    ASSERT_EQ(registration.iconFiles.size(), 3);
    EXPECT_TRUE(registration.iconFiles[0].endsWith("/A.ico"));
    EXPECT_TRUE(registration.iconFiles[1].endsWith("/b.ico"));
    EXPECT_TRUE(registration.iconFiles[2].endsWith("/c.ico"));
}

TEST_F(ShellRegistration, OnlyTheTickedTypesGoToThePlayer_OthersKeepTheirProgram) {
    QFile old(mimeApps());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Two types the player could take and one it has no business with, each already given to
    // another program.
    old.write("[Default Applications]\naudio/mp2=other.desktop;\naudio/x-mpegurl=other.desktop;\n"
              "text/plain=editor.desktop;\n");
    old.close();
    // xdg-mime names only programs whose entries exist.
    for (const char* name : {"other.desktop", "editor.desktop"}) {
        QFile entry(data + "/applications/" + name);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\n");
    }
    // The position is the TFileType value: 0 to 2 are song types, 3 and 4 playlists. Here 2 and 4
    // are ticked, so audio/mp2 (1) and audio/x-mpegurl (3) must keep other.desktop.
    registration.types = {false, false, true, false, true}; // MP3 and PLS

    registerFileTypes(registration);

    EXPECT_EQ(defaultFor("audio/mpeg"), "vardeck.desktop");
    // The type's name is asked for, not written out. value(0) yields an empty string for an empty
    // list, where an index access would be invalid.
    EXPECT_EQ(defaultFor(mimeTypesFor(TFileType::Pls).value(0)), "vardeck-playlist.desktop");
    EXPECT_EQ(defaultFor("audio/mp2"), "other.desktop");
    EXPECT_EQ(defaultFor("audio/x-mpegurl"), "other.desktop");
    EXPECT_EQ(defaultFor("text/plain"), "editor.desktop");
    EXPECT_FALSE(contentOf(mimeApps()).contains("x-mp1"));
    EXPECT_FALSE(QFile::exists(data + "/mime/packages/vardeck.xml")); // every ticked type is known

    for (const QString& entry : {songEntry(), playlistEntry()}) {
        int status = -1;
        const QString complaints = run("desktop-file-validate", {entry}, &status);
        EXPECT_EQ(status, 0) << entry.toStdString() << ": " << complaints.toStdString();
    }
    const QByteArray song = contentOf(songEntry());
    // The path goes unquoted (it needs no quotes), and a selection of
    // several files goes to one start.
    EXPECT_TRUE(song.contains("Exec=/usr/lib/vardeck/vardeck %F\n")) << song.toStdString();
    // Matched as one block, so the action's header, name and command must follow each other
    // directly.
    EXPECT_TRUE(song.contains("[Desktop Action AddToPlaylist]\nName=Add to Play List\n"
                              "Exec=/usr/lib/vardeck/vardeck /ADD %F\n"));
    EXPECT_TRUE(song.contains("Comment=MPEG File\n"));
    EXPECT_TRUE(contentOf(playlistEntry()).contains("Comment=Playlist File\n"));
    // The chosen icon (the second by name) where desktops look for icons.
    EXPECT_FALSE(QImage(data + "/icons/hicolor/48x48/apps/vardeck-file.png").isNull());
    // Open With: the desktop's cache lists the player for the type.
    EXPECT_TRUE(
        contentOf(data + "/applications/mimeinfo.cache").contains("audio/mpeg=vardeck.desktop;"));

    // A second registration writes the very same files.
    const QByteArray list = contentOf(mimeApps());
    const QByteArray playlist = contentOf(playlistEntry());
    // Compared byte for byte with the content saved after the first run, so a type or program
    // appended twice would show.
    registerFileTypes(registration);
    EXPECT_EQ(contentOf(mimeApps()), list);
    EXPECT_EQ(contentOf(songEntry()), song);
    EXPECT_EQ(contentOf(playlistEntry()), playlist);
}

// Unticking does not take a type away: after all five are registered, a second run with only two
// ticked must leave the other three with the player.
TEST_F(ShellRegistration, TwoTypesTickedAfterAllFiveWereOurs_AllFiveStayOurs) {
    registration.types = {true, true, true, true, true};
    registerFileTypes(registration);
    const QByteArray listBefore = contentOf(mimeApps());
    registration.types = {false, false, true, false, true}; // MP3 and PLS
    registerFileTypes(registration);

    EXPECT_EQ(contentOf(mimeApps()), listBefore);
    for (int i = 0; i < FileTypeCount; ++i) {
        const bool song = i < 3;
        // One file type can have several MIME types, and each is checked in three places: the
        // default program, the entry's own MimeType list and the desktop's cache.
        for (const QString& type : mimeTypesFor(TFileType(i))) {
            EXPECT_EQ(defaultFor(type), song ? "vardeck.desktop" : "vardeck-playlist.desktop")
                << type.toStdString();
            // The semicolon ends the name, so a longer type that merely begins with this one does
            // not match.
            EXPECT_TRUE(
                contentOf(song ? songEntry() : playlistEntry()).contains(type.toUtf8() + ';'))
                << type.toStdString() << " left the entry's MimeType";
            EXPECT_TRUE(contentOf(data + "/applications/mimeinfo.cache")
                            .contains(type.toUtf8() + '=' +
                                      (song ? "vardeck.desktop" : "vardeck-playlist.desktop")))
                << type.toStdString();
        }
    }
    for (const QString& entry : {songEntry(), playlistEntry()}) {
        int status = -1;
        const QString complaints = run("desktop-file-validate", {entry}, &status);
        EXPECT_EQ(status, 0) << entry.toStdString() << ": " << complaints.toStdString();
    }
}

TEST_F(ShellRegistration, UnknownExtension_GetsATypeOfItsOwnInTheMimeDatabase) {
    registration.types = {true, false, false, false, false}; // MP1
    registerFileTypes(registration);
    // Either a type the system's MIME database already knows or the player's own audio/x-mp1. The
    // default program must be right in both cases; the package file is expected only in the
    // second.
    const QString type = mimeTypesFor(TFileType::Mp1).value(0);
    EXPECT_EQ(defaultFor(type), "vardeck.desktop");
    if (type == "audio/x-mp1") {
        EXPECT_TRUE(
            contentOf(data + "/mime/packages/vardeck.xml").contains("<glob pattern=\"*.mp1\"/>"));
        // The XML file under mime/audio is generated by this tool from the package, so it can be
        // expected only where the tool is installed.
        if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
            EXPECT_TRUE(QFile::exists(data + "/mime/audio/x-mp1.xml"));
        }
    }
}

TEST_F(ShellRegistration, ExecutablePath_IsQuotedOnlyWhenItHoldsReservedCharacters) {
    // Two layers of escaping meet here. Inside quotes a dollar sign, backtick, double quote or
    // backslash gets a backslash, and the entry's string format then doubles each backslash. So $
    // becomes \\$ and a single backslash becomes four; the C++ literals double them once more. A
    // percent sign is doubled because it starts a field code, but does not call for quotes by
    // itself.
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/vardeck", "/usr/bin/vardeck"},
        {"/opt/vardeck-1.0/bin_x/vardeck", "/opt/vardeck-1.0/bin_x/vardeck"},
        {"/opt/100%/vardeck", "/opt/100%%/vardeck"},
        {"/opt/Müsik/vardeck", "/opt/Müsik/vardeck"},
        {"/opt/my player/vardeck", "\"/opt/my player/vardeck\""},
        {"/opt/it's/vardeck", "\"/opt/it's/vardeck\""},
        {"/opt/(x86)/vardeck", "\"/opt/(x86)/vardeck\""},
        {"/opt/~user/vardeck", "\"/opt/~user/vardeck\""},
        {"/opt/$HOME/100%/a\"b", "\"/opt/\\\\$HOME/100%%/a\\\\\"b\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/`x`/vardeck", "\"/opt/\\\\`x\\\\`/vardeck\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(execArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;

    // The same rule seen through a whole registration: the quotes enclose only the path, and %F
    // stays outside them.
    registration.executable = QStringLiteral("/opt/my player/vardeck");
    registration.types = {false, false, true, false, false};
    registerFileTypes(registration);
    int status = -1;
    const QString complaints = run("desktop-file-validate", {songEntry()}, &status);
    EXPECT_EQ(status, 0) << complaints.toStdString();
    EXPECT_TRUE(contentOf(songEntry()).contains("Exec=\"/opt/my player/vardeck\" %F\n"));
}

// The entry read back by a real launcher (GLib's): a program whose path holds
// reserved characters is started as itself, with the files as its arguments.
// (No percent sign here: GLib looks for the program before it expands the
// field codes, so it takes a doubled percent sign for two.)
TEST_F(ShellRegistration, ExecutablePathWithReservedCharacters_IsRunByTheLauncher) {
    if (QStandardPaths::findExecutable("gio").isEmpty())
        GTEST_SKIP() << "gio is not installed";
    const QString folder = QString::fromStdString(makeTempDir("bin").string());
    const QString arguments = folder + "/arguments";
    // The plain name shows that the launch itself works; the second packs the reserved characters
    // into the folder's name.
    for (const QString& name :
         {QStringLiteral("plain"), QStringLiteral("my $player's (1) \\ `x` & \"y\"")}) {
        SCOPED_TRACE(name.toStdString());
        const QString program = folder + '/' + name + "/vardeck";
        ASSERT_TRUE(QDir().mkpath(folder + '/' + name));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Stands in for the player: writes the path it was started by and then each argument on a
        // line of its own, so a path split at a space would show as extra lines.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"" + arguments.toUtf8() + "\"\n");
        script.close();
        // A new file is not executable. The script is closed first, as Linux refuses to run a file
        // still open for writing.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Both rounds use the same file, so what the first left behind must not be read in the
        // second.
        QFile::remove(arguments);

        registration.executable = program;
        registration.types = {false, false, true, false, false};
        registerFileTypes(registration);
        int status = -1;
        const QString output =
            run("gio", {"launch", songEntry(), folder + "/a song.mp3", folder + "/second.mp3"},
                &status);
        EXPECT_EQ(status, 0) << output.toStdString();
        const QString expected =
            program + '\n' + folder + "/a song.mp3\n" + folder + "/second.mp3\n";
        // The launcher may return before the script has written its lines, so the file is polled
        // for up to 10 seconds. While it is missing or incomplete the comparison is just false.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QString::fromUtf8(contentOf(arguments)) == expected; }, 10000))
            << contentOf(arguments).toStdString();
    }
}

TEST_F(ShellRegistration, WithoutTheIcon_ReportsListIndexOutOfBoundsAndWritesNothing) {
    registration.types = {true, true, true, true, true};
    // With three icons the valid indexes are 0 to 2, so these are the nearest values outside on
    // either side.
    for (int index : {3, -1}) {
        registration.iconIndex = index;
        try {
            registerFileTypes(registration);
            ADD_FAILURE() << "no error for icon index " << index;
        } catch (const EListIndexError& error) {
            EXPECT_STREQ(error.what(), "List index out of bounds");
        }
    }
    // With an empty list even index 0 is out of bounds.
    registration.iconFiles.clear();
    registration.iconIndex = 0;
    EXPECT_THROW(registerFileTypes(registration), EListIndexError);
    // Checked after all three failed calls, with all five types ticked: the error has to come
    // before the first entry or list is written.
    EXPECT_TRUE(QDir(data + "/applications").isEmpty());
    EXPECT_FALSE(QFile::exists(mimeApps()));
}
