// Shared main of the layer's tests: a core application (no widgets, no
// display) in a temporary program folder.
#include "testhome.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vardeck::test::TestHome home;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
