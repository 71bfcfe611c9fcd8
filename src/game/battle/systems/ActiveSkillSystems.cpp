#include "game/battle/systems/ActiveSkillSystems.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contexts/BattleComponentsLookup.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerMatcher.h"
#include "contexts/BattleMatcher.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/battle/BattleMath.h"
#include "game/battle/LogicService.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "game/battle/systems/CrowdControlSystems.h"
#include "game/battle/kits/KitTable.h"
#include "game/battle/monsters/MonsterSkillTable.h"
#include "platform/ecs/EntityIndex.h"

namespace Battle::Systems {
namespace {

using GameEnums::ActiveSkillEffectType;
using GameEnums::AuraType;
using GameEnums::TeamType;

const Ecs::Matcher& TimerAndComponent(const Ecs::Matcher& other) {
    static std::vector<std::pair<const Ecs::Matcher*, std::unique_ptr<Ecs::Matcher>>> made;
    for (auto& [key, m] : made) {
        if (key == &other) return *m;
    }
    made.emplace_back(&other, std::make_unique<Ecs::Matcher>(Ecs::Matcher::AllOf({&BattleMatcher::Timer(), &other})));
    return *made.back().second;
}

bool TimerDone(const BattleEntity& e) { return e.hasTimer() && e.timer().Value <= 0.0f; }

void BodyEffect(BattleContext& battle, std::int32_t owner, const char* effect) {
    battle.CreateEntity()->AddBattleViewUnitBodyEffect(owner, effect, effect,
                                                       ZR::EntityView::BattleView::BodyEffectClearType::AfterTime, 3.0f);
}

class Reactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    Reactive(StepContext& step, const Ecs::Matcher& trigger)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(trigger)), step_(step), trigger_(trigger) {}

protected:
    bool Filter(BattleEntity* e) override { return e->isEnabled() && trigger_.Matches(*e) && Accepts(*e); }
    virtual bool Accepts(const BattleEntity& e) const = 0;
    void ExecuteEntities(std::vector<BattleEntity*>& entities) override {
        LogicService& logic = step_.Logic();
        for (BattleEntity* e : entities) Run(logic, *e);
    }
    virtual void Run(LogicService& logic, BattleEntity& e) = 0;

    BattleEntity* InCombatUnit(LogicService& logic, std::int32_t eid) const {
        BattleEntity* u = step_.Entity(eid);
        return u != nullptr && logic.IsBtlUnitInCombat(u) ? u : nullptr;
    }
    // The next tick: the interval is added in place, so that this write does not collect the
    // instance again; the countdown moves it while it is above 0.
    void NextTick(BattleEntity& inst) const {
        inst.battleActiveSkillDotDuration().Value += step_.Constant("DOT_EFFECT_INTERVAL");
    }

    StepContext& step_;
    const Ecs::Matcher& trigger_;
};

// ---- over time ----

class DotDamageTrigger final : public Reactive {
public:
    explicit DotDamageTrigger(StepContext& s) : Reactive(s, BattleMatcher::BattleActiveSkillDotDuration()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattleActiveSkillDotDamage() && e.battleActiveSkillDotDuration().Value <= 0.0f;
    }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto dot = inst.battleActiveSkillDotDamage();
        BattleEntity* target = InCombatUnit(logic, dot.OwnerEID);
        if (target == nullptr) return;  // no tick: the timer stays at or below 0
        const float givenADf = dot.DotValue * dot.ADRate;
        const float givenAPf = dot.DotValue * dot.APRate;
        const std::int64_t givenAD = Math::FloorToLong(givenADf);
        const std::int64_t givenAP = Math::FloorToLong(givenAPf);
        const std::int64_t ad = logic.CalcFinalAttackDamage(*target, Math::ToFloat(givenAD), 1, false, dot.ADIgnoreDef,
                                                            dot.ADPene, dot.ADAmp);
        const std::int64_t ap = logic.CalcFinalAbilityPower(*target, Math::ToFloat(givenAP), 1, false, dot.APIgnoreDef,
                                                            dot.APPene, dot.APAmp);
        logic.CreateBattleProxyDamage(ad, ap, dot.AttackerUnitID, dot.AttackerUnitTeam, dot.OwnerEID, false, -1, false);
        NextTick(inst);
    }
};

class DotHealTrigger final : public Reactive {
public:
    explicit DotHealTrigger(StepContext& s) : Reactive(s, BattleMatcher::BattleActiveSkillDotDuration()) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return e.hasBattleActiveSkillDotHeal() && e.battleActiveSkillDotDuration().Value <= 0.0f;
    }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto& heal = inst.battleActiveSkillDotHeal();
        if (InCombatUnit(logic, heal.OwnerEID) == nullptr) return;
        step_.battle->CreateEntity()->AddBattleProxyHeal(heal.DotValue, heal.OwnerEID, heal.HealerUnitID);
        NextTick(inst);
    }
};

// The repeated cleansings differ by kind, cleansing and view event.
enum class Cleanse { Buff, Debuff, Bleed, Poison, Burn };

