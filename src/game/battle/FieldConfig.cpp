// The battle configuration assets: their package decoders and their lookups with fallbacks.
#include "game/battle/FieldConfig.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"

namespace Battle {

namespace {

using nlohmann::json;

// Make and Lookup both go through this alias, so the type a decoder stores and the type a lookup
// asks for stay the same.
template <class T>
using ConfigAsset = Meta::DataAsset<T>;

// A missing key leaves the field at its default member value, so an asset need only list what
// differs. A key that is present with an unfitting JSON type makes get throw.
template <class T>
void Read(const json& j, const char* key, T& field) {
    if (auto it = j.find(key); it != j.end()) field = it->get<T>();
}

// Takes the base struct by reference, so both drop configurations that derive from it can fill
// their inherited part here.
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

// T is deduced from the configuration passed in, so each decoder yields an asset of exactly its
// own type.
template <class T>
Meta::AssetPtr Make(const std::string& name, T value) {
    return std::make_shared<ConfigAsset<T>>(name, std::move(value));
}

// Every key is optional: an empty object decodes to the struct's defaults, with SpawnLocXEnemyMore
// left empty.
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
    return Make(name, std::move(c));
}

Meta::AssetPtr DecodeEnemyGroupPosition(const std::string& name, const json& j) {
    EnemyGroupPositionConfig c;
    if (auto it = j.find("SpawnPos"); it != j.end()) {
        // The struct starts out with nine default offsets; without the clear, nine offsets from
        // the asset would make 18 and fail the count below.
        c.SpawnPos.clear();
        for (const json& p : *it) {
            const auto xy = p.get<std::vector<float>>();
            if (xy.size() != 2) throw ZRException(name + ": a formation offset needs two numbers");
            c.SpawnPos.push_back(Vector2{xy[0], xy[1]});
        }
    }
    // Checked outside the optional block: a missing key passes with the nine defaults, while an
    // empty SpawnPos list arrives here with 0 entries and throws.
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
    // Read replaces the whole vector, so an asset listing 4 positions ends up with 4 and throws,
    // while a missing key keeps the five defaults.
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
    // NextDrop stacks the weights into consecutive ranges, which a negative one would break: gold
    // 100, crystal -30 and essence 10 sum to 80, so every draw would fall below 100 and give gold.
    // A weight of 0 is allowed and rules its kind out.
    if (c.DropRateGold < 0 || c.DropRateCrystal < 0 || c.DropRateEssence < 0) {
        throw ZRException(name + ": drop weights cannot be negative");
    }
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
    if (auto it = j.find("Variants"); it != j.end()) {
        for (const json& v : *it) {
            // Unlike Read, at() throws when a key is missing, so a range is either complete or
            // refused. The asset's order is kept because VariantFor takes the first match.
            c.Variants.push_back({v.at("min").get<std::int32_t>(), v.at("max").get<std::int32_t>(),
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

template <class T>
std::shared_ptr<const T> Lookup(Meta::IEngineAssetService* assets, const std::string& path) {
    if (assets == nullptr) return nullptr;
    // Done on every lookup, before the asset is requested, so no caller has to remember to
    // register the decoders; after the first time it costs only the once check.
    RegisterFieldConfigAssets();
    auto asset = assets->GetStaticSO<ConfigAsset<T>>(path);
    if (!asset) return nullptr;
    // The aliasing constructor points at the value but shares ownership of the whole asset, so the
    // configuration is not copied and lives as long as the returned pointer.
    return std::shared_ptr<const T>(asset, &asset->value);
}

}  // namespace

void RegisterFieldConfigAssets() {
    static std::once_flag once;
    // Concurrent first callers wait until the registration has finished. If it throws, the flag
    // stays unset and the next call tries again.
    std::call_once(once, [] {
        Meta::RegisterDataAssetDecoder("Views.Config.BattlePositionSO", DecodeBattlePosition);
        Meta::RegisterDataAssetDecoder("Views.Config.EnemyGroupPositionSO", DecodeEnemyGroupPosition);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDefensePositionSO", DecodeDefensePosition);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDropEffectSO", DecodeDropEffect);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDropToBoxEffectSO", DecodeDropToBox);
        Meta::RegisterDataAssetDecoder("Views.Config.InciGoldVariantSO", DecodeInciGoldVariant);
        Meta::RegisterDataAssetDecoder("Views.Config.BattleDropCustomSO", DecodeDropCustom);
    });
}

// The assets are not merged: a key missing from the battle's own asset takes the struct's default,
// not the common asset's value. The result is a copy, independent of the asset's lifetime.
BattlePositionConfig BattlePositionConfig::ForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName) {
    if (auto own = Lookup<BattlePositionConfig>(assets, "Battle/Config/BattlePosition_" + battleName)) return *own;
    if (auto common = Lookup<BattlePositionConfig>(assets, "Battle/Config/BattlePosition")) return *common;
    return {};
}

EnemyGroupPositionConfig EnemyGroupPositionConfig::Get(Meta::IEngineAssetService* assets) {
    if (auto c = Lookup<EnemyGroupPositionConfig>(assets, "Battle/Config/EnemyGroupPosition")) return *c;
    return {};
}

// There is no common asset or default to fall back on here, so callers must handle a null result.
std::shared_ptr<const BattleDefensePositionConfig> BattleDefensePositionConfig::ForBattleName(
    Meta::IEngineAssetService* assets, const std::string& battleName) {
    return Lookup<BattleDefensePositionConfig>(assets, "Battle/Config/BattleDefensePositionSO_" + battleName);
}

GameEnums::BattleDrop BattleDropEffectConfig::NextDrop(const SharedRandomFloat& rand) const {
    const float gold = DropRateGold;
    const float crystal = DropRateCrystal;
    const float sum = gold + crystal + DropRateEssence;
    // Decoded weights are never negative, so the sum is 0 only when all three are. Returning
    // before the draw leaves the random source untouched.
    if (sum == 0.0f) return GameEnums::BattleDrop::DropGold;
    const float r = rand(0.0f, sum);
    // With the default weights 100, 30 and 10 the sum is 140: r = 99 gives gold, 110 gives crystal
    // and 135 gives essence. The strict comparison keeps a gold weight of 0 from winning when r is
    // 0.
    if (r < gold) return GameEnums::BattleDrop::DropGold;
    if (r < gold + crystal) return GameEnums::BattleDrop::DropCrystal;
    return GameEnums::BattleDrop::DropEssence;
}

// Looks at the battle's own asset only. When this is false, GetStaticForBattleName can still
// return a variant's or the common configuration.
bool BattleDropEffectConfig::HasStaticForBattleName(Meta::IEngineAssetService* assets, const std::string& battleName) {
    return Lookup<BattleDropEffectConfig>(assets, "Battle/Config/BattleDropEffect_" + battleName) != nullptr;
}

std::shared_ptr<const BattleDropEffectConfig> BattleDropEffectConfig::GetStaticForBattleName(
    Meta::IEngineAssetService* assets, const std::string& battleName, const std::optional<std::string>& variant) {
    const std::string own = "Battle/Config/BattleDropEffect_" + battleName;
    // For battle "A" and variant "B" the names tried end in "_A_B", then "_A", then the common
    // one. A variant without an asset falls through quietly, and the result is null only if all of
    // them are absent.
    if (variant) {
        if (auto v = Lookup<BattleDropEffectConfig>(assets, own + "_" + *variant)) return v;
    }
    if (auto b = Lookup<BattleDropEffectConfig>(assets, own)) return b;
    return Lookup<BattleDropEffectConfig>(assets, "Battle/Config/BattleDropEffect");
}

std::shared_ptr<const BattleDropToBoxEffectConfig> BattleDropToBoxEffectConfig::Get(Meta::IEngineAssetService* assets) {
    return Lookup<BattleDropToBoxEffectConfig>(assets, "Battle/Config/BattleDropToBoxEffect");
}

std::optional<std::string> InciGoldVariantConfig::VariantFor(std::int32_t step) const {
    for (const VarianRange& r : Variants) {
        // Where ranges overlap, the earlier one wins: with 1 to 5 listed before 5 to 9, step 5
        // takes the first. A range whose min exceeds its max never matches.
        if (r.min <= step && step <= r.max) return r.variant;
    }
    return std::nullopt;
}

std::shared_ptr<const InciGoldVariantConfig> InciGoldVariantConfig::Get(Meta::IEngineAssetService* assets) {
    return Lookup<InciGoldVariantConfig>(assets, "Battle/Config/InciGoldVariant");
}

std::string BattleDropCustomConfig::EffectPrefabPath() const {
    constexpr std::string_view ext = ".prefab";
    const std::string& p = EffectPrefabPathExt;
    // The length test must come first: for a path shorter than the ending, the unsigned
    // subtraction would wrap and compare would throw. "Fx/Coin.prefab" becomes "Fx/Coin"; the
    // match is case-sensitive, so "Fx/Coin.PREFAB" stays as it is.
    if (p.size() >= ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0) {
        return p.substr(0, p.size() - ext.size());
    }
    return p;
}

std::shared_ptr<const BattleDropCustomConfig> BattleDropCustomConfig::GetStaticFromPath(Meta::IEngineAssetService* assets,
                                                                                     const std::string& soPath) {
    return Lookup<BattleDropCustomConfig>(assets, "Battle/Config/DropCustom/" + soPath);
}

}  // namespace Battle
