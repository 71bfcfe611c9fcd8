// The incident dungeons' rules as tables: the plays of an opening, what the lobby's enter,
// refill and auto-finish buttons and the victory result's next button show for them, the gold
// boss gauge's steps, the essence countdown and the menu's time colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/dungeon/IncidentRules.h"

namespace {

using namespace UI::Incident;

// Counts with the opening active and the VIP retry and sweep open, unless a case says otherwise.
Counts Of(int used, int daily, int bought, int maxBought, int record = 100, bool active = true, bool retry = true, bool sweep = true) {
    Counts c;
    c.used = used;
    c.daily = daily;
    c.bought = bought;
    c.maxBought = maxBought;
    c.record = record;
    c.active = active;
    c.retryOpen = retry;
    c.sweepOpen = sweep;
    return c;
}

TEST(IncidentRules, PlaysLeftMayExceedTheDailyPlaysAndAnOpeningWithoutPlaysAllowsNone) {
    // Base 3 plus a VIP admission of 1, 2 entries bought, 1 play used.
    const Counts c = Of(1, 4, 2, 3);
    EXPECT_EQ(c.MaxPlays(), 6);
    EXPECT_EQ(c.TicketValue(), "5/4");
    const Counts none = Of(0, 0, 2, 3);
    EXPECT_EQ(none.MaxPlays(), 0) << "what was bought does not count without daily plays";
    EXPECT_FALSE(none.PlaysLeft());
    EXPECT_EQ(none.TicketValue(), "0/0");
}

TEST(IncidentRules, TheLobbyButtonsFollowThePlaysTheEntriesAndTheVipFlags) {
    struct Case {
        const char* what;
        Counts counts;
        ButtonFace enter;
        bool refill;
        ButtonFace autoFinish;
        bool next;
    };
    using F = ButtonFace;
    for (const Case& c : std::vector<Case>{
             {"plays left", Of(1, 2, 0, 3), F::Normal, false, F::Normal, true},
             {"used up, an entry to buy", Of(2, 2, 0, 3), F::Hidden, true, F::Dark, true},
             {"used up, the opening over", Of(2, 2, 0, 3, 100, false), F::Hidden, false, F::Dark, true},
             {"used up, without the VIP retry", Of(2, 2, 0, 3, 100, true, false), F::Dark, false, F::Dark, false},
             {"used up, every entry bought", Of(5, 2, 3, 3), F::Dark, false, F::Dark, false},
             {"no plays in the opening", Of(0, 0, 0, 3, 100, true, false), F::Dark, false, F::Dark, false},
             {"plays left, no record", Of(0, 2, 0, 3, 0), F::Normal, false, F::Dark, true},
             {"plays left, without the VIP sweep", Of(0, 2, 0, 3, 100, true, true, false), F::Normal, false, F::Hidden, true},
         }) {
        EXPECT_EQ(EnterButtonFace(c.counts), c.enter) << c.what;
        EXPECT_EQ(c.counts.ReadyToRefill(), c.refill) << c.what;
        EXPECT_EQ(AutoFinishButtonFace(c.counts), c.autoFinish) << c.what;
        EXPECT_EQ(NextButtonShown(c.counts), c.next) << c.what;
    }
}

TEST(IncidentRules, TheGoldGaugeStepsAtTheRewardBounds) {
    // The reward table's bounds with the last one replaced by the boss's 30000 hit points.
    const std::vector<std::int64_t> bounds{1000, 5000, 30000};
    struct Case {
        std::int64_t damage;
        int step;
        std::int64_t lower, upper;
        float fill;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 0, 1000, 0.0f},
                                           {1000, 1, 0, 1000, 1.0f},
                                           {1001, 2, 1000, 5000, 0.00025f},
                                           {5001, 3, 5000, 30000, 1.0f / 25000.0f},
                                           {30000, 3, 5000, 30000, 1.0f}}) {
        const GoldGauge g = GoldGaugeAt(bounds, 30000 - c.damage, 30000);
        EXPECT_EQ(g.step, c.step) << c.damage;
        EXPECT_EQ(g.damage, c.damage);
        EXPECT_EQ(g.lower, c.lower) << c.damage;
        EXPECT_EQ(g.upper, c.upper) << c.damage;
        EXPECT_FLOAT_EQ(g.fill, c.fill) << c.damage;
    }
    // Past every bound (the boss's maximum grew) or without bounds: step 1, both bounds 0, and
    // an empty bar instead of a division by zero.
    for (const std::vector<std::int64_t>& b : {bounds, std::vector<std::int64_t>{}}) {
        const GoldGauge g = GoldGaugeAt(b, 0, 40000);
        EXPECT_EQ(g.step, 1);
        EXPECT_EQ(g.lower, 0);
        EXPECT_EQ(g.upper, 0);
        EXPECT_EQ(g.fill, 0.0f);
    }
}

TEST(IncidentRules, TheEssenceCountdownShowsOnlyBelowThreeSeconds) {
    EXPECT_EQ(WaveCountdownShown(2.2f), 3);
    EXPECT_EQ(WaveCountdownShown(0.1f), 1);
    EXPECT_EQ(WaveCountdownShown(3.0f), std::nullopt);
    EXPECT_EQ(WaveCountdownShown(0.0f), std::nullopt);
    EXPECT_EQ(WaveCountdownShown(-1.0f), std::nullopt);
}

TEST(IncidentRules, TheMenuTurnsRedInTheLastHour) {
    EXPECT_TRUE(TimeLeftIsWhite(3601));
    EXPECT_FALSE(TimeLeftIsWhite(3600));
    EXPECT_FALSE(TimeLeftIsWhite(-5));
}

TEST(IncidentRules, KindsAreFoundByPrefixAndPartyTypeWithEssenceForAnyOther) {
    EXPECT_STREQ(KindOfPrefix("inci_dps_gold").battleScreen, "Incident/IncidentDpsBattle");
    EXPECT_STREQ(KindOfPrefix("inci_slime_crystal").battleName, "IncidentCrystalBattle");
    EXPECT_STREQ(KindOfPrefix("rac_royal").battleScreen, "Incident/IncidentDefenseBattle");
    EXPECT_STREQ(KindOfParty(GameEnums::PartyType::IncidentDps).partyID, "IncidentDps");
    EXPECT_STREQ(KindOfParty(GameEnums::PartyType::Abyss).victoryResult, "Incident/IncidentDefenseBattleVictoryResult");
    EXPECT_EQ(RewardTypeKeyOf("DPS_GOLD"), "inci_dps");
    EXPECT_EQ(RewardTypeKeyOf("SLIME_CRYSTAL"), "inci_slime");
    EXPECT_EQ(RewardTypeKeyOf("DEF_ESSENCE"), "inci_def");
    EXPECT_EQ(RewardTypeKeyOf("ABYSS"), "NULL_VAL");
}

}  // namespace
