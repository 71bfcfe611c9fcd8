#pragma once
// The small components of the party panel's template: the battle-state strip under each party
// card (MemberStatePanel: HP gauge, skill gauge, death cover, skill icon frame, join cooldown
// cover, shown while the hero's deck HP is above 0), the victory/defeat and stage-clear title
// animations with their amounts, reward cards and reward-orb event, and the boss notice's
// title. Publisher editions ("feature.publish.vask") show the China titles instead of the
// original ones.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contexts/BattleComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

class BattleContext;
class WorldEntity;
namespace ZR::Types::Valu {
class ValuObj;
}

namespace UI::Party {

// A part of the member strip that follows one hero of one battle (the gauges and covers).
class IMemberStatePart {
public:
    virtual ~IMemberStatePart() = default;
    virtual void SetBattleName(const std::string& battleName) = 0;
    // None unbinds.
    virtual void SetUnitEntity(WorldEntity* unitE) = 0;
    // The hero's interface stats for the party (parts that show none ignore it).
    virtual void SetUIStatEntity(WorldEntity*) {}
};

// Whether the publisher edition is on (the local configuration flag "feature.publish.vask").
void SetPublisherEdition(std::function<bool()> isPublisherEdition);
bool IsPublisherEdition();
// The Battle context of a battle name (none when it has none).
void SetBattleLookup(std::function<BattleContext*(const std::string&)> lookup);

class MemberStatePanel final : public Engine::Behaviour, public IBattleDeckAnyUnitHPListener {
public:
    MemberStatePanel() = default;
    MemberStatePanel(const MemberStatePanel& o)
        : Engine::Behaviour(o), IBattleDeckAnyUnitHPListener(o), HPGaugePanel(o.HPGaugePanel), HPGauge(o.HPGauge), SkillGaugePanel(o.SkillGaugePanel),
          SkillGauge(o.SkillGauge), DeadCover(o.DeadCover), SkillIconFrame(o.SkillIconFrame), JoinCooltimeCover(o.JoinCooltimeCover) {}
    ~MemberStatePanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MemberStatePanel>(*this); }

    Engine::ObjectRef HPGaugePanel, HPGauge, SkillGaugePanel, SkillGauge, DeadCover, SkillIconFrame, JoinCooltimeCover;

    void Init(const std::string& battleName, const std::string& partyID);
    // Binds a hero (never none: UnsetUnitEntity unbinds).
    void SetUnitEntity(WorldEntity& e);
    void UnsetUnitEntity();
    WorldEntity* GetUnitEntity() const { return _unitEntity; }
    void OnBattleDeckAnyUnitHP(BattleEntity* entity, int64_t value) override;

    const std::string& BattleName() const { return _battleName; }

private:
    IMemberStatePart* Part(const Engine::ObjectRef& ref) const;
    BattleEntity* ListenerEntity() const;
    void ShowAlive(bool alive);

    std::string _partyID;
    std::string _battleName;
    WorldEntity* _unitEntity = nullptr;
    mutable std::map<const Engine::SceneObject*, std::unique_ptr<IMemberStatePart>> covers_;
};

// The reward-orb event: add and remove are safe against changes from other threads.
class RewardOrbEvent {
public:
    using Handler = std::function<void()>;
    // Keeps one empty handler, as when created.
    void Reset();
    // A handle to remove the handler again.
    int Add(Handler handler);
    void Remove(int handle);
    void Raise();
    std::size_t Count() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 0;
};

// What both result animators share: the amounts, the animator with its "victory" trigger and
// "reward" bool, the playing flag and the reward-orb event.
class ResultAnimatorBase : public Engine::Behaviour {
public:
    ResultAnimatorBase() = default;
    ResultAnimatorBase(const ResultAnimatorBase& o)
        : Engine::Behaviour(o), GoldTextPanel(o.GoldTextPanel), GoldText(o.GoldText), CrystalTextPanel(o.CrystalTextPanel),
          CrystalText(o.CrystalText), Animator(o.Animator), RewardOrbCreationPosition(o.RewardOrbCreationPosition) {}

    bool IsPlayingAnimation = false;
    Engine::ObjectRef GoldTextPanel, GoldText, CrystalTextPanel, CrystalText, Animator, RewardOrbCreationPosition;
    RewardOrbEvent CreateRewardOrbEvent;

    void SetActiveGoldTextPanel(bool value);
    void SetActiveCrystalTextPanel(bool value);
    // Plain decimal, no grouping.
    void SetGoldText(std::int64_t value);
    void SetCrystalText(std::int64_t value);
    void PlayVictoryAnimation(bool isRewardExist);
    void OnAnimationFinishedEvent() { IsPlayingAnimation = false; }

protected:
    // Raises the reward-orb event and plays "CMN_AETHER_GET".
    void RaiseRewardOrb();
};

class BattleResultAnimator final : public ResultAnimatorBase {
public:
    BattleResultAnimator() = default;
    BattleResultAnimator(const BattleResultAnimator& o)
        : ResultAnimatorBase(o), VictoryTitleOrg(o.VictoryTitleOrg), VictoryTitleChina(o.VictoryTitleChina),
          DefeatTitleOrg(o.DefeatTitleOrg), DefeatTitleChina(o.DefeatTitleChina) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleResultAnimator>(*this); }

    Engine::ObjectRef VictoryTitleOrg, VictoryTitleChina, DefeatTitleOrg, DefeatTitleChina;

    void Start() override;
    void PlayDefeatAnimation();
    void OnBattleRewardOrbCreationEvent() { RaiseRewardOrb(); }
};

class StageClearAnimator final : public ResultAnimatorBase {
public:
    StageClearAnimator() = default;
    StageClearAnimator(const StageClearAnimator& o)
        : ResultAnimatorBase(o), TitleOrg(o.TitleOrg), TitleChina(o.TitleChina), ValuCardSlots(o.ValuCardSlots) {}
    ~StageClearAnimator() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StageClearAnimator>(*this); }

    Engine::ObjectRef TitleOrg, TitleChina;
    std::vector<Engine::ObjectRef> ValuCardSlots;

    static constexpr float CardScale = 0.6f;

    void Start() override;
    void OnStageClearRewardOrbCreationEvent() { RaiseRewardOrb(); }
    void SetActiveValuCardSlots(bool value);
    void SetValuObjs(const std::vector<std::shared_ptr<ZR::Types::Valu::ValuObj>>& valuObjs);
    std::vector<Engine::SceneObject*> ValuCards() const;

private:
    std::vector<std::pair<Engine::SceneObject*, std::weak_ptr<Engine::SceneObject>>> valuCards_;
};

class BossNotiAnimator final : public Engine::Behaviour {
public:
    BossNotiAnimator() = default;
    BossNotiAnimator(const BossNotiAnimator& o) : Engine::Behaviour(o), titleOrg(o.titleOrg), titleChina(o.titleChina) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BossNotiAnimator>(*this); }
    Engine::ObjectRef titleOrg, titleChina;
    void Start() override;
};

}  // namespace UI::Party
