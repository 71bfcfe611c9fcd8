/*
 * Carries a VUZUVOZ dish from throw to aura in steps, each working on entities the step before has
 * made or changed. The attack state and the skill throw dishes and number them; when a dish's
 * timer runs out, the ward generator makes a ward at the landing spot; the bounce system counts
 * the ward down; at 0 or below the last system stops it and opens the aura. The steps pass data on
 * through components, so the dish index and the attacker snapshot have to be handed from dish to
 * ward. The index decides the aura's duration, effect set and look.
 */
#include "game/battle/kits/VUZUVOZKit.h"

#include <string>

#include "contexts/BattleMatcher.h"
#include "game/battle/HitEffects.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/WorldContext.h"
#include "game/viewdata/EffectData.h"

namespace Battle::Kits {

namespace {

void DishHitEffects(BattleEntity& dish) {
    ReplaceUnitHitEffect(dish, {"damage_003", "damage_004"}, {"damage_critical"}, UnitHitEffectType::BoundingBox);
}

std::string Numbered(const char* key, std::int32_t n) { return std::string(key) + std::to_string(n); }

/// A copy of the snapshot standing at `at`, facing Left, outside any incident group.
AttackerInfoComponent SnapshotAt(const AttackerInfoComponent& info, Vector2 at) {
    AttackerInfoComponent copy = info;
    copy.LastPosition = at;
    copy.LastFaceDir = GameEnums::DirX::Left;
    copy.IncidentGroupIndex = -1;
    return copy;
}

// The durations sit in every second column from valueB to valueJ, then valueM for the normal dish:
// the ward of the third skill dish, index 2, lasts valueF. An index outside 0 to 5 throws.
float DurationOf(const GameData::JsonObject::UnitActionValue& v, std::int32_t dish) {
    switch (dish) {
        case 0: return v.valueB;
        case 1: return v.valueD;
        case 2: return v.valueF;
        case 3: return v.valueH;
        case 4: return v.valueJ;
        case kVuzuvozNormalDish: return v.valueM;
        default: throw ZRException("A VUZUVOZ ward has the dish index " + std::to_string(dish));
    }
}

}  // namespace

// The id counts dishes from 1 while the index counts from 0: index 1 at skill level 3 ends in
// _2_3, and the normal dish, index 5, ends in _6 whatever level is passed.
std::string VuzuvozAuraEffectSetID(GameEnums::Faction faction, std::int32_t dish, std::int32_t skillLv) {
    std::string id = "A_VUZUVOZ_" + ZR::EnumToString(faction) + "_" + std::to_string(dish + 1);
    if (dish < kVuzuvozNormalDish) id += "_" + std::to_string(skillLv);
    return id;
}

// ---- normal attack ----

void VUZUVOZCombatStateAttackSystem::ProcessNormalAttack(BattleEntity& unitE, BattleEntity& targetE) {
    const std::int32_t group = AttackGroup(unitE, kSuspendAll);
    const std::string projectile = SkinEffectOf(step_, unitE, "DISH_MISSILE_6");
    BattleEntity* dish = Logic().CreateCurveFireAttackEntityWithCustomProjectile(unitE, targetE, group, PreAtkDelay(unitE),
                                                                                 projectile, 1, true);
    dish->isBattleNormalAttack(true);
    // This index leads the later steps to valueM, to an effect-set id without a level and past the
    // skill-row lookup.
    dish->AddBattleUnitVUZUVOZDishIndex(kVuzuvozNormalDish);
    DishHitEffects(*dish);
    dish->isBattleMainAttack(true);
    dish->isBattleAttackCancellable(true);
    ProcessHitSearchAI(unitE);
    unitE.ReplaceBattleEventUnitAnimCommand(GameEnums::UnitAnimCommand::BeginAttack);
}

// ---- skill ----

namespace {
// Seconds from the skill's firing at 30 frames a second: frame 37 gives 0, frame 48 gives 11/30 or
// about 0.37, and frame 88 gives 51/30 or 1.7.
constexpr float DishDelay(std::int32_t frame) {
    return static_cast<float>(frame - ActiveSkillSystem_VUZUVOZ::SKILL_PRE_DELAY_FRAME) / 30.0f;
}
}  // namespace

ActiveSkillSystem_VUZUVOZ::ActiveSkillSystem_VUZUVOZ(Systems::StepContext& s)
    : HeroKit(s, "VUZUVOZ_SKILL"),
      DISH_GEN_DELAYS{DishDelay(37), DishDelay(48), DishDelay(59), DishDelay(71), DishDelay(88)} {}

bool ActiveSkillSystem_VUZUVOZ::Fire(BattleEntity&, BattleEntity& owner, const UnitActiveSkill& row) {
    const float a = row.valueA;
    const std::int32_t group = AttackGroup(owner, kSuspendAttacker);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(DISH_GEN_DELAYS.size()); ++i) {
        // Two draws per dish, x first.
        const float dx = Random().Float(step_.battleName, -a, a);
        const float dy = Random().Float(step_.battleName, -DISH_Y_VAR, DISH_Y_VAR);
        // The landing spots are fixed now, from where she stands as the skill fires, though the
        // last dish leaves 1.7 s later. With valueA 3 and her at x 10, the dishes are aimed
        // between x 7 and 13.
        const Vector2 at = owner.position().Value;
        const Vector2 point{at.x + dx, at.y + dy};
        BattleEntity* dish = Logic().CreateCurveFireAttackEntityWithCustomPositionAndProjectile(
            owner, point, group, DISH_GEN_DELAYS[static_cast<std::size_t>(i)], SkinEffect(owner, Numbered("DISH_MISSILE_", i + 1)),
            1, true);
        dish->AddBattleUnitVUZUVOZDishIndex(i);
        // The facing follows the throw, not the owner, because the ward later drifts the way its
        // dish faced; an offset of exactly 0 counts as left.
        dish->ReplaceBattleFaceDir(dx > 0.0f ? GameEnums::DirX::Right : GameEnums::DirX::Left);
        DishHitEffects(*dish);
    }
    return true;
}

