// ZURE's bounce: a shot of a chain that hit leaves again from where its missile is drawn,
// towards a random enemy near it that the chain has not hit yet, until its bounces are used up.
#include <algorithm>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "game/battle/PooledRecords.h"
#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/kits/SmallKits.h"
#include "game/battle/step/MissileViews.h"

namespace Battle::Kits {
namespace {

// Wakes when a shot's BattleFollowFireAttack changes and, once that shot has hit, continues its
// chain with one new shot. The chain has no entity of its own: the units already hit and the
// bounces left travel on each shot's bounce component and are handed on to the next one.
class ZureAttackBounceSystem final : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit ZureAttackBounceSystem(Systems::StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleFollowFireAttack())),
          step_(step),
          units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {}

protected:
    // isEnabled is asked first, since a collected shot can be gone by the time the step runs. The
    // component tests come before TargetHit is read, and shots without the bounce component are
    // left out.
    bool Filter(BattleEntity* e) override {
        return e->isEnabled() && e->hasBattleUnitZUREBounceAttack() && e->hasBattleFollowFireAttack() &&
               e->battleFollowFireAttack().TargetHit;
    }

    void ExecuteEntities(std::vector<BattleEntity*>& shots) override {
        for (BattleEntity* shot : shots) Bounce(*shot);
    }

private:
    void Bounce(BattleEntity& shot) {
        LogicService& logic = step_.Logic();
        const BattleEntity* hit = step_.Entity(shot.battleTargetInfo().Eid);
        const auto& bounce = shot.battleUnitZUREBounceAttack();
        // A dodged shot, a target no longer in combat or a count of 0 ends the chain here, before
        // the shot's record is touched.
        if (!logic.IsBtlUnitInCombat(hit) || shot.isBattleAttackDodged() || bounce.BounceLeft == 0) return;
        // The chain's list so far and the unit just hit, kept in a buffer of the system's own
        // and copied into pooled records (no list is made per bounce).
        std::vector<std::int32_t>& bounced = bounced_;
        bounced.assign(bounce.BouncedUnitEids.begin(), bounce.BouncedUnitEids.end());
        // Adding the unit just hit keeps the shot from bouncing straight back to it. With {4, 7}
        // on record and 9 hit, the search below passes over 4, 7 and 9.
        bounced.push_back(hit->id().Value);
        // Copied out because bounce refers to the component that is replaced next; it is not read
        // after this point.
        const std::int32_t left = bounce.BounceLeft;
        // The hit is recorded on this shot even if no next target turns up. Its own count stays
        // the same; only the follow-up shot gets the lower one.
        ReplaceFilled<BounceRecord>(shot, BattleComponentsLookup::BattleUnitZUREBounceAttack, [&](BounceRecord& c) {
            c.BounceLeft = left;
            c.BouncedUnitEids.assign(bounced.begin(), bounced.end());
        });

        const auto info = shot.battleAttackerInfo();
        const bool normal = shot.isBattleNormalAttack();
        // Stays null for a normal attack. Both later uses of skill sit in branches for skill
        // shots, after the null check that throws.
        const GameData::JsonObject::UnitActiveSkill* skill =
            normal ? nullptr : step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(info.currentActiveSkillID);
        float range = 0.0f;
        if (normal) {
            // The reach of a normal attack comes from the action value row of the unit's family,
            // that of a skill shot from the skill's own row. A missing row throws, so no bounce is
            // searched with a reach of 0.
            const auto* row = step_.gameData->Get<GameData::JsonObject::UnitActionValue>(info.GDUnit->family);
            if (row == nullptr) throw ZRException("action value " + info.GDUnit->family);
            range = row->valueA;
        } else {
            if (skill == nullptr) throw ZRException("skill " + info.currentActiveSkillID);
            range = skill->valueA;
        }
        // Distance is measured along x alone, from the shot's position or, if it has none, from
        // the point it was aimed at.
        const float x = shot.hasPosition() ? shot.position().Value.x : shot.battleFollowFireAttack().TargetPos.x;
        // Cleared here as well as after the pick, because the return on a missing view leaves the
        // list filled.
        candidates_.clear();
        for (BattleEntity* u : *units_) {
            if (!u->hasBattleTeam() || u->battleTeam().Value == info.Team || !logic.IsBtlUnitInCombat(u)) continue;
            if (std::find(bounced.begin(), bounced.end(), u->id().Value) != bounced.end()) continue;
            const float ux = u->position().Value.x, r = u->battleUnitPropertyRadius().Value;
            // The unit's width counts: its span only has to touch the reach. With x = 10 and range
            // = 3, a unit of radius 1 at 14 qualifies (13 <= 13), while one at 14.5 does not (13.5
            // > 13).
            if (ux - r <= x + range && ux + r >= x - range) candidates_.push_back(u);
        }
        if (candidates_.empty()) return;
        // The shot's view must be shown; the next shot leaves from where it is drawn, at the
        // height it hit.
        Systems::IFollowMissileView* view =
            step_.missileViews ? step_.missileViews->FollowMissileView(shot.id().Value) : nullptr;
        if (view == nullptr) return;
        const Vector2 from = view->GetMissilePosition();
        // Drawn only after the empty list and the missing view have been ruled out, so a chain
        // that ends there uses no random draw.
        BattleEntity* next = step_.random->Element(step_.battleName, candidates_);
        candidates_.clear();

        const std::int32_t group = logic.CreateAttackGroupEntity(info.Eid, AttackSuspendFlag::None)->id().Value;
        BattleEntity* again = logic.CreateFollowFireAttackEntity(info, *next, group, 0.0f, 1, true, "");
        if (again == nullptr) return;
        if (normal) again->isBattleNormalAttack(true);
        if (shot.isBattleMainAttack()) again->isBattleMainAttack(true);
        AddFilled<BounceRecord>(*again, BattleComponentsLookup::BattleUnitZUREBounceAttack, [&](BounceRecord& c) {
            // The count falls by one per follow-up shot: a shot with 2 left makes one with 1, that
            // one makes one with 0, and the check at the top of Bounce stops the last.
            c.BounceLeft = left - 1;
            c.BouncedUnitEids.assign(bounced.begin(), bounced.end());
        });
        if (!normal) {
            again->AddBattleActiveSkillBonus(0.0f);
            logic.AddAttackAction(*again, skill->attackActionA);
            // This is a second draw for the same battle, after the one for the target. Swapping
            // the two would change which target and which missile a given random sequence yields.
            again->AddBattleAttackCustomFollowFireProjectile(step_.random->Element(step_.battleName, SkillMissiles(info)));
        }
        again->AddBattleAttackCustomStartPos(from);
    }

    // The skill missiles of the thrower's skin, the same list as the skill's first shot.
    const std::vector<std::string>& SkillMissiles(const Battle::AttackerInfoComponent& info) {
        return ZureSkillMissiles(step_, info.GDUnit);
    }

    using BounceRecord = Battle::Unit::ZURE::BounceAttackComponent;

    Systems::StepContext& step_;
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> candidates_;
    std::vector<std::int32_t> bounced_;
};

}  // namespace

std::unique_ptr<Ecs::ISystem> MakeZureAttackBounceSystem(Systems::StepContext& step) {
    return std::make_unique<ZureAttackBounceSystem>(step);
}

}  // namespace Battle::Kits
