/*
 * Gathers compile-time names and numbers together with a few switches that can change at run time.
 * The constants are constexpr, while the switches are static inline members, so all source files
 * that include this header share one copy of each. The battle-effect option is the exception: it
 * is kept in an ISettingsStore reached through Store(), and so lasts as long as the bound store
 * keeps it.
 */
#pragma once
// Fixed names and switches shared by many subsystems.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameConsts {

// The position of a name in BattleNames is also the numeric value of its BattleMode, because
// BattleModes.h casts between the two: IdleBattle is 0, NightmareBattle 11 and TestBattle 12. A
// battle that is added or moved must take the same place in both lists, or modes and names no
// longer pair up.
struct BattleNameConst {
    static constexpr std::string_view IdleBattleName = "IdleBattle";
    static constexpr std::string_view MainBattleName = "MainBattle";
    static constexpr std::string_view ArenaBattleName = "ArenaBattle";
    static constexpr std::string_view RoomBattleName = "RoomBattle";
    static constexpr std::string_view EclipseBattleName = "EclipseBattle";
    static constexpr std::string_view AssaultBattleName = "AssaultBattle";
    static constexpr std::string_view ClashBattleName = "ClashBattle";
    static constexpr std::string_view AbyssBattleName = "AbyssBattle";
    static constexpr std::string_view IncidentGoldBattleName = "IncidentGoldBattle";
    static constexpr std::string_view IncidentCrystalBattleName = "IncidentCrystalBattle";
    static constexpr std::string_view IncidentEssenceBattleName = "IncidentEssenceBattle";
    static constexpr std::string_view NightmareBattleName = "NightmareBattle";
    static constexpr std::string_view TestBattleName = "TestBattle";

    // Every battle, in the fixed order in which all per-battle structures are walked.
    static constexpr std::array<std::string_view, 13> BattleNames = {
        IdleBattleName, MainBattleName, ArenaBattleName, RoomBattleName, EclipseBattleName,
        AssaultBattleName, ClashBattleName, AbyssBattleName, IncidentGoldBattleName, IncidentCrystalBattleName,
        IncidentEssenceBattleName, NightmareBattleName, TestBattleName};
};

// The key-value settings store the stored options live in; the launcher binds the engine's.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // None means that nothing is stored, which differs from a stored 0. The battle-effect option
    // relies on this: none counts as on, 0 as off.
    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
};

// Counts per subcategory within one category. The constructor already counts the first occurrence,
// so building with "a" and then adding "a" and "b" gives a = 2 and b = 1.
struct OBJ_CACHE_COUNT_DATA {
    std::string category;
    std::map<std::string, std::int32_t> subCategoryCounts;

    OBJ_CACHE_COUNT_DATA(std::string category, const std::string& subCategory) : category(std::move(category)) {
        subCategoryCounts[subCategory] = 1;
    }
    // A subcategory not seen before is created at 0 by the map and then raised to 1.
    void AddCount(const std::string& subCategory) { ++subCategoryCounts[subCategory]; }
};

struct OptimizationValue {
    static inline std::int32_t slimePreloadCount = 0;
    static inline float slimeSpawnCool = 0;
    static inline bool battleSystemOn = true;
    static inline bool otherSystemOn = true;
    static constexpr std::string_view SHOW_BATTLE_EFFECT_KEY = "isShowBattleEffect";
    // The dump needs both this switch and a dictionary; without either it returns and logs
    // nothing.
    static inline bool monitorObjCaching = false;
    // Null until a dictionary is assigned. A dump empties it but keeps the object, so the next
    // dump covers only what was added since.
    static inline std::unique_ptr<std::map<std::string, std::vector<OBJ_CACHE_COUNT_DATA>>> objCacheCountDataDict;

    // The store read and written by the battle-effect option (an in-memory one until bound).
    static void BindSettingsStore(ISettingsStore* store);
    // The reference may point at the bound store, so fetch it anew for each use instead of keeping
    // it across a later bind.
    static ISettingsStore& Store();

    // True exactly when the stored value is 1; 1 when nothing is stored.
    static bool IsShowBattleEffect();
    static void ShowBattleEffect(bool isShow);

    static void AddObjCacheCount(std::string_view id, std::string_view category, std::string_view subCategory) {}
    static void GetObjCacheCountData();
};

struct ActiveSkillConst {
    static constexpr float DotEffectBaseInterval = 0.5f;
    static constexpr float DotRemoveEffectBaseInterval = 2.0f;
};

struct TestValues {
    static inline std::int32_t Boss2ndSkill = 0;
};

struct Account {
    static constexpr std::string_view DefaultNickname = "NOT_SET";
    static constexpr std::string_view DefaultNicknameTextID = "NICKNAME_NOT_SET";
    static constexpr std::string_view DefaultPortrait = "LOADING";
    // Rejects an absent nickname, an empty one and the placeholder. The comparison is exact, so
    // "not_set" passes. Presence is tested first because the later tests dereference the optional.
    static bool IsNicknameValid(std::optional<std::string_view> nickname) {
        return nickname && !nickname->empty() && *nickname != DefaultNickname;
    }
};

struct PrefabID {
    static constexpr std::string_view EFF_DEATH = "death";
    static constexpr std::string_view EFF_MELEE_HIT = "damage_001";
    static constexpr std::string_view EFF_MELEE_CRI = "damage_critical";
    static constexpr std::string_view EFF_SHIELD_HIT = "shield_damage_blue_001";
    static constexpr std::string_view EFF_LEVEL_UP = "level_up";
    static constexpr std::string_view REWARD_AETHER = "RewardAether";
};

struct IncidentDungeonIDPrefixConst {
    static constexpr std::string_view Gold = "inci_dps_gold";
    static constexpr std::string_view Crystal = "inci_slime_crystal";
    static constexpr std::string_view Essence = "inci_def_essence";
};

struct Room {
    // Read through GradeConvert::RoomGradeToName, grade 0 is Common, the lowest room grade.
    static constexpr std::int32_t GradeForIncident = 0, LevelForIncident = 1, GradeForEclipse = 0, LevelForEclipse = 1;
};

struct Story {
    static constexpr std::string_view OpeningStory = "StoryCh01_01_R";
};

struct BattleActionEventMiscData {
    static constexpr std::string_view Critical = "critical";
};

}  // namespace GameConsts
