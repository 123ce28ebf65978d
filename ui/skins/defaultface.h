// The built-in artwork: the default skin's pictures, drawn in code over the
// layout's rectangles, and the spectrum box's background picture.
#pragma once

#include <QImage>
#include <QString>

#include "skins/skinfile.h"
#include "ui/widgets/skinnedslider.h"

namespace vardeck::skins {

// The main picture (FaceWidth x FaceHeight): a dark brushed face with every
// button drawn at its rectangle of the layout.
QImage renderDefaultMainFace();
// The bar-mode picture (487 x 105): the top strip of the main picture,
// closed off at the bar height.
QImage renderDefaultBarFace();
// The volume slider's pictures (upper end, background tile, lower end,
// thumb), 25 pixels wide.
widgets::SliderImages renderDefaultVolumeSlider();
// The seek slider's pictures (left end, background tile, right end, thumb),
// 16 pixels high.
widgets::SliderImages renderDefaultSeekSlider();
// The spectrum box's background picture (300 x 80).
QImage renderSpectrumBackground();

// The default skin's file: its pictures' names, its colours and font.
SkinFile defaultSkinFile();

// Writes the skin file "default" and its bitmaps into `folder` (created
// when missing). Returns an empty text on success, else what failed.
QString writeDefaultSkin(const QString& folder);

} // namespace vardeck::skins
