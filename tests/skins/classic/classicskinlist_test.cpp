// Finding classic skins in the skin folders, and installing a .wsz.
#include "classicfixture.h"
#include "platform/programfolder.h"
#include "skins/classic/classicerror.h"
#include "skins/classic/classicskinlist.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vardeck::skins::classic;

namespace {

// Checks how classic skins are found in two folders, merged with the program's own skins, and
// installed from a dropped .wsz. The fixture points the program folder and XDG_DATA_HOME at
// temporary folders before each test, so the real folders of the user play no part. m_home is the
// program side, m_data the user side, and m_skin the bytes of a small archive that the tests write
// under various names. SetUp creates Skins only on the program side; the user's folder comes from
// the test itself or from installing. The program folder override is process-wide state, which is
// why TearDown sets it again.
class ClassicSkinList : public ::testing::Test {
protected:
    void SetUp() override {
        const auto home = vardeck::test::makeTempDir("classichome");
        m_home = QString::fromStdString(home.string());
        QDir().mkpath(m_home + "/Skins");
        vardeck::platform::setProgramFolderOverride(home.string());
        m_data = QString::fromStdString(vardeck::test::makeTempDir("xdgdata").string());
        qputenv("XDG_DATA_HOME", m_data.toLocal8Bit());
        // An archive holding nothing but a main.bmp is enough to be listed and installed.
        m_skin = vardeck::test::makeZip(
            {{"main.bmp", vardeck::test::makeBmp(QImage(275, 116, QImage::Format_RGB32), 24)}});
    }
    void TearDown() override { vardeck::platform::setProgramFolderOverride(""); }

    QString m_home, m_data;
    QByteArray m_skin;
};

// The order is kept, so comparing the names also checks how the skins were sorted.
QStringList names(const QVector<ClassicSkinLocation>& skins) {
    QStringList list;
    for (const auto& skin : skins)
        list << skin.name;
    return list;
}

} // namespace

// .wsz files in any case and folders holding main.bmp, from the program
// folder and the user's data folder, sorted, each name once.
TEST_F(ClassicSkinList, FindsArchivesAndFolders) {
    vardeck::test::writeFile(m_home + "/Skins/beta.wsz", m_skin);
    vardeck::test::writeFile(m_home + "/Skins/Alpha.WSZ", m_skin);
    vardeck::test::writeFile(m_home + "/Skins/notes.txt", "x");
    vardeck::test::writeFile(m_home + "/Skins/default", "[Skin]\n"); // one of ours
    QDir().mkpath(m_home + "/Skins/Unpacked");
    // The content is not a bitmap, yet the folder is expected in the list: finding goes by the
    // file name, in any case, and does not decode the picture.
    vardeck::test::writeFile(m_home + "/Skins/Unpacked/MAIN.BMP", "x");
    QDir().mkpath(m_home + "/Skins/NotASkin");
    vardeck::test::writeFile(m_home + "/Skins/NotASkin/readme.txt", "x");
    QDir().mkpath(m_data + "/vardeck/Skins");
    vardeck::test::writeFile(m_data + "/vardeck/Skins/gamma.wsz", m_skin);
    // The same name now exists in both folders, so beta must appear once.
    vardeck::test::writeFile(m_data + "/vardeck/Skins/beta.wsz", m_skin);

    EXPECT_EQ(userClassicSkinFolder(), m_data + "/vardeck/Skins");
    const auto skins = findClassicSkins();
    // The order ignores case: a plain byte comparison would put Unpacked before beta.
    EXPECT_EQ(names(skins), QStringList({"Alpha", "beta", "gamma", "Unpacked"}));
    EXPECT_EQ(findClassicSkin("beta").path,
              m_home + "/Skins/beta.wsz"); // the program folder's first
    EXPECT_EQ(findClassicSkin("gamma").path, m_data + "/vardeck/Skins/gamma.wsz");
    // An unknown name gives a location with an empty path instead of an exception, so callers have
    // to test the path.
    EXPECT_TRUE(findClassicSkin("nothing").path.isEmpty());

    // Beside our own skins; an own skin's name hides a classic one.
    const auto choices = listSkinChoices({"default", "gamma"});
    // Name and kind are joined into one string so that a single comparison covers order and
    // origin. Own skins come first in the order given, then the classic ones; gamma exists as both
    // and stays only as own.
    QStringList listed;
    for (const auto& choice : choices)
        listed << choice.name + (choice.kind == SkinChoice::Kind::Own ? ":own" : ":classic");
    EXPECT_EQ(listed, QStringList({"default:own", "gamma:own", "Alpha:classic", "beta:classic",
                                   "Unpacked:classic"}));
    // The Skin setting resolves by the same rule.
    EXPECT_EQ(resolveSkinChoice("gamma", {"default", "gamma"}).kind, SkinChoice::Kind::Own);
    EXPECT_EQ(resolveSkinChoice("Unpacked", {"default"}).kind, SkinChoice::Kind::Classic);
    EXPECT_EQ(resolveSkinChoice("Unpacked", {"default"}).path, m_home + "/Skins/Unpacked");
    // A name found nowhere still resolves to the Own kind, although it is not among the own skins
    // passed in.
    EXPECT_EQ(resolveSkinChoice("missing", {"default"}).kind, SkinChoice::Kind::Own);
}