// ---- wards ----

namespace {
const Ecs::Matcher& TimerWithCurveFire() {
    static const Ecs::Matcher m = Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &BattleMatcher::BattleCurveFireAttack()});
    return m;
}
}  // namespace

VuzuvozAttackWardGenSystem::VuzuvozAttackWardGenSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(TimerWithCurveFire())), step_(step) {}

// A dish has landed once its timer is at 0 or below. The family is read from the dish's own
// snapshot, so the test does not need the thrower to be there still, and it keeps other families'
// curved shots out.
bool VuzuvozAttackWardGenSystem::Filter(BattleEntity* e) {
    if (!e->isEnabled() || !e->hasBattleCurveFireAttack() || !e->hasTimer() || e->timer().Value > 0.0f ||
        !e->hasBattleAttackerInfo()) {
        return false;
    }
    const auto* gd = e->battleAttackerInfo().GDUnit;
    return gd != nullptr && gd->family == "VUZUVOZ";
}

void VuzuvozAttackWardGenSystem::ExecuteEntities(std::vector<BattleEntity*>& dishes) {
    for (BattleEntity* dish : dishes) {
        if (!dish->hasBattleUnitVUZUVOZDishIndex()) throw ZRException("A VUZUVOZ dish has no dish index");
        const std::int32_t n = dish->battleUnitVUZUVOZDishIndex().Value;
        const auto& info = dish->battleAttackerInfo();
        const auto* gd = info.GDUnit;
        static const std::string none;
        const std::string* found = FindSkinEffect(step_, gd->family, gd->viewID, Numbered("DISH_WARD_", n + 1));
        const std::string& asset = found != nullptr ? *found : none;
        const auto& aim = dish->battleTargetInfo();
        const BattleEntity* target = step_.Entity(aim.Eid);
        const Vector2 at = target != nullptr && target->hasPosition() ? target->position().Value : aim.LastPosition;
        // A dish without a facing counts as facing left: a normal one then gives its ward a speed
        // of +2 along x, a skill dish gives -0.5.
        const bool faceRight = dish->hasBattleFaceDir() && dish->battleFaceDir().Value == GameEnums::DirX::Right;
        const bool normal = dish->isBattleNormalAttack();
        // The normal dish's ward bounces back towards her; a skill dish's drifts on outwards.
        const float speed = normal ? (faceRight ? -WARD_BOUNCE_SPEED_NORMAL : WARD_BOUNCE_SPEED_NORMAL)
                                   : (faceRight ? WARD_BOUNCE_SPEED_SKILL : -WARD_BOUNCE_SPEED_SKILL);

        BattleEntity* ward = step_.battle->CreateEntity();
        ward->AddBattleWard(gd->id);
        ward->AddBattleAsset(asset, AssetType::Other, "");
        ward->AddPosition(at);
        // 20/30 s, about 0.67. It has to start above 0, since the countdown lets go of a ward at 0
        // or below without replacing its value.
        ward->AddBattleUnitVUZUVOZTimerWardBounce(static_cast<float>(WARD_BOUNCE_FRAME) / 30.0f);
        ward->AddBattleUnitVUZUVOZDishIndex(n);
        ward->AddSpeed(speed);
        ward->AddYAxisSpeed(BattleRandom(step_).Float(step_.battleName, -0.5f, 0.5f));
        step_.Logic().AddAttackerInfo(*ward, SnapshotAt(info, at));
        ward->isBattleNormalAttack(normal);
    }
}

