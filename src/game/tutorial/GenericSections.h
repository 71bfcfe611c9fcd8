#pragma once
// The reusable steps of a chapter: wait for the press of one control (with a village branch or a
// one-time reward handed out first), or wait for a Next control of the chapter's template.
#include <memory>
#include <string>

#include "game/tutorial/TutorialSection.h"

namespace ZR::Tutorial {

class ClickableTargetPointer;

// Waits for the press that its pointer hooks; without a pointer it waits for whatever a subclass
// or another component does.
class M3TutorialSection : public TutorialSection {
public:
    M3TutorialSection() = default;
    M3TutorialSection(const M3TutorialSection& o) : TutorialSection(o), ClickableTargetPointer(o.ClickableTargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M3TutorialSection>(*this); }

    Engine::ObjectRef ClickableTargetPointer;  // the object of the section's pointer (may be unset)

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;

protected:
    ZR::Tutorial::ClickableTargetPointer* TargetPointer() const;
    void InitClickableTargetPointer(ITutorialToolkit& toolkit);
    // Activation failures abort the section with the pointer's message.
    void SetActiveClickableTargetPointer(bool value);
};

// Goes on to the second successor when the village building is open, else to the first.
class EnterVillageSection final : public M3TutorialSection {
public:
    EnterVillageSection() = default;
    EnterVillageSection(const EnterVillageSection& o) : M3TutorialSection(o), BuildingID(o.BuildingID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EnterVillageSection>(*this); }
    std::string BuildingID;
    TutorialSection* GetNextTutorialSection() override;
};

// Waits for OnClickNextButton, which a control of the chapter's template calls.
class M4TutorialSection : public TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M4TutorialSection>(*this); }
    void Proceed() override {}
    void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }
};

// Hands out a one-time reward (when not taken yet) and waits for its pointer's press meanwhile.
class M6TutorialSection final : public M3TutorialSection {
public:
    M6TutorialSection() = default;
    M6TutorialSection(const M6TutorialSection& o) : M3TutorialSection(o), OneTimeRewardID(o.OneTimeRewardID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M6TutorialSection>(*this); }
    std::string OneTimeRewardID = "TUTO_GIVE_NAHO";
    void Proceed() override;

private:
    // Cleared when the section goes, so a late reply reaches nothing.
    std::shared_ptr<M6TutorialSection*> self_ = std::make_shared<M6TutorialSection*>(this);
};

}  // namespace ZR::Tutorial
