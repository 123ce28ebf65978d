// The skin reader built to load the zip reader from its module, run where
// the module is not: a .wsz gives the usual classic skin error, naming the
// module and where it was looked for; folder skins read as ever.
#include "classicfixture.h"
#include "platform/moduleloader.h"
#include "skins/classic/classicerror.h"
#include "skins/classic/classicskinlist.h"
#include "skins/classic/classicskinreader.h"
#include "testhome.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vardeck::test;
using namespace vardeck::skins::classic;

TEST(ZipReaderMissing, ArchivesFailWithTheClassicSkinError_FoldersStillRead) {
    ASSERT_TRUE(QFileInfo(audaciousSkin("Ivory")).isDir())
        << "audacious-plugins-data is not installed";
    const QString archive = QString::fromStdString((makeTempDir("skins") / "Ivory.wsz").string());
    writeFile(archive, makeZip(folderEntries(audaciousSkin("Ivory"))));
    const QString folder = QString::fromStdString(vardeck::platform::moduleFolders().front());

    QString message;
    try {
        loadClassicSkin(archive, nullptr);
    } catch (const ClassicSkinError& error) {
        message = error.message();
    }
    EXPECT_TRUE(message.startsWith("Cannot read the skin Ivory: the zip reader cannot be loaded "
                                   "(libvardeck_skinzip.so looked for in " +
                                   folder))
        << message.toStdString();

    // Installing it stops at the same error, and nothing is copied.
    message.clear();
    try {
        installClassicSkin(archive);
    } catch (const ClassicSkinError& error) {
        message = error.message();
    }
    EXPECT_TRUE(message.contains("libvardeck_skinzip.so")) << message.toStdString();
    EXPECT_TRUE(QDir(userClassicSkinFolder()).isEmpty());

    EXPECT_EQ(loadClassicSkin(audaciousSkin("Ivory"), nullptr).name, "Ivory");
}
