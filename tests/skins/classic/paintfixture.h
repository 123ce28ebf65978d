// Classic skins for the painting tests: the PNG folders of Debian's
// audacious-plugins-data, loaded into a ClassicSkin by a small helper of
// the tests (independent of the skin reader), and a plain pixel canvas
// that assembles expected pictures sprite by sprite.
#pragma once

#include "skins/classic/classicskin.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace vardeck::test::classic {

// Where the package puts its skins (one folder of PNG files each).
QString classicSkinsDir();

// Loads a folder: every .png/.bmp by lower-case base name, the classic
// fall-backs (balance <- volume, nums_ex <- numbers), viscolor.txt and
// pledit.txt's [Text] section.
skins::classic::ClassicSkin loadSkinFolder(const QString& folder);

// An expected picture, built by copying pixels; a part of the source
// outside its picture, or of the destination outside the canvas, is left
// out.
class Canvas {
public:
    explicit Canvas(QSize size);
    void put(const skins::classic::ClassicSkin& skin, const char* picture, QRect source, QPoint at);
    void fill(QRect area, QRgb colour);
    QImage& image() { return m_image; }

private:
    QImage m_image;
};

// The first pixel where two pictures differ, described; empty when equal
// (within the area, or everywhere when it is null).
QString firstDifference(const QImage& actual, const QImage& expected, QRect area = {});

} // namespace vardeck::test::classic