VuzuvozTimerWardBounceSystem::VuzuvozTimerWardBounceSystem(Systems::StepContext& step)
    : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleUnitVUZUVOZTimerWardBounce())) {
    group_->GetEntities(counting_);  // wards already thrown when the system is built
    for (BattleEntity* ward : counting_) ward->RetainCounted();
    // The handler holds a pointer to this system, so the destructor has to remove it. Each ward is
    // retained before it is listed and released when it leaves the list, which keeps the raw
    // pointers usable for wards destroyed in between.
    addedToken_ = group_->OnEntityAdded.Add([this](Ecs::GroupBase&, Ecs::Entity* e, int, Ecs::IComponent*) {
        e->RetainCounted();
        counting_.push_back(static_cast<BattleEntity*>(e));
    });
}

VuzuvozTimerWardBounceSystem::~VuzuvozTimerWardBounceSystem() {
    group_->OnEntityAdded.Remove(addedToken_);
    for (BattleEntity* ward : counting_) ward->ReleaseCounted();
}

void VuzuvozTimerWardBounceSystem::Execute() {
    if (counting_.empty() || group_->count() == 0 || step_.ReadyToDeactivate()) return;
    const float delta = step_.Delta();
    // Wards that entered while the walk runs wait for the next step, as with a copy of the group.
    const std::size_t n = counting_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        BattleEntity* ward = counting_[i];
        bool counts = ward->isEnabled() && ward->hasBattleUnitVUZUVOZTimerWardBounce();
        if (counts) {
            const float value = ward->battleUnitVUZUVOZTimerWardBounce().Value;
            counts = value > 0.0f;
            if (counts) {
                // Replaced rather than written in place, so the aura system's collector notices
                // the new value. It may fall below 0: at steps of 0.1 s, 0.67 ends near -0.03 on
                // the seventh.
                ward->ReplaceBattleUnitVUZUVOZTimerWardBounce(value - delta);
                counts = ward->hasBattleUnitVUZUVOZTimerWardBounce() && ward->battleUnitVUZUVOZTimerWardBounce().Value > 0.0f;
            }
        }
        if (counts) {
            // Wards still counting slide forward over the ended ones, which keeps their order: of
            // A, B and C with B over, A stays in slot 0 and C moves to slot 1.
            counting_[kept++] = ward;
        } else {
            ward->ReleaseCounted();
        }
    }
    // Cuts only the leftovers between kept and n, so wards added during the walk stay in the list
    // for the next step.
    counting_.erase(counting_.begin() + static_cast<std::ptrdiff_t>(kept), counting_.begin() + static_cast<std::ptrdiff_t>(n));
}

