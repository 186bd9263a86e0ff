/*
 * Keeps one profile's settings in a QSettings INI file, with section and name joined into a
 * group-path key. Integers are read back from their text. Strings are stored as text when they are
 * valid UTF-8 and as raw bytes otherwise. Binary values read back only when held as byte arrays.
 * Flush and the destructor both sync the file.
 */
#include "shell/IniSettingsStore.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <cstdlib>

namespace quorvane {
namespace {

// Backslashes in the section become group separators and slashes in the name become underscores,
// so a name never opens a sub-group: section "A\B" with name "x/y" gives the key "A/B/x_y".
QString KeyOf(std::string_view section, std::string_view name) {
    QString key = QString::fromUtf8(section.data(), qsizetype(section.size()));
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    key += QLatin1Char('/');
    QString valueName = QString::fromUtf8(name.data(), qsizetype(name.size()));
    valueName.replace(QLatin1Char('/'), QLatin1Char('_'));
    return key + valueName;
}

bool IsValidUtf8(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The text is decoded only so that hasError can report whether any of its sequences is
    // invalid.
    QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

// An XDG_CONFIG_HOME that is unset, empty or relative is passed over for $HOME/.config; with HOME
// unset as well, the result is "/.config".
std::string ConfigHome() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && *configured == '/') return configured;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

}  // namespace

IniSettingsStore::IniSettingsStore(const std::string& profileName)
    : filePath_(FileForProfile(profileName)),
      settings_(std::make_unique<QSettings>(QString::fromUtf8(filePath_.c_str()), QSettings::IniFormat)) {}

// Syncing here lets writes still pending reach the file when the store goes away.
IniSettingsStore::~IniSettingsStore() { settings_->sync(); }

std::string IniSettingsStore::FileForProfile(const std::string& profileName) {
    std::string safeName = profileName;
    for (char& c : safeName)
        if (c == '/') c = '_';  // a profile names a file, never a path
    return ConfigHome() + "/Morvathel Plc/" + safeName + ".conf";
}

int IniSettingsStore::ReadSettingInt(std::string_view section, std::string_view name, int defaultValue) {
    QVariant value = settings_->value(KeyOf(section, name));
    if (!value.isValid()) return defaultValue;
    bool ok = false;
    // Stored as text; anything that is not a 32-bit number reads as absent.
    qlonglong number = value.toString().trimmed().toLongLong(&ok, 10);
    // The range reaches up to UINT32_MAX so that a value written as unsigned reads back:
    // 4294967295 passes, is taken as uint32 and wraps to the int32 -1.
    if (!ok || number < INT32_MIN || number > UINT32_MAX) return defaultValue;
    return int(std::int32_t(std::uint32_t(number)));
}

bool IniSettingsStore::WriteSettingInt(std::string_view section, std::string_view name, int value) {
    settings_->setValue(KeyOf(section, name), value);
    return settings_->status() == QSettings::NoError;
}

std::string IniSettingsStore::ReadSettingString(std::string_view section, std::string_view name,
                                                std::string_view defaultValue) {
    QVariant value = settings_->value(KeyOf(section, name));
    if (!value.isValid()) return std::string(defaultValue);
    // A value held as bytes, such as a non-UTF-8 string from WriteSettingString, comes back
    // byte-exact. An unquoted INI value with commas, which QSettings reads as a list, is joined
    // again with commas.
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

bool IniSettingsStore::WriteSettingString(std::string_view section, std::string_view name, std::string_view text) {
    // Texts that are not UTF-8 (paths with such names) are kept byte-exact.
    if (IsValidUtf8(text))
        settings_->setValue(KeyOf(section, name), QString::fromUtf8(text.data(), qsizetype(text.size())));
    else
        settings_->setValue(KeyOf(section, name), QByteArray(text.data(), qsizetype(text.size())));
    return settings_->status() == QSettings::NoError;
}

std::optional<Bytes> IniSettingsStore::ReadSettingBinary(std::string_view section, std::string_view name) {
    QVariant value = settings_->value(KeyOf(section, name));
    // Only a value held as a byte array counts here; a text value under the name reads as absent.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray) return std::nullopt;
    QByteArray data = value.toByteArray();
    return Bytes(data.begin(), data.end());
}

bool IniSettingsStore::WriteSettingBinary(std::string_view section, std::string_view name, const Bytes& bytes) {
    settings_->setValue(KeyOf(section, name),
                        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return settings_->status() == QSettings::NoError;
}

void IniSettingsStore::Flush() { settings_->sync(); }

}  // namespace quorvane
