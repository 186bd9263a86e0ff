#pragma once
// Integer, string and binary values by section and name in the current
// profile's per-user store. Missing or unreadable values yield the caller's
// default. A section name may contain "\" to name a sub-section.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

using Bytes = std::vector<std::uint8_t>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int ReadSettingInt(std::string_view section, std::string_view name, int defaultValue) = 0;
    virtual bool WriteSettingInt(std::string_view section, std::string_view name, int value) = 0;

    virtual std::string ReadSettingString(std::string_view section, std::string_view name,
                                          std::string_view defaultValue) = 0;
    virtual bool WriteSettingString(std::string_view section, std::string_view name, std::string_view text) = 0;

    // No value: nullopt (the "no data" answer).
    virtual std::optional<Bytes> ReadSettingBinary(std::string_view section, std::string_view name) = 0;
    virtual bool WriteSettingBinary(std::string_view section, std::string_view name, const Bytes& bytes) = 0;

    // Writes pending values to the backing file.
    virtual void Flush() = 0;
};

}  // namespace quorvane