// Installing copies into the user's folder, never over another skin: the
// same file again is the same skin, a different one gets a numbered name.
TEST_F(ClassicSkinList, Install_NeverOverwrites) {
    // The file lies beside the Skins folder and not in it, so the search cannot find it until it
    // is installed.
    const QString dropped = m_home + "/Dropped.wsz";
    vardeck::test::writeFile(dropped, m_skin);
    EXPECT_EQ(installClassicSkin(dropped), "Dropped");
    // The bytes equal those of the installed file, so the existing name comes back and no numbered
    // copy is made.
    EXPECT_EQ(installClassicSkin(dropped), "Dropped");
    // A second folder is needed because both files must be called Dropped.wsz for their names to
    // collide.
    const QString other =
        QString::fromStdString(vardeck::test::makeTempDir("other").string()) + "/Dropped.wsz";
    // The bit depth and the entry name differ from m_skin, which makes the archive's bytes
    // different as well.
    const QByteArray otherSkin = vardeck::test::makeZip(
        {{"MAIN.BMP", vardeck::test::makeBmp(QImage(275, 116, QImage::Format_RGB32), 8)}});
    vardeck::test::writeFile(other, otherSkin);
    EXPECT_EQ(installClassicSkin(other), "Dropped (2)");
    QFile first(m_data + "/vardeck/Skins/Dropped.wsz");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), m_skin);
    EXPECT_EQ(names(findClassicSkins()), QStringList({"Dropped", "Dropped (2)"}));
    // The raw file list shows that exactly two files were written. The numbered one is first here
    // because a space sorts before a dot, while in the list of skin names Dropped comes first as
    // the shorter one.
    EXPECT_EQ(QDir(m_data + "/vardeck/Skins").entryList(QDir::Files),
              QStringList({"Dropped (2).wsz", "Dropped.wsz"}));
}

// A hostile or broken file is refused before anything is copied.
TEST_F(ClassicSkinList, Install_RefusesBrokenArchives) {
    const struct {
        const char* file;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"evil.wsz", vardeck::test::makeZip({{"../main.bmp", "x"}}),
         "Cannot install the skin evil.wsz: the archive holds an unsafe file name (../main.bmp)"},
        {"empty.wsz", vardeck::test::makeZip({{"readme.txt", "x"}}),
         "Cannot install the skin empty.wsz: the skin has no main.bmp"},
        {"text.wsz", "not a zip",
         "Cannot install the skin text.wsz: the file is not a readable zip archive (Not a zip "
         "archive)"},
    };
    for (const auto& c : cases) {
        const QString path = m_home + '/' + c.file;
        vardeck::test::writeFile(path, c.bytes);
        try {
            installClassicSkin(path);
            // Reached only when installing returned without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.file << " installed";
        } catch (const ClassicSkinError& error) {
            EXPECT_EQ(error.message().toStdString(), c.message);
        }
    }
    // Holds whether or not the user's folder was created, since listing a folder that does not
    // exist gives an empty list.
    EXPECT_TRUE(QDir(m_data + "/vardeck/Skins").entryList(QDir::Files).isEmpty());
}
