// A fresh program folder with its own Skins/ for each skin test.
#pragma once

#include <QColor>
#include <QString>
#include <filesystem>
#include <gtest/gtest.h>

namespace vardeck::test {

class SkinFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's Skins/ folder.
    const std::filesystem::path& skins() const { return m_skins; }
    // Writes a BMP of one colour into Skins/.
    void writeBitmap(const QString& name, int width, int height,
                     const QColor& color = Qt::gray) const;
    // Writes a skin file into Skins/ (its whole text).
    void writeSkin(const QString& name, const QString& text) const;
    // Writes the eight slider bitmaps of a skin file's defaults.
    void writeDefaultSliderBitmaps() const;
    // Copies the build's generated default skin into Skins/.
    void installDefaultSkin() const;

private:
    std::filesystem::path m_skins;
};

} // namespace vardeck::test
