/*
 * Checks a multiplicative random generator, the way its draws pick rows of the joke pool, and how
 * reported messages are replaced once the personality is installed on a user port. The same seed
 * always gives the same draws, so expected rows can be computed ahead. StartMessagePersonality
 * reads the on/off switch from the settings store, writes it back when it is absent, and installs
 * the replacement on the port. The last test checks the pool itself: fixed rows, line length and
 * uniqueness.
 */
#include "panes/MessagePersonality.h"

#include <gtest/gtest.h>

#include <set>

#include "ScriptedUserPort.h"
#include "panes/JokeTexts.h"
#include "shell/IniSettingsStore.h"

namespace quorvane {
namespace {

TEST(MessagePersonality, GeneratorIsTheMinimalStandardOne) {
    MessagePersonality personality;
    personality.Seed(1);
    // From seed 1, each draw multiplies the state by 16807 modulo kModulus. The first draw is
    // 16807 and the second is 16807 squared, 282475249, which is still below the modulus.
    EXPECT_EQ(personality.NextRandom(), 16807);
    EXPECT_EQ(personality.NextRandom(), 282475249);
    EXPECT_EQ(personality.NextRandom(), 1622650073);
    personality.Seed(1);
    std::int32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = personality.NextRandom();
    EXPECT_EQ(value, 1043618065);  // the published check value for seed 1

    // Extreme and negative seeds must still give draws in [0, kModulus).
    for (std::int32_t seed : {INT32_MAX, INT32_MIN, -1, 127773}) {
        personality.Seed(seed);
        for (int i = 0; i < 3; ++i) {
            const std::int32_t n = personality.NextRandom();
            EXPECT_GE(n, 0) << seed;
            EXPECT_LT(n, MessagePersonality::kModulus) << seed;
        }
    }
}

TEST(MessagePersonality, ReplacesNonEmptyTextsOnlyWhenOn) {
    MessagePersonality personality;
    personality.Seed(1);
    EXPECT_EQ(personality.PersonalityText("Reading folder..."), "Reading folder...");
    // While the personality is off, the text comes back unchanged and the state stays at the seed.
    EXPECT_EQ(personality.State(), 1);  // nothing drawn while off

    personality.SetEnabled(true);
    // Once enabled, any non-empty text, whatever it says, becomes the pool row chosen by the next
    // draw.
    EXPECT_EQ(personality.PersonalityText("Read error comparing secret.txt"), JokeText(157));  // 16807 mod 185
    EXPECT_EQ(personality.PersonalityText(""), "");
    EXPECT_EQ(personality.State(), 16807);  // the empty text drew nothing

    // A zero state stays zero under multiplication, so every draw picks row 0.
    personality.Seed(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(personality.PersonalityText("x"), JokeText(0));
}

TEST(MessagePersonality, ReportMessageKeepsTheAlertFlag) {
    testing_support::ScriptedUserPort port;
    MessagePersonality personality;
    personality.SetEnabled(true);
    personality.Seed(1);
    // After installation the port's ReportMessage goes through the personality. The alert flag
    // passes through unchanged and an empty text stays empty.
    InstallMessagePersonality(port, personality);
    port.ReportMessage("This computer won't comply with your demands", true);
    port.ReportMessage("", false);
    port.ShowStatusMessage("Panes are synchronized", false);  // shown directly: never replaced
    ASSERT_EQ(port.messages.size(), 3u);
    EXPECT_EQ(port.messages[0].text, JokeText(157));
    EXPECT_TRUE(port.messages[0].alert);
    EXPECT_EQ(port.messages[1].text, "");
    EXPECT_EQ(port.messages[2].text, "Panes are synchronized");
}

// In the first block no switch is stored, so the personality starts off and 0 is written back. The
// message passes unchanged, and then 1 is stored.
TEST(MessagePersonality, StartReadsTheSwitchAndWritesItBack) {
    {
        IniSettingsStore store("Quorvane ");
        testing_support::ScriptedUserPort port;
        MessagePersonality personality;
        StartMessagePersonality(store, port, personality);
        EXPECT_FALSE(personality.Enabled());
        EXPECT_EQ(store.ReadSettingInt("Right Pane Settings", "bLameMessages", -1), 0);  // now present
        port.ReportMessage("Bookmark set ok.", false);
        EXPECT_EQ(port.LastMessage(), "Bookmark set ok.");
        store.WriteSettingInt("Right Pane Settings", "bLameMessages", 1);
    }
    // A new store opened under the same name reads the 1 written above, so the personality starts
    // on and the reported message is replaced.
    IniSettingsStore store("Quorvane ");
    testing_support::ScriptedUserPort port;
    MessagePersonality personality;
    StartMessagePersonality(store, port, personality);
    EXPECT_TRUE(personality.Enabled());
    port.ReportMessage("Bookmark set ok.", false);
    EXPECT_NE(port.LastMessage(), "Bookmark set ok.");
}

// Row indexes are fixed, and 184 is the last one checked here. Every row is a single non-empty
// line of at most 70 characters, and no two rows are the same.
TEST(JokeTexts, PoolHasItsFixedRowsAndDistinctOneLiners) {
    EXPECT_EQ(JokeText(1), "Oooops!");
    EXPECT_EQ(JokeText(6), "That didn't go according to plan, now did it?");
    EXPECT_EQ(JokeText(7), "Must be the millenium bug at play here");
    EXPECT_EQ(JokeText(11), "This failure could act as a definition for force majeure");
    EXPECT_EQ(JokeText(12), "I wouldn't call this a problem per se, it's more of an inconvenience");
    EXPECT_EQ(JokeText(13), "I detect foul play");
    EXPECT_EQ(JokeText(14), "Nightmare scenario this");
    EXPECT_EQ(JokeText(17), "You don't say!");
    EXPECT_EQ(JokeText(18), "I am not understanding this");
    EXPECT_EQ(JokeText(26), "This is one time you'll have to settle for less");
    EXPECT_EQ(JokeText(184), "Cheat mode activated");
    std::set<std::string_view> distinct;
    for (std::size_t i = 0; i < kJokeTextCount; ++i) {
        const std::string_view text = JokeText(i);
        EXPECT_FALSE(text.empty()) << i;
        EXPECT_LE(text.size(), 70u) << i;
        EXPECT_EQ(text.find('\n'), std::string_view::npos) << i;
        distinct.insert(text);
    }
    EXPECT_EQ(distinct.size(), kJokeTextCount);
}

}  // namespace
}  // namespace quorvane
