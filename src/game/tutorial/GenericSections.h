#pragma once
// The reusable steps of a chapter: wait for the press of one control (with a village branch or a
// one-time reward handed out first), wait for a Next control of the chapter's template (with
// highlighted targets or without), go on at the player's first touch anywhere with highlighted
// targets, or make the player press one hero's card in the hero inventory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/TutorialSection.h"

namespace UI::UnitCard {
class UnitCard;
}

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

// Waits for OnClickNextButton, which a control of the chapter's template calls: the engine
// button at NextButton (relative to the section) when the template names one.
class M4TutorialSection : public TutorialSection {
public:
    M4TutorialSection() = default;
    M4TutorialSection(const M4TutorialSection& o) : TutorialSection(o), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M4TutorialSection>(*this); }
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override {}
    void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }

private:
    bool hooked_ = false;
};

// Shows its selectors and waits for OnClickNextButton; proceeding takes the highlights down.
class M5TutorialSection final : public M4TutorialSection {
public:
    M5TutorialSection() = default;
    M5TutorialSection(const M5TutorialSection& o) : M4TutorialSection(o), TargetSelectors(o.TargetSelectors) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M5TutorialSection>(*this); }
    std::vector<Engine::ObjectRef> TargetSelectors;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
};

// Shows its selectors and goes on at the player's first touch anywhere on the screen (a touch
// that misses every highlight too). Only a press of a frame after the one in which the section
// started counts: the press that started it is not taken for a second one.
class M7TutorialSection final : public TutorialSection {
public:
    M7TutorialSection() = default;
    M7TutorialSection(const M7TutorialSection& o) : TutorialSection(o), TargetSelectors(o.TargetSelectors) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M7TutorialSection>(*this); }
    std::vector<Engine::ObjectRef> TargetSelectors;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;

private:
    bool waiting_ = false, armed_ = false;
};

// Makes the player press the first card of one hero in the hero inventory's grid: the card's
// cell is lifted under the tutorial layer's board with the hand marker over it, and comes back to
// its place in the grid at the press, before the section goes on.
class SelectUnitCardSection final : public TutorialSection {
public:
    static constexpr const char* kInventoryPath = "BattleSceneUI/MainBase/SafeAreaPanel1/Contents/Tabs/BoutiqueInven";
    SelectUnitCardSection() = default;
    SelectUnitCardSection(const SelectUnitCardSection& o)
        : TutorialSection(o), TargetBoard(o.TargetBoard), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator),
          TargetUnitID(o.TargetUnitID) {}
    ~SelectUnitCardSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectUnitCardSection>(*this); }
    Engine::ObjectRef TargetBoard, Pointer, PointerAnimator;
    std::string TargetUnitID;
    void Proceed() override;
    // A chapter that ends while the card is lifted gives it back to the grid.
    void OnChapterEnding() override { PutBack(); }

private:
    void PutBack();
    UI::UnitCard::UnitCard* card_ = nullptr;
    std::weak_ptr<Engine::SceneObject> cardAlive_, parentAlive_;
    Engine::SceneObject *cell_ = nullptr, *cellParent_ = nullptr;
    std::size_t cellIndex_ = 0;
    std::uint64_t listener_ = 0;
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
