#pragma once
// Sections of the first chapter's parts that play in the first field battle.
//
// AboutActiveSkillSection waits, with the battle running, until a member of the main-battle party
// has its active skill nearly charged (less than a tenth of its cooltime left), then freezes the
// battle (time rate 0), shows its second page and lifts the first shown skill gauge of the party
// panel above the dimming layer. Its proceed (the Finish button) and a chapter that ends early
// alike put the gauge back and restore the time rate of the moment it froze.
#include <memory>
#include <optional>

#include "game/tutorial/TutorialSection.h"

namespace ZR::Tutorial::Tut001A {

inline constexpr const char* kPartyPanelPath = "BattleSceneUI/MenuWinBase/FieldBattle/Party";
// A member's active skill is nearly charged below this share of its cooltime left.
inline constexpr float kNearlyChargedRatio = 0.1f;

class AboutActiveSkillSection final : public TutorialSection {
public:
    AboutActiveSkillSection() = default;
    AboutActiveSkillSection(const AboutActiveSkillSection& o)
        : TutorialSection(o), TargetBoard(o.TargetBoard), Highlight(o.Highlight), SubsectionA(o.SubsectionA),
          SubsectionB(o.SubsectionB), FinishButton(o.FinishButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutActiveSkillSection>(*this); }

    Engine::ObjectRef TargetBoard, Highlight, SubsectionA, SubsectionB;
    // The button on the second page whose click calls OnClickFinishButton.
    Engine::ObjectRef FinishButton;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnClickFinishButton() { TriggerProceedNextTutorialSectionEvent(); }
    // Puts the gauge back and thaws the battle; safe to repeat.
    void Restore();
    void OnChapterEnding() override { Restore(); }

private:
    // True once some member qualifies (the section has then frozen the battle or aborted).
    bool Step();
    void Freeze();
    bool waiting_ = false, hooked_ = false;
    std::optional<float> keptRate_;
    Engine::SceneObject* gauge_ = nullptr;
    Engine::SceneObject* gaugeParent_ = nullptr;
    std::size_t gaugeIndex_ = 0;
};

}  // namespace ZR::Tutorial::Tut001A
