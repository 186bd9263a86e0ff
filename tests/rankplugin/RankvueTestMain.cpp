// Entry point of the Rankvue tests: one QApplication on the offscreen
// platform, and a fresh HOME and TMPDIR (where "twrank.dat" goes) per test.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "TemporaryHome.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The stand-in service is on loopback; a proxy from the environment
    // must not carry the requests elsewhere.
    for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(proxy);
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::InstallTemporaryHomeListener();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
