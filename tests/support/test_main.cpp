// Shared main of the non-GUI tests: one temporary program folder per process.
#include "testhome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vardeck::test::TestHome home;
    return RUN_ALL_TESTS();
}
