// Classic skins handed to the shell: dropped on a face, given on the first
// start's command line or handed over by a second start, a .wsz is copied
// into the user's skin folder and chosen through skinChosen(); a broken or
// hostile one gives its message and chooses nothing. The skins are made at
// test time from Debian's classic skins.
#include "app/player.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "classicfixture.h"
#include "skins/classic/classicskinlist.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vardeck::test;
using vardeck::app::Player;
using vardeck::app::Shell;
using vardeck::skins::classic::userClassicSkinFolder;

namespace {

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShellSkins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(audaciousSkin("Debian")).isDir())
            << "audacious-plugins-data is not installed";
        folder = qpath(makeTempDir("skins"));
        player = std::make_unique<Player>((folder + "/vardeck.ini").toStdString());
        player->decoder().component().setXaudioPath(qpath(programDir() / "libxaudio.so"));
        player->decoder().start();
        player->decoder().component().SetOutputName(QStringLiteral("null:"));
        shell = std::make_unique<Shell>(*player);
        vardeck::app::FaceSteps steps;
        steps.showError = [this](const QString& message) { errors << message; };
        shell->setFaceSteps(std::move(steps));
        song = qpath(fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3");
        debian = makeZip(folderEntries(audaciousSkin("Debian"), "Debian/"));
        ivory = makeZip(folderEntries(audaciousSkin("Ivory")));
    }
    void TearDown() override {
        player->decoder().component().Stop();
        shell.reset();
        player.reset();
    }

    // A .wsz called `name` outside the skin folders.
    QString skinFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder + '/' + name;
        writeFile(path, bytes);
        return path;
    }
    static QString installed(const QString& name) { return userClassicSkinFolder() + '/' + name; }

    QString folder, song;
    QByteArray debian, ivory;
    QStringList errors;
    std::unique_ptr<Player> player;
    std::unique_ptr<Shell> shell;
};

} // namespace

// Each way a skin reaches the shell installs it and chooses it once; the
// songs beside it are added as before, and a skin never becomes a song.
TEST_F(ShellSkins, AWszDroppedOrOnACommandLine_IsInstalledAndChosen) {
    struct Way {
        const char* what;
        std::function<void(Shell&, const QString& skin, const QString& song)> hand;
        int songs; // entries the song adds beside the skin
    };
    const Way ways[] = {
        {"drop",
         [](Shell& s, const QString& skin, const QString& mp3) {
             s.dropFiles({skin, mp3});
         },
         1},
        {"first start",
         [](Shell& s, const QString& skin, const QString& mp3) {
             s.setStartupArguments({skin, mp3});
             s.runStartupSequence();
         },
         1},
        {"first start /ADD",
         [](Shell& s, const QString& skin, const QString&) {
             s.setStartupArguments({"/ADD", skin});
             s.runStartupSequence();
         },
         0},
        {"second start",
         [](Shell& s, const QString& skin, const QString&) { s.executeRemoteCommand(skin); }, 0},
        {"second start /ADD",
         [](Shell& s, const QString& skin, const QString&) {
             s.executeRemoteCommand("/ADD " + skin);
         },
         0},
        {"command-line item",
         [](Shell& s, const QString& skin, const QString&) {
             EXPECT_TRUE(s.addCommandLineItem(skin));
         },
         0},
    };
    int number = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const QString name = QStringLiteral("Skin%1").arg(++number);
        const QString skin = skinFile(name + ".WSZ", number % 2 ? debian : ivory);
        const int before = player->count();
        QSignalSpy chosen(shell.get(), &Shell::skinChosen);
        way.hand(*shell, skin, song);
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toString(), name);
        EXPECT_EQ(fileBytes(installed(name + ".wsz")), fileBytes(skin));
        EXPECT_EQ(player->count(), before + way.songs);
        for (int i = 0; i < player->count(); ++i)
            EXPECT_EQ(player->entryFile(i), song);
        EXPECT_NE(player->currentFile(), skin);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The first start played the song beside its skin.
    EXPECT_EQ(player->currentFile(), song);

    // Two skins in one drop: both installed, the last one chosen, once.
    QSignalSpy chosen(shell.get(), &Shell::skinChosen);
    shell->dropFiles({skinFile("First.wsz", debian), skinFile("Second.wsz", ivory)});
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "Second");
    EXPECT_TRUE(QFileInfo::exists(installed("First.wsz")));
}

