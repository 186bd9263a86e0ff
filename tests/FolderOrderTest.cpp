// The folders of src/ form layers: a folder includes only folders below it,
// so that a reader can tell from a path what a file may depend on. The build's
// layer lists keep Qt out of logic; this test keeps the folder order as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Top to bottom; each folder may include the folders after it, and shell.
const std::vector<std::string> kOrder = {"app", "frame", "search", "fileops", "editor", "panes", "ui", "core"};

fs::path SourceRoot() { return fs::path(QUORVANE_SOURCE_DIR) / "src"; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Include {
    std::string target;  // as written between the quotes or angle brackets
    bool angled = false;
};

// Read once per file: the Qt check follows the same headers from many sources.
const std::vector<Include>& IncludesOf(const fs::path& path) {
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    static std::map<fs::path, std::vector<Include>> cache;
    auto [found, added] = cache.try_emplace(path);
    if (!added) return found->second;
    std::istringstream text(ReadText(path));
    for (std::string row; std::getline(text, row);) {
        std::smatch match;
        if (std::regex_search(row, match, line)) found->second.push_back({match[2].str(), match[1].str() == "<"});
    }
    return found->second;
}

// "panes/Pane.h" -> "panes"; empty for a name without a folder.
std::string FolderOf(const std::string& include) {
    auto slash = include.find('/');
    return slash == std::string::npos ? std::string() : include.substr(0, slash);
}

int RankOf(const std::string& folder) {
    auto found = std::find(kOrder.begin(), kOrder.end(), folder);
    return found == kOrder.end() ? -1 : int(found - kOrder.begin());
}

// Whether a file in folder `from` may include one in folder `to`.
bool Allowed(const std::string& from, const std::string& to) {
    if (from == to) return true;
    if (from == "rankplugin" || to == "rankplugin") return false;  // the plug-in shares nothing
    if (from == "shell") return to == "core";
    if (to == "shell") return from != "core";
    int fromRank = RankOf(from), toRank = RankOf(to);
    return fromRank >= 0 && toRank >= 0 && toRank > fromRank;
}

std::vector<fs::path> SourceFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot())) {
        auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FolderOfFile(const fs::path& file) { return fs::relative(file, SourceRoot()).begin()->string(); }

// Every folder-to-folder include edge with the files that make it.
std::map<std::pair<std::string, std::string>, std::vector<std::string>> FolderEdges() {
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> edges;
    for (const fs::path& file : SourceFiles()) {
        std::string from = FolderOfFile(file);
        for (const Include& include : IncludesOf(file)) {
            std::string to = FolderOf(include.target);
            if (include.angled || to.empty() || to == from || !fs::exists(SourceRoot() / to)) continue;
            edges[{from, to}].push_back(fs::relative(file, SourceRoot()).string() + " -> " + include.target);
        }
    }
    return edges;
}

// The logic files the build lists (LOGIC_SOURCES in each sources.cmake).
std::vector<fs::path> LogicSources() {
    static const std::regex block(R"(list\(APPEND\s+LOGIC_SOURCES([^)]*)\))");
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(SourceRoot())) {
        fs::path list = entry.path() / "sources.cmake";
        if (!fs::exists(list)) continue;
        std::string text = ReadText(list);
        for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
            std::istringstream names((*it)[1].str());
            for (std::string name; names >> name;) sources.push_back(SourceRoot().parent_path() / name);
        }
    }
    return sources;
}

bool IsQtHeader(const std::string& include) { return include.rfind("Q", 0) == 0 || include.rfind("qt", 0) == 0; }

// The chain of quoted includes from `file` to a Qt header, or empty when none is reachable.
std::vector<std::string> PathToQt(const fs::path& file, std::set<fs::path>& seen) {
    if (!seen.insert(file).second) return {};
    for (const Include& include : IncludesOf(file)) {
        if (include.angled) {
            if (IsQtHeader(include.target)) return {include.target};
            continue;
        }
        fs::path target = SourceRoot() / include.target;
        if (!fs::exists(target)) target = file.parent_path() / include.target;
        if (!fs::exists(target)) continue;
        auto chain = PathToQt(target, seen);
        if (!chain.empty()) {
            chain.insert(chain.begin(), include.target);
            return chain;
        }
    }
    return {};
}

}  // namespace

TEST(FolderOrder, EveryIncludeGoesDownTheLayers) {
    auto edges = FolderEdges();
    std::cout << "folder order: " << [] {
        std::string text;
        for (const std::string& folder : kOrder) text += (text.empty() ? "" : " -> ") + folder;
        return text + "; shell -> core";
    }() << "\n";
    for (const auto& [edge, files] : edges) {
        bool allowed = Allowed(edge.first, edge.second);
        std::cout << "  " << edge.first << " -> " << edge.second << " (" << files.size() << " includes)"
                  << (allowed ? "" : "  NOT ALLOWED") << "\n";
        if (!allowed) ADD_FAILURE() << edge.first << " may not include " << edge.second << ", first: " << files.front();
    }
}

TEST(FolderOrder, FoldersFormNoCycle) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& [edge, files] : FolderEdges()) graph[edge.first].insert(edge.second);
    std::map<std::string, int> state;  // 1 on the walk's path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : graph[folder]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
                ADD_FAILURE() << "folder cycle: " << cycle << next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : graph)
        if (state[folder] == 0) visit(folder);
}

TEST(FolderOrder, LogicAndCoreReachNoQtHeader) {
    std::vector<fs::path> files = LogicSources();
    ASSERT_FALSE(files.empty()) << "no LOGIC_SOURCES found under " << SourceRoot();
    for (const fs::path& file : SourceFiles())
        if (FolderOfFile(file) == "core") files.push_back(file);
    for (const fs::path& file : files) {
        std::set<fs::path> seen;
        auto chain = PathToQt(file, seen);
        if (chain.empty()) continue;
        std::string text;
        for (const std::string& step : chain) text += " -> " + step;
        ADD_FAILURE() << fs::relative(file, SourceRoot()).string() << text;
    }
}
