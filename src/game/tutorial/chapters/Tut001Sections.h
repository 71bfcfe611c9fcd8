#pragma once
// Sections of the first chapter's parts that play in the first field battle.
//
// AboutActiveSkillSection waits, with the battle running, until a member of the main-battle party
// has its active skill nearly charged (less than a tenth of its cooltime left), then freezes the
// battle (time rate 0), shows its second page and lifts the first shown skill gauge of the party
// panel above the dimming layer. Its proceed (the Finish button) and a chapter that ends early
// alike put the gauge back and restore the time rate of the moment it froze.
//
// The unit spotlight (AboutUnitSection, and AboutYoungSection of the second part) dims the
// interface around one unit of the main battle: the hole and the highlight follow the unit's view
// on screen from frame to frame, the battle stands still, and the unit's card in the party panel
// is lifted by the section's card selector. The Finish button thaws to the time rate the section
// kept when the chapter started; an abort after the freeze and a chapter that ends early thaw too.
//
// The second part (Tut001B) teaches the first party: the pointer at the party button (or at its
// second target once the lesson's hero is in the "Default" party, which also takes the second
// successor), the hero's card in the party management grid lifted under the hand until a member
// slot holds the hero, the member cards shown one after another in the order they are put into
// the field, and the start pointer that keeps the members above the dimming layer until the
// chapter ends. The fourth part (Tut001D) points at the unit detail's level-up button until the
// unit reaches the level the template asks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "contexts/WorldComponents.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/TutorialSection.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {
class ManageParty;
class Party;
}  // namespace UI::Party
namespace UI::UnitCard {
class UnitCard;
}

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

// The spotlight over one unit of the main battle, shared by the first and the second part.
class SpotlightSection : public TutorialSection {
public:
    SpotlightSection() = default;
    SpotlightSection(const SpotlightSection& o)
        : TutorialSection(o), Hole(o.Hole), HolePanelRectTransform(o.HolePanelRectTransform), FirstSubsection(o.FirstSubsection),
          SecondSubsection(o.SecondSubsection), UnitCardSelector(o.UnitCardSelector), Highlight(o.Highlight),
          FinishButton(o.FinishButton) {}

    Engine::ObjectRef Hole, HolePanelRectTransform, FirstSubsection, SecondSubsection, UnitCardSelector, Highlight;
    // The button on the second page whose click calls OnClickFinishButton.
    Engine::ObjectRef FinishButton;

    void Init(ITutorialToolkit& toolkit) override;
    void Update() override;
    void OnClickFinishButton() { TriggerProceedNextTutorialSectionEvent(); }
    void OnChapterEnding() override { Thaw(); }

    // A point of the screen in pixels (bottom-left origin) on a screen of that size.
    void SetHolePosition(Engine::Vector3 screenPoint, Engine::Vector2 screenSize);
    void SetHighlightPosition(Engine::Vector3 screenPoint, Engine::Vector2 screenSize);
    void UpdateTargetUnitPosition();
    void OnTargetUnitPositionUpdated();
    std::int32_t TargetUnitEid() const { return _targetUnitEid; }

protected:
    // Spotlights the battle unit of that entity id: the second page, the hole and the highlight
    // at its last known place, the freeze and its card in the party panel under the selector. A
    // card that cannot be selected aborts (thawed).
    void Spotlight(std::int32_t unitEid);
    // Selector down and the kept time rate back; safe to repeat.
    void Thaw();
    void ShowPages(bool second);

    std::int32_t _targetUnitEid = -1;
    Engine::Vector3 _unitPosition{};
    Engine::Vector2 screenSize_{};

private:
    std::optional<float> keptRate_;
    bool frozen_ = false, hooked_ = false;
};

// Freezes the battle at the first tutorial unit event of the main battle after it started to
// listen and spotlights that unit.
class AboutUnitSection final : public SpotlightSection, public IBtlMgrEventAnyTuto1UnitListener {
public:
    AboutUnitSection() = default;
    AboutUnitSection(const AboutUnitSection& o) : SpotlightSection(o), IBtlMgrEventAnyTuto1UnitListener() {}
    ~AboutUnitSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutUnitSection>(*this); }

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnBtlMgrEventAnyTuto1Unit(BattleManagerEntity* entity, std::int32_t unitEid, std::int32_t tutoIdx) override;
    void OnChapterEnding() override;
    bool IsListening() const { return listenerEntity_ != nullptr; }

private:
    // Listens on the main battle's listener entity of the moment (a battle that was set up anew
    // since has another one).
    void Listen();
    void Unlisten();
    bool waiting_ = false;
    BattleManagerEntity* listenerEntity_ = nullptr;
};

}  // namespace ZR::Tutorial::Tut001A

namespace ZR::Tutorial::Tut001B {

inline constexpr const char* kManagePartyPath = "BattleSceneUI/MenuWinBase/ManageParty";
inline constexpr const char* kLessonUnitConstant = "DEFAULT_UNIT_3";

// The game-data unit id the lesson puts into the party (empty without the constant).
std::string LessonUnitID(ITutorialToolkit& toolkit);
// The order in which the member cards are shown: slots from the first on while they hold a card
// (`holdsCard[i]` tells member slot i), stopping at the first empty one.
std::vector<std::size_t> PutSequence(const std::vector<bool>& holdsCard);

// Waits, frame by frame, for the main battle to be shown and in combat and for every field
// unit's join cooldown to be over, then spotlights the field unit of the lesson's hero. A battle
// in which the hero does not fight has nothing to show: the section goes on without a spotlight.
class AboutYoungSection final : public Tut001A::SpotlightSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutYoungSection>(*this); }
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void IlluminateUnit(std::int32_t unitEid) { Spotlight(unitEid); }

