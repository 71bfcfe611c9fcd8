// The battle configuration assets: their package decoders and their lookups with fallbacks.
#include "game/viewdata/FieldConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace Battle {

namespace {

using nlohmann::json;

// The wrapper that Make builds and Lookup asks for; a decoder and its lookup have to name the same
// T.
template <class T>
using ConfigAsset = Meta::DataAsset<T>;

// A number of the asset as the field's type: an integer field takes an integral value inside
// its range, a float field a finite value inside the float range; anything else is refused by
// key (a plain conversion of 1e308 to an integer is undefined).
template <class T>
T Number(const json& v, std::string_view key) {
    // Builds the exception but leaves the throw to the caller, so each refusal is visibly the end
    // of its path. The text carries the key and the offending value, as in "SpawnCount: out of
    // range (3000000000)".
    auto refuse = [&](const std::string& why) -> ZRException {
        return ZRException(std::string(key) + ": " + why + " (" + v.dump() + ")");
    };
    // bool has to come first because std::is_integral_v<bool> is true: in the integer branch a
    // flag would take 0 and 1 and refuse true and false.
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) throw refuse("not true or false");
        return v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr auto hi = static_cast<double>(std::numeric_limits<T>::max());
        // The JSON library counts an unsigned number as an integer too, so this test comes before
        // the signed one. Read as int64, a value above the int64 maximum would turn negative and
        // could then pass the range check.
        if (v.is_number_unsigned()) {
            const std::uint64_t u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw refuse("out of range");
            return static_cast<T>(u);
        }
        if (v.is_number_integer()) {
            const std::int64_t i = v.get<std::int64_t>();
            // Compared in 64 bits before narrowing: for a 32-bit field -2147483649 is refused
            // here, where a plain cast would wrap it to 2147483647.
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                throw refuse("out of range");
            return static_cast<T>(i);
        }
        // A whole number written as a fraction is accepted: 5.0 gives 5, while 5.5 is refused.
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // hi + 1 is exact for 32-bit types and rounds to 2^63 for 64-bit ones: both bound the range.
            if (!std::isfinite(d) || d != std::floor(d) || !(d >= lo && d < hi + 1.0)) throw refuse("not an integer in range");
            return static_cast<T>(d);
        }
        throw refuse("not a number");
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (!v.is_number()) throw refuse("not a number");
        const double d = v.get<double>();
        // Checked before narrowing: 1e39 is finite as a double but beyond the float maximum of
        // about 3.4e38, where the conversion is undefined.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw refuse("not a finite number in range");
        return static_cast<T>(d);
    }
}

// Reads one optional key. A missing key leaves the field as it is, which is how a config keeps its
// member defaults; a key that is present with the wrong type throws and does not fall back.
template <class T>
void Read(const json& j, const char* key, T& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // Chooses the reader by the field's type: numbers and flags go through Number, lists of them
    // element by element, the rest through the JSON library. std::string is kept out of the list
    // branch because its value_type, char, is arithmetic too.
    if constexpr (std::is_arithmetic_v<T>) {
        field = Number<T>(*it, key);
    } else if constexpr (requires { typename T::value_type; } && std::is_arithmetic_v<typename T::value_type> &&
                         !std::is_same_v<T, std::string>) {
        if (!it->is_array()) throw ZRException(std::string(key) + ": not a list");
        // Filled aside and moved in at the end, so a bad element leaves the field unchanged, and
        // the asset's list replaces the default one instead of extending it.
        T list;
        for (const json& v : *it) list.push_back(Number<typename T::value_type>(v, key));
        field = std::move(list);
    } else {
        // A wrong type here throws the JSON library's own exception, not ZRException.
        field = it->get<T>();
    }
}

// A number of an object by key, or the fallback when the key is missing.
template <class T>
T ValueOr(const json& j, const char* key, T fallback) {
    // fallback is a parameter by value, so Read writes over the local copy. It stands in only for
    // a missing key; a value of the wrong type still throws.
    Read(j, key, fallback);
    return fallback;
}

// A field that must lie within [lo, hi]: speeds and counts beyond these would stall the
// battle or exhaust memory.
template <class T>
void RequireWithin(const std::string& name, const char* key, T value, T lo, T hi) {
    // Both ends belong to the range. The test asks for being inside, so a NaN, which fails every
    // comparison, goes on to the throw.
    if (value >= lo && value <= hi) return;
    const auto text = [](T v) {
        if constexpr (std::is_integral_v<T>) {
            return fmt::format("{}", v);
        } else {
            return fmt::format("{:g}", v);
        }
    };
    throw ZRException(name + ": " + key + " " + text(value) + " lies outside " + text(lo) + " to " + text(hi));
}

