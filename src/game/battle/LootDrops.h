#pragma once
// Loot drops of a battle: whether drop effects are on, which drop configuration applies, and
// the drop entities a unit scatters (gold, crystal, essence) or the custom reward one drops.
// Every random pick here (drop kind, stay time) comes from the client's shared random source,
// so dropping loot never changes a battle's own random sequence.
#include <functional>
#include <memory>
#include <string>

#include "game/viewdata/FieldConfig.h"

class BattleContext;
class BattleEntity;

namespace Battle {

class LootDrops {
public:
    struct Env {
        Meta::IEngineAssetService* assets = nullptr;
        /// The player's battle-effect option (the stored setting, on when never stored).
        std::function<bool()> isShowBattleEffect;
        /// Uniform floats in [min, max) from the shared random source.
        SharedRandomFloat sharedFloat;
        /// Integers from the same source, as its RandIntIn gives them (none: the client's).
        std::function<std::int32_t(std::int32_t min, std::int32_t max)> sharedInt;
    };
    /// Over the client's asset service, stored option and shared random source.
    static Env ClientEnv(Meta::IEngineAssetService* assets);

    LootDrops(BattleContext& battle, Env env) : battle_(battle), env_(std::move(env)) {}

    bool IsDropEffectOn() const;
    /// The configuration for the battle (in the gold incident, by its HP step's variant), or none
    /// while drop effects are off.
    std::shared_ptr<const BattleDropEffectConfig> GetBattleDropEffectSO() const;
    /// `dropCount` drops at the unit, one drop gap apart.
    void AddBattleDropEntity(const BattleEntity& unitE, int dropCount);
    /// The loot a hit scatters from an enemy: while drop effects are on and the configuration
    /// turns them on, with the chance `DropPecentDamage` % the drops of a damage burst. Both the
    /// chance and the count are draws of the shared random source, never of the battle's stream.
    void AddDropEffectOnDamage(const BattleEntity& target);
    /// One custom drop of the configuration "Battle/Config/DropCustom/<soPath>" (nothing when
    /// there is none); made also while drop effects are off.
    void AddBattleDropCustomEntity(const BattleEntity& unitE, const std::string& soPath, float showDelay);

private:
    BattleContext& battle_;
    Env env_;
};

}  // namespace Battle
