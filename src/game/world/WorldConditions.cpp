/*
 * Turns a "#"-separated key into one number read from the world context and compares that number
 * with the right-hand side of a condition. CheckWSCond asks GetWSInt for the number; GetWSInt
 * splits the key with Tokens, chooses a branch by the first token and hands over to a small reader
 * for that family. A key that fits no branch ends as 0, not as an error. Fetching a statistics
 * record makes a missing one, so the branches test the value name before the fetch and a misspelt
 * key leaves no empty record behind.
 */
#include "game/world/WorldConditions.h"

#include <charconv>
#include <limits>
#include <memory>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/world/WorldAreaData.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldProgress.h"

namespace World {

namespace detail {
// Has external linkage through the header, unlike the macro-made readers below. The result refers
// to the record itself and is dereferenced without a null test, so it relies on
// GetHeroStatsGradeEntity handing back an entity that has its values.
const ContextRecord::HeroStatsGradeValues& StatsGrade(WorldFacade& f, const std::string& key) {
    return *f.GetHeroStatsGradeEntity(key)->worldHeroStatsGradeValues().Value;
}
}  // namespace detail

namespace {

using detail::StatsGrade;

// The statistics record of a kind and key (made with all counters 0 when missing).
#define ZR_WORLD_STATS(Kind, KeyType)                                                              \
    const ContextRecord::HeroStats##Kind##Values& Stats##Kind(WorldFacade& f, KeyType key) {      \
        return *f.GetHeroStats##Kind##Entity(key)->worldHeroStats##Kind##Values().Value;         \
    }
// This line becomes StatsRegion(f, key), which fetches through GetHeroStatsRegionEntity and
// returns the entity's worldHeroStatsRegionValues. A new kind needs facade and component names
// that follow the same pattern.
ZR_WORLD_STATS(Region, const std::string&)
ZR_WORLD_STATS(Specialty, const std::string&)
ZR_WORLD_STATS(Faction, const std::string&)
ZR_WORLD_STATS(Unit, const std::string&)
ZR_WORLD_STATS(UnitLv, int32_t)
ZR_WORLD_STATS(Family, const std::string&)
ZR_WORLD_STATS(FamGr, const std::string&)
ZR_WORLD_STATS(FamGrFac, const std::string&)
ZR_WORLD_STATS(Relic, const std::string&)
ZR_WORLD_STATS(RegionFam, const std::string&)
ZR_WORLD_STATS(RegionGr, const std::string&)
ZR_WORLD_STATS(FacFam, const std::string&)
ZR_WORLD_STATS(GradeSet, const std::string&)
ZR_WORLD_STATS(ItemCat, const std::string&)
#undef ZR_WORLD_STATS

int64_t HighValue(WorldFacade& f, const std::string& key) { return f.GetHeroHighValue(key); }

// The tokens of a key split at every "#" (empty tokens count), at most kMax of them kept.
struct Tokens {
    // The fixed key forms in GetWSInt look no further than the third token, so four slots are
    // enough.
    static constexpr int kMax = 4;
    // These are views into the caller's key, so a Tokens object must not outlive that text.
    std::string_view token[kMax];
    // Counts the tokens that were not kept too, so it can be larger than kMax.
    int count = 0;
    std::string_view rest;  // everything after the first "#"

