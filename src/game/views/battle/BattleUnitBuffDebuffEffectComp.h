#pragma once
// The buff and debuff marks of a unit below "ccEffCont": placed on the body's box and scaled to
// it, each shown until its longest announced duration has run out in battle time (or until it
// is hidden). While the battle is paused the visible marks stand still.
#include "game/views/BattleViewBase.h"

namespace Views::Battle {

class IBoundingBoxFollower;

class BattleUnitBuffDebuffEffectComp : public BattleViewBase {
public:
    // The box size the marks are made for.
    static constexpr float kRefHeight = 0.56f;
    static constexpr float kRefWidth = 1.02f;

    void Awake() override { FindMarks(); }
    void FindMarks();
    void Initialize();
    void SetTransform(Engine::SceneObject& mark);
    void InitializeBattleView(const std::string& battleName) override;
    void Reset();
    void ShowBuffEff(float duration);
    void ShowDebuffEff(float duration);
    void HideAllEff();
    void HideBuffEff();
    void HideDebuffEff();
    void Update() override;
    void OnBtlMgrAnyPaused(BattleManagerEntity* entity) override;
    void OnBtlMgrAnyUnpaused(BattleManagerEntity* entity) override;

    Engine::SceneObject* buffMark() const { return buffEff_; }
    Engine::SceneObject* debuffMark() const { return debuffEff_; }
    bool BuffShown() const { return buffEff_ != nullptr && buffEff_->activeSelf(); }
    bool DebuffShown() const { return debuffEff_ != nullptr && debuffEff_->activeSelf(); }
    float buffDuration() const { return buffDuration_; }
    float debuffDuration() const { return debuffDuration_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BattleUnitBuffDebuffEffectComp>(*this); }

private:
    static void PauseMark(Engine::SceneObject* mark, bool pause);

    Engine::SceneObject* buffEff_ = nullptr;
    Engine::SceneObject* debuffEff_ = nullptr;
    IBoundingBoxFollower* boundingBoxFollower_ = nullptr;
    float buffDuration_ = 0;
    float debuffDuration_ = 0;
    float bodyWidth_ = 0;
    float bodyHeight_ = 0;
};

}  // namespace Views::Battle
