#pragma once
// The message personality: when "bLameMessages" is on, every non-empty text
// given to ReportMessage is swapped for a text drawn from the joke pool by a
// Park and Miller generator. The alert flag stays as the caller set it. Texts
// shown with ShowStatusMessage, message boxes, menus and titles are never
// swapped.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SettingsStore.h"
#include "core/UserPort.h"

namespace quorvane {

inline constexpr std::string_view kLameMessagesSection = "Right Pane Settings";
inline constexpr std::string_view kLameMessagesSetting = "bLameMessages";

class MessagePersonality {
public:
    // The minimal standard generator: multiplier 16807, modulus 2^31 - 1.
    static constexpr std::int32_t kModulus = 2147483647;

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void Seed(std::int32_t seed) { state_ = seed; }
    std::int32_t State() const { return state_; }

    // The next number, 0 <= n < kModulus (a state of 0 stays 0).
    std::int32_t NextRandom();
    // A pool text in place of a non-empty text while enabled; else text itself.
    std::string PersonalityText(const std::string& text);

private:
    bool enabled_ = false;  // off until the second pane switches it on
    std::int32_t state_ = 0;
};

// Milliseconds since the system started, wrapped to 32 bits like a tick count.
std::int32_t MillisecondsSinceBoot();

// Makes port.ReportMessage go through the personality. The personality must
// outlive the port's use of it.
void InstallMessagePersonality(UserPort& port, MessagePersonality& personality);

// Done once, when the second pane is created: reads "bLameMessages" (default
// 0) and writes it straight back so that the value shows in the store, seeds
// the generator with the milliseconds since boot, and installs the
// personality on the port.
void StartMessagePersonality(SettingsStore& store, UserPort& port, MessagePersonality& personality);

}  // namespace quorvane
