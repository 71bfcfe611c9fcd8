#include "game/battle/systems/GlobalSkillSystems.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "contexts/BattleMatcher.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/battle/monsters/SynergySkills.h"

namespace Battle::Systems {
namespace {

const Ecs::Matcher& InstanceWithTimer() {
    static const Ecs::Matcher m =
        Ecs::Matcher::AllOf({&BattleMatcher::BattleGlobalSkillInst(), &BattleMatcher::BattleGlobalSkillTimer()});
    return m;
}

class GlobalSkillTimer final : public Ecs::IExecuteSystem {
public:
    explicit GlobalSkillTimer(StepContext& step)
        : step_(step), group_(&step.battle->GetGroup(BattleMatcher::BattleGlobalSkillTimer())) {}
    void Execute() override {
        if (step_.ReadyToDeactivate()) return;
        const float d = step_.Delta();
        const bool combat = step_.ManagerInCombat();
        for (BattleEntity* e : *group_) {
            const float value = e->battleGlobalSkillTimer().Value;
            if (value <= 0.0f || !combat) continue;
            e->ReplaceBattleGlobalSkillTimer(value - d);
        }
    }

private:
    StepContext& step_;
    Ecs::Group<BattleEntity>* group_;
};

class IntervalReactive : public Ecs::ReactiveSystem<BattleEntity> {
public:
    explicit IntervalReactive(StepContext& step)
        : Ecs::ReactiveSystem<BattleEntity>(step.battle->CreateCollector(BattleMatcher::BattleGlobalSkillTimer())),
          step_(step) {}

protected:
    bool Filter(BattleEntity* e) override {
        return e->isEnabled() && InstanceWithTimer().Matches(*e) && e->battleGlobalSkillTimer().Value <= 0.0f;
    }
    StepContext& step_;
};

class GlobalSkillIntervalTypeTrigger final : public IntervalReactive {
public:
    using IntervalReactive::IntervalReactive;

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& instances) override {
        for (BattleEntity* inst : instances) {
            const auto& c = inst->battleGlobalSkillInst();
            const auto* skill = c.GlobalSkill;
            BattleEntity* trigger = step_.battle->CreateEntity();
            trigger->AddBattleGlobalSkillTriggered(c.Team, skill);
            trigger->AddBattleTimerGlobalSkillPreDelay(skill != nullptr ? skill->effectDelay : 0.0f);
            BattleEntity* event = step_.battle->CreateEntity();
            event->AddBattleEventGlobalSkillTriggered(skill != nullptr ? skill->id : std::string(), c.Team);
            event->isBattleDestroyed(true);
        }
    }
};

class GlobalSkillIntervalTimerReset final : public IntervalReactive {
public:
    using IntervalReactive::IntervalReactive;

protected:
    void ExecuteEntities(std::vector<BattleEntity*>& instances) override {
        for (BattleEntity* inst : instances) {
            const auto* skill = inst->battleGlobalSkillInst().GlobalSkill;
            if (skill == nullptr || !(skill->triggerInterval > 0.0f)) continue;
            inst->ReplaceBattleGlobalSkillTimer(inst->battleGlobalSkillTimer().Value + skill->triggerInterval);
        }
    }
};

}  // namespace

GlobalSkillTriggerDispatch::GlobalSkillTriggerDispatch(BattleContext& battle)
    : collector_(battle.CreateCollector(BattleMatcher::BattleTimerGlobalSkillPreDelay())) {
    collector_->SetWaker(this, 0);
}

GlobalSkillTriggerDispatch::~GlobalSkillTriggerDispatch() {
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

std::size_t GlobalSkillTriggerDispatch::Register(const std::string& skillID) {
    ids_.push_back(skillID);
    slots_.emplace_back();
    turns_.Add();
    return slots_.size() - 1;
}

void GlobalSkillTriggerDispatch::Activate() { collector_->Activate(); }

void GlobalSkillTriggerDispatch::Deactivate() {
    collector_->Deactivate();
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void GlobalSkillTriggerDispatch::Clear() {
    collector_->ClearCollectedEntities();
    for (std::size_t i = 0; i < slots_.size(); ++i) ClearSlot(i);
}

void GlobalSkillTriggerDispatch::ClearSlot(std::size_t slot) {
    for (BattleEntity* e : slots_[slot]) Release(e);
    slots_[slot].clear();
}

void GlobalSkillTriggerDispatch::Drain() {
    const std::size_t n = collector_->count();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
        BattleEntity* e = collector_->at(i);
        if (!e->hasBattleGlobalSkillTriggered()) continue;  // no global-skill system would keep it
        const auto* skill = e->battleGlobalSkillTriggered().GlobalSkill;
        if (skill == nullptr) continue;
        for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
            if (ids_[slot] != skill->id) continue;
            std::vector<BattleEntity*>& queue = slots_[slot];
            if (std::find(queue.begin(), queue.end(), e) != queue.end()) continue;  // collected once per turn
            e->RetainCounted();
            queue.push_back(e);
            turns_.Queued(slot);
        }
    }
    collector_->ClearCollectedEntities();
}

