#pragma once
// The incident dungeons' rules the screens share, kept apart from the screens so that they read
// as tables: the three kinds (gold, crystal, essence) and their names, what the lobby's and the
// victory result's buttons show for the counts of the current opening, the gold boss gauge's
// reward steps and the essence screen's next-group countdown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"

namespace UI::Incident {

// One incident kind, keyed by the instance-id prefix of its openings.
struct Kind {
    const char* prefix;           // "inci_dps_gold"
    GameEnums::PartyType partyType;
    const char* partyID;          // the party type's name, "IncidentDps"
    const char* battleName;       // "IncidentGoldBattle"
    const char* subTitleTextID;   // "DUNGEON_DAILY_SUB_GOLD_TITLE"
    const char* battleScreen;     // "Incident/IncidentDpsBattle"
    const char* victoryResult;    // "Incident/IncidentDpsBattleVictoryResult"
    const char* incidentType;     // the room incident's type, "DPS_GOLD"
};

const std::vector<Kind>& Kinds();
// The kind of a prefix; any prefix that is not gold or crystal is the essence kind.
const Kind& KindOfPrefix(const std::string& prefix);
// The kind of a party type; any type that is not gold or crystal is the essence kind.
const Kind& KindOfParty(GameEnums::PartyType type);
// The reward type key of a room incident's type: "inci_dps", "inci_slime", "inci_def", else "NULL_VAL".
std::string RewardTypeKeyOf(const std::string& incidentType);

// The counts of a kind's current opening: used plays U, daily plays P (with the VIP admission),
// bought entries A, maximum bought entries R, the best record, whether the opening is in its
// active phase and the VIP level's retry and sweep flags.
struct Counts {
    std::int32_t used = 0, daily = 0, bought = 0, maxBought = 0, record = 0;
    bool active = false, retryOpen = false, sweepOpen = false;
    // M: the daily plays and the entries bought, none when the opening allows no plays.
    std::int32_t MaxPlays() const { return daily > 0 ? daily + bought : 0; }
    bool PlaysLeft() const { return used < MaxPlays(); }
    bool Refillable() const { return bought < maxBought; }
    // All plays used, the opening active, an entry left to buy and the VIP retry open.
    bool ReadyToRefill() const { return !PlaysLeft() && active && Refillable() && retryOpen; }
    // "plays left/daily plays": the lobby's ticket text's value (plays left may exceed the daily
    // plays by the entries bought).
    std::string TicketValue() const;
};

enum class ButtonFace { Normal, Dark, Hidden };

// The lobby's enter button: normal while plays are left; hidden while an entry can be bought
// instead; dark otherwise (a tap says the plays are used up).
ButtonFace EnterButtonFace(const Counts& c);
// The lobby's auto-finish button: hidden without the VIP sweep; dark without plays or without a
// record; normal otherwise.
ButtonFace AutoFinishButtonFace(const Counts& c);
// The victory result's next button: while plays are left, or while an entry can be bought.
bool NextButtonShown(const Counts& c);

// The gold boss gauge at a damage: the reward step (from 1) whose upper bound is the first at
// least the damage, with its lower and upper bounds and the bar's fill between them. Past every
// bound (or with no bounds) the step is 1 with both bounds 0 and the bar empty.
struct GoldGauge {
    std::int32_t step = 1;
    std::int64_t damage = 0, lower = 0, upper = 0;
    float fill = 0;
};
GoldGauge GoldGaugeAt(const std::vector<std::int64_t>& bounds, std::int64_t curHP, std::int64_t maxHP);

// The essence screen's next-group countdown: the whole seconds shown (rounded up) while the
// timer is above 0 and below 3 seconds; none (hidden) otherwise.
std::optional<std::int32_t> WaveCountdownShown(float seconds);

// The incident menu's time-left colour: white with more than an hour left, red otherwise.
bool TimeLeftIsWhite(double secondsLeft);

}  // namespace UI::Incident