VuzuvozWardAuraOpenSystem::VuzuvozWardAuraOpenSystem(Systems::StepContext& step)
    : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleUnitVUZUVOZTimerWardBounce())),
      step_(step) {}

// The countdown drops a ward at its first value of 0 or less, so it causes no second change that
// could bring an opened ward back here.
bool VuzuvozWardAuraOpenSystem::Filter(BattleEntity* e) {
    return e->isEnabled() && e->hasBattleUnitVUZUVOZTimerWardBounce() && e->battleUnitVUZUVOZTimerWardBounce().Value <= 0.0f;
}

void VuzuvozWardAuraOpenSystem::ExecuteEntities(std::vector<BattleEntity*>& wards) {
    for (BattleEntity* ward : wards) {
        const std::string& ownerID = ward->battleWard().OwnerUnitID;
        const auto* unit = step_.gameData != nullptr ? step_.gameData->Get<GameData::JsonObject::Unit>(ownerID) : nullptr;
        if (unit == nullptr) throw ZRException("A VUZUVOZ ward's thrower " + ownerID + " has no unit row");
        const auto* values = step_.gameData->Get<GameData::JsonObject::UnitActionValue>(unit->family);
        if (values == nullptr) throw ZRException("The family " + unit->family + " has no action values");
        const std::int32_t n = ward->battleUnitVUZUVOZDishIndex().Value;
        const Vector2 at = ward->position().Value;
        const float d = DurationOf(*values, n);
        const float r = values->valueK;
        const auto& info = ward->battleAttackerInfo();
        // The normal dish's effect set has no level, so 0 just fills its place in the key and no
        // skill row is needed.
        std::int32_t skillLv = 0;
        if (n < kVuzuvozNormalDish) {
            const auto* skill = step_.gameData->Get<GameData::JsonObject::UnitActiveSkill>(info.currentActiveSkillID);
            if (skill == nullptr) throw ZRException("No skill row \"" + info.currentActiveSkillID + "\" for a VUZUVOZ ward");
            skillLv = skill->skillLv;
        }
        // The id is built only for a new key. References into a std::map stay valid as it grows,
        // so setID holds through the rest of the loop body.
        auto [set, made] = setIDs_.try_emplace({unit->Faction(), n, skillLv});
        if (made) set->second = VuzuvozAuraEffectSetID(unit->Faction(), n, skillLv);
        const std::string& setID = set->second;

        BattleEntity* aura = step_.battle->CreateEntity();
        aura->AddBattleActiveSkillAura(ward->id().Value, GameEnums::AuraType::Aura, d, r, setID);
        aura->AddBattleOwnerUnitEID(info.Eid);
        aura->AddPosition(at);
        aura->AddTimer(d);
        aura->AddFollowPosition(ward->id().Value);
        step_.Logic().AddAttackerInfo(*aura, SnapshotAt(info, at));

        ward->AddBattleWardAuraEid(aura->id().Value);
        // Without this the ward would keep drifting and take along the aura that follows it.
        ward->ReplaceSpeed(0.0f);
        ward->ReplaceYAxisSpeed(0.0f);
        ward->AddTimer(d);

        // A life time of 0: the area effect lasts as long as its aura.
        auto data = effects_.Fresh();
        data->pos = at;
        data->lifeTime = 0.0f;
        data->battleEntity = aura;
        data->prefabID = n == kVuzuvozNormalDish ? "dish_wp_area_2" : "heal_area_2";
        data->Initialize(step_.battleName);
        effects_.Show(*step_.battle, std::move(data), 0.0f);

        ward->AddBattleUnitVUZUVOZEventWardPlaced(d);
    }
}

}  // namespace Battle::Kits