class DotRemoveTrigger final : public Reactive {
public:
    DotRemoveTrigger(StepContext& s, Cleanse kind) : Reactive(s, BattleMatcher::BattleActiveSkillDotDuration()), kind_(kind) {}

protected:
    bool Accepts(const BattleEntity& e) const override {
        return OwnerOf(e) >= 0 && e.battleActiveSkillDotDuration().Value <= 0.0f;
    }
    void Run(LogicService& logic, BattleEntity& inst) override {
        BattleEntity* owner = InCombatUnit(logic, OwnerOf(inst));
        if (owner == nullptr) return;
        switch (kind_) {
            case Cleanse::Buff:
                if (logic.DispelUnit(*owner, true)) owner->ReplaceBattleViewDispelHappened(GameEnums::DispelType::DISPEL_REPEAT);
                break;
            case Cleanse::Debuff:
                if (logic.RecoveryUnitFor1Effect(*owner)) {
                    owner->ReplaceBattleViewRecoveryHappened(GameEnums::RecoveryType::RECOVERY_REPEAT);
                }
                break;
            case Cleanse::Bleed:
                Recover(logic, *owner, ActiveSkillEffectType::DOT_DMG_BLEED, GameEnums::RecoveryType::RECOVERY_DOT_DMG_BLEED);
                break;
            case Cleanse::Poison:
                Recover(logic, *owner, ActiveSkillEffectType::DOT_DMG_POISON,
                        GameEnums::RecoveryType::RECOVERY_DOT_DMG_POISON);
                break;
            case Cleanse::Burn:
                Recover(logic, *owner, ActiveSkillEffectType::DOT_DMG_BURN, GameEnums::RecoveryType::RECOVERY_DOT_DMG_BURN);
                break;
        }
        NextTick(inst);
    }

private:
    std::int32_t OwnerOf(const BattleEntity& e) const {
        switch (kind_) {
            case Cleanse::Buff: return e.hasBattleActiveSkillDotRemoveBuff() ? e.battleActiveSkillDotRemoveBuff().OwnerEID : -1;
            case Cleanse::Debuff:
                return e.hasBattleActiveSkillDotRemoveDebuff() ? e.battleActiveSkillDotRemoveDebuff().OwnerEID : -1;
            case Cleanse::Bleed:
                return e.hasBattleActiveSkillDotRemoveBleed() ? e.battleActiveSkillDotRemoveBleed().OwnerEID : -1;
            case Cleanse::Poison:
                return e.hasBattleActiveSkillDotRemovePoison() ? e.battleActiveSkillDotRemovePoison().OwnerEID : -1;
            case Cleanse::Burn: return e.hasBattleActiveSkillDotRemoveBurn() ? e.battleActiveSkillDotRemoveBurn().OwnerEID : -1;
        }
        return -1;
    }
    static void Recover(LogicService& logic, BattleEntity& owner, ActiveSkillEffectType type, GameEnums::RecoveryType view) {
        if (logic.RecoveryUnitDotDmg(owner, type)) owner.ReplaceBattleViewRecoveryHappened(view);
    }
    Cleanse kind_;
};

// ---- auras ----

// The units an aura walk can reach: the members of the units group in their order, each
// with its place in that order, indexed by x position (for the units an aura's radius spans)
// and by id (for the units holding an aura's instances). Built at the start of a walk and again
// whenever the group's members differ from those it was built from; positions do not change
// while the auras apply and remove their effects.
class AuraRoster {
public:
    // The group's members as a walk would snapshot them; the index is rebuilt when they changed.
    void Refresh(const std::vector<BattleEntity*>& members) {
        if (built_ && members == members_) return;
        built_ = true;
        members_ = members;
        byX_.clear();
        byId_.clear();
        xs_.assign(members_.size(), 0.0f);
        for (std::uint32_t rank = 0; rank < members_.size(); ++rank) {
            BattleEntity* u = members_[rank];
            if (!u->isEnabled()) continue;
            byId_.push_back({u->id().Value, rank});
            const float x = u->position().Value.x;
            xs_[rank] = x;
            if (x == x) byX_.push_back({x, rank});  // a NaN position is in no range
        }
        std::sort(byX_.begin(), byX_.end());
        std::sort(byId_.begin(), byId_.end());
    }
    // Starts a new walk: the members are snapshot again before its first aura.
    void Invalidate() { built_ = false; }

