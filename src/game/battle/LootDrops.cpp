// Loot-drop entities and their lifetimes.
#include "game/battle/LootDrops.h"

#include <string_view>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "game/base/BattleModes.h"
#include "game/base/GameConsts.h"
#include "game/base/ZRException.h"
#include "game/base/encoding/Utils.h"

using GameConsts::BattleMode;
using GameConsts::IsBattleMode;

namespace Battle {

namespace {

// The asset of a drop's view, "Battle/" and the drop's name.
std::string_view DropAssetPath(GameEnums::BattleDrop type) {
    // No default label, so a compiler with switch warnings on can point at an enumerator added
    // later without a path here.
    switch (type) {
        case GameEnums::BattleDrop::DropGold: return "Battle/DropGold";
        case GameEnums::BattleDrop::DropCrystal: return "Battle/DropCrystal";
        case GameEnums::BattleDrop::DropEssence: return "Battle/DropEssence";
        case GameEnums::BattleDrop::DropCustom: return "Battle/DropCustom";
    }
    // Reached just by a value outside the four enumerators, which then shows as gold.
    return "Battle/DropGold";
}

}  // namespace

// The lambdas capture nothing and look the option up on each call, so a changed setting takes
// effect at once. The asset pointer is stored raw and must outlive the returned Env.
LootDrops::Env LootDrops::ClientEnv(Meta::IEngineAssetService* assets) {
    Env env;
    env.assets = assets;
    env.isShowBattleEffect = [] { return GameConsts::OptimizationValue::IsShowBattleEffect(); };
    env.sharedFloat = [](float min, float max) { return Q407::Helper::Utils::RandFloatIn(min, max); };
    env.sharedInt = [](std::int32_t min, std::int32_t max) { return Q407::Helper::Utils::RandIntIn(min, max); };
    return env;
}

bool LootDrops::IsDropEffectOn() const {
    // An empty option callback counts as on.
    if (env_.isShowBattleEffect && !env_.isShowBattleEffect()) return false;
    // Has to precede the name lookup below. GetBattleDropEffectSO also relies on it when it reads
    // the battle name.
    if (!battle_.hasBattleName()) return false;
    return BattleDropEffectConfig::HasStaticForBattleName(env_.assets, battle_.battleName().Value);
}

std::shared_ptr<const BattleDropEffectConfig> LootDrops::GetBattleDropEffectSO() const {
    if (!IsDropEffectOn()) return nullptr;
    const std::string& name = battle_.battleName().Value;
    // Stays empty outside the gold incident, and there too until the HP step is set.
    std::optional<std::string> variant;
    if (IsBattleMode(name, BattleMode::IncidentGold)) {
        // The gold incident's wave preparation sets the HP step; without it no variant applies.
        const auto variants = InciGoldVariantConfig::Get(env_.assets);
        if (variants && battle_.hasBattleViewIncidentGoldHPStep()) {
            variant = variants->VariantFor(battle_.battleViewIncidentGoldHPStep().Value);
        }
    }
    return BattleDropEffectConfig::GetStaticForBattleName(env_.assets, name, variant);
}

void LootDrops::AddDropEffectOnDamage(const BattleEntity& target) {
    if (!IsDropEffectOn()) return;
    const auto config = GetBattleDropEffectSO();
    // TurnOnDropEffect gates hits alone; a direct call of AddBattleDropEntity does not test it.
    if (!config || !config->TurnOnDropEffect) return;
    const SharedRandomFloat& rand = env_.sharedFloat;
    if (!rand) return;
    // The draw lies in [0, 100): with a chance of 25, 24.9 drops and 25.0 does not, 0 never drops
    // and 100 always does. This draw comes before the count's, so swapping them changes the
    // results of the same random sequence.
    if (!(rand(0.0f, 100.0f) < config->DropPecentDamage)) return;
    // The count from the client's shared generator too: min to max, both included.
    const std::int32_t count = config->DropCountDamage([this](std::int32_t min, std::int32_t max) {
        // An empty range such as 3 to 3 gives 3 without using up a draw.
        if (max <= min) return min;
        return env_.sharedInt ? env_.sharedInt(min, max) : Q407::Helper::Utils::RandIntIn(min, max);
    });
    AddBattleDropEntity(target, count);
}

void LootDrops::AddBattleDropEntity(const BattleEntity& unitE, int dropCount) {
    if (!IsDropEffectOn()) return;
    const Vector2 start = unitE.position().Value;
    const float height = unitE.battleUnitPropertyRadius().Value;
    const auto drops = GetBattleDropEffectSO();
    const auto box = BattleDropToBoxEffectConfig::Get(env_.assets);
    // Tested before the loop, so nothing is half made when it throws, and a call for zero drops
    // throws as well.
    if (!drops || !box) throw ZRException("Drop effects are on without their drop or box-effect configuration");
    for (int i = 0; i < dropCount; ++i) {
        const GameEnums::BattleDrop type = drops->NextDrop(env_.sharedFloat);
        BattleEntity* e = battle_.CreateEntity();
        // With a gap of 0.1 the drops show at 0, 0.1 and 0.2.
        const float showDelay = drops->DropGapBetweenDrops * static_cast<float>(i);
        e->AddBattleDropItem(type, start, height, showDelay, {});
        e->AddBattleAsset(DropAssetPath(type), AssetType::Other, "");
        // Single precision, in this order.
        const float stay = drops->DropStayTime(env_.sharedFloat);
        // Delay 0.2, appearing 0.5, stay 1.0 and box delay 0.3 give 0.7 + 1.0 + 2.3 = 4.0.
        // Regrouping the sum can change the last bits of the float.
        const float lifetime = ((showDelay + drops->DropAppearTime) + stay) + (box->DropBoxEffectDelay + 2.0f);
        e->AddTimer(lifetime);
    }
}

void LootDrops::AddBattleDropCustomEntity(const BattleEntity& unitE, const std::string& soPath, float showDelay) {
    const Vector2 start = unitE.position().Value;
    const float height = unitE.battleUnitPropertyRadius().Value;
    const auto custom = BattleDropCustomConfig::GetStaticFromPath(env_.assets, soPath);
    // Left before CreateEntity, so a missing configuration leaves no empty entity behind.
    if (!custom) return;
    BattleEntity* e = battle_.CreateEntity();
    e->AddBattleDropItem(GameEnums::BattleDrop::DropCustom, start, height, showDelay, soPath);
    e->AddBattleAsset("Effects/" + custom->EffectPrefabPath(), AssetType::Other, "");
    const float stay = custom->DropStayTime(env_.sharedFloat);
    // No box-effect time is added here, unlike in AddBattleDropEntity: appearing 0.5, delay 0.2
    // and stay 1.0 give 1.7.
    e->AddTimer((custom->DropAppearTime + showDelay) + stay);
}

}  // namespace Battle
