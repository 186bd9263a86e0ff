#pragma once
// The settings store of one profile as an INI file:
// $XDG_CONFIG_HOME/Morvathel Plc/<profile>.conf. Sections map to groups
// ("A\B" becomes the sub-group A/B). QSettings saves atomically and merges
// with what another running instance wrote in the meantime.
#include <memory>
#include <string>

#include "core/SettingsStore.h"

class QSettings;

namespace quorvane {

class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const std::string& profileName);
    ~IniSettingsStore() override;

    // The file that holds a profile.
    static std::string FileForProfile(const std::string& profileName);
    const std::string& FilePath() const { return filePath_; }

    int ReadSettingInt(std::string_view section, std::string_view name, int defaultValue) override;
    bool WriteSettingInt(std::string_view section, std::string_view name, int value) override;
    std::string ReadSettingString(std::string_view section, std::string_view name, std::string_view defaultValue) override;
    bool WriteSettingString(std::string_view section, std::string_view name, std::string_view text) override;
    std::optional<Bytes> ReadSettingBinary(std::string_view section, std::string_view name) override;
    bool WriteSettingBinary(std::string_view section, std::string_view name, const Bytes& bytes) override;
    void Flush() override;

private:
    std::string filePath_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace quorvane
