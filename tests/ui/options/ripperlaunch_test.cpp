// "CD Ripper": the internal ripper's window through the bound library, or
// an external program started without a shell.
#include "testhome.h"
#include "ui/options/ripperUnit.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Searches by object name among the top-level widgets, which in Qt include hidden ones, so a
// closed ripper window can still be found here.
std::vector<QWidget*> ripperWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "cdRipperForm")
            windows.push_back(w);
    return windows;
}

} // namespace

TEST(RipperLaunch, NoLibrary_ThrowsAndOpensNothing) {
    EXPECT_THROW(vardeck::config::launchRipper(true, {}, {}, "/nonexistent/libcdplayer.so"),
                 std::runtime_error);
    EXPECT_TRUE(ripperWindows().empty());
}

TEST(RipperLaunch, Internal_OpensTheWindowOnce) {
    vardeck::config::launchRipper(true, {}, {}, CDPLAYER_LIBRARY);
    ASSERT_EQ(ripperWindows().size(), 1u);
    QWidget* window = ripperWindows().front();
    EXPECT_TRUE(window->isVisible());
    vardeck::config::launchRipper(true, {}, {}, CDPLAYER_LIBRARY); // FormLoaded: already open
    EXPECT_EQ(ripperWindows().size(), 1u);
    window->close();
    // The pointer taken before the close is used again, so closing must hide the window without
    // deleting it and the next launch must show that same object.
    vardeck::config::launchRipper(true, {}, {}, CDPLAYER_LIBRARY);
    EXPECT_TRUE(window->isVisible());
    window->close();
}

TEST(RipperLaunch, External_RunsTheProgramWithItsArguments_EmptyDoesNothing) {
    const fs::path folder = vardeck::test::makeTempDir("ripper");
    // A shell would split this name at the semicolon. The quotes around it in the argument string
    // keep its spaces inside one argument, so touch makes exactly this file.
    const fs::path marker = folder / "ran; rm -rf x";
    vardeck::config::launchRipper(false, "/usr/bin/touch",
                                  QString::fromStdString("\"" + marker.string() + "\""));
    // The launch does not wait for the program, so the file is polled for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(marker); }, 10000));
    vardeck::config::launchRipper(false, {}, "anything");
    // An earlier test in the same process may have left its window hidden.
    EXPECT_TRUE(ripperWindows().empty() || !ripperWindows().front()->isVisible());
}