    // Appends the places of the units whose x lies in [lo, hi] (the comparisons of the
    // walk's own range test) and that `take` accepts.
    template <class Take>
    void InRange(float lo, float hi, std::vector<std::uint32_t>& out, Take take) const {
        auto it = std::lower_bound(byX_.begin(), byX_.end(), lo,
                                   [](const std::pair<float, std::uint32_t>& s, float v) { return s.first < v; });
        for (; it != byX_.end() && it->first <= hi; ++it) {
            if (take(it->second, *members_[it->second])) out.push_back(it->second);
        }
    }
    // The place of the unit with that id, when it is a member.
    bool PlaceOf(std::int32_t id, std::uint32_t& place) const {
        auto it = std::lower_bound(byId_.begin(), byId_.end(), std::pair<std::int32_t, std::uint32_t>{id, 0});
        if (it == byId_.end() || it->first != id) return false;
        place = it->second;
        return true;
    }
    BattleEntity* At(std::uint32_t place) const { return members_[place]; }
    /// The x position of the (enabled) member at that place when the roster was built.
    float X(std::uint32_t place) const { return xs_[place]; }
    std::size_t size() const { return members_.size(); }

private:
    bool built_ = false;
    std::vector<BattleEntity*> members_;
    std::vector<float> xs_;
    std::vector<std::pair<float, std::uint32_t>> byX_;
    std::vector<std::pair<std::int32_t, std::uint32_t>> byId_;
};

// Each aura of the walk's type visits, in the units group's order, the units its visit can act
// on: those its range spans and those it has to take something back from. A visit of any
// other unit would do nothing, so none is made.
class AuraWalk : public Ecs::IExecuteSystem {
public:
    AuraWalk(StepContext& step, AuraType type)
        : step_(step),
          type_(type),
          auras_(&step.battle->GetGroup(BattleMatcher::BattleActiveSkillAura())),
          units_(&step.battle->GetGroup(BattleMatcher::BattleUnit())) {}

    void Execute() override {
        if (auras_->count() == 0) return;
        LogicService& logic = step_.Logic();
        ++walk_;
        auras_->GetEntities(auraCopy_);
        roster_.Invalidate();
        for (BattleEntity* aura : auraCopy_) {
            if (!aura->isEnabled() || !aura->hasBattleActiveSkillAura() || aura->battleActiveSkillAura().Type != type_) {
                continue;
            }
            const BattleEntity* owner = step_.Entity(aura->battleActiveSkillAura().OwnerEID);
            const bool snapshot = aura->hasBattleAttackerInfo();
            if (!snapshot && (owner == nullptr || !logic.IsBtlUnitInCombat(owner))) continue;  // idle this step
            roster_.Refresh(units_->GetEntities(unitCopy_));
            BeginVisits(*aura);
            places_.clear();
            Reach(logic, *aura, snapshot ? nullptr : owner);
            std::sort(places_.begin(), places_.end());
            places_.erase(std::unique(places_.begin(), places_.end()), places_.end());
            for (const std::uint32_t place : places_) {
                BattleEntity* unit = roster_.At(place);
                if (unit->isEnabled()) Visit(logic, *aura, snapshot ? nullptr : owner, *unit, place);
            }
        }
        auraCopy_.clear();
        unitCopy_.clear();
        sidesUsed_ = 0;
    }

protected:
    /// Called before an aura visits the units, once the roster is current (a walk may look up
    /// what it needs once there).
    virtual void BeginVisits(BattleEntity&) {}
    /// Adds to `places_` the places (in the roster) of every unit whose visit can act.
    virtual void Reach(LogicService& logic, BattleEntity& aura, const BattleEntity* owner) = 0;
    /// Visits the unit at that place of the roster.
    virtual void Visit(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit,
                       std::uint32_t place) = 0;

    /// Whether the effect set offers anything to a unit of the aura's own side and of the other
    /// side; looked up once per set and walk.
    std::pair<bool, bool> SidesOf(LogicService& logic, const std::string& set) {
        for (std::size_t i = 0; i < sidesUsed_; ++i) {
            if (sides_[i].set == set) return {sides_[i].own, sides_[i].other};
        }
        if (sidesUsed_ == sides_.size()) sides_.emplace_back();
        SetSides& s = sides_[sidesUsed_++];
        s.set = set;  // into the storage of an earlier walk's text
        s.own = logic.SetOffersSide(set, true);
        s.other = logic.SetOffersSide(set, false);
        return {s.own, s.other};
    }
    /// Whether the member at that place stands in the aura's range (by its x in the roster).
    bool PlaceInRange(const BattleEntity& aura, std::uint32_t place) const {
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        const float ux = roster_.X(place);
        return x - r <= ux && ux <= x + r;
    }

    /// The units the aura's range spans, as far as `take` accepts them.
    template <class Take>
    void ReachInRange(const BattleEntity& aura, Take take) {
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        roster_.InRange(x - r, x + r, places_, take);
    }

    static bool InRange(const BattleEntity& aura, const BattleEntity& unit) {
        const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
        const float ux = unit.position().Value.x;
        return x - r <= ux && ux <= x + r;
    }
    static bool FromAura(const BattleEntity& inst, std::int32_t auraId) {
        return inst.hasBattleAuraEid() && inst.battleAuraEid().Value == auraId;
    }
    void Apply(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit) {
        const std::string& set = aura.battleActiveSkillAura().EffectSetID;
        const float bonus = aura.hasBattleActiveSkillBonus() ? aura.battleActiveSkillBonus().Value : 0.0f;
        if (owner != nullptr) {
            logic.ActivateActiveSkillBuffs(set, *owner, unit, aura.id().Value, bonus);
        } else {
            logic.ActivateActiveSkillBuffs(set, aura.battleAttackerInfo(), unit, aura.id().Value, bonus);
        }
    }

