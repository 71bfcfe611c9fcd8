#pragma once
// The arena screens' rules that need no screen: the tier popup's face, the points still missing
// to the next tier, the refresh's free boundary and cool-time text, the rank icons and the
// separation lines of the lobby's two sides.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameData::JsonObject {
class ArenaTier;
}

namespace UI::Arena {

// The tier id of a player without a record, and the top tier whose popup shows the rank.
inline constexpr const char* kNoRecordTier = "bronze3";
inline constexpr const char* kLegendTier = "legend";

enum class TierTitle : std::int32_t { TierUp, TierDown, RankFirst, NewSeason };

// What the tier popup shows.
struct TierPopupFace {
    TierTitle title = TierTitle::TierUp;
    std::string bodyTextID;
    bool tierUpEffects = false;
    bool tierDownEffects = false;
    bool rankPanel = false;
    bool pointPanel = false;
    bool operator==(const TierPopupFace&) const = default;
};

// A tier change from the old tier's index to the new tier: "legend" shows the rank (the first
// rank its own title), any other tier up or down by the indices with the points.
TierPopupFace TierChangeFace(std::int32_t oldIndex, std::int32_t newIndex, const std::string& newTier, std::int32_t newRank);
// A new season: the tier-up effects, neither panel.
TierPopupFace NewSeasonFace();

// The points the player still needs for the next tier: the first row in table order whose index
// is the current tier's + 1, its minimum minus the points; none for the top tier or an unknown
// tier.
std::optional<std::int32_t> PointsToNextTier(const std::vector<const GameData::JsonObject::ArenaTier*>& tiers,
                                             const std::string& tierID, std::int32_t point);

// The refresh is free from the last match time plus the cool time on (that instant included).
bool IsFreeRefresh(double now, double lastMatchTime, std::int32_t coolSecs);
// The seconds the cool-time text counts down: while now <= last + cool (so 0 at the boundary),
// none afterwards.
std::optional<double> RefreshCoolLeft(double now, double lastMatchTime, std::int32_t coolSecs);

// "Arena/RankIcon/Rank1" to "Rank3" for the first three ranks, "Arena/RankIcon/RankDefault" for
// every other value.
std::string RankIconTemplate(std::int32_t rank);

// The player's line shows when any bench place (6 on) holds a unit; the opponent's only when
// place 6 itself does.
bool UserSeparationLineShown(const std::vector<std::int32_t>& places);
bool OpponentSeparationLineShown(const std::vector<std::int32_t>& places);

// The loop is fighting before its start plus its fight time; after it, until its end, it is in
// its season break.
bool InFightPart(double gameTime, double startTime, double fightTimeSec);

}  // namespace UI::Arena
