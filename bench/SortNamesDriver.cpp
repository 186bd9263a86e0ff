// Sorts the names of a file (one per line) as a pane sorts by Name and writes
// them to another file, for timing the whole process beside `sort -f`.
//   sort_names_driver INPUT OUTPUT
//   sort_names_driver --generate COUNT OUTPUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GeneratedNames.h"
#include "panes/ItemComparer.h"

namespace {

bool ReadWhole(const char* path, std::string& into) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) == 0) into.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return false;
        }
        if (got == 0) break;
        into.append(buffer, static_cast<std::size_t>(got));
    }
    return close(fd) == 0;
}

bool WriteWhole(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) {
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return close(fd) == 0;
}

int Fail(const char* what, const char* path) {
    std::fprintf(stderr, "sort_names_driver: %s %s: %s\n", what, path, std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) {
        std::string text;
        for (const std::string& name : quorvane_bench::GenerateNames(std::stoul(argv[2]))) text += name + '\n';
        return WriteWhole(argv[3], text) ? 0 : Fail("cannot write", argv[3]);
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT OUTPUT | --generate COUNT OUTPUT\n", argv[0]);
        return 2;
    }
    std::string input;
    if (!ReadWhole(argv[1], input)) return Fail("cannot read", argv[1]);

    // Not freed: the process ends right after writing, as `sort` leaves its buffers.
    // Held from a static, so that the leak checker sees it still in use.
    static auto& items = *new std::vector<quorvane::PaneItem>();
    items.reserve(static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1);
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        items.emplace_back().name.assign(input, start, end - start);
        start = end + 1;
    }
    std::vector<quorvane::PaneItem*> entries;
    entries.reserve(items.size());
    for (quorvane::PaneItem& item : items) entries.push_back(&item);

    quorvane::SortRequest request;
    request.key = quorvane::SortKey::Name;
    quorvane::SortItems(entries, request);

    std::string output;
    output.reserve(input.size() + 1);
    for (const quorvane::PaneItem* item : entries) (output += item->name) += '\n';
    return WriteWhole(argv[2], output) ? 0 : Fail("cannot write", argv[2]);
}
