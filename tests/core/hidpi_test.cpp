// The whole program on Xvfb at scale 1, 2 and a fractional 1.5: at 2 the
// skin's bitmaps are the scale-1 pixels, each doubled, never smoothed; 1.5
// uses the nearest whole factor.
#include "programprocess.h"
#include "skins/facelayout.h"
#include "virtualdisplay.h"

#include <QImage>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;

namespace {

// A screenshot of the program's screen, the program started at the screen's
// corner with `scale`: QT_SCALE_FACTOR, or the desktop's own font resolution
// (Xft.dpi, 96 per whole factor) when `fromDesktop`. Null when it did not
// come up.
QImage screenshotAt(const QString& scale, bool fromDesktop = false) {
    VirtualDisplay display;
    if (display.name().isEmpty())
        return {};
    if (fromDesktop) {
        QProcess xprop;
        xprop.start("xprop", {"-display", display.name(), "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                              "RESOURCE_MANAGER", QStringLiteral("Xft.dpi:\t%1\n").arg(int(scale.toDouble() * 96))});
        if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0)
            return {};
    }
    const auto home = makeTempDir("hidpi");
    std::ofstream(home / "vardeck.ini") << "[Options]\nPositionX=0\nPositionY=0\n";
    QProcessEnvironment env;
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    if (!fromDesktop)
        env.insert("QT_SCALE_FACTOR", scale);
    env.insert("VARDECK_STARTUP_REPORT", "1");
    env.insert("VARDECK_OUTPUT", "null:");
    RunningProgram program({}, env, home);
    if (!QTest::qWaitFor([&] { return program.process().readAllStandardOutput().contains("shown"); }, 20000))
        return {};
    QTest::qWait(1500); // the first frames painted
    const QString shot = QString::fromStdString((home / "screen.png").string());
    QProcess grab;
    QProcessEnvironment grabEnv = QProcessEnvironment::systemEnvironment();
    grabEnv.insert("DISPLAY", display.name());
    grabEnv.remove("QT_SCALE_FACTOR");
    grab.setProcessEnvironment(grabEnv);
    grab.start(QString::fromStdString((programDir() / "tests" / "screengrab").string()), {shot});
    grab.waitForFinished(10000);
    program.terminate();
    return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

// Pixels of `one`'s face that `two` does not show as 2 x 2 blocks of the
// same colour, outside the places that show text (drawn at the screen's
// resolution: the page area, the scrolling title, the time and position).
int undoubledPixels(const QImage& one, const QImage& two, QRect* where) {
    QRegion bitmaps(QRect(0, 0, 487, 296));
    for (const char* text : {"mainNotebook", "mainScrollLabel", "TimecodeText", "playlistsongposLabel"}) {
        const auto r = vardeck::face::windowRect(text);
        bitmaps -= QRect(r.left, r.top, r.width, r.height);
    }
    int differing = 0;
    for (const QRect& rect : bitmaps)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                for (int d = 0; d < 4; ++d)
                    if (two.pixel(2 * x + d % 2, 2 * y + d / 2) != one.pixel(x, y)) {
                        ++differing;
                        *where |= QRect(x, y, 1, 1);
                    }
    return differing;
}

} // namespace

TEST(HighDensity, AtScale2AndAFractionalScale_TheSkinsPixelsAreDoubled) {
    const QImage one = screenshotAt("1");
    if (one.isNull())
        GTEST_SKIP() << "Xvfb is not installed or the program did not come up";
    // 2 asked for, and a desktop at 1.5 (144 dpi), where the nearest whole
    // factor is 2.
    const std::pair<const char*, bool> scales[] = {{"2", false}, {"1.5", true}};
    for (const auto& [scale, fromDesktop] : scales) {
        const QImage two = screenshotAt(scale, fromDesktop);
        ASSERT_FALSE(two.isNull()) << scale;
        QRect where;
        const int differing = undoubledPixels(one, two, &where);
        EXPECT_EQ(differing, 0) << "scale " << scale << ": in " << where.x() << "," << where.y() << " "
                                << where.width() << "x" << where.height();
        if (differing) {
            const auto artifacts = programDir() / "tests" / "artifacts";
            std::filesystem::create_directories(artifacts);
            one.save(QString::fromStdString((artifacts / "scale1.png").string()));
            two.save(QString::fromStdString((artifacts / ("scale" + std::string(scale) + ".png")).string()));
        }
    }
}
