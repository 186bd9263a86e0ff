/*
 * Keeps settings in two maps keyed by section and name: one of texts, shared by the integer and
 * string calls, and one of byte values. An integer is stored as its decimal text, so an integer
 * and a string written under the same key share one slot, and ReadSettingInt parses whatever text
 * is there. Every write succeeds and Flush does nothing, so a store holds exactly what a target
 * wrote into it.
 */
#pragma once
// A settings store in memory for the targets that read settings: values a
// target puts in, read back the way a stored profile would give them.
#include <charconv>
#include <map>
#include <string>
#include <utility>

#include "core/SettingsStore.h"

namespace fuzzing {

class MemorySettingsStore : public quorvane::SettingsStore {
public:
    int ReadSettingInt(std::string_view section, std::string_view name, int defaultValue) override {
        auto found = texts_.find(Key(section, name));
        if (found == texts_.end()) return defaultValue;
        int value = 0;
        const std::string& text = found->second;
        // The whole text must be one in-range decimal number: "12x", "" or a value beyond int
        // gives defaultValue rather than a partial result.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() ? value : defaultValue;
    }
    bool WriteSettingInt(std::string_view section, std::string_view name, int value) override {
        texts_[Key(section, name)] = std::to_string(value);
        return true;
    }
    std::string ReadSettingString(std::string_view section, std::string_view name, std::string_view defaultValue) override {
        auto found = texts_.find(Key(section, name));
        return found == texts_.end() ? std::string(defaultValue) : found->second;
    }
    bool WriteSettingString(std::string_view section, std::string_view name, std::string_view text) override {
        texts_[Key(section, name)] = std::string(text);
        return true;
    }
    // A missing key gives no value at all, so an absent setting stays distinct from one stored as
    // empty bytes.
    std::optional<quorvane::Bytes> ReadSettingBinary(std::string_view section, std::string_view name) override {
        auto found = binaries_.find(Key(section, name));
        if (found == binaries_.end()) return std::nullopt;
        return found->second;
    }
    bool WriteSettingBinary(std::string_view section, std::string_view name, const quorvane::Bytes& bytes) override {
        binaries_[Key(section, name)] = bytes;
        return true;
    }
    void Flush() override {}

private:
    using SettingKey = std::pair<std::string, std::string>;
    // Copies both views into strings, since the map must own its keys.
    static SettingKey Key(std::string_view section, std::string_view name) { return {std::string(section), std::string(name)}; }
    std::map<SettingKey, std::string> texts_;
    std::map<SettingKey, quorvane::Bytes> binaries_;
};

}  // namespace fuzzing
