// Entering Combat: the unit is marked as fighting, gets back the skill cooldown stashed when the
// previous wave was won, and starts the passives that act from the start of a fight: the
// start-of-battle triggers, the enlarge chance a token unit gets from its summoner, and its
// passive auras.
#include <utility>
#include <vector>

#include "contexts/BattleEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/viewdata/BattleEnums.h"
#include "game/battle/LogicService.h"
#include "game/battle/StashNodes.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/ViewInfo.h"
#include "game/battle/units/StateMembers.h"

namespace Battle::Units {

namespace {

using GameEnums::PsvEff_TRIGGER_ConditionType;

// Both only say "for the rest of the battle".
constexpr float kAuraLifetime = 999999.0f;
constexpr float kEnlargeDuration = 99999.0f;

class UnitStateCombatTransitionOnEnterSystem final : public StateTransitionSystem {
public:
    explicit UnitStateCombatTransitionOnEnterSystem(StepContext& step)
        : StateTransitionSystem(step, GameEnums::UnitState::Combat, true),
          triggers_(&step.battle->GetGroup(BattleMatcher::BattleUnitPassiveEffectTrigger())) {}

protected:
    void Apply(BattleEntity& u) override {
        u.isBattleUnitStateCombat(true);
        RestoreStashedCooldown(u);
        ProcessPassiveEffectWhenEnterCombat(u);
    }

private:
    void RestoreStashedCooldown(BattleEntity& u) {
        BattleContext& battle = *step_.battle;
        if (!battle.hasBattleUnitStatStash() || !u.hasBattleUnitWorldEid()) return;
        const std::int32_t worldEid = u.battleUnitWorldEid().Value;
        // Read in place: the stash's maps are copied only where the replace cannot write into
        // the held record (a delivery still reads it).
        const auto& held = battle.battleUnitStatStash().DicSkillCooltime;
        const auto found = held.find(worldEid);
        const bool restore = found != held.end();
        if (restore) u.ReplaceBattleActiveSkillCooltime(found->second);
        // Replaced also when the unit had no entry, so the stash's listeners see every entry.
        battle.battleUnitStatStashEntity()->EditBattleUnitStatStash([&](auto& stash) {
            if (restore) StashNodes::Take(stash.DicSkillCooltime, worldEid);
        });
    }

    void ProcessPassiveEffectWhenEnterCombat(BattleEntity& u) {
        LogicService& logic = step_.Logic();
        // Start-of-battle triggers: a unit that joins late still gets those of both teams that
        // it has not received yet.
        triggers_->GetEntities(buffer_);
        for (BattleEntity* trigger : buffer_) {
            if (!trigger->isEnabled() || !trigger->hasBattleUnitPassiveEffectTrigger()) continue;
            if (trigger->battleUnitPassiveEffectTrigger().ConditionType != PsvEff_TRIGGER_ConditionType::START_BTL) continue;
            if (!trigger->hasBattleUnitPassiveEffectTriggerTimer()) continue;
            logic.ProcessPassiveEffect_TRIGGER(*trigger, &u);
        }
        buffer_.clear();
        const std::int32_t id = u.id().Value;
        if (u.hasBattleUnitTokenParentEid()) EnlargeToken(u);
        // Passive auras, each a battle-long aura that follows the unit with a snapshot of it now.
        owned_ = ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(*step_.battle, id);
        for (const BattleEntity* passive : owned_) {
            if (!passive->isEnabled() || !passive->hasBattleUnitPassiveEffectAura()) continue;
            MakeAura(u, passive->battleUnitPassiveEffectAura().Radius, passive->battleUnitPassiveEffectAura().EffectSetID);
        }
        owned_.clear();
    }

    /// The summoner's token passives give a chance (the sum of their percentages) that the token
    /// is enlarged for the battle; a sum of 0 or less draws nothing.
    void EnlargeToken(const BattleEntity& u) {
        const std::int32_t parent = u.battleUnitTokenParentEid().Value;
        float sum = 0.0f;
        for (const BattleEntity* passive :
             ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(*step_.battle, parent)) {
            if (passive->hasBattleUnitPassiveEffectNKAHOToken()) sum += passive->battleUnitPassiveEffectNKAHOToken().EnlargePct;
        }
        if (!(sum > 0.0f) || step_.random == nullptr) return;
        if (!step_.random->Bool(step_.battleName, sum / 100.0f)) return;
        BattleEntity* request = step_.battle->CreateEntity();
        request->AddBattleProxyCC(u.id().Value, GameEnums::CCType::ENLARGE, kEnlargeDuration);
    }

    void MakeAura(const BattleEntity& u, float radius, const std::string& effectSetID) {
        const std::int32_t id = u.id().Value;
        const auto* gd = u.battleGDUnit().GDUnit;
        BattleEntity* aura = step_.battle->CreateEntity();
        aura->AddBattleActiveSkillAura(id, GameEnums::AuraType::Aura, kAuraLifetime, radius, effectSetID);
        aura->AddTimer(kAuraLifetime);
        aura->AddBattleOwnerUnitEID(id);
        aura->AddPosition(u.position().Value);
        aura->AddFollowPosition(id);
        // An owner without a World unit (none has passives today) snapshots -1.
        aura->AddBattleAttackerInfo(
            id, u.hasBattleUnitWorldEid() ? u.battleUnitWorldEid().Value : -1, gd,
            u.hasBattleActiveSkillCurrentID() ? u.battleActiveSkillCurrentID().Value : std::string(),
            u.battleFinalStatAD().Value, u.battleFinalStatAP().Value, u.battleFinalStatHP().Value,
            u.battleFinalStatCriRate().Value, u.battleFinalStatCriDmg().Value, u.battleFinalStatADHit().Value,
            u.battleFinalStatAPHit().Value, u.battleFinalStatADPene().Value, u.battleFinalStatAPPene().Value,
            u.battleFinalStatADIgnoreDef().Value, u.battleFinalStatAPIgnoreDef().Value, u.battleFinalStatADAmp().Value,
            u.battleFinalStatAPAmp().Value, gd != nullptr ? gd->ad_rate_s() : 0.0f, gd != nullptr ? gd->ap_rate_s() : 0.0f,
            u.battleTeam().Value, u.hasBattleUnitArtInfo() ? u.battleUnitArtInfo().Value : nullptr, u.position().Value,
            u.battleFaceDir().Value,
            u.hasBattleUnitIncidentDefGroupIndex() ? u.battleUnitIncidentDefGroupIndex().Value : -1);
    }

    Ecs::Group<BattleEntity>* triggers_;
    std::vector<BattleEntity*> buffer_;
    std::vector<BattleEntity*> owned_;
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeUnitStateCombatTransitionOnEnterSystem(StepContext& step) {
    return std::make_unique<UnitStateCombatTransitionOnEnterSystem>(step);
}

}  // namespace Battle::Units