// A broken or hostile archive is never copied: its message is shown, no skin
// is chosen, and the songs dropped with it are still added.
TEST_F(ShellSkins, ABrokenOrHostileWsz_GivesItsMessage_ChoosesNothing) {
    const struct {
        const char* file;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"Climb.wsz",
         makeZip({{"main.bmp", fileBytes(audaciousSkin("Debian") + "/main.bmp")},
                  {"..\\..\\evil.bmp", "x"}}),
         "unsafe file name"},
        {"Torn.wsz", debian.left(debian.size() / 2), "Cannot install the skin Torn.wsz: "},
        {"Bare.wsz", makeZip({{"readme.txt", "no pictures"}}), "the skin has no main.bmp"},
        {"Empty.wsz", QByteArray(), "the file cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        errors.clear();
        QSignalSpy chosen(shell.get(), &Shell::skinChosen);
        const int before = player->count();
        shell->dropFiles({skinFile(c.file, c.bytes), song});
        EXPECT_EQ(chosen.count(), 0);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Cannot install the skin ") + c.file))
            << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(c.reason)) << errors.front().toStdString();
        EXPECT_EQ(player->count(), before + 1);
        EXPECT_FALSE(QFileInfo::exists(installed(c.file)));
    }
    EXPECT_TRUE(QDir(userClassicSkinFolder()).entryList(QDir::Files).isEmpty());
}

// A skin of that name already in the user's folder is never overwritten: a
// different one is installed beside it, the same one is chosen as it is.
// A name that one of our skins or a classic skin of the program folder
// takes would wear that other skin, so it is not used either.
TEST_F(ShellSkins, ASameNamedDifferentSkin_IsNotOverwrittenNorShadowed) {
    QDir().mkpath(userClassicSkinFolder());
    writeFile(installed("Debian.wsz"), ivory);
    QSignalSpy chosen(shell.get(), &Shell::skinChosen);
    const QString skin = skinFile("Debian.wsz", debian);
    shell->dropFiles({skin});
    shell->executeRemoteCommand(skin);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "Debian (2)");
    EXPECT_EQ(chosen.at(1).at(0).toString(), "Debian (2)");
    EXPECT_EQ(fileBytes(installed("Debian.wsz")), ivory);
    EXPECT_EQ(fileBytes(installed("Debian (2).wsz")), debian);
    EXPECT_FALSE(QFileInfo::exists(installed("Debian (3).wsz")));

    const QString programSkins = shell->programFolder() + "Skins";
    QDir().mkpath(programSkins);
    writeFile(programSkins + "/Ivory", "[Skin]\r\nTitle=One of ours\r\n");
    writeFile(programSkins + "/Shipped.wsz", ivory);
    writeFile(programSkins + "/Same.wsz", debian);
    const struct {
        const char* file;
        const QByteArray& bytes;
        const char* name;
    } cases[] = {
        {"Ivory.wsz", ivory, "Ivory (2)"},      // our own skin's name
        {"Shipped.wsz", debian, "Shipped (2)"}, // a different classic skin's
        {"Same.wsz", debian, "Same"},           // the very skin: worn from there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        chosen.clear();
        shell->dropFiles({skinFile(c.file, c.bytes)});
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toString(), c.name);
        const auto worn = vardeck::skins::classic::findClassicSkin(c.name);
        EXPECT_EQ(fileBytes(worn.path), c.bytes) << worn.path.toStdString();
    }
    EXPECT_EQ(fileBytes(programSkins + "/Shipped.wsz"), ivory);
    EXPECT_FALSE(QFileInfo::exists(installed("Same.wsz")));
}