private:
    enum class Step { Idle, Battle, Combat, Joined };
    Step step_ = Step::Idle;
};

class ManagePartyButtonPointerSection final : public TutorialSection {
public:
    ManagePartyButtonPointerSection() = default;
    ManagePartyButtonPointerSection(const ManagePartyButtonPointerSection& o)
        : TutorialSection(o), targetPaths(o.targetPaths), Subsections(o.Subsections), ClickableTargetPointer(o.ClickableTargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ManagePartyButtonPointerSection>(*this); }
    std::vector<std::string> targetPaths;
    std::vector<Engine::ObjectRef> Subsections;
    Engine::ObjectRef ClickableTargetPointer;  // a manual pointer

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override;
    bool IsPartyMemberAdded();
};

// The party management menu at its path; aborts with the missing object's or component's reason.
class ManagePartySection : public TutorialSection {
protected:
    UI::Party::ManageParty* FindMenu();
};

class AddPartyMemberSection final : public ManagePartySection {
public:
    AddPartyMemberSection() = default;
    AddPartyMemberSection(const AddPartyMemberSection& o)
        : ManagePartySection(o), TargetBoard(o.TargetBoard), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator) {}
    ~AddPartyMemberSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AddPartyMemberSection>(*this); }
    Engine::ObjectRef TargetBoard, Pointer, PointerAnimator;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnChapterEnding() override {
        step_ = Step::Idle;
        PutBack();
    }

private:
    // Lifts the hero's grid cell under the hand; without a built cell of the hero, scrolls the
    // grid to it first (`focused`: that was done).
    void Point(bool focused);
    void PutBack();
    enum class Step { Idle, Focusing, Watching };
    Step step_ = Step::Idle;
    UI::UnitCard::UnitCard* card_ = nullptr;
    std::weak_ptr<Engine::SceneObject> cardAlive_;
    std::uint64_t listener_ = 0;
    Engine::SceneObject *cell_ = nullptr, *cellParent_ = nullptr;
    std::size_t cellIndex_ = 0;
};

class AboutPutSequenceSection final : public ManagePartySection {
public:
    static constexpr float kSecondsPerCard = 1.0f;
    AboutPutSequenceSection() = default;
    AboutPutSequenceSection(const AboutPutSequenceSection& o)
        : ManagePartySection(o), UnitCardSelector(o.UnitCardSelector), NextButtonPanels(o.NextButtonPanels), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutPutSequenceSection>(*this); }
    Engine::ObjectRef UnitCardSelector;  // a manual selector
    std::vector<Engine::ObjectRef> NextButtonPanels;
    Engine::ObjectRef NextButton;  // the button whose click calls OnClickNextButton

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }
    void OnChapterEnding() override;

private:
    void ShowNext(bool on);
    // Selects the card of the next slot of the sequence, or shows the Next button after the last.
    void SelectNext();
    bool running_ = false, selected_ = false, hooked_ = false;
    std::vector<std::size_t> sequence_;
    std::size_t at_ = 0;
    float left_ = 0;
};

class StartBattleSection final : public M3TutorialSection {
public:
    StartBattleSection() = default;
    StartBattleSection(const StartBattleSection& o) : M3TutorialSection(o), TargetBoard(o.TargetBoard) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StartBattleSection>(*this); }
    Engine::ObjectRef TargetBoard;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnChapterEnding() override { PutBack(); }

private:
    void PutBack();
    struct Lifted {
        Engine::SceneObject *slot = nullptr, *parent = nullptr;
        std::size_t index = 0;
        std::weak_ptr<Engine::SceneObject> parentAlive;
    };
    std::vector<Lifted> lifted_;
};

}  // namespace ZR::Tutorial::Tut001B

namespace ZR::Tutorial::Tut001D {

inline constexpr const char* kUnitDetailPath = "BattleSceneUI/MenuWinBase/UnitDetailInfo";

class UnitLevelUpSection final : public TutorialSection, public IWorldUnitFollowLevelListener {
public:
    UnitLevelUpSection() = default;
    UnitLevelUpSection(const UnitLevelUpSection& o)
        : TutorialSection(o), IWorldUnitFollowLevelListener(), TargetSelector(o.TargetSelector), RequireLevel(o.RequireLevel) {}
    ~UnitLevelUpSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitLevelUpSection>(*this); }
    Engine::ObjectRef TargetSelector;  // a manual selector
    std::int32_t RequireLevel = 0;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnWorldUnitFollowLevel(WorldEntity* entity, std::int32_t value) override;
    void OnChapterEnding() override;

private:
    void Unlisten();
    std::int32_t _unitEid = -1;
    WorldEntity* listened_ = nullptr;
    Engine::SceneObject* button_ = nullptr;
    std::weak_ptr<Engine::SceneObject> buttonAlive_;
};

}  // namespace ZR::Tutorial::Tut001D
