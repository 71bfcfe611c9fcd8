/*
 * Pure decisions behind the arena screens: plain values go in, and a popup face, a number, a
 * template path or a yes/no comes out, with no state kept between calls. The callers read the game
 * time, the tier rows and the party places themselves and pass them in.
 */
#include "game/ui/arena/ArenaRules.h"

#include "game/base/gamedata/DungeonRecords.h"

namespace UI::Arena {

TierPopupFace TierChangeFace(std::int32_t oldIndex, std::int32_t newIndex, const std::string& newTier, std::int32_t newRank) {
    TierPopupFace f;
    if (newTier == kLegendTier) {
        f.title = newRank == 1 ? TierTitle::RankFirst : TierTitle::TierUp;
        f.bodyTextID = newRank == 1 ? "PVP_TIER_NO1_BODY" : "PVP_TIER_UP_BODY";
        f.tierUpEffects = true;
        f.rankPanel = true;
        return f;
    }
    // Only a strictly larger index counts as up, so equal indices, 3 and 3, take the TierDown
    // face.
    const bool up = oldIndex < newIndex;
    f.title = up ? TierTitle::TierUp : TierTitle::TierDown;
    f.bodyTextID = up ? "PVP_TIER_UP_BODY" : "PVP_TIER_DOWN_BODY";
    f.tierUpEffects = up;
    f.tierDownEffects = !up;
    f.pointPanel = true;
    return f;
}

TierPopupFace NewSeasonFace() {
    TierPopupFace f;
    f.title = TierTitle::NewSeason;
    f.bodyTextID = "PVP_NEW_SEASON_BODY";
    f.tierUpEffects = true;
    return f;
}

std::optional<std::int32_t> PointsToNextTier(const std::vector<const GameData::JsonObject::ArenaTier*>& tiers,
                                             const std::string& tierID, std::int32_t point) {
    const GameData::JsonObject::ArenaTier* current = nullptr;
    for (const auto* t : tiers)
        if (t != nullptr && t->id == tierID) current = t;
    if (current == nullptr) return std::nullopt;
    // With the next row's minimum at 1200, 1150 points give 50; points above that minimum give a
    // negative number. The subtraction runs in 64 bits and is narrowed afterwards.
    for (const auto* t : tiers)
        if (t != nullptr && t->index == current->index + 1) return static_cast<std::int32_t>(static_cast<std::int64_t>(t->minPoint) - point);
    return std::nullopt;
}

bool IsFreeRefresh(double now, double lastMatchTime, std::int32_t coolSecs) { return now >= lastMatchTime + coolSecs; }

std::optional<double> RefreshCoolLeft(double now, double lastMatchTime, std::int32_t coolSecs) {
    const double end = lastMatchTime + coolSecs;
    if (now <= end) return end - now;
    return std::nullopt;
}

std::string RankIconTemplate(std::int32_t rank) {
    switch (rank) {
        case 1: return "Arena/RankIcon/Rank1";
        case 2: return "Arena/RankIcon/Rank2";
        case 3: return "Arena/RankIcon/Rank3";
        default: return "Arena/RankIcon/RankDefault";
    }
}

bool UserSeparationLineShown(const std::vector<std::int32_t>& places) {
    // Places 0 to 5 are the field, so a party of six or fewer places never enters the loop. A
    // negative entry is an empty place.
    for (std::size_t i = 6; i < places.size(); ++i)
        if (places[i] >= 0) return true;
    return false;
}

bool OpponentSeparationLineShown(const std::vector<std::int32_t>& places) { return places.size() > 6 && places[6] >= 0; }

bool InFightPart(double gameTime, double startTime, double fightTimeSec) { return gameTime < startTime + fightTimeSec; }

}  // namespace UI::Arena
