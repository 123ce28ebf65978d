// What a flat picture button paints, against a reference rendering of the
// caption it should show: the test looks at pixels, not at text().
#pragma once

#include "ui/widgets/flatpicturebutton.h"

#include <QImage>
#include <gtest/gtest.h>

namespace vardeck::test {

// The button's painted pixels equal renderFlatButton() of its look with
// `caption`, over every pixel the reference paints opaque (the framed face;
// its rounded corners show whatever lies behind the button).
inline ::testing::AssertionResult paintsCaption(widgets::FlatPictureButton& button,
                                                const QString& caption) {
    const QImage painted = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    widgets::FlatButtonLook look = button.look();
    look.caption = caption;
    const QImage expected = widgets::renderFlatButton(look, button.size(), button.state())
                                .convertToFormat(QImage::Format_ARGB32);
    if (painted.size() != expected.size())
        return ::testing::AssertionFailure()
               << "painted " << painted.width() << "x" << painted.height();
    int compared = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            ++compared;
            if (painted.pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is not that of \"" << caption.toStdString()
                       << "\" (painted text() is \"" << button.text().toStdString() << "\")";
        }
    if (compared < expected.width() * expected.height() / 2)
        return ::testing::AssertionFailure() << "too few opaque pixels to compare: " << compared;
    return ::testing::AssertionSuccess();
}

} // namespace vardeck::test
