// The whole program on Xvfb at scale 1, 2 and a fractional 1.5: at 2 the
// skin's bitmaps are the scale-1 pixels, each doubled, never smoothed; 1.5
// uses the nearest whole factor, whether it comes from the desktop's DPI or
// from the environment (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS as KDE
// Plasma sets them).
#include "programprocess.h"
#include "skins/facelayout.h"
#include "ui/application.h"
#include "virtualdisplay.h"

#include <QImage>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;

namespace {

// A screenshot of the program's screen, the program started at the screen's
// corner with `scale` in the environment variable `variable`, or when that is
// null as the desktop's own font resolution (Xft.dpi, 96 per whole factor).
// Null when it did not come up.
QImage screenshotAt(const QString& scale, const char* variable = "QT_SCALE_FACTOR") {
    const bool fromDesktop = variable == nullptr;
    VirtualDisplay display;
    if (display.name().isEmpty())
        return {};
    if (fromDesktop) {
        QProcess xprop;
        xprop.start("xprop", {"-display", display.name(), "-root", "-f", "RESOURCE_MANAGER", "8s",
                              "-set", "RESOURCE_MANAGER",
                              QStringLiteral("Xft.dpi:\t%1\n").arg(int(scale.toDouble() * 96))});
        if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0)
            return {};
    }
    const auto home = makeTempDir("hidpi");
    std::ofstream(home / "vardeck.ini") << "[Options]\nPositionX=0\nPositionY=0\n";
    QProcessEnvironment env;
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    if (!fromDesktop)
        env.insert(QString::fromLatin1(variable), scale);
    env.insert("VARDECK_STARTUP_REPORT", "1");
    env.insert("VARDECK_OUTPUT", "null:");
    RunningProgram program({}, env, home);
    if (!QTest::qWaitFor(
            [&] { return program.process().readAllStandardOutput().contains("shown"); }, 20000))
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
    for (const char* text :
         {"mainNotebook", "mainScrollLabel", "TimecodeText", "playlistsongposLabel"}) {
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

TEST(HighDensity, ScaleFactorLists_EachFactorRoundedToAWholeOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "2"},
        {"1.25", "1"},
        {"2", "2"},
        {"0.5", "1"},                                // never below 1
        {"1.5;1", "2;1"},                            // by screen order
        {"DP-1=1.5;HDMI-1=2.75", "DP-1=2;HDMI-1=3"}, // by screen name
        {"DP-1=x", "DP-1=x"},                        // no number: as written
        {"", ""},
    };
    for (const auto& [given, whole] : cases)
        EXPECT_EQ(vardeck::core::wholeScaleFactors(given), QByteArray(whole)) << given;
}

TEST(HighDensity, AtScale2AndAFractionalScale_TheSkinsPixelsAreDoubled) {
    const QImage one = screenshotAt("1");
    if (one.isNull())
        GTEST_SKIP() << "Xvfb is not installed or the program did not come up";
    // 2 asked for, and 1.5, where the nearest whole factor is 2: from a
    // desktop at 144 dpi, from QT_SCALE_FACTOR and from the screen's factor.
    const std::pair<const char*, const char*> scales[] = {{"2", "QT_SCALE_FACTOR"},
                                                          {"1.5", nullptr},
                                                          {"1.5", "QT_SCALE_FACTOR"},
                                                          {"1.5", "QT_SCREEN_SCALE_FACTORS"}};
    for (const auto& [scale, variable] : scales) {
        const QImage two = screenshotAt(scale, variable);
        ASSERT_FALSE(two.isNull()) << scale << " " << (variable ? variable : "Xft.dpi");
        QRect where;
        const int differing = undoubledPixels(one, two, &where);
        EXPECT_EQ(differing, 0) << "scale " << scale << " (" << (variable ? variable : "Xft.dpi")
                                << "): in " << where.x() << "," << where.y() << " " << where.width()
                                << "x" << where.height();
        if (differing) {
            const auto artifacts = programDir() / "tests" / "artifacts";
            std::filesystem::create_directories(artifacts);
            one.save(QString::fromStdString((artifacts / "scale1.png").string()));
            two.save(QString::fromStdString(
                (artifacts / ("scale" + std::string(scale) + (variable ? variable : "") + ".png"))
                    .string()));
        }
    }
}
