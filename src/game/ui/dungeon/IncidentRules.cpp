/*
 * Answers the incident screens' questions about kinds, button faces, the boss gauge and the
 * countdown with functions that depend only on their arguments and one constant table. The screens
 * fill a Counts from the world and pass it in, so a face changes only when they ask again with
 * fresh counts.
 */
#include "game/ui/dungeon/IncidentRules.h"

#include <cmath>

namespace UI::Incident {

using GameEnums::PartyType;

const std::vector<Kind>& Kinds() {
    // Built on first use and never changed, so references and pointers to its entries stay valid.
    // The order matters: the lookups below and IncidentKindVictoryResult<K> pick entries by index
    // 0, 1 and 2.
    static const std::vector<Kind> kinds{
        {"inci_dps_gold", PartyType::IncidentDps, "IncidentDps", "IncidentGoldBattle", "DUNGEON_DAILY_SUB_GOLD_TITLE",
         "Incident/IncidentDpsBattle", "Incident/IncidentDpsBattleVictoryResult", "DPS_GOLD"},
        {"inci_slime_crystal", PartyType::IncidentSlime, "IncidentSlime", "IncidentCrystalBattle", "DUNGEON_DAILY_SUB_CRYSTAL_TITLE",
         "Incident/IncidentSlimeBattle", "Incident/IncidentSlimeBattleVictoryResult", "SLIME_CRYSTAL"},
        {"inci_def_essence", PartyType::IncidentDef, "IncidentDef", "IncidentEssenceBattle", "DUNGEON_DAILY_SUB_ESSENCE_TITLE",
         "Incident/IncidentDefenseBattle", "Incident/IncidentDefenseBattleVictoryResult", "DEF_ESSENCE"},
    };
    return kinds;
}

const Kind& KindOfPrefix(const std::string& prefix) {
    if (prefix == Kinds()[0].prefix) return Kinds()[0];
    if (prefix == Kinds()[1].prefix) return Kinds()[1];
    return Kinds()[2];
}

const Kind& KindOfParty(PartyType type) {
    if (type == PartyType::IncidentDps) return Kinds()[0];
    if (type == PartyType::IncidentSlime) return Kinds()[1];
    return Kinds()[2];
}

std::string RewardTypeKeyOf(const std::string& incidentType) {
    if (incidentType == "DPS_GOLD") return "inci_dps";
    if (incidentType == "SLIME_CRYSTAL") return "inci_slime";
    if (incidentType == "DEF_ESSENCE") return "inci_def";
    return "NULL_VAL";
}

// With 3 daily plays, 1 entry bought and none used this gives "4/3"; with no daily plays it gives
// "0/0", whatever was bought.
std::string Counts::TicketValue() const { return std::to_string(MaxPlays() - used) + "/" + std::to_string(daily); }

ButtonFace EnterButtonFace(const Counts& c) {
    if (c.PlaysLeft()) return ButtonFace::Normal;
    if (c.retryOpen && c.Refillable()) return ButtonFace::Hidden;
    return ButtonFace::Dark;
}

ButtonFace AutoFinishButtonFace(const Counts& c) {
    if (!c.sweepOpen) return ButtonFace::Hidden;
    return !c.PlaysLeft() || c.record < 1 ? ButtonFace::Dark : ButtonFace::Normal;
}

bool NextButtonShown(const Counts& c) { return c.PlaysLeft() || (c.retryOpen && c.Refillable()); }

GoldGauge GoldGaugeAt(const std::vector<std::int64_t>& bounds, std::int64_t curHP, std::int64_t maxHP) {
    GoldGauge g;
    g.damage = maxHP - curHP;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        // With bounds 100 and 300 and a damage of 150, the first bound is skipped and the second
        // gives step 2, lower 100, upper 300 and a fill of 0.25. A damage equal to a bound still
        // belongs to that bound's step.
        if (bounds[i] < g.damage) continue;
        g.step = static_cast<std::int32_t>(i) + 1;
        g.lower = i == 0 ? 0 : bounds[i - 1];
        g.upper = bounds[i];
        break;
    }
    // Equal bounds (none found, or a step of no width) leave the bar empty rather than divide by 0.
    if (g.upper != g.lower)
        g.fill = static_cast<float>(static_cast<double>(g.damage - g.lower) / static_cast<double>(g.upper - g.lower));
    return g;
}

std::optional<std::int32_t> WaveCountdownShown(float seconds) {
    // Written as a negated range so that NaN hides the countdown too. 2.1 shows 3, while exactly
    // 3.0 shows nothing.
    if (!(seconds > 0.0f && seconds < 3.0f)) return std::nullopt;
    return static_cast<std::int32_t>(std::ceil(seconds));
}

bool TimeLeftIsWhite(double secondsLeft) { return secondsLeft > 3600.0; }

}  // namespace UI::Incident
