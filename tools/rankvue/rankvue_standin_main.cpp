// rankvue-standin: a stand-in rank service on 127.0.0.1 until interrupted.
//   rankvue-standin [--port N] [SITE=RANK]...
// Prints the RANKVUE_SERVICE value that points a band at it.
#include "RankServiceStandIn.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::uint16_t port = 0;
    int first = 1;
    // The port is only read as the first option; a non-number gives 0, any free port, and the cast
    // wraps, so 65537 becomes 1.
    if (argc > 2 && std::strcmp(argv[1], "--port") == 0) {
        port = std::uint16_t(std::atoi(argv[2]));
        first = 3;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The threads inherit this mask, so SIGINT and SIGTERM go to sigwait below instead of killing
    // the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the service's threads start
    try {
        rankvue_tools::RankServiceStandIn service(port);
        for (int i = first; i < argc; ++i) {
            const std::string rating = argv[i];
            const std::size_t equals = rating.rfind('=');
            if (equals == std::string::npos || equals == 0) {
                std::fprintf(stderr, "rankvue-standin: expected SITE=RANK, got %s\n", argv[i]);
                // Returning here still destroys the service on the way out.
                return 2;
            }
            service.RateSite(rating.substr(0, equals), std::atoi(rating.c_str() + equals + 1));
        }
        std::printf("RANKVUE_SERVICE=%s\n", service.HostAndPort().c_str());
        std::fflush(stdout);
        int received = 0;
        // Blocks until one of the two signals comes; leaving the try block then stops the service
        // through its destructor.
        sigwait(&signals, &received);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "rankvue-standin: %s\n", failure.what());
        return 1;
    }
    return 0;
}
