// Entry point of the widget tests: one QApplication on the offscreen platform.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "TemporaryHome.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::InstallTemporaryHomeListener();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
