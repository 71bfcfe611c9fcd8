#pragma once
// Sections of the battle-speed chapters (039, 040) and of the member-selection chapters (050,
// 051, 052).
//
// The speed sections pause the battle (time rate 0) while their pointer waits on the party
// panel's speed button; the press (for 040: the press that leaves a faster mode on) restores the
// rate of the chapter's start. A chapter that ends early restores it too.
//
// The selection sections lead the player, in the party management menu, to one hero of the grid
// (by unit id, or by grade): the hero's cell is lifted above the dimming layer with the hand on
// it, and its click proceeds. The three variants differ in which hero qualifies, when a full
// party stops them and where they continue (ChooseMember).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/tutorial/GenericSections.h"

class WorldEntity;
namespace UI::UnitCard {
class UnitCard;
}
namespace UI::Party {
class ManageParty;
}

namespace ZR::Tutorial {

inline constexpr const char* kManagePartyPath = "BattleSceneUI/MenuWinBase/ManageParty";

namespace Tut039 {

class AboutSpeedButtonSection final : public M3TutorialSection {
public:
    AboutSpeedButtonSection() = default;
    AboutSpeedButtonSection(const AboutSpeedButtonSection& o) : M3TutorialSection(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutSpeedButtonSection>(*this); }
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnChapterEnding() override { Restore(); }

private:
    void Restore();
    float gameSpeed_ = 1;
    bool paused_ = false;
};

}  // namespace Tut039

namespace Tut040 {

class AboutTripleSpeedButtonSection final : public TutorialSection {
public:
    AboutTripleSpeedButtonSection() = default;
    AboutTripleSpeedButtonSection(const AboutTripleSpeedButtonSection& o)
        : TutorialSection(o), ClickableTargetPointer(o.ClickableTargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutTripleSpeedButtonSection>(*this); }
    Engine::ObjectRef ClickableTargetPointer;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnChapterEnding() override { Restore(); }

private:
    ZR::Tutorial::ClickableTargetPointer* TargetPointer() const;
    void Activate();
    void OnTargetClicked();
    void Restore();
    float gameSpeed_ = 1;
    bool paused_ = false;
};

}  // namespace Tut040

// ---- member selection ----

enum class MemberSelection { Tut050, Tut051, Tut052 };

// What the party management menu shows: the members (the cards of its active member slots) and
// whether one of those slots is empty; the grid's units in grid order.
struct MemberFacts {
    std::vector<std::int32_t> eids;
    std::vector<std::string> familyNames;
    bool emptySlot = false;
};
struct GridUnit {
    std::int32_t eid = -1;
    std::string unitID, familyName;
    GameEnums::GradeName grade = GameEnums::GradeName::Poor;
};
struct MemberChoice {
    std::int32_t eid = -1;         // -1: none, abortReason says why
    std::string abortReason;
    bool familyInParty = false;    // the chosen hero's family is among the members'
};
// The hero a selection section points at.
MemberChoice ChooseMember(MemberSelection variant, const MemberFacts& members, const std::vector<GridUnit>& grid,
                          const std::string& targetUnitID, GameEnums::GradeName targetGrade);

class SelectMemberSectionBase : public TutorialSection {
public:
    SelectMemberSectionBase() = default;
    SelectMemberSectionBase(const SelectMemberSectionBase& o)
        : TutorialSection(o), TargetBoard(o.TargetBoard), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator),
          ManagePartyPath(o.ManagePartyPath) {}
    ~SelectMemberSectionBase() override;

    Engine::ObjectRef TargetBoard, Pointer, PointerAnimator;
    std::string ManagePartyPath = kManagePartyPath;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }
    void OnChapterEnding() override { PutBack(); }

protected:
    virtual MemberSelection Variant() const = 0;
    virtual std::string TargetUnitIDValue() const { return {}; }
    virtual GameEnums::GradeName TargetGradeValue() const { return GameEnums::GradeName::Poor; }
    virtual void AfterClick() {}

