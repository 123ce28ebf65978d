// Skin test folders.
#include "skinfixture.h"

#include <QFile>
#include <QImage>

#include "platform/programfolder.h"
#include "testhome.h"

namespace vardeck::test {

// makeTempDir gives a new folder per call, so tests do not see each other's skins. Skins/ has to
// exist before the write helpers run, because neither QImage::save nor QFile::open creates missing
// folders.
void SkinFolderTest::SetUp() {
    const auto home = makeTempDir("skin");
    m_skins = home / "Skins";
    std::filesystem::create_directories(m_skins);
    platform::setProgramFolderOverride(home.string());
}

// The folder stays on disk here; TestHome's destructor removes it with the rest of the test home.
void SkinFolderTest::TearDown() {
    platform::setProgramFolderOverride("");
}

void SkinFolderTest::writeBitmap(const QString& name, int width, int height,
                                 const QColor& color) const {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    // A failed assertion returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(image.save(QString::fromStdString((m_skins / name.toStdString()).string()), "BMP"));
}

void SkinFolderTest::writeSkin(const QString& name, const QString& text) const {
    QFile file(QString::fromStdString((m_skins / name.toStdString()).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

void SkinFolderTest::writeDefaultSliderBitmaps() const {
    for (const char* name :
         {"volup.bmp", "volbk.bmp", "voldw.bmp", "slil.bmp", "slibk.bmp", "slir.bmp"})
        writeBitmap(name, 25, 16);
    writeBitmap("volth.bmp", 25, 11);
    writeBitmap("slith.bmp", 11, 16);
}

void SkinFolderTest::installDefaultSkin() const {
    // Bitmaps a test wrote earlier under the same names are replaced, so call this first and write
    // a test's own variations afterwards.
    for (const auto& entry : std::filesystem::directory_iterator(programDir() / "Skins"))
        std::filesystem::copy_file(entry.path(), m_skins / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace vardeck::test