    StepContext& step_;
    AuraType type_;
    Ecs::Group<BattleEntity>* auras_;
    Ecs::Group<BattleEntity>* units_;
    std::vector<BattleEntity*> auraCopy_, unitCopy_;
    std::vector<BattleEntity*> known_;
    AuraRoster roster_;
    std::vector<std::uint32_t> places_;
    std::uint32_t walk_ = 0;  // counts the walks that had auras to walk

private:
    struct SetSides {
        std::string set;
        bool own = false, other = false;
    };
    std::vector<SetSides> sides_;  // the first `sidesUsed_` are this walk's; the others keep their storage
    std::size_t sidesUsed_ = 0;
};

class AuraTypeAura final : public AuraWalk {
public:
    explicit AuraTypeAura(StepContext& s) : AuraWalk(s, AuraType::Aura) {
        // Every change of an aura's instances (one made, ended, or its record replaced) tells
        // which aura's list of holders is out of date.
        using Ecs::Entity;
        using Ecs::GroupBase;
        using Ecs::IComponent;
        for (const int kind : {BattleComponentsLookup::BattleActiveSkillBuffDebuffInst,
                               BattleComponentsLookup::BattleActiveSkillDotHeal,
                               BattleComponentsLookup::BattleActiveSkillDotDamage}) {
            Ecs::Group<BattleEntity>& g =
                s.battle->GetGroup(Ecs::Matcher::AllOf({BattleComponentsLookup::BattleAuraEid, kind}));
            auto changed = [this](GroupBase&, Entity* e, int index, IComponent* c) { Changed(*e, index, c); };
            tokens_.push_back({&g, g.OnEntityAdded.Add(changed), g.OnEntityRemoved.Add(changed),
                               g.OnEntityUpdated.Add([this](GroupBase&, Entity* e, int index, IComponent* previous,
                                                            IComponent* next) {
                                   Changed(*e, index, previous);
                                   Changed(*e, index, next);
                               })});
        }
    }
    ~AuraTypeAura() override {
        for (const Watch& w : tokens_) {
            w.group->OnEntityAdded.Remove(w.added);
            w.group->OnEntityRemoved.Remove(w.removed);
            w.group->OnEntityUpdated.Remove(w.updated);
        }
    }

protected:
    // The units holding a buff or debuff, heal-over-time or damage-over-time instance of the
    // aura, found through the index of instances by aura id and kept until an instance of the
    // aura changes (each unit's own instances are only walked when it left the range and has
    // some of the aura's to lose). What one unit gets or loses touches only that unit's
    // instances.
    void BeginVisits(BattleEntity& aura) override {
        // Each holder that is a member of the roster is marked at its place, with a mark of this
        // aura's own, so that whether a unit holds something is one look.
        if (++mark_ == 0) {
            marks_.assign(marks_.size(), 0);
            mark_ = 1;
        }
        if (marks_.size() < roster_.size()) marks_.resize(roster_.size(), 0);
        held_.clear();
        auto hold = [this](std::int32_t owner) {
            std::uint32_t place = 0;
            if (!roster_.PlaceOf(owner, place) || marks_[place] == mark_) return;
            marks_[place] = mark_;
            held_.push_back(place);
        };
        Holders& h = HoldersOf(aura.id().Value);
        if (!h.current) {
            h.owners.clear();
            for (const BattleEntity* inst : ContextsExtensions::GetEntitiesWithBattleAuraEid(*step_.battle, aura.id().Value)) {
                if (inst->hasBattleActiveSkillBuffDebuffInst()) h.owners.push_back(inst->battleActiveSkillBuffDebuffInst().OwnerEID);
                if (inst->hasBattleActiveSkillDotHeal()) h.owners.push_back(inst->battleActiveSkillDotHeal().OwnerEID);
                if (inst->hasBattleActiveSkillDotDamage()) h.owners.push_back(inst->battleActiveSkillDotDamage().OwnerEID);
            }
            h.current = true;
        }
        for (const std::int32_t owner : h.owners) hold(owner);
    }
    // A unit in range that holds nothing of the aura gets its set, when the set has something
    // for the unit's side (the application refuses a unit of a side it has nothing for); a
    // holder out of range loses what it holds.
    void Reach(LogicService& logic, BattleEntity& aura, const BattleEntity* owner) override {
        const GameEnums::TeamType team = owner != nullptr ? owner->battleTeam().Value : aura.battleAttackerInfo().Team;
        const auto [toOwnSide, toOtherSide] = SidesOf(logic, aura.battleActiveSkillAura().EffectSetID);
        if (toOwnSide || toOtherSide) {
            const float x = aura.position().Value.x, r = aura.battleActiveSkillAura().Radius;
            roster_.InRange(x - r, x + r, places_, [&](std::uint32_t place, const BattleEntity& unit) {
                return marks_[place] != mark_ && (unit.battleTeam().Value == team ? toOwnSide : toOtherSide);
            });
        }
        for (const std::uint32_t place : held_) {
            if (!PlaceInRange(aura, place)) places_.push_back(place);
        }
    }
    void Visit(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit,
               std::uint32_t place) override {
        const std::int32_t uid = unit.id().Value;
        const bool holds = marks_[place] == mark_;
        if (InRange(aura, unit)) {
            if (!holds) Apply(logic, aura, owner, unit);
            return;
        }
        if (!holds) return;
        const std::int32_t auraId = aura.id().Value;
        known_.clear();
        for (const OwnerIndexT* index : ownerIndices()) {
            const std::vector<BattleEntity*>& list = index->GetEntities(uid);
            known_.insert(known_.end(), list.begin(), list.end());
        }
        for (BattleEntity* inst : known_) {
            if (inst->isEnabled() && FromAura(*inst, auraId)) logic.RemoveSkillBuffInstE(*inst);
        }
        known_.clear();
    }

private:
    using OwnerIndexT = Ecs::EntityIndex<BattleEntity, std::int32_t>;
    // The owner indices of the instance kinds an aura gives, looked up once.
    const std::array<const OwnerIndexT*, 3>& ownerIndices() {
        if (indices_[0] == nullptr) {
            auto index = [this](std::string_view name) {
                return &static_cast<const OwnerIndexT&>(step_.battle->GetEntityIndex(name));
            };
            indices_ = {index("BattleActiveSkillBuffDebuffInst"), index("BattleActiveSkillDotHeal"),
                        index("BattleActiveSkillDotDamage")};
        }
        return indices_;
    }
    // The owners of one aura's instances (a unit once per instance it holds), as last looked up.
    struct Holders {
        std::int32_t aura = 0;
        bool current = false;  // no instance of the aura changed since
        std::uint32_t walk = 0;  // the last walk that asked
        std::vector<std::int32_t> owners;
    };
    // The aura's entry; an entry no walk asked for since the walk before this one serves a new
    // aura (an aura gone or idle is simply looked up again when it asks).
    Holders& HoldersOf(std::int32_t auraId) {
        Holders* spare = nullptr;
        for (Holders& h : holders_) {
            if (h.aura == auraId) {
                h.walk = walk_;
                return h;
            }
            if (spare == nullptr && h.walk + 1 < walk_) spare = &h;
        }
        if (spare == nullptr) spare = &holders_.emplace_back();
        spare->aura = auraId;
        spare->current = false;
        spare->walk = walk_;
        return *spare;
    }
    // An instance of an aura was made, ended or replaced: `record` is the record of `index`
    // that changed (the aura id's own record when that one changed).
    void Changed(Ecs::Entity& e, int index, Ecs::IComponent* record) {
        const auto& inst = static_cast<const BattleEntity&>(e);
        std::int32_t auraId = 0;
        if (index == BattleComponentsLookup::BattleAuraEid && record != nullptr) {
            auraId = static_cast<const Battle::AuraEidComponent*>(record)->Value;
        } else if (inst.hasBattleAuraEid()) {
            auraId = inst.battleAuraEid().Value;
        } else {
            return;
        }
        for (Holders& h : holders_) {
            if (h.aura == auraId) h.current = false;
        }
    }
    struct Watch {
        Ecs::Group<BattleEntity>* group;
        Ecs::HandlerToken added, removed, updated;
    };
    std::vector<Watch> tokens_;
    std::vector<Holders> holders_;
    std::vector<std::uint32_t> marks_;  // by place: the mark of the last aura whose instance the unit holds
    std::uint32_t mark_ = 0;
    std::vector<std::uint32_t> held_;  // the places of this aura's holders
    std::array<const OwnerIndexT*, 3> indices_{};
};

