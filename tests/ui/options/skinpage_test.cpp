// The skin page with classic skins beside ours: a .wsz in the program
// folder's Skins/ and an unpacked folder in the user's skin folder, made
// from Debian's classic skins at test time, listed with their mark, their
// readme shown, and chosen by their plain name.
#include "classicfixture.h"
#include "skins/classic/classicskinlist.h"
#include "testhome.h"
#include "ui/options/skinPage.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class SkinPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(audaciousSkin("Debian")).isDir())
            << "audacious-plugins-data is not installed";
        skins = QString::fromStdString((testHome() / "Skins").string());
        QDir().mkpath(skins);
        writeFile(skins + "/default", "[Skin]\r\n");
        writeFile(skins + "/Blue", "[Skin]\r\nTitle=Blue Sky\r\nAuthor=Someone\r\n");
        // Debian's skin as users get skins: a .wsz with its files in a
        // sub-folder and its readme as readme.txt.
        ArchiveEntries entries = folderEntries(audaciousSkin("Debian"), "Debian/");
        entries.emplace_back("Debian/readme.txt", fileBytes(audaciousSkin("Debian") + "/README"));
        writeFile(skins + "/Debian.wsz", makeZip(entries));
        // Ivory unpacked in the user's folder, without a readme.
        const QString ivory = vardeck::skins::classic::userClassicSkinFolder() + "/Ivory";
        QDir().mkpath(ivory);
        for (const auto& [name, bytes] : folderEntries(audaciousSkin("Ivory")))
            writeFile(ivory + '/' + name, bytes);
    }

    TskinPage& makePage() {
        TSkinPageLinks links;
        links.applySkin = [this](const QString& name) { applied << name; };
        page = std::make_unique<TskinPage>(std::move(links));
        return *page;
    }

    QStringList listed() const {
        QStringList texts;
        for (int i = 0; i < page->skinList->count(); ++i)
            texts << page->skinList->item(i)->text();
        return texts;
    }

    QStringList info() const {
        return {page->skintitleEdit->text(), page->skinauthorEdit->text(),
                page->skincommentEdit->text()};
    }

    void choose(const QString& text) {
        const auto found = page->skinList->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        page->skinList->setCurrentItem(found.front());
    }

    QString skins;
    QStringList applied;
    std::unique_ptr<TskinPage> page;
};

} // namespace

TEST_F(SkinPage, ListsClassicSkinsMarked_ShowsWhatTheyHold_AppliesTheirPlainName) {
    makePage();
    EXPECT_EQ(listed(), QStringList({"Blue", "default", "Debian (classic)", "Ivory (classic)"}));

    // A click shows, applies nothing: the readme's first lines, rulers left
    // out; without a readme the folder's name.
    choose("Debian (classic)");
    EXPECT_EQ(info(), QStringList({"Debian 1.0 skin for XMMS",
                                   "Created by Jesper Schultz <jesper@schultz-net.dk>",
                                   "Visit www.schultz-net.dk"}));
    choose("Ivory (classic)");
    EXPECT_EQ(info(), QStringList({"Ivory", "no author", "no comment"}));
    choose("Blue");
    EXPECT_EQ(info(), QStringList({"Blue Sky", "Someone", "no comment"}));
    EXPECT_TRUE(applied.isEmpty());

    // "Apply" names the Skin setting's value: the plain name, no mark.
    for (const char* text : {"Debian (classic)", "Ivory (classic)", "Blue"}) {
        choose(text);
        page->applyskinBtn->click();
    }
    EXPECT_EQ(applied, QStringList({"Debian", "Ivory", "Blue"}));
}

// A skin that cannot be read is still listed (the user put it there), and
// its comment says why it cannot be worn; the page goes on working.
TEST_F(SkinPage, ABrokenOrHostileClassicSkin_ShowsItsReason) {
    writeFile(skins + "/Evil.wsz", makeZip({{"../main.bmp", "x"}}));
    writeFile(skins + "/Torn.wsz", makeZip({{"main.bmp", "x"}}).left(30));
    makePage();
    ASSERT_TRUE(listed().contains("Evil (classic)")) << listed().join(',').toStdString();
    choose("Evil (classic)");
    EXPECT_EQ(page->skintitleEdit->text(), "Evil.wsz");
    EXPECT_TRUE(page->skincommentEdit->text().startsWith("Cannot read the skin Evil: "))
        << page->skincommentEdit->text().toStdString();
    EXPECT_TRUE(page->skincommentEdit->text().contains("unsafe"));
    choose("Torn (classic)");
    EXPECT_EQ(page->skintitleEdit->text(), "Torn.wsz");
    EXPECT_TRUE(page->skincommentEdit->text().contains("not a readable zip archive"))
        << page->skincommentEdit->text().toStdString();
    choose("Debian (classic)");
    EXPECT_EQ(page->skintitleEdit->text(), "Debian 1.0 skin for XMMS");
}
