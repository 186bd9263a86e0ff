#pragma once
// Declares the settings of one record once (name, default, bounds) and uses
// that one declaration both to load and to save, so the two never drift apart.
//
//   SettingsTable<MyRecord> table{
//       IntSetting<MyRecord>{"nThing", &MyRecord::thing, 15, 2, 50},
//       BoolSetting<MyRecord>{"bThing", &MyRecord::on, true},
//       StringSetting<MyRecord>{"szName", &MyRecord::name, "x"}};
//   table.Load(store, "My Section", record);
//
// The table is also the only place of the defaults: a record's default
// constructor calls Reset, so its members carry no initialisers of their own.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/SettingsStore.h"

namespace quorvane {

template <class Record>
struct IntSetting {
    const char* name;
    int Record::*field;
    int defaultValue;
    std::optional<int> minimum = std::nullopt;  // bounds: outside them the default is taken
    std::optional<int> maximum = std::nullopt;
    bool writeBack = false;  // written back as soon as it is read
    int (*normalize)(int) = nullptr;  // a rule beyond the bounds, applied after them

    int Validate(int value) const {
        if ((minimum && value < *minimum) || (maximum && value > *maximum)) return defaultValue;
        return normalize ? normalize(value) : value;
    }
};

// A switch, stored as the number 1 or 0; any other non-zero number reads as on.
template <class Record>
struct BoolSetting {
    const char* name;
    bool Record::*field;
    bool defaultValue;
};

template <class Record>
struct StringSetting {
    const char* name;
    std::string Record::*field;
    const char* defaultValue;
    bool writeBack = false;
};

template <class Record>
class SettingsTable {
public:
    using Entry = std::variant<IntSetting<Record>, BoolSetting<Record>, StringSetting<Record>>;

    SettingsTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    void Load(SettingsStore& store, std::string_view section, Record& record) const {
        for (const Entry& entry : entries_) std::visit([&](const auto& setting) { LoadOne(store, section, record, setting); }, entry);
    }

    void Save(SettingsStore& store, std::string_view section, const Record& record) const {
        for (const Entry& entry : entries_) std::visit([&](const auto& setting) { SaveOne(store, section, record, setting); }, entry);
    }

    // Saves every value but the named ones (values written apart or only
    // under a condition of their owner).
    void SaveExcept(SettingsStore& store, std::string_view section, const Record& record,
                    std::initializer_list<std::string_view> skipped) const {
        for (const Entry& entry : entries_)
            std::visit([&](const auto& setting) {
                if (std::find(skipped.begin(), skipped.end(), setting.name) == skipped.end())
                    SaveOne(store, section, record, setting);
            }, entry);
    }

    // Saves one value by name.
    void SaveOnly(SettingsStore& store, std::string_view section, const Record& record, std::string_view name) const {
        for (const Entry& entry : entries_)
            std::visit([&](const auto& setting) {
                if (name == setting.name) SaveOne(store, section, record, setting);
            }, entry);
    }

    // Sets every field to its default.
    void Reset(Record& record) const {
        for (const Entry& entry : entries_) std::visit([&](const auto& setting) { record.*setting.field = setting.defaultValue; }, entry);
    }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    static void LoadOne(SettingsStore& store, std::string_view section, Record& record, const IntSetting<Record>& setting) {
        record.*setting.field = setting.Validate(store.ReadSettingInt(section, setting.name, setting.defaultValue));
        if (setting.writeBack) store.WriteSettingInt(section, setting.name, record.*setting.field);
    }
    static void LoadOne(SettingsStore& store, std::string_view section, Record& record, const BoolSetting<Record>& setting) {
        record.*setting.field = store.ReadSettingInt(section, setting.name, setting.defaultValue ? 1 : 0) != 0;
    }
    static void LoadOne(SettingsStore& store, std::string_view section, Record& record, const StringSetting<Record>& setting) {
        record.*setting.field = store.ReadSettingString(section, setting.name, setting.defaultValue);
        if (setting.writeBack) store.WriteSettingString(section, setting.name, record.*setting.field);
    }
    static void SaveOne(SettingsStore& store, std::string_view section, const Record& record, const IntSetting<Record>& setting) {
        store.WriteSettingInt(section, setting.name, record.*setting.field);
    }
    static void SaveOne(SettingsStore& store, std::string_view section, const Record& record, const BoolSetting<Record>& setting) {
        store.WriteSettingInt(section, setting.name, record.*setting.field ? 1 : 0);
    }
    static void SaveOne(SettingsStore& store, std::string_view section, const Record& record, const StringSetting<Record>& setting) {
        store.WriteSettingString(section, setting.name, record.*setting.field);
    }

    std::vector<Entry> entries_;
};

}  // namespace quorvane
