// Builds the viewer's hex dump of a file in memory and writes it to stdout,
// for timing the whole process beside `xxd FILE > /dev/null`.
//   hex_dump_driver FILE            dump to stdout
//   hex_dump_driver FILE --memory   also print peak memory to stderr
//   hex_dump_driver --generate MB FILE
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editor/HexDump.h"
#include "SilentUserPort.h"

namespace {

int Generate(long megabytes, const char* path) {
    FILE* out = std::fopen(path, "wb");
    if (!out) return std::perror(path), 1;
    std::mt19937 random(42);
    std::vector<unsigned char> block(1 << 20);
    for (long i = 0; i < megabytes; ++i) {
        for (unsigned char& byte : block) byte = static_cast<unsigned char>(random());
        if (std::fwrite(block.data(), 1, block.size(), out) != block.size()) return std::perror(path), 1;
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

bool WriteAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) return Generate(std::atol(argv[2]), argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [--memory] | --generate MB FILE\n", argv[0]);
        return 2;
    }
    SilentUserPort port;
    const quorvane::HexDumpResult result = quorvane::ConvertFileToHexDump(argv[1], port);
    if (result.status != quorvane::HexDumpStatus::Converted) return 1;
    if (!WriteAll(result.text)) return 1;
    if (argc > 2 && std::strcmp(argv[2], "--memory") == 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "dump %zu bytes, peak memory %ld MB\n", result.text.size(), usage.ru_maxrss / 1024);
    }
    return 0;
}