// The limit of each of the four drop counts in DecodeDropEffect.
inline constexpr std::int32_t kMaxDropCount = 100;
inline constexpr std::int32_t kMaxIdleSpawnCount = 100;
// Bounds MobLevelRate as well as SpeedRate.
inline constexpr float kMaxIdleSpeedRate = 100.0f;
// The upper limit of SpawnGap.
inline constexpr float kMaxIdleSeconds = 3600.0f;

// Takes the part that the drop effect and the custom drop configs have in common, so both decoders
// read these fields under the same keys. A key added here is read for both.
void ReadMovement(const json& j, BattleDropMovementConfig& m) {
    Read(j, "DropAppearTime", m.DropAppearTime);
    Read(j, "DropAppearHeightMin", m.DropAppearHeightMin);
    Read(j, "DropAppearHeightMax", m.DropAppearHeightMax);
    Read(j, "DropAppearDistXMin", m.DropAppearDistXMin);
    Read(j, "DropAppearDistXMax", m.DropAppearDistXMax);
    Read(j, "DropAppearDistYMin", m.DropAppearDistYMin);
    Read(j, "DropAppearDistYMax", m.DropAppearDistYMax);
    Read(j, "DropStayTimeMin", m.DropStayTimeMin);
    Read(j, "DropStayTimeMax", m.DropStayTimeMax);
}

// The decoders call this as their last step, after their checks, so a config that fails a check
// does not become an asset.
template <class T>
Meta::AssetPtr Make(const std::string& name, T value) {
    return std::make_shared<ConfigAsset<T>>(name, std::move(value));
}

