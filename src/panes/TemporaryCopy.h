#pragma once
// Temporary copies of virtual items (items of the trash, members of archives
// and the like) on disk, so that they can be viewed, compared or opened:
// named "QuorvaneTMP_%08x_%s" (a counter of the run and the item's shown base
// name) in the temporary folder, filled from the item's contents in blocks of
// 32768 bytes, registered for deletion at exit. Items above nMaxExtractSize
// get none.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorvane {

struct GeneralSettings;
struct PaneItem;

class TemporaryCopy {
public:
    static constexpr std::size_t kBlockSize = 32768;
    // Reads up to size bytes into buffer: the count read, 0 at the end, negative on failure.
    using ContentsReader = std::function<long long(char* buffer, std::size_t size)>;

    static std::string NameFor(std::uint32_t counter, const std::string& itemName);
    // The item's copy (made now if it has none). nullopt when it is too large or a step failed;
    // a failure leaves no file behind.
    static std::optional<std::string> Make(PaneItem& item, std::uint64_t maxExtractSize, const ContentsReader& read);
    // The copy of a virtual item whose contents the shell can read (an item of the trash,
    // a file inside an archive, extracted as its "FileContents" stream),
    // up to nMaxExtractSize; nullopt for a folder, an item without such contents, or when
    // Make gives none.
    static std::optional<std::string> OfVirtualItem(PaneItem& item, const GeneralSettings& general);

private:
    static std::uint32_t NextCounter();
    static std::optional<std::string> OfArchiveMember(PaneItem& item, std::uint64_t maxExtractSize);
};

}  // namespace quorvane