    // "region#ROYAL#unitget" gives the tokens "region", "ROYAL" and "unitget", count 3 and rest
    // "ROYAL#unitget". An empty key still gives count 1, with one empty token.
    explicit Tokens(std::string_view key) {
        std::size_t start = 0;
        while (true) {
            const std::size_t hash = key.find('#', start);
            const std::string_view t = key.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
            if (count < kMax) token[count] = t;
            ++count;
            if (hash == std::string_view::npos) break;
            start = hash + 1;
        }
        // Without a "#" the find would return npos, and npos + 1 wraps to 0, which would make rest
        // the whole key. The count test keeps it empty instead.
        if (count >= 2) rest = key.substr(key.find('#') + 1);
    }
    // Both bounds matter: the first keeps a missing token from matching an empty text, the second
    // keeps the read inside the array when count exceeds kMax.
    bool Is(int i, std::string_view text) const { return i < count && i < kMax && token[i] == text; }
};

// The whole text must be one number that fits 32 bits: "12" gives 12, while "12a" and "3000000000"
// fail. For "12a" out has already been set to 12, so callers must test the result before using it.
bool ParseInt(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (*first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

// Walks the entities that have a story book id and counts the unlocked ones whose game-data row
// has this category. A book without a row is skipped.
int64_t StoryBooksUnlocked(WorldFacade& f, std::string_view category) {
    int64_t count = 0;
    for (WorldEntity* e : f.Context().GetGroup(WorldMatcher::WorldStoryBookID())) {
        if (!IsStoryBookUnlocked(*e)) continue;
        const auto* book = AreaData::Row<GameData::JsonObject::StoryBook>(f, e->worldStoryBookID().Value);
        if (book != nullptr && book->category == category) ++count;
    }
    return count;
}

int64_t VaultValue(WorldFacade& f, std::string_view crnName, std::string_view which) {
    const auto type = ZR::TryParseEnum<CrnType>(crnName);
    if (!type) return 0;
    const auto& crn = f.GetVaultCrnValue(*type);
    if (which == "now") return crn.now;
    if (which == "added") return crn.added;
    if (which == "spent") return crn.spent;
    return 0;
}

// With the account at Number 3 and Level 7, asking for 3 gives 7, asking for 2 gives the
// levelCount of row 2 because a passed abyss counts as fully cleared, and asking for 4 gives 0.
int64_t AbyssMaxClear(WorldFacade& f, std::string_view numberToken) {
    int32_t n = 0;
    if (!ParseInt(numberToken, n)) return 0;
    const auto& abyss = f.Context().worldInfiDgnAbyss();
    if (n > abyss.Number) return 0;
    if (n == abyss.Number) return abyss.Level;
    const auto* row = AreaData::Row<GameData::JsonObject::RoomAbyss>(f, n);
    return row != nullptr ? row->levelCount : 0;
}

// The highest cleared zone is taken as the one before the current zone: in zone 5,
// "field#zone#unlock" gives 5 and "field#zone#maxclear" gives 4. Areas follow the same rule.
int64_t FieldValue(WorldFacade& f, const Tokens& t) {
    if (t.count < 3) return 0;
    if (t.Is(1, "zone")) {
        if (t.Is(2, "unlock") || t.Is(2, "maxenter")) return GetCurrZone(f);
        if (t.Is(2, "maxclear")) return static_cast<int64_t>(GetCurrZone(f)) - 1;
        return 0;
    }
    if (t.Is(1, "area")) {
        const auto* zone = GetCurrGDZone(f);
        if (zone == nullptr) return 0;
        if (t.Is(2, "unlock")) return zone->area;
        if (t.Is(2, "clear")) return static_cast<int64_t>(zone->area) - 1;
    }
    return 0;
}

}  // namespace

bool IsStoryBookUnlocked(const WorldEntity& storyBookE) {
    // A book whose state was never set counts as locked.
    if (!storyBookE.hasWorldStoryBookState()) return false;
    const auto state = storyBookE.worldStoryBookState().Value;
    return state == GameEnums::StoryBookState::PLAYING || state == GameEnums::StoryBookState::FINISHED;
}

WorldEntity* GetWSPlayEntity(WorldFacade& f, const std::string& key) {
    WorldEntity* e = ContextsExtensions::GetEntityWithWorldWSPlayKey(f.Context(), key);
    if (e == nullptr) {
        e = f.Context().CreateEntity();
        // The key component is what the lookup above finds the entity by; without it the next call
        // would create a second counter.
        e->AddWorldWSPlayKey(key);
        e->AddWorldWSPlayCount(0);
    }
    return e;
}

// The key is the text after the family token, so "play#field#try" is counted under "field#try".
int64_t GetWSPlayCount(WorldFacade& f, const std::string& keyRest) {
    WorldEntity* e = GetWSPlayEntity(f, keyRest);
    return e->hasWorldWSPlayCount() ? e->worldWSPlayCount().Value : 0;
}

int64_t GetWSInt(WorldFacade& f, std::string_view wsKey) {
    const Tokens t(wsKey);
    if (t.count < 2) return 0;
    const std::string_view family = t.token[0];
    // The free-text forms read the whole rest of the key.
    if (family == "high") return HighValue(f, std::string(t.rest));
    if (family == "play") return GetWSPlayCount(f, std::string(t.rest));
    if (family == "hero") {
        // This is the one hero form with two tokens, so it has to come before the test for three.
        if (t.Is(1, "level")) return f.Context().hasWorldHeroGrowthLevel() ? f.Context().worldHeroGrowthLevel().Value : 0;
        if (t.count < 3) return 0;
        if (t.Is(1, "shop")) {
            if (t.Is(2, "vip")) return f.Context().hasWorldHeroShopVipPoint() ? f.Context().worldHeroShopVipPoint().Value : 0;
            if (t.Is(2, "inapp")) return f.Context().hasWorldHeroShopInAppCount() ? f.Context().worldHeroShopInAppCount().Value : 0;
            if (t.Is(2, "cent")) return f.Context().hasWorldHeroShopInAppCent() ? f.Context().worldHeroShopInAppCent().Value : 0;
            return 0;
        }
        if (t.Is(1, "sbunlock")) return StoryBooksUnlocked(f, t.token[2]);
        if (t.Is(1, "record") && t.Is(2, "connDayCount")) {
            return f.Context().hasWorldHeroRecordConnDayCount() ? f.Context().worldHeroRecordConnDayCount().Value : 0;
        }
        return 0;
    }
    if (t.count < 3) return 0;
    if (family == "field") return FieldValue(f, t);
    if (family == "abyssNo") return t.Is(2, "maxclear") ? AbyssMaxClear(f, t.token[1]) : 0;
    if (family == "unitlv") {
        int32_t level = 0;
        // The level is parsed before StatsUnitLv runs, so a malformed number creates no record.
        if (!t.Is(2, "reach") || !ParseInt(t.token[1], level)) return 0;
        return StatsUnitLv(f, level).reach;
    }
    if (family == "crn") return VaultValue(f, t.token[1], t.token[2]);

    const std::string key(t.token[1]);
    const std::string_view value = t.token[2];
    if (family == "region") {
        // Once the four names are checked here, the last return below can stand without a test of
        // its own.
        if (value != "unitget" && value != "relicget" && value != "embreglvup" && value != "embsklvup") return 0;
        const auto& s = StatsRegion(f, key);
        if (value == "unitget") return s.unitget;
        if (value == "relicget") return s.relicget;
        if (value == "embreglvup") return s.embreglvup;
        return s.embsklvup;
    }
    if (family == "grade") {
        if (value != "unitget" && value != "gearget" && value != "relicget" && value != "ascend") return 0;
        const auto& s = StatsGrade(f, key);
        if (value == "unitget") return s.unitget;
        if (value == "gearget") return s.gearget;
        if (value == "relicget") return s.relicget;
        return s.ascend;
    }
    if (family == "family") {
        if (value != "get" && value != "fieldclear" && value != "stageclear") return 0;
        const auto& s = StatsFamily(f, key);
        if (value == "get") return s.get;
        if (value == "fieldclear") return s.fieldclear;
        return s.stageclear;
    }
    if (family == "gradeset") {
        if (value == "openfam") return StatsGradeSet(f, key).openfam;
        if (value == "openfam_ge") return StatsGradeSet(f, key).openfam_ge;
        return 0;
    }
    if (family == "facfam") return value == "tr5fam" ? StatsFacFam(f, key).tr5fam : 0;
    if (family == "specialty") return value == "unitget" ? StatsSpecialty(f, key).unitget : 0;
    if (family == "faction") return value == "tr5get" ? StatsFaction(f, key).tr5get : 0;
    if (family == "famgr") return value == "get" ? StatsFamGr(f, key).get : 0;
    if (family == "regiongr") return value == "makerelicset" ? StatsRegionGr(f, key).makerelicset : 0;
    if (family == "famgrfac") return value == "get" ? StatsFamGrFac(f, key).get : 0;
    if (family == "itemcat") return value == "get" ? StatsItemCat(f, key).get : 0;
    if (family == "regionfam") return value == "openfam" ? StatsRegionFam(f, key).openfam : 0;
    if (family == "unit") return value == "get" ? StatsUnit(f, key).get : 0;
    if (family == "relic") return value == "get" ? StatsRelic(f, key).get : 0;
    return 0;
}

bool GetWSBool(WorldFacade&, std::string_view) { return false; }

std::string GetWSStr(WorldFacade&, std::string_view) { return {}; }

// With a stored level of 9, the condition "hero#level" >= 10 fails for lvalToAdd 0 and holds for
// lvalToAdd 1. The added amount affects this comparison alone and is not stored.
bool CheckWSCond(WorldFacade& f, const ZR::Types::WorldState::Cond& cond, int32_t lvalToAdd) {
    if (cond.rvT != "i") return false;
    // A counter at the 64-bit limit stays there: the increment never wraps it to a small value.
    int64_t v = 0;
    // A sum can leave the range only in the direction of the added amount, so the sign of
    // lvalToAdd tells which limit to use.
    if (__builtin_add_overflow(GetWSInt(f, cond.lv), static_cast<int64_t>(lvalToAdd), &v))
        v = lvalToAdd < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    const int64_t r = cond.rvInt;
    const std::string& op = cond.op;
    if (op == "<=") return v <= r;
    if (op == ">=") return v >= r;
    if (op == "!=") return v != r;
    if (op == "<") return v < r;
    if (op == ">") return v > r;
    if (op == "=") return v == r;
    return false;
}

}  // namespace World
