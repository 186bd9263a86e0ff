#include "panes/ItemComparer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "panes/CaseFolding.h"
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
    std::uint64_t namePrefix;  // the first 8 key bytes, big-endian: most comparisons end here
    const char* nameKey;
    std::uint32_t nameKeyLength;
    PaneItem* item;
};

std::uint64_t BigEndianPrefix(std::string_view key) {
    std::uint64_t prefix = 0;
    const std::size_t length = std::min<std::size_t>(key.size(), 8);
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < length ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

bool EntryLess(const SortEntry& a, const SortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a.namePrefix != b.namePrefix) return a.namePrefix < b.namePrefix;
    const int byKey = std::string_view(a.nameKey, a.nameKeyLength).compare(std::string_view(b.nameKey, b.nameKeyLength));
    if (byKey != 0) return byKey < 0;
    if (a.item->name != b.item->name) return a.item->name < b.item->name;
    return a.item->order < b.item->order;  // namesakes, as in find results
}

// Ranks the distinct extensions of items by collation: equal rank = equal extension.
std::unordered_map<std::string_view, std::uint64_t> RankExtensions(const std::vector<PaneItem*>& items) {
    std::unordered_map<std::string_view, std::string> keys;
    for (const PaneItem* item : items) keys.try_emplace(ExtensionOf(item->name));
    const ExtensionCollator& collator = ExtensionCollator::ForThisThread();
    std::vector<std::pair<std::string, std::string_view>> ordered;
    ordered.reserve(keys.size());
    for (auto& [extension, key] : keys) ordered.emplace_back(collator.Key(extension), extension);
    std::sort(ordered.begin(), ordered.end());
    std::unordered_map<std::string_view, std::uint64_t> ranks;
    std::uint64_t rank = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (i > 0 && ordered[i].first != ordered[i - 1].first) ++rank;
        ranks.emplace(ordered[i].second, rank);
    }
    return ranks;
}

class KeyedSort {
public:
    KeyedSort(const std::vector<PaneItem*>& items, const SortRequest& request) : request_(request) {
        if (request.key == SortKey::Type) extensionRanks_ = RankExtensions(items);
        std::size_t keyBytes = 0;
        for (const PaneItem* item : items) keyBytes += item->name.size();
        names_.reserve(keyBytes + keyBytes / 8);
        std::vector<std::size_t> offsets;
        offsets.reserve(items.size() + 1);
        for (const PaneItem* item : items) {
            offsets.push_back(names_.size());
            AppendFoldKey(names_, item->name);
        }
        offsets.push_back(names_.size());
        entries_.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string_view key(names_.data() + offsets[i], offsets[i + 1] - offsets[i]);
            entries_.push_back({Primary(*items[i]), BigEndianPrefix(key), key.data(),
                                static_cast<std::uint32_t>(key.size()), items[i]});
        }
    }

    // Writes the items in ascending or descending order to out.
    void SortInto(std::vector<PaneItem*>::iterator out) {
        if (request_.ascending)
            std::sort(entries_.begin(), entries_.end(), EntryLess);
        else
            std::sort(entries_.begin(), entries_.end(), [](const SortEntry& a, const SortEntry& b) { return EntryLess(b, a); });
        for (const SortEntry& entry : entries_) *out++ = entry.item;
    }

private:
    std::uint64_t Primary(const PaneItem& item) const {
        switch (request_.key) {
            case SortKey::Type:
                return extensionRanks_.at(ExtensionOf(item.name));
            case SortKey::Size:
                return item.size;
            case SortKey::Date:
                return std::numeric_limits<std::uint64_t>::max() - item.Time(request_.dateKind);
            default:
                return 0;
        }
    }

    SortRequest request_;
    std::unordered_map<std::string_view, std::uint64_t> extensionRanks_;
    std::string names_;  // every folded name, back to back
    std::vector<SortEntry> entries_;
};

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
    KeyedSort(first, request).SortInto(entries.begin());
    KeyedSort(second, request).SortInto(entries.begin() + static_cast<std::ptrdiff_t>(first.size()));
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