class BuffAssignByBuffGenTypeAura final : public AuraWalk {
public:
    explicit BuffAssignByBuffGenTypeAura(StepContext& s) : AuraWalk(s, AuraType::BuffGen) {}

protected:
    // Only a unit in range can be reached (on either side: the unit lists the aura before the
    // set is offered).
    void Reach(LogicService&, BattleEntity& aura, const BattleEntity*) override {
        ReachInRange(aura, [](std::uint32_t, const BattleEntity&) { return true; });
    }
    void Visit(LogicService& logic, BattleEntity& aura, const BattleEntity* owner, BattleEntity& unit,
               std::uint32_t) override {
        if (!InRange(aura, unit)) return;
        const std::int32_t uid = unit.id().Value, auraId = aura.id().Value;
        // The unit's list of auras that reached it is read first: once reached, it is skipped
        // whatever else it holds.
        const bool listed = unit.hasBattleUnitAffectedAuraEids() &&
                            Contains(unit.battleUnitAffectedAuraEids().List, auraId);
        if (listed) return;
        auto fromThis = [&](const std::vector<BattleEntity*>& list) {
            return std::any_of(list.begin(), list.end(), [&](BattleEntity* i) { return FromAura(*i, auraId); });
        };
        if (fromThis(ContextsExtensions::GetEntitiesWithBattleActiveSkillBuffDebuffInst(*step_.battle, uid)) ||
            fromThis(ContextsExtensions::GetEntitiesWithBattleShieldInst(*step_.battle, uid))) {
            return;
        }
        // The passive-effect instances that apply to the unit: its own and its team's.
        auto activeFromThis = [&](const std::vector<BattleEntity*>& list) {
            return std::any_of(list.begin(), list.end(), [&](BattleEntity* i) {
                return i->hasBattleUnitPassiveEffectActiveType() && FromAura(*i, auraId);
            });
        };
        if (activeFromThis(ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerEid(*step_.battle, uid)) ||
            activeFromThis(ContextsExtensions::GetEntitiesWithBattleUnitPassiveEffectOwnerPartyTeam(
                *step_.battle, unit.battleTeam().Value))) {
            return;
        }
        std::vector<std::int32_t> affected =
            unit.hasBattleUnitAffectedAuraEids() ? unit.battleUnitAffectedAuraEids().List : std::vector<std::int32_t>{};
        affected.push_back(auraId);
        unit.ReplaceBattleUnitAffectedAuraEids(std::move(affected));
        Apply(logic, aura, owner, unit);
    }

private:
    static bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

class AuraRemove final : public Reactive {
public:
    explicit AuraRemove(StepContext& s) : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillAura())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService&, BattleEntity& aura) override { aura.isBattleDestroyed(true); }
};

