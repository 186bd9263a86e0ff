// Entry point of the tests that need no window system.
#include <gtest/gtest.h>

#include "TemporaryHome.h"

#ifndef QUORVANE_WIDGET_TESTS
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::InstallTemporaryHomeListener();
    return RUN_ALL_TESTS();
}
#endif
