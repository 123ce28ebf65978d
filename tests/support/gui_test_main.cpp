// Shared main of the widget tests: offscreen Qt platform, temporary program folder.
#include "testhome.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vardeck::test::TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Message boxes (a missing decoder library, say) are logged, never shown:
    // a modal box would wait for a click that no test gives.
    if (qEnvironmentVariableIsEmpty("VARDECK_TEST_LOG"))
        qputenv("VARDECK_TEST_LOG", (home.path() / "messages.log").string().c_str());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