private:
    void Choose();
    void PointAtTarget();
    void OnCardClicked();
    // The hand is left alone while the section's own objects go.
    void PutBack(bool hideHand = true);
    enum class Step { Idle, Focused, Pointing };
    Step step_ = Step::Idle;
    std::int32_t targetEid_ = -1;
    TutorialSection* next_ = nullptr;
    UI::UnitCard::UnitCard* card_ = nullptr;
    std::weak_ptr<Engine::SceneObject> cardAlive_;
    std::uint64_t clickListener_ = 0;
    Engine::SceneObject* cell_ = nullptr;
    Engine::SceneObject* cellParent_ = nullptr;
    std::size_t cellIndex_ = 0;
};

// Chooses and points at its hero unless a suggested hero is already a member of "Default"
// (then the chapter ends); the pointer's press goes on with the first successor.
class SuggestMemberSectionBase : public TutorialSection {
public:
    SuggestMemberSectionBase() = default;
    SuggestMemberSectionBase(const SuggestMemberSectionBase& o) : TutorialSection(o), TargetPointer(o.TargetPointer) {}
    Engine::ObjectRef TargetPointer;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override { return next_; }

protected:
    virtual bool Suggested(const WorldEntity& unit) const = 0;

private:
    ZR::Tutorial::ClickableTargetPointer* Pointer() const;
    TutorialSection* next_ = nullptr;
};

namespace Tut050 {
class SelectMemberSection final : public SelectMemberSectionBase {
public:
    SelectMemberSection() = default;
    SelectMemberSection(const SelectMemberSection& o) : SelectMemberSectionBase(o), TargetUnitID(o.TargetUnitID), TutorialID(o.TutorialID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectMemberSection>(*this); }
    std::string TargetUnitID, TutorialID;

protected:
    MemberSelection Variant() const override { return MemberSelection::Tut050; }
    std::string TargetUnitIDValue() const override { return TargetUnitID; }
    void AfterClick() override;
};
}  // namespace Tut050

namespace Tut051 {
class SelectMemberSection final : public SelectMemberSectionBase {
public:
    SelectMemberSection() = default;
    SelectMemberSection(const SelectMemberSection& o) : SelectMemberSectionBase(o), TargetUnitID(o.TargetUnitID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectMemberSection>(*this); }
    std::string TargetUnitID;

protected:
    MemberSelection Variant() const override { return MemberSelection::Tut051; }
    std::string TargetUnitIDValue() const override { return TargetUnitID; }
};

class SuggestMemberSection final : public SuggestMemberSectionBase {
public:
    SuggestMemberSection() = default;
    SuggestMemberSection(const SuggestMemberSection& o) : SuggestMemberSectionBase(o), TargetUnitID(o.TargetUnitID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SuggestMemberSection>(*this); }
    std::string TargetUnitID;

protected:
    bool Suggested(const WorldEntity& unit) const override;
};
}  // namespace Tut051

namespace Tut052 {
class SelectMemberSection final : public SelectMemberSectionBase {
public:
    SelectMemberSection() = default;
    SelectMemberSection(const SelectMemberSection& o) : SelectMemberSectionBase(o), TargetUnitGrade(o.TargetUnitGrade) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectMemberSection>(*this); }
    GameEnums::GradeName TargetUnitGrade = GameEnums::GradeName::Epic;

protected:
    MemberSelection Variant() const override { return MemberSelection::Tut052; }
    GameEnums::GradeName TargetGradeValue() const override { return TargetUnitGrade; }
};

// Suggests the heroes of grade Epic.
class SuggestMemberSection final : public SuggestMemberSectionBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SuggestMemberSection>(*this); }

protected:
    bool Suggested(const WorldEntity& unit) const override;
};
}  // namespace Tut052

}  // namespace ZR::Tutorial
