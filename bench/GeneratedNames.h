/*
 * Each name is built from one Mersenne Twister seeded by the caller, so the same count and seed
 * always give the same list. Draws come in a fixed order: a word, an optional separator, an
 * optional second word, a number below 100000 and an extension, where one extension is empty.
 */
#pragma once
// File names for the benchmarks: mixed-case words, numbers and extensions, a
// few with accented letters, made the same way on every run.
#include <random>
#include <string>
#include <vector>

namespace quorvane_bench {

inline std::vector<std::string> GenerateNames(std::size_t count, unsigned seed = 42) {
    static const char* const kWords[] = {"report", "Draft", "IMG", "notes", "Budget", "main", "test", "view",
                                         "backup", "Photo", "data", "README", "config", "caf\xC3\xA9", "Stra\xC3\x9F" "e",
                                         "index", "Makefile", "song", "invoice", "setup"};
    static const char* const kExtensions[] = {".txt", ".cpp", ".h", ".JPG", ".jpg", ".pdf", ".tar.gz", ".md",
                                              "", ".log", ".bak", ".Cpp", ".mp3", ".html", ".json", ".py"};
    std::mt19937 random(seed);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = kWords[random() % std::size(kWords)];
        // The separator's own draw happens only when the first draw is odd, so the number of draws
        // per name varies. Changing any step shifts every later name.
        if (random() % 2) name += random() % 2 ? "_" : " ";
        // Two draws in three add a second word, which may repeat the first.
        if (random() % 3) name += kWords[random() % std::size(kWords)];
        name += std::to_string(random() % 100000);
        name += kExtensions[random() % std::size(kExtensions)];
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace quorvane_bench