void GlobalSkillTriggerDispatch::Wake(std::uint32_t) {
    turns_.Collected();
}

std::vector<BattleEntity*>& GlobalSkillTriggerDispatch::Take(std::size_t slot) {
    turns_.Begin(slot);
    Drain();
    return slots_[slot];
}

GlobalSkillSystemBase::GlobalSkillSystemBase(StepContext& step, std::string skillID,
                                             std::shared_ptr<GlobalSkillTriggerDispatch> dispatch)
    : step_(step),
      _units(&step.battle->GetGroup(BattleMatcher::BattleUnit())),
      _skillID(std::move(skillID)),
      triggers_(dispatch ? std::move(dispatch) : std::make_shared<GlobalSkillTriggerDispatch>(*step.battle)) {
    slot_ = triggers_->Register(_skillID);
    if (step.gameData != nullptr) {
        try {
            _gdSkill = step.gameData->Get<GameData::JsonObject::GlobalSkill>(std::string_view(_skillID));
        } catch (const ZRException&) {
            _gdSkill = nullptr;  // game data without a global-skill table
        }
    }
}

GlobalSkillSystemBase::~GlobalSkillSystemBase() {
    triggers_->ClearSlot(slot_);
    for (BattleEntity* e : buffer_) GlobalSkillTriggerDispatch::Release(e);
}

void GlobalSkillSystemBase::Activate() { triggers_->Activate(); }
void GlobalSkillSystemBase::Deactivate() { triggers_->Deactivate(); }
void GlobalSkillSystemBase::Clear() { triggers_->Clear(); }

Ecs::CollectorBase* GlobalSkillSystemBase::trigger() { return triggers_->Gate(slot_); }

void GlobalSkillSystemBase::Execute() {
    struct Turn {
        GlobalSkillTriggerDispatch& dispatch;
        ~Turn() { dispatch.EndTurn(); }
    } turn{*triggers_};
    std::vector<BattleEntity*>& queue = triggers_->Take(slot_);
    if (queue.empty()) return;
    // The queue's entries are held for this system: those that pass stay held while the list
    // executes, the others are let go.
    for (BattleEntity* e : queue) {
        if (Filter(e)) {
            buffer_.push_back(e);
        } else {
            GlobalSkillTriggerDispatch::Release(e);
        }
    }
    queue.clear();
    if (buffer_.empty()) return;
    struct Release {
        GlobalSkillSystemBase* self;
        ~Release() {
            for (BattleEntity* e : self->buffer_) GlobalSkillTriggerDispatch::Release(e);
            self->buffer_.clear();
        }
    } release{this};
    ExecuteEntities(buffer_);
}

bool GlobalSkillSystemBase::Filter(BattleEntity* e) {
    if (!e->isEnabled() || !e->hasBattleGlobalSkillTriggered() || e->isBattleDestroyed()) return false;
    const auto* skill = e->battleGlobalSkillTriggered().GlobalSkill;
    return skill != nullptr && skill->id == _skillID && e->hasBattleTimerGlobalSkillPreDelay() &&
           e->battleTimerGlobalSkillPreDelay().Value <= 0.0f;
}

void GlobalSkillSystemBase::ExecuteEntities(std::vector<BattleEntity*>& triggers) {
    for (BattleEntity* trigger : triggers) {
        trigger->isBattleDestroyed(true);
        const auto& t = trigger->battleGlobalSkillTriggered();
        BattleEntity* event = step_.battle->CreateEntity();
        event->AddBattleEventGlobalSkillFinished(t.GlobalSkill->id, t.Team);
        event->isBattleDestroyed(true);
    }
}

GlobalSkillSystems::GlobalSkillSystems(StepContext& step) : Feature("GlobalSkillSystems") {
    Add<GlobalSkillTimer>(step);
    Add<GlobalSkillIntervalTypeTrigger>(step);
    // The six synergy skills apply their own effects over this frame, in the table's order, on
    // one collector of the triggers.
    const auto dispatch = std::make_shared<GlobalSkillTriggerDispatch>(*step.battle);
    for (auto& synergy : Monsters::MakeSynergySystems(step, dispatch)) Add(std::move(synergy));
    Add<GlobalSkillIntervalTimerReset>(step);
}

}  // namespace Battle::Systems