// Each key is optional. The check comes after all the reads, so it covers a value from the asset
// and a member default alike; the other fields are taken as read.
Meta::AssetPtr DecodeBattlePosition(const std::string& name, const json& j) {
    BattlePositionConfig c;
    Read(j, "SpawnCenterY", c.SpawnCenterY);
    Read(j, "UnitSpawnYCorrection", c.UnitSpawnYCorrection);
    Read(j, "DistYPlayer", c.DistYPlayer);
    Read(j, "DistYEnemy", c.DistYEnemy);
    Read(j, "SlotCountInWorldStand", c.SlotCountInWorldStand);
    Read(j, "CenterSlotIndex", c.CenterSlotIndex);
    Read(j, "MaxRangeForNear", c.MaxRangeForNear);
    Read(j, "YOffsetRateInSlot", c.YOffsetRateInSlot);
    Read(j, "SpawnLocXUser", c.SpawnLocXUser);
    Read(j, "SpawnLocXEnemy", c.SpawnLocXEnemy);
    Read(j, "SpawnLocXEnemyMore", c.SpawnLocXEnemyMore);
    Read(j, "SpawnLocXUserRadius", c.SpawnLocXUserRadius);
    Read(j, "InciEsncEnemySpawnDelay", c.InciEsncEnemySpawnDelay);
    Read(j, "UserSpawnCooltime", c.UserSpawnCooltime);
    Read(j, "InitialMoveSpeedBoost", c.InitialMoveSpeedBoost);
    // The rows divide the band: a band of no height or no rows would put every unit nowhere.
    if (!(c.DistYPlayer > 0.0f) || c.SlotCountInWorldStand < 1) {
        throw ZRException(name + ": the user band needs a height (DistYPlayer) above 0 and at least one row");
    }
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeEnemyGroupPosition(const std::string& name, const json& j) {
    EnemyGroupPositionConfig c;
    if (auto it = j.find("SpawnPos"); it != j.end()) {
        // Emptied first, so the asset's offsets replace the default ones instead of being appended
        // to them.
        c.SpawnPos.clear();
        for (const json& p : *it) {
            // A SpawnPos that is a bare number is also caught here: iterating over a single JSON
            // value yields that value once.
            if (!p.is_array()) throw ZRException(name + ": a formation offset needs two numbers");
            std::vector<float> xy;
            for (const json& v : p) xy.push_back(Number<float>(v, "SpawnPos"));
            // The length is checked before xy[0] and xy[1] are read: [1] and [1, 2, 3] both throw.
            if (xy.size() != 2) throw ZRException(name + ": a formation offset needs two numbers");
            c.SpawnPos.push_back(Vector2{xy[0], xy[1]});
        }
    }
    // Also runs when the key is missing and then tests the default formation. A null or an empty
    // list gives no pass through the loop and fails here with 0 offsets.
    if (c.SpawnPos.size() != EnemyGroupPositionConfig::SLOT_SIZE) {
        throw ZRException(name + ": an enemy group formation holds exactly 9 offsets");
    }
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeDefensePosition(const std::string& name, const json& j) {
    BattleDefensePositionConfig c;
    Read(j, "DefUnitPosX", c.DefUnitPosX);
    Read(j, "EnemyThresholdX", c.EnemyThresholdX);
    Read(j, "MeleeUnitMoveLimitX", c.MeleeUnitMoveLimitX);
    // Read replaces the list as a whole, so a short one is not topped up from the defaults: 4
    // positions are refused, not completed.
    if (c.DefUnitPosX.size() != BattleDefensePositionConfig::SLOT_SIZE) {
        throw ZRException(name + ": the defence slots hold exactly 5 x positions");
    }
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeDropEffect(const std::string& name, const json& j) {
    BattleDropEffectConfig c;
    ReadMovement(j, c);
    Read(j, "TurnOnDropEffect", c.TurnOnDropEffect);
    Read(j, "DropPecentDamage", c.DropPecentDamage);
    Read(j, "DropCountDamageMin", c.DropCountDamageMin);
    Read(j, "DropCountDamageMax", c.DropCountDamageMax);
    Read(j, "DropCountDeadMin", c.DropCountDeadMin);
    Read(j, "DropCountDeadMax", c.DropCountDeadMax);
    Read(j, "DropRateGold", c.DropRateGold);
    Read(j, "DropRateCrystal", c.DropRateCrystal);
    Read(j, "DropRateEssence", c.DropRateEssence);
    Read(j, "DropGapBetweenDrops", c.DropGapBetweenDrops);
    // NextDrop lays the three weights end to end and takes a sum of 0 to mean that none is set. A
    // negative weight would break both: the ranges would overlap, and weights such as 5 and -5
    // would cancel out.
    if (c.DropRateGold < 0 || c.DropRateCrystal < 0 || c.DropRateEssence < 0) {
        throw ZRException(name + ": drop weights cannot be negative");
    }
    // Each count is limited on its own, with both ends allowed: 0 and 100 pass, 101 throws.
    RequireWithin(name, "DropCountDamageMin", c.DropCountDamageMin, 0, kMaxDropCount);
    RequireWithin(name, "DropCountDamageMax", c.DropCountDamageMax, 0, kMaxDropCount);
    RequireWithin(name, "DropCountDeadMin", c.DropCountDeadMin, 0, kMaxDropCount);
    RequireWithin(name, "DropCountDeadMax", c.DropCountDeadMax, 0, kMaxDropCount);
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeDropToBox(const std::string& name, const json& j) {
    BattleDropToBoxEffectConfig c;
    Read(j, "DropBoxEffectDelay", c.DropBoxEffectDelay);
    Read(j, "DropRewardBoxEnterTime", c.DropRewardBoxEnterTime);
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeInciGoldVariant(const std::string& name, const json& j) {
    InciGoldVariantConfig c;
    // Without the key the list stays as constructed. The entries keep the asset's order, which
    // matters because VariantFor returns the first range that fits.
    if (auto it = j.find("Variants"); it != j.end()) {
        for (const json& v : *it) {
            // at() makes all three keys required: an entry without one of them throws, unlike the
            // fields taken through Read.
            c.Variants.push_back({Number<std::int32_t>(v.at("min"), "min"), Number<std::int32_t>(v.at("max"), "max"),
                                  v.at("variant").get<std::string>()});
        }
    }
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeDropCustom(const std::string& name, const json& j) {
    BattleDropCustomConfig c;
    ReadMovement(j, c);
    Read(j, "EffectPrefabPathExt", c.EffectPrefabPathExt);
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeIdleBattle(const std::string& name, const json& j) {
    IdleBattleConfig c;
    Read(j, "SpawnCount", c.SpawnCount);
    Read(j, "SpawnGap", c.SpawnGap);
    Read(j, "MobLevelRate", c.MobLevelRate);
    Read(j, "SpeedRate", c.SpeedRate);
    // The limits are inclusive for all four fields: a SpeedRate of 0 or 100 passes, 100.5 throws.
    RequireWithin(name, "SpawnCount", c.SpawnCount, 0, kMaxIdleSpawnCount);
    RequireWithin(name, "SpawnGap", c.SpawnGap, 0.0f, kMaxIdleSeconds);
    RequireWithin(name, "MobLevelRate", c.MobLevelRate, 0.0f, kMaxIdleSpeedRate);
    RequireWithin(name, "SpeedRate", c.SpeedRate, 0.0f, kMaxIdleSpeedRate);
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeDeadEffect(const std::string& name, const json& j) {
    BattleDeadEffectConfig c;
    Read(j, "DeadEffectPathExtNormal", c.DeadEffectPathExtNormal);
    Read(j, "DeadEffectPathExtBoss", c.DeadEffectPathExtBoss);
    Read(j, "DeadEffectPathExtChar", c.DeadEffectPathExtChar);
    Read(j, "DeadEffectPathExtCharAirborne", c.DeadEffectPathExtCharAirborne);
    if (auto it = j.find("MonAnimVariants"); it != j.end()) {
        // An entry that lacks one of its two texts is still stored, with that text empty;
        // GetEffectPathFor passes over such entries. The same holds for the unit id variants
        // below.
        for (const json& v : *it) c.MonAnimVariants.push_back({v.value("monAnimSearch", ""), v.value("effectPathExt", "")});
    }
    if (auto it = j.find("UnitIDVariants"); it != j.end()) {
        for (const json& v : *it) c.UnitIDVariants.push_back({v.value("unitID", ""), v.value("effectPathExt", "")});
    }
    return Make(name, std::move(c));
}

// Reads one track of the camera intro in the asset's order. A missing key gives an empty track,
// not a failure.
std::vector<BattleCameraIntroConfig::CameraSequence> ReadSequence(const std::string& name, const json& j, const char* key) {
    std::vector<BattleCameraIntroConfig::CameraSequence> list;
    const auto it = j.find(key);
    if (it == j.end()) return list;
    for (const json& e : *it) {
        // A step without an action counts as action 0, and its missing duration or value as 0.
        const auto action = ValueOr<std::int32_t>(e, "Action", 0);
        // Tested before the cast, so the list holds only the values 0 to 2 and code that switches
        // on the action needs no case for others.
        if (action < 0 || action > 2) throw ZRException(name + ": a camera step's action is Set, Wait or ChangeValue");
        list.push_back({static_cast<BattleCameraIntroConfig::ActionType>(action), ValueOr(e, "duration", 0.0f),
                        ValueOr(e, "value", 0.0f)});
    }
    return list;
}

Meta::AssetPtr DecodeCameraIntro(const std::string& name, const json& j) {
    BattleCameraIntroConfig c;
    c.xPosSequence = ReadSequence(name, j, "xPosSequence");
    c.yPosSequence = ReadSequence(name, j, "yPosSequence");
    c.zoomSequence = ReadSequence(name, j, "zoomSequence");
    // Taken as the asset gives it; it is not worked out from the durations of the three tracks.
    Read(j, "totalLength", c.totalLength);
    return Make(name, std::move(c));
}

// A template because it works by field names: each config passed in needs these six members, and
// the two reward decoders share their keys through it.
template <class T>
void ReadFlyIn(const json& j, T& c) {
    Read(j, "ImageGroupGap", c.ImageGroupGap);
    Read(j, "ImageGap", c.ImageGap);
    Read(j, "ImageMoveTime", c.ImageMoveTime);
    Read(j, "CurveMovementWayPointAreaMinDepthRate", c.CurveMovementWayPointAreaMinDepthRate);
    Read(j, "CurveMovementWayPointAreaMaxDepthRate", c.CurveMovementWayPointAreaMaxDepthRate);
    Read(j, "CurveMovementWayPointAreaWidthRate", c.CurveMovementWayPointAreaWidthRate);
}

Meta::AssetPtr DecodeTakeIdleReward(const std::string& name, const json& j) {
    TakeIdleRewardEffectConfig c;
    ReadFlyIn(j, c);
    Read(j, "IconGap", c.IconGap);
    Read(j, "IconMoveTime", c.IconMoveTime);
    Read(j, "StartScale", c.StartScale);
    Read(j, "EndScale", c.EndScale);
    // The order is kept because GetImageAmountStep uses the step number as an index into this
    // list. An amount missing from an entry counts as 0.
    if (auto it = j.find("ImageAmountSteps"); it != j.end()) {
        for (const json& v : *it) {
            c.ImageAmountSteps.push_back(
                {ValueOr(v, "gold", 0), ValueOr(v, "crystal", 0), ValueOr(v, "essence", 0), ValueOr(v, "heroExp", 0)});
        }
    }
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeTakeMissionQuestReward(const std::string& name, const json& j) {
    TakeMissionQuestRewardEffectConfig c;
    ReadFlyIn(j, c);
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeActiveEffectTest(const std::string& name, const json& j) {
    ActiveEffectTestConfig c;
    if (auto it = j.find("effID"); it != j.end()) {
        // By number or by name.
        std::int32_t id = -1;
        // A name is searched by comparing it with EffIdName of each id. One that matches nothing
        // leaves id at -1, so the range test below refuses unknown names and numbers out of range
        // in the same way.
        if (it->is_string()) {
            for (std::int32_t i = 0; i < kEffIdCount; ++i) {
                if (EffIdName(static_cast<EFF_IDS>(i)) == it->get<std::string>()) id = i;
            }
        } else {
            id = Number<std::int32_t>(*it, "effID");
        }
        // Needed before the cast: a number from the asset could otherwise become an EFF_IDS value
        // that has no entry in the name table.
        if (id < 0 || id >= kEffIdCount) throw ZRException(name + ": effID names no body effect");
        c.effID = static_cast<EFF_IDS>(id);
    }
    Read(j, "testActiveEffectSetIDs", c.testActiveEffectSetIDs);
    Read(j, "EffectSetIDs", c.EffectSetIDs);
    Read(j, "testTriggerPassiveEffectIDs", c.testTriggerPassiveEffectIDs);
    Read(j, "PassiveEffectIDs", c.PassiveEffectIDs);
    return Make(name, std::move(c));
}

// The common way from a path to a config. The result is null when there is no service or no such
// asset; whether that means a default, another path or null for the caller is decided by each Get
// function.
template <class T>
std::shared_ptr<const T> Lookup(Meta::IEngineAssetService* assets, const std::string& path) {
    if (assets == nullptr) return nullptr;
    // Done before the service is asked, since loading the asset may need its decoder.
    RegisterFieldConfigAssets();
    auto asset = assets->GetStaticSO<ConfigAsset<T>>(path);
    if (!asset) return nullptr;
    // Shares ownership of the whole asset while pointing at its value, so the config stays valid
    // as long as a caller holds this pointer, without being copied.
    return std::shared_ptr<const T>(asset, &asset->value);
}

}  // namespace

// May be called often and from several threads: call_once runs the list one time, and a caller
// arriving meanwhile waits until it is done. Lookup calls it on each request, so no start-up step
// has to come first. A new config type needs its decoder added here.
void RegisterFieldConfigAssets() {
    static std::once_flag once;
    std::call_once(once, [] {
        Meta::RegisterDataAssetDecoder("Views.Config.BattlePositionSO", DecodeBattlePosition);
        Meta::RegisterDataAssetDecoder("Views.Config.EnemyGroupPositionSO", DecodeEnemyGroupPosition);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDefensePositionSO", DecodeDefensePosition);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDropEffectSO", DecodeDropEffect);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDropToBoxEffectSO", DecodeDropToBox);
        Meta::RegisterDataAssetDecoder("Views.Config.InciGoldVariantSO", DecodeInciGoldVariant);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDropCustomSO", DecodeDropCustom);
        Meta::RegisterDataAssetDecoder("Views.Config.IdleBattleSO", DecodeIdleBattle);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDeadEffectSO", DecodeDeadEffect);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleCameraIntroSO", DecodeCameraIntro);
        Meta::RegisterDataAssetDecoder("Views.Config.TakeIdleRewardEffectSO", DecodeTakeIdleReward);
        Meta::RegisterDataAssetDecoder("Views.Config.TakeMissionQuestRewardEffectSO", DecodeTakeMissionQuestReward);
        Meta::RegisterDataAssetDecoder("Views.Config.ActiveEffectTestSO", DecodeActiveEffectTest);
    });
}

// Returns a copy that the caller may change. The dereference needs no null check because Of ends
// in a default and does not return null.
BattlePositionConfig BattlePositionConfig::ForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName) {
    return *Of(assets, battleName);
}

// Tries the battle's own asset, then the common one, then the built-in defaults. The result is
// shared and read-only, which spares the copy ForBattleName makes.
std::shared_ptr<const BattlePositionConfig> BattlePositionConfig::Of(Meta::IEngineAssetService* assets,
                                                                     const std::string& battleName) {
    // One default object serves all callers, so they can receive the same pointer again and again.
    static const auto fallback = std::make_shared<const BattlePositionConfig>();
    static const std::string kCommon = "Battle/Config/BattlePosition";
    if (assets == nullptr) return fallback;
    // The battle's own path, written over the last one asked on this thread (its room kept).
    thread_local std::string own;
    // For a battle named X this is "Battle/Config/BattlePosition_X". assign drops the previous
    // name but can reuse its memory.
    own.assign(kCommon).append("_").append(battleName);
    if (auto found = Lookup<BattlePositionConfig>(assets, own)) return found;
    if (auto common = Lookup<BattlePositionConfig>(assets, kCommon)) return common;
    return fallback;
}

// Not null: without a service or an asset the caller gets the default formation.
std::shared_ptr<const EnemyGroupPositionConfig> EnemyGroupPositionConfig::Get(Meta::IEngineAssetService* assets) {
    static const auto fallback = std::make_shared<const EnemyGroupPositionConfig>();
    static const std::string kPath = "Battle/Config/EnemyGroupPosition";
    if (auto c = Lookup<EnemyGroupPositionConfig>(assets, kPath)) return c;
    return fallback;
}

// Has neither a common asset nor a default behind it, so null means that this battle has no
// defence positions and callers have to test for it.
std::shared_ptr<const BattleDefensePositionConfig> BattleDefensePositionConfig::ForBattleName(
    Meta::IEngineAssetService* assets, const std::string& battleName) {
    return Lookup<BattleDefensePositionConfig>(assets, "Battle/Config/BattleDefensePositionSO_" + battleName);
}

// Draws a kind of loot by weight: each kind owns a stretch of the line from 0 to the sum, as long
// as its weight.
GameEnums::BattleDrop BattleDropEffectConfig::NextDrop(const SharedRandomFloat& rand) const {
    const float gold = DropRateGold;
    const float crystal = DropRateCrystal;
    const float sum = gold + crystal + DropRateEssence;
    // Decoded weights are not negative, so a sum of 0 means that all three are 0. Returning here
    // leaves the random source untouched.
    if (sum == 0.0f) return GameEnums::BattleDrop::DropGold;
    // Weights 70, 20 and 10 give a sum of 100: a draw of 35 is gold, 75 is crystal because it lies
    // below 90, and 95 is essence.
    const float r = rand(0.0f, sum);
    if (r < gold) return GameEnums::BattleDrop::DropGold;
    if (r < gold + crystal) return GameEnums::BattleDrop::DropCrystal;
    // Takes all that is left, which also covers a draw equal to the sum.
    return GameEnums::BattleDrop::DropEssence;
}

namespace {

// A battle's own drop effect path, built in a buffer kept between calls: every drop asks for it.
const std::string& DropEffectPathOf(const std::string& battleName) {
    // The caller gets a reference to this buffer, and the next call on the same thread overwrites
    // it. It has to be used up, or copied, before another battle's path is asked for.
    thread_local std::string path;
    path.assign("Battle/Config/BattleDropEffect_");
    path += battleName;
    return path;
}

}  // namespace

// Looks only at the battle's own path: a variant asset or the common one does not count, although
// GetStaticForBattleName could still return either.
bool BattleDropEffectConfig::HasStaticForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName) {
    return Lookup<BattleDropEffectConfig>(assets, DropEffectPathOf(battleName)) != nullptr;
}

// Goes from the most specific asset to the most general: battle with variant, battle, common, then
// null. For battle X and variant V the paths end in "_X_V" and "_X", and the last has no suffix.
std::shared_ptr<const BattleDropEffectConfig> BattleDropEffectConfig::GetStaticForBattleName(
    Meta::IEngineAssetService* assets, const std::string& battleName, const std::optional<std::string>& variant) {
    // Refers to the thread's shared buffer, so DropEffectPathOf must not be called again before
    // the last use of own below.
    const std::string& own = DropEffectPathOf(battleName);
    if (variant) {
        // A variant without an asset is no failure; the search goes on with the battle's own path.
        if (auto v = Lookup<BattleDropEffectConfig>(assets, own + "_" + *variant)) return v;
    }
    if (auto b = Lookup<BattleDropEffectConfig>(assets, own)) return b;
    static const std::string common = "Battle/Config/BattleDropEffect";
    return Lookup<BattleDropEffectConfig>(assets, common);
}

std::shared_ptr<const BattleDropToBoxEffectConfig> BattleDropToBoxEffectConfig::Get(Meta::IEngineAssetService* assets) {
    static const std::string path = "Battle/Config/BattleDropToBoxEffect";
    return Lookup<BattleDropToBoxEffectConfig>(assets, path);
}

// Returns the first range that contains the step, both ends included. With 1 to 10 listed before
// 10 to 20, step 10 gets the variant of the first. A step in no range gives none.
std::optional<std::string> InciGoldVariantConfig::VariantFor(std::int32_t step) const {
    for (const VarianRange& r : Variants) {
        if (r.min <= step && step <= r.max) return r.variant;
    }
    return std::nullopt;
}

std::shared_ptr<const InciGoldVariantConfig> InciGoldVariantConfig::Get(Meta::IEngineAssetService* assets) {
    return Lookup<InciGoldVariantConfig>(assets, "Battle/Config/InciGoldVariant");
}

// Returns a view into the text passed in, so that text has to outlive the result. One ending is
// removed at most, and only in this exact lower-case form: "a.prefab" gives "a", "a.Prefab" stays.
std::string_view AssetSOBase::WithoutPrefabExt(std::string_view p) {
    constexpr std::string_view ext = ".prefab";
    return p.ends_with(ext) ? p.substr(0, p.size() - ext.size()) : p;
}

// The owning form of WithoutPrefabExt: the result is a new string, independent of the argument.
std::string AssetSOBase::RemovePrefabExt(const std::string& p) {
    constexpr std::string_view ext = ".prefab";
    // The size test has to come first: for a shorter path the unsigned subtraction would wrap, and
    // compare would throw for a start beyond the end.
    if (p.size() >= ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0) {
        return p.substr(0, p.size() - ext.size());
    }
    return p;
}

std::string BattleDropCustomConfig::EffectPrefabPath() const { return AssetSOBase::RemovePrefabExt(EffectPrefabPathExt); }

// soPath is relative to the custom drop folder. There is no fallback, so an unknown path gives
// null.
std::shared_ptr<const BattleDropCustomConfig> BattleDropCustomConfig::GetStaticFromPath(Meta::IEngineAssetService* assets,
                                                                                     const std::string& soPath) {
    return Lookup<BattleDropCustomConfig>(assets, "Battle/Config/DropCustom/" + soPath);
}

// Returns by value, so a missing asset simply yields a default config and callers have no null to
// test.
IdleBattleConfig IdleBattleConfig::Get(Meta::IEngineAssetService* assets) {
    static const std::string path = "Battle/Config/IdleBattle";  // asked at every spawn: built once
    if (auto c = Lookup<IdleBattleConfig>(assets, path)) return *c;
    return {};
}

// The first rule that fits wins: an exact unit id, then a text found in the prefab path, then the
// general effects. A unit id variant therefore applies to a boss as well. A variant's result is a
// view into this config, so the config has to outlive it.
std::string_view BattleDeadEffectConfig::GetEffectPathFor(const GameData::JsonObject::Unit& dUnit, bool forBoss,
                                                          bool airborne) const {
    for (const UnitIDVariant& v : UnitIDVariants) {
        if (!v.unitID.empty() && !v.effectPathExt.empty() && v.unitID == dUnit.id) {
            return AssetSOBase::WithoutPrefabExt(v.effectPathExt);
        }
    }
    for (const MonAnimVariant& v : MonAnimVariants) {
        // The test for an empty search text matters: find with an empty text succeeds on any path,
        // so such an entry would catch every unit that reaches this loop.
        if (!v.monAnimSearch.empty() && !v.effectPathExt.empty() && dUnit.prefabPath.find(v.monAnimSearch) != std::string::npos) {
            return AssetSOBase::WithoutPrefabExt(v.effectPathExt);
        }
    }
    // airborne plays no part for a boss or a unit with monster animation; it only chooses between
    // the two character effects below. forBoss is decisive even for a unit without monster
    // animation.
    if (forBoss || dUnit.IsMonsterTypeAnim()) return forBoss ? DeadEffectPathBoss() : DeadEffectPathNormal();
    return airborne ? DeadEffectPathCharAirborne() : DeadEffectPathChar();
}

// Null when the asset is missing; unlike IdleBattleConfig, no default config takes its place.
std::shared_ptr<const BattleDeadEffectConfig> BattleDeadEffectConfig::Get(Meta::IEngineAssetService* assets) {
    static const std::string path = "Battle/Config/BattleDeadEffect";  // asked at every death: built once
    return Lookup<BattleDeadEffectConfig>(assets, path);
}

// The path always carries the battle's name and no common asset is tried, so null means that this
// battle has no intro.
std::shared_ptr<const BattleCameraIntroConfig> BattleCameraIntroConfig::ForBattleName(Meta::IEngineAssetService* assets,
                                                                                      const std::string& battleName) {
    return Lookup<BattleCameraIntroConfig>(assets, "Battle/Config/BattleCameraIntro_" + battleName);
}

TakeIdleRewardEffectConfig::ImageAmountStep TakeIdleRewardEffectConfig::GetImageAmountStep(std::int32_t step) const {
    // Has to precede the cast: -1 as an unsigned index would be huge and would silently return the
    // last step. It also precedes the empty test, so a negative step throws even without a list.
    if (step < 0) throw ZRException("A reward step cannot be negative: " + std::to_string(step));
    if (ImageAmountSteps.empty()) return {};
    const auto at = static_cast<std::size_t>(step);
    // Steps beyond the list repeat its last entry: with 3 entries, step 2 and step 10 both give
    // the third.
    return at < ImageAmountSteps.size() ? ImageAmountSteps[at] : ImageAmountSteps.back();
}

std::shared_ptr<const TakeIdleRewardEffectConfig> TakeIdleRewardEffectConfig::Get(Meta::IEngineAssetService* assets) {
    return Lookup<TakeIdleRewardEffectConfig>(assets, "UI/Const/TakeIdleRewardEffect");
}

std::shared_ptr<const TakeMissionQuestRewardEffectConfig> TakeMissionQuestRewardEffectConfig::Get(
    Meta::IEngineAssetService* assets) {
    return Lookup<TakeMissionQuestRewardEffectConfig>(assets, "UI/Const/TakeMissionQuestRewardEffectSO");
}

std::string_view EffIdName(EFF_IDS id) {
    // The position in this table is the numeric value of the id, so a name has to be added at the
    // same place as its enumerator. Too many names do not compile, but too few do, and leave the
    // last ids with empty names.
    static constexpr std::array<std::string_view, kEffIdCount> kNames = {
        "BUFF_TOTAL_ATK", "BUFF_HP", "BUFF_AD", "BUFF_AP", "BUFF_TOTAL_AMP", "BUFF_AD_AMP", "BUFF_AP_AMP",
        "BUFF_TOTAL_HIT", "BUFF_AD_HIT", "BUFF_AP_HIT", "BUFF_CRIR", "BUFF_CRID", "BUFF_TOTAL_IG_DEF", "BUFF_AD_IG_DEF",
        "BUFF_AP_IG_DEF", "BUFF_TOTAL_PENE", "BUFF_AD_PENE", "BUFF_AP_PENE", "BUFF_TOTAL_DEF", "BUFF_AD_DEF",
        "BUFF_AP_DEF", "BUFF_TOTAL_RES", "BUFF_AD_RES", "BUFF_AP_RES", "BUFF_TOTAL_DOD", "BUFF_AD_DOD", "BUFF_AP_DOD",
        "BUFF_MSPD", "BUFF_ADLY", "BUFF_COOL", "BUFF_HEAL_INC", "DECREASE_CC_TIME", "DEBUFF_TOTAL_ATK", "DEBUFF_HP",
        "DEBUFF_AD", "DEBUFF_AP", "DEBUFF_TOTAL_AMP", "DEBUFF_AD_AMP", "DEBUFF_AP_AMP", "DEBUFF_TOTAL_HIT",
        "DEBUFF_AD_HIT", "DEBUFF_AP_HIT", "DEBUFF_CRIR", "DEBUFF_CRID", "DEBUFF_TOTAL_IG_DEF", "DEBUFF_AD_IG_DEF",
        "DEBUFF_AP_IG_DEF", "DEBUFF_TOTAL_PENE", "DEBUFF_AD_PENE", "DEBUFF_AP_PENE", "DEBUFF_TOTAL_DEF",
        "DEBUFF_AD_DEF", "DEBUFF_AP_DEF", "DEBUFF_TOTAL_RES", "DEBUFF_AD_RES", "DEBUFF_AP_RES", "DEBUFF_TOTAL_DOD",
        "DEBUFF_AD_DOD", "DEBUFF_AP_DOD", "DEBUFF_MSPD", "DEBUFF_ADLY", "DEBUFF_COOL", "DEBUFF_HEAL_INC", "DOT_BLEED",
        "DOT_POISON", "DOT_BURN", "INCREASE_CC_TIME", "DOT_HEAL_HP", "DOT_HEAL_AD", "DOT_HEAL_AP", "ENDURANCE",
        "SHIELD_HP", "SHIELD_AD", "SHIELD_AP", "ACCUM_DMG", "LAST_STAND", "THORN", "DISPEL_1", "DISPEL_ALL",
        "DISPEL_REPEAT", "RECOVERY_1", "RECOVERY_ALL", "RECOVERY_REPEAT", "REMOVE_DOT_BLEED",
        "REMOVE_DOT_BLEED_REPEAT", "REMOVE_DOT_POISON", "REMOVE_DOT_POISON_REPEAT", "REMOVE_DOT_BURN",
        "REMOVE_DOT_BURN_REPEAT"};
    const auto i = static_cast<std::int32_t>(id);
    // An id outside the table gives an empty view. The other views refer to string literals and
    // stay valid for the whole run.
    return i >= 0 && i < kEffIdCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

void ActiveEffectTestConfig::LoadUnitData(const GameData::JsonObject::IGameData* gameData) {
    // Without game data only a message is logged, and both lists keep what they held.
    if (gameData == nullptr) {
        ZR::Log::Debug("이 기능은 플레이 중에 사용 가능합니다.");
        return;
    }
    // Emptied before filling, so a repeated call gives the same lists instead of longer ones.
    // PassiveEffectIDs is treated the same way below.
    EffectSetIDs.clear();
    std::vector<std::string> seen;
    for (const auto* row : gameData->GetList<GameData::JsonObject::UnitActiveSkillEffect>()) {
        // Duplicates are judged by effectSetID alone, and the first row supplies the type: rows
        // A/S1 and B/S1 leave only "A/S1".
        if (std::find(seen.begin(), seen.end(), row->effectSetID) != seen.end()) continue;
        seen.push_back(row->effectSetID);
        EffectSetIDs.push_back(row->type + "/" + row->effectSetID);
    }
    PassiveEffectIDs.clear();
    // Nothing is filtered here: each row adds an entry, in the order of the game data.
    for (const auto* row : gameData->GetList<GameData::JsonObject::PassiveEffect_TRIGGER>()) {
        PassiveEffectIDs.push_back(ZR::EnumToString(row->PassiveEffectType()) + "/" + row->EffectID());
    }
}

// The result is const while LoadUnitData changes its object, so filling the lists takes a copy of
// this config.
std::shared_ptr<const ActiveEffectTestConfig> ActiveEffectTestConfig::Get(Meta::IEngineAssetService* assets) {
    return Lookup<ActiveEffectTestConfig>(assets, "Battle/Config/ActiveEffectTest");
}

}  // namespace Battle