class AuraTypeAuraRemoved final : public Reactive {
public:
    explicit AuraTypeAuraRemoved(StepContext& s) : Reactive(s, BattleMatcher::BattleDestroyed()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.hasBattleActiveSkillAura() && e.isBattleDestroyed(); }
    void Run(LogicService& logic, BattleEntity& aura) override {
        ids_.clear();
        for (BattleEntity* e : ContextsExtensions::GetEntitiesWithBattleAuraEid(*step_.battle, aura.id().Value)) {
            if (!e->hasBattleShieldInst()) ids_.push_back(e->id().Value);  // shields run out on their own
        }
        for (std::int32_t id : ids_) {
            if (BattleEntity* inst = step_.Entity(id)) logic.RemoveSkillBuffInstE(*inst);
        }
        ids_.clear();
    }

private:
    std::vector<std::int32_t> ids_;
};

// ---- ends of effect instances ----

class DmgRestoreFinished final : public Reactive {
public:
    explicit DmgRestoreFinished(StepContext& s)
        : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillDmgRestore())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto& r = inst.battleActiveSkillDmgRestore();
        const std::int64_t accum = inst.hasBattleActiveSkillAccumHP() ? inst.battleActiveSkillAccumHP().Value : 0;
        const std::int64_t amount = Math::FloatMulti(accum, r.Value / 100.0f);
        BattleEntity* owner = InCombatUnit(logic, r.OwnerEID);
        if (amount < 1 || owner == nullptr) return;
        const auto* gd = owner->hasBattleGDUnit() ? owner->battleGDUnit().GDUnit : nullptr;
        step_.battle->CreateEntity()->AddBattleProxyHeal(amount, r.OwnerEID, gd != nullptr ? gd->id : std::string());
        BodyEffect(*step_.battle, r.OwnerEID, "heal_1");
    }
};

class DmgAccFinished final : public Reactive {
public:
    explicit DmgAccFinished(StepContext& s) : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillDmgAcc())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& inst) override {
        const auto& a = inst.battleActiveSkillDmgAcc();
        const std::int64_t accum = inst.hasBattleActiveSkillAccumHP() ? inst.battleActiveSkillAccumHP().Value : 0;
        const std::int64_t amount = Math::FloatMulti(accum, a.Value / 100.0f);
        if (amount < 1) return;
        logic.CreateBattleProxyDamage(amount, 0, "DMG_ACC", TeamType::User, a.OwnerEID, false, -1, false);
    }
};

class ActiveSkillBuffRemove final : public Reactive {
public:
    explicit ActiveSkillBuffRemove(StepContext& s)
        : Reactive(s, TimerAndComponent(BattleMatcher::BattleActiveSkillEffectInst())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& inst) override { logic.RemoveSkillBuffInstE(inst); }
};

// ---- cooltimes ----

class CooltimeReset final : public Reactive {
public:
    explicit CooltimeReset(StepContext& s) : Reactive(s, TimerAndComponent(BattleMatcher::BattleUnitCooltimeReset())) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return TimerDone(e); }
    void Run(LogicService& logic, BattleEntity& request) override {
        request.isBattleDestroyed(true);
        const auto r = request.battleUnitCooltimeReset();
        BattleEntity* unit = InCombatUnit(logic, r.UnitEid);
        if (unit == nullptr) return;
        const auto* gd = unit->hasBattleGDUnit() ? unit->battleGDUnit().GDUnit : nullptr;
        if (gd != nullptr && gd->IsMonTypeBossOrElite()) return;
        const float full = unit->battleFinalStatCooltime().Value;
        const float share = full * r.Value;
        unit->ReplaceBattleActiveSkillCooltime(Math::Min(full, share / 100.0f));
        if (r.WithEffect) BodyEffect(*step_.battle, r.UnitEid, r.IsEnemyEffect ? "damage_hypnosis_000" : "damage_hypnosis_002");
        BodyEffect(*step_.battle, r.UnitEid, r.IsEnemyEffect ? "BE/DEBUFF_COOL" : "BE/BUFF_COOL");
    }
};

