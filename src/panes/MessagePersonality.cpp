/*
 * Holds the generator step, the choice of a pool text, and the start-up that reads the setting,
 * seeds the generator from boot time and installs the filter.
 */
#include "panes/MessagePersonality.h"

#include <time.h>

#include "panes/JokeTexts.h"

namespace quorvane {

// Schrage's method: state * 16807 mod (2^31 - 1) without overflowing 32 bits,
// because 2^31 - 1 = 127773 * 16807 + 2836.
std::int32_t MessagePersonality::NextRandom() {
    const std::int32_t hi = state_ / 127773;
    const std::int32_t lo = state_ % 127773;
    // Example: state 1 gives hi 0, lo 1, t 16807; the following step, from 16807, gives 282475249.
    std::int32_t t = 16807 * lo - 2836 * hi;
    if (t < 0) t += kModulus;
    state_ = t;
    return t;
}

std::string MessagePersonality::PersonalityText(const std::string& text) {
    if (!enabled_ || text.empty()) return text;
    // The drawn number modulo 185 picks the pool text.
    return std::string(JokeText(static_cast<std::size_t>(NextRandom()) % kJokeTextCount));
}

std::int32_t MillisecondsSinceBoot() {
    timespec now{};
    // CLOCK_BOOTTIME counts suspended time too, like the tick count; older
    // kernels lack it, and the monotonic clock is the next best thing.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 && clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 1;
    const std::uint64_t milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Only the low 32 bits are kept, so past 2^31 milliseconds the value reads as negative.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

void InstallMessagePersonality(UserPort& port, MessagePersonality& personality) {
    // The filter holds the personality by reference, not a copy.
    port.SetMessageFilter([&personality](const std::string& text) { return personality.PersonalityText(text); });
}

void StartMessagePersonality(SettingsStore& store, UserPort& port, MessagePersonality& personality) {
    const int lameMessages = store.ReadSettingInt(kLameMessagesSection, kLameMessagesSetting, 0);
    store.WriteSettingInt(kLameMessagesSection, kLameMessagesSetting, lameMessages);
    personality.SetEnabled(lameMessages != 0);
    personality.Seed(MillisecondsSinceBoot());
    InstallMessagePersonality(port, personality);
}

}  // namespace quorvane
