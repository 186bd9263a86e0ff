#include "panes/ItemComparer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "core/CaseFolding.h"
#include "panes/ExtensionCollator.h"

namespace quorvane {
namespace {

// Folders with a size (from folder statistics) count as files for Size and Date.
bool CountsAsFolder(const PaneItem& item, SortKey key) {
    if (!item.IsFolder()) return false;
    return !((key == SortKey::Size || key == SortKey::Date) && item.size != 0);
}

template <class T>
int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareByKey(const PaneItem& a, const PaneItem& b, const SortRequest& request) {
    switch (request.key) {
        case SortKey::Name:
            return CompareFolded(a.name, b.name);
        case SortKey::Type:
            return ExtensionCollator::ForThisThread().Compare(ExtensionOf(a.name), ExtensionOf(b.name));
        case SortKey::Size:
            return ThreeWay(a.size, b.size);
        case SortKey::Date:
            return ThreeWay(b.Time(request.dateKind), a.Time(request.dateKind));  // newest first
        case SortKey::Unsorted:
        case SortKey::Folder:
            break;
    }
    return 0;
}

// --- Sorting with keys made once per item ---------------------------------

// One item with everything its comparisons need: the key's value as a
// number (a rank for Type, the size, the inverted time) and the folded name.
struct SortEntry {
    std::uint64_t primary;
    std::uint64_t nameHead[2];  // the first 16 key bytes, big-endian: most comparisons end here
    const char* nameKey;
    std::uint32_t nameKeyLength;
    PaneItem* item;
};

constexpr std::size_t kHeadBytes = sizeof(SortEntry::nameHead);

// Bytes [offset, offset + 8) of key as a big-endian number, zero-padded.
std::uint64_t BigEndianChunk(std::string_view key, std::size_t offset) {
    std::uint64_t chunk = 0;
    for (std::size_t i = offset; i < offset + 8; ++i)
        chunk = (chunk << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return chunk;
}

inline bool EntryLess(const SortEntry& a, const SortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a.nameHead[0] != b.nameHead[0]) return a.nameHead[0] < b.nameHead[0];
    if (a.nameHead[1] != b.nameHead[1]) return a.nameHead[1] < b.nameHead[1];
    // The heads are equal; the zero padding of a short key only ever met zero bytes.
    if (a.nameKeyLength > kHeadBytes && b.nameKeyLength > kHeadBytes) {
        const std::size_t common = std::min(a.nameKeyLength, b.nameKeyLength) - kHeadBytes;
        const int byTail = std::memcmp(a.nameKey + kHeadBytes, b.nameKey + kHeadBytes, common);
        if (byTail != 0) return byTail < 0;
    }
    if (a.nameKeyLength != b.nameKeyLength) return a.nameKeyLength < b.nameKeyLength;
    if (a.item->name != b.item->name) return a.item->name < b.item->name;
    return a.item->order < b.item->order;  // namesakes, as in find results
}

// Runs both tasks at once when a second core and thread are to be had: the
// first on a helper thread that ends before this returns, its failure
// rethrown here.
template <class First, class Second>
void RunSideBySide(First&& first, Second&& second) {
    if (std::thread::hardware_concurrency() < 2) {
        first();
        second();
        return;
    }
    std::exception_ptr firstFailure;
    std::optional<std::thread> helper;
    try {
        helper.emplace([&] {
            try {
                first();
            } catch (...) {
                firstFailure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        first();  // no thread to be had: do it here
    }
    struct Joiner {
        std::optional<std::thread>& thread;
        ~Joiner() {
            if (thread && thread->joinable()) thread->join();
        }
    } joiner{helper};
    second();
    if (helper) helper->join();
    if (firstFailure) std::rethrow_exception(firstFailure);
}

// The folded keys of some items, made once, and those items sorted by them.
// Built in three steps so that two runs can share the ranking of extensions.
class SortedRun {
public:
    SortedRun(std::span<PaneItem* const> items, const SortRequest& request) : items_(items), request_(request) {}

    // Folds the names and, for Type, notes each item's extension.
    void MakeKeys() {
        std::size_t nameBytes = 0;
        for (const PaneItem* item : items_) nameBytes += item->name.size();
        names_.reserve(nameBytes + nameBytes / 8);
        std::vector<std::size_t> offsets;
        offsets.reserve(items_.size() + 1);
        for (const PaneItem* item : items_) {
            offsets.push_back(names_.size());
            AppendFoldKey(names_, item->name);
        }
        offsets.push_back(names_.size());
        entries_.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const std::string_view key(names_.data() + offsets[i], offsets[i + 1] - offsets[i]);
            entries_.push_back({Primary(*items_[i]), {BigEndianChunk(key, 0), BigEndianChunk(key, 8)}, key.data(),
                                static_cast<std::uint32_t>(key.size()), items_[i]});
        }
    }

    // Type: the extensions met, in the order of their numbers in the entries.
    const std::vector<std::string_view>& Extensions() const { return extensions_; }
    // Type: replaces each extension number by the rank of that extension.
    void ApplyRanks(const std::unordered_map<std::string_view, std::uint64_t>& ranks) {
        std::vector<std::uint64_t> rankOf;
        rankOf.reserve(extensions_.size());
        for (std::string_view extension : extensions_) rankOf.push_back(ranks.at(extension));
        for (SortEntry& entry : entries_) entry.primary = rankOf[entry.primary];
    }

    void Sort() {
        // Function objects, not a function pointer, so that the sort inlines them.
        if (request_.ascending)
            std::sort(entries_.begin(), entries_.end(), [](const SortEntry& a, const SortEntry& b) { return EntryLess(a, b); });
        else
            std::sort(entries_.begin(), entries_.end(), [](const SortEntry& a, const SortEntry& b) { return EntryLess(b, a); });
    }

    const std::vector<SortEntry>& Entries() const { return entries_; }

private:
    std::uint64_t Primary(const PaneItem& item) {
        switch (request_.key) {
            case SortKey::Type: {
                const auto [found, added] = extensionNumbers_.try_emplace(ExtensionOf(item.name), extensions_.size());
                if (added) extensions_.push_back(found->first);
                return found->second;
            }
            case SortKey::Size:
                return item.size;
            case SortKey::Date:
                return std::numeric_limits<std::uint64_t>::max() - item.Time(request_.dateKind);
            default:
                return 0;
        }
    }

    std::span<PaneItem* const> items_;
    SortRequest request_;
    std::unordered_map<std::string_view, std::uint64_t> extensionNumbers_;
    std::vector<std::string_view> extensions_;
    std::string names_;  // the folded names, back to back
    std::vector<SortEntry> entries_;
};

// Ranks extensions by collation: equal rank = equal extension to the collator.
std::unordered_map<std::string_view, std::uint64_t> RankExtensions(std::span<SortedRun* const> runs) {
    const ExtensionCollator& collator = ExtensionCollator::ForThisThread();
    std::unordered_map<std::string_view, std::string> keys;
    for (const SortedRun* run : runs)
        for (std::string_view extension : run->Extensions()) keys.try_emplace(extension);
    std::vector<std::pair<std::string, std::string_view>> ordered;
    ordered.reserve(keys.size());
    for (const auto& entry : keys) ordered.emplace_back(collator.Key(entry.first), entry.first);
    std::sort(ordered.begin(), ordered.end());
    std::unordered_map<std::string_view, std::uint64_t> ranks;
    std::uint64_t rank = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (i > 0 && ordered[i].first != ordered[i - 1].first) ++rank;
        ranks.emplace(ordered[i].second, rank);
    }
    return ranks;
}

void WriteItems(const std::vector<SortEntry>& entries, std::vector<PaneItem*>::iterator& out) {
    for (const SortEntry& entry : entries) *out++ = entry.item;
}

// Sorts items (all folders or all files) into out. Large lists are keyed and
// sorted in two halves at once, as `sort` does, and the halves merged on the
// way out.
void SortPartInto(const std::vector<PaneItem*>& items, const SortRequest& request,
                  std::vector<PaneItem*>::iterator out) {
    constexpr std::size_t kInHalvesFrom = 1 << 16;
    const std::span<PaneItem* const> all(items);
    if (items.size() < kInHalvesFrom) {
        SortedRun run(all, request);
        run.MakeKeys();
        if (request.key == SortKey::Type) {
            SortedRun* runs[] = {&run};
            run.ApplyRanks(RankExtensions(runs));
        }
        run.Sort();
        WriteItems(run.Entries(), out);
        return;
    }
    SortedRun first(all.first(items.size() / 2), request);
    SortedRun second(all.subspan(items.size() / 2), request);
    RunSideBySide([&] { first.MakeKeys(); }, [&] { second.MakeKeys(); });
    if (request.key == SortKey::Type) {
        SortedRun* runs[] = {&first, &second};
        const auto ranks = RankExtensions(runs);
        first.ApplyRanks(ranks);
        second.ApplyRanks(ranks);
    }
    RunSideBySide([&] { first.Sort(); }, [&] { second.Sort(); });

    const auto less = [&](const SortEntry& a, const SortEntry& b) { return request.ascending ? EntryLess(a, b) : EntryLess(b, a); };
    auto left = first.Entries().begin(), leftEnd = first.Entries().end();
    auto right = second.Entries().begin(), rightEnd = second.Entries().end();
    while (left != leftEnd && right != rightEnd) *out++ = (less(*right, *left) ? *right++ : *left++).item;
    for (; left != leftEnd; ++left) *out++ = left->item;
    for (; right != rightEnd; ++right) *out++ = right->item;
}

}  // namespace

int CompareItems(const PaneItem& a, const PaneItem& b, const SortRequest& request) {
    if (request.namespaceOrder) return ThreeWay(a.order, b.order);
    const bool aIsFolder = CountsAsFolder(a, request.key);
    const bool bIsFolder = CountsAsFolder(b, request.key);
    int result = 0;
    if (aIsFolder != bIsFolder) {
        result = aIsFolder ? -1 : 1;
    } else {
        result = CompareByKey(a, b, request);
        if (result == 0 && request.key != SortKey::Name) result = CompareFolded(a.name, b.name);
    }
    return request.ascending ? result : -result;
}

void SortItems(std::vector<PaneItem*>& entries, const SortRequest& request) {
    if (entries.size() < 2 || request.key == SortKey::Unsorted) return;
    if (request.namespaceOrder) {
        std::sort(entries.begin(), entries.end(), [](const PaneItem* a, const PaneItem* b) { return a->order < b->order; });
        return;
    }
    // Folders and files are sorted apart; descending puts the files first.
    std::vector<PaneItem*> folders, files;
    for (PaneItem* item : entries) (CountsAsFolder(*item, request.key) ? folders : files).push_back(item);
    const std::vector<PaneItem*>& first = request.ascending ? folders : files;
    const std::vector<PaneItem*>& second = request.ascending ? files : folders;
    SortPartInto(first, request, entries.begin());
    SortPartInto(second, request, entries.begin() + static_cast<std::ptrdiff_t>(first.size()));
}

std::optional<bool> HeaderClickAscending(const std::vector<PaneItem*>& entries, SortRequest request) {
    if (entries.size() < 2) return std::nullopt;
    request.ascending = true;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int result = CompareItems(*entries[0], *entries[i], request);
        if (result != 0) return result > 0;  // already ascending: sort descending
    }
    return std::nullopt;
}

}  // namespace quorvane