class CooltimeResetFlagRemove final : public Reactive {
public:
    explicit CooltimeResetFlagRemove(StepContext& s) : Reactive(s, BattleMatcher::BattleActiveSkillCooltime()) {}

protected:
    bool Accepts(const BattleEntity& e) const override { return e.battleActiveSkillCooltime().Value <= 0.0f; }
    void Run(LogicService&, BattleEntity& unit) override { unit.isBattleUnitAtkCooltimeResetOn(false); }
};

}  // namespace

// ---- the skills' shared part ----

namespace {
// The dispatch of the feature whose skill systems are being built.
thread_local const std::shared_ptr<SkillTriggerDispatch>* building = nullptr;
}  // namespace

SkillTriggerDispatch::SkillTriggerDispatch(BattleContext& battle)
    : collector_(battle.CreateCollector(BattleMatcher::BattleTimerPreSkillDelay())) {
    collector_->SetWaker(this, 0);
}

SkillTriggerDispatch::~SkillTriggerDispatch() {
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

std::size_t SkillTriggerDispatch::Register(const void* owner, const std::vector<std::string>& skillIds) {
    const std::size_t slot = slots_.size();
    slots_.push_back(Slot{owner, {}});
    turns_.Add();
    for (const std::string& id : skillIds) routes_[id].push_back(slot);
    return slot;
}

void SkillTriggerDispatch::Activate() { collector_->Activate(); }

void SkillTriggerDispatch::Deactivate() {
    collector_->Deactivate();
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void SkillTriggerDispatch::Clear() {
    collector_->ClearCollectedEntities();
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void SkillTriggerDispatch::ClearSlot(std::size_t slot) {
    Slot& s = slots_[slot];
    for (BattleEntity* e : s.queue) e->Release(s.owner);
    s.queue.clear();
}

void SkillTriggerDispatch::Queue(std::size_t slot, BattleEntity* e) {
    Slot& s = slots_[slot];
    if (std::find(s.queue.begin(), s.queue.end(), e) != s.queue.end()) return;  // collected once per turn
    e->Retain(s.owner);
    s.queue.push_back(e);
    turns_.Queued(slot);
}

void SkillTriggerDispatch::Wake(std::uint32_t) {
    turns_.Collected();
}

void SkillTriggerDispatch::Drain() {
    const std::size_t n = collector_->count();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
        BattleEntity* e = collector_->at(i);
        if (!e->hasBattleActiveSkillTriggered()) continue;  // no skill system would keep it
        const auto route = routes_.find(e->battleActiveSkillTriggered().SkillID);
        if (route != routes_.end()) {
            for (const std::size_t slot : route->second) Queue(slot, e);
        } else if (uncast_ < slots_.size()) {
            Queue(uncast_, e);
        }
    }
    collector_->ClearCollectedEntities();
}

std::vector<BattleEntity*>& SkillTriggerDispatch::Take(std::size_t slot) {
    turns_.Begin(slot);
    Drain();
    return slots_[slot].queue;
}

ActiveSkillSystemBase::ActiveSkillSystemBase(StepContext& step, std::string categoryID)
    : step_(step),
      _units(&step.battle->GetGroup(BattleMatcher::BattleUnit())),
      _categoryID(std::move(categoryID)),
      _battleName(step.battleName),
      _proxyPauseEs(&step.manager->GetGroup(BattleManagerMatcher::BtlMgrProxyPauseBySkill())) {
    step.castSkillCategories.insert(_categoryID);
    std::vector<std::string> ids;
    if (step.gameData != nullptr) {
        for (const auto* row : step.gameData->GetList<GameData::JsonObject::UnitActiveSkill>()) {
            if (row->categoryID == _categoryID && _gdSkillDic.emplace(row->id, row).second) ids.push_back(row->id);
        }
    }
    // The skill systems of one feature share the feature's dispatch; one built on its own has its own.
    triggers_ = building != nullptr ? *building : std::make_shared<SkillTriggerDispatch>(*step.battle);
    slot_ = triggers_->Register(this, ids);
}

ActiveSkillSystemBase::~ActiveSkillSystemBase() {
    triggers_->ClearSlot(slot_);
    for (BattleEntity* e : buffer_) e->Release(this);
}

void ActiveSkillSystemBase::TakeUncastSkills() {
    takesUncast_ = true;
    triggers_->TakeUncast(slot_);
}

void ActiveSkillSystemBase::Activate() { triggers_->Activate(); }
void ActiveSkillSystemBase::Deactivate() { triggers_->Deactivate(); }
void ActiveSkillSystemBase::Clear() { triggers_->Clear(); }

Ecs::CollectorBase* ActiveSkillSystemBase::trigger() { return triggers_->Gate(slot_); }

void ActiveSkillSystemBase::Execute() {
    struct Turn {
        SkillTriggerDispatch& dispatch;
        ~Turn() { dispatch.EndTurn(); }
    } turn{*triggers_};
    std::vector<BattleEntity*>& queue = triggers_->Take(slot_);
    if (queue.empty()) return;
    // The queue's entries are retained by this system: those that pass stay retained while the
    // list executes, the others are let go.
    for (BattleEntity* e : queue) {
        if (Filter(e)) {
            buffer_.push_back(e);
        } else {
            e->Release(this);
        }
    }
    queue.clear();
    if (buffer_.empty()) return;
    struct Release {
        ActiveSkillSystemBase* self;
        ~Release() {
            for (BattleEntity* e : self->buffer_) e->Release(self);
            self->buffer_.clear();
        }
    } release{this};
    ExecuteEntities(buffer_);
}

bool ActiveSkillSystemBase::IsOwnerValid(const BattleEntity* owner) const {
    if (owner == nullptr) return false;
    LogicService& logic = step_.Logic();
    return logic.IsBtlUnitInCombat(owner) && !logic.IsBtlUnitDisabled(*owner);
}

bool ActiveSkillSystemBase::Filter(BattleEntity* e) {
    if (!e->isEnabled() || !e->hasBattleActiveSkillTriggered()) return false;
    const std::string& skill = e->battleActiveSkillTriggered().SkillID;
    const bool mine = _gdSkillDic.count(skill) != 0 || (takesUncast_ && !triggers_->Casts(skill));
    return mine && e->hasBattleTimerPreSkillDelay() && e->battleTimerPreSkillDelay().Value <= 0.0f &&
           !e->isBattleDestroyed();
}

void ActiveSkillSystemBase::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    for (BattleEntity* trigger : triggers) {
        const std::int32_t ownerId = trigger->battleActiveSkillTriggered().OwnerEID;
        BattleEntity* owner = step_.Entity(ownerId);
        if (owner == nullptr) {
            trigger->isBattleDestroyed(true);  // its caster is gone: the skill is dropped
            continue;
        }
        bool pending = false;
        for (BattleManagerEntity* p : *_proxyPauseEs) {
            if (p->btlMgrProxyPauseBySkill().UnitEid == ownerId) pending = true;
        }
        if (pending) {
            trigger->ReplaceBattleTimerPreSkillDelay(0.0f);  // waits for its pause, collected again
            continue;
        }
        trigger->isBattleDestroyed(true);
        const auto* gd = owner->hasBattleGDUnit() ? owner->battleGDUnit().GDUnit : nullptr;
        if ((gd == nullptr || !gd->IsMonsterTypeAnim()) && _battleName != "IdleBattle") {
            step_.manager->CreateEntity()->AddBtlMgrProxyPauseBySkill(false, false, ownerId);
        }
        if (owner->hasBattleTeam() && owner->battleTeam().Value == TeamType::User && step_.world != nullptr) {
            step_.world->CreateEntity()->AddWorldBattleUnitActiveSkillUsed(gd != nullptr ? gd->id : std::string(),
                                                                          _battleName);
        }
    }
}

UnitActiveSkillSystems::UnitActiveSkillSystems(StepContext& step) : Feature("UnitActiveSkillSystems") {
    // The heroes' kits, then the monsters', bosses' and team synergies' skills, all on one
    // collector of the skill triggers.
    const auto dispatch = std::make_shared<SkillTriggerDispatch>(*step.battle);
    struct Building {
        const std::shared_ptr<SkillTriggerDispatch>* previous;
        explicit Building(const std::shared_ptr<SkillTriggerDispatch>& d) : previous(building) { building = &d; }
        ~Building() { building = previous; }
    } scope(dispatch);
    Kits::AddHeroKits(*this, step);
    Monsters::AddMonsterSkills(*this, step);
    Add<DotDamageTrigger>(step);
    Add<DotHealTrigger>(step);
    Add<DotRemoveTrigger>(step, Cleanse::Buff);
    Add<DotRemoveTrigger>(step, Cleanse::Debuff);
    Add<DotRemoveTrigger>(step, Cleanse::Bleed);
    Add<DotRemoveTrigger>(step, Cleanse::Poison);
    Add<DotRemoveTrigger>(step, Cleanse::Burn);
    Add<AuraTypeAura>(step);
    Add<BuffAssignByBuffGenTypeAura>(step);
    Add<DmgRestoreFinished>(step);
    Add<DmgAccFinished>(step);
    Add(MakeWardRemoveSystem(step));
    Add<AuraRemove>(step);
    Add<ActiveSkillBuffRemove>(step);
    Add<AuraTypeAuraRemoved>(step);
}

std::unique_ptr<Ecs::ISystem> MakeCooltimeResetSystem(StepContext& s) { return std::make_unique<CooltimeReset>(s); }
std::unique_ptr<Ecs::ISystem> MakeCooltimeResetFlagRemoveSystem(StepContext& s) {
    return std::make_unique<CooltimeResetFlagRemove>(s);
}

}  // namespace Battle::Systems
