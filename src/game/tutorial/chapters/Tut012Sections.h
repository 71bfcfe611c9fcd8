#pragma once
// Sections of the standby-deck chapter, over the party management menu: the gift of new heroes,
// the standby slots shown through a hole in the dimming layer and lifted by selectors, the drag
// lesson (a looping hand from the last filled field slot to the first standby slot) and the
// choice of new members for the empty slots. Member slots 0 to 4 are the field, 6 on the standby
// deck. Every section goes on with the last entry of its successors.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tutorial/TutorialSection.h"
#include "platform/engine/Tween.h"

namespace UI::Party {
class ManageParty;
}
namespace UI::UnitCard {
class UnitCard;
}

namespace ZR::Tutorial::Tut012 {

inline constexpr const char* kInternsReward = "TUTO_GIVE_INTERNS";
inline constexpr std::size_t kFirstStandbySlot = 6, kLastHoleSlot = 8;
// The hand's pass from the source slot to the standby slot, and when its touch effect shows.
inline constexpr float kDragPass = 1.7f, kFxOn = 0.07f, kFxOff = 0.07f + 1.56f;

// The source of the drag lesson: the highest field slot, 4 down to 0, that holds a card; -1 when
// none does. `holdsCard[i]` tells member slot i.
int DragSourceSlot(const std::vector<bool>& holdsCard);

// Answers the last successor (none when the list is empty).
class LastSuccessorSection : public TutorialSection {
public:
    LastSuccessorSection() = default;
    LastSuccessorSection(const LastSuccessorSection& o) : TutorialSection(o), NextButton(o.NextButton) {}
    // The button whose click calls OnClickNextButton, where the section waits for one.
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    TutorialSection* GetNextTutorialSection() override;
    virtual void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }

protected:
    UI::Party::ManageParty* Menu(const std::string& path) const;

private:
    bool hooked_ = false;
};

class GiveUnitsSection final : public LastSuccessorSection {
public:
    GiveUnitsSection() = default;
    // A copy (the chapter's instance of its template) answers its own reward reply: it takes a
    // handle of its own instead of the original's.
    GiveUnitsSection(const GiveUnitsSection& o) : LastSuccessorSection(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GiveUnitsSection>(*this); }
    void Proceed() override;

private:
    // The reward reply reaches the section through it while the section lives.
    std::shared_ptr<GiveUnitsSection*> self_ = std::make_shared<GiveUnitsSection*>(this);
};

// Cuts the hole over standby slots 6 to 8, then waits for Next.
class M1AboutStandbyDeckSection final : public LastSuccessorSection {
public:
    M1AboutStandbyDeckSection() = default;
    M1AboutStandbyDeckSection(const M1AboutStandbyDeckSection& o)
        : LastSuccessorSection(o), Hole(o.Hole), HolePanelRectTransform(o.HolePanelRectTransform) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1AboutStandbyDeckSection>(*this); }
    Engine::ObjectRef Hole, HolePanelRectTransform;
    void Proceed() override;
};

// Lifts standby slot 6 + i with selector i, then waits for Next.
class M2AboutStandbyDeckSection final : public LastSuccessorSection {
public:
    M2AboutStandbyDeckSection() = default;
    M2AboutStandbyDeckSection(const M2AboutStandbyDeckSection& o) : LastSuccessorSection(o), TargetSelectors(o.TargetSelectors) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2AboutStandbyDeckSection>(*this); }
    std::vector<Engine::ObjectRef> TargetSelectors;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    // The slots go back before the next section starts: the drag lesson lifts slot 6 again, and
    // putting it back after that lift would make the drag lesson return it to this board.
    void OnClickNextButton() override {
        Deactivate();
        LastSuccessorSection::OnClickNextButton();
    }
    void OnChapterEnding() override { Deactivate(); }

private:
    void Deactivate();
};

class DragUnitCardSection final : public LastSuccessorSection {
public:
    DragUnitCardSection() = default;
    DragUnitCardSection(const DragUnitCardSection& o)
        : LastSuccessorSection(o), Pointer(o.Pointer), PointerFx(o.PointerFx), TargetSelectors(o.TargetSelectors),
          CardDragArea(o.CardDragArea), ManagePartyPath(o.ManagePartyPath) {}
    ~DragUnitCardSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DragUnitCardSection>(*this); }
    Engine::ObjectRef Pointer, PointerFx;
    std::vector<Engine::ObjectRef> TargetSelectors;  // the source's and the destination's
    Engine::ObjectRef CardDragArea;
    std::string ManagePartyPath = "BattleSceneUI/MenuWinBase/ManageParty";

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    // Selectors down, the hand stopped, the menu's own drag area back; safe to repeat.
    void CleanUp();
    void OnChapterEnding() override { CleanUp(); }
    bool IsAnimating() const { return animation_ != nullptr; }
    // The member card and the first standby slot while the section waits for the drag.
    ShownDrag DragShown() const override;

private:
    enum class Step { Idle, Watching, Done };
    Step step_ = Step::Idle;
    Engine::TweenHandle animation_;
    UI::Party::ManageParty* menu_ = nullptr;
    std::weak_ptr<Engine::SceneObject> menuAlive_;
    std::optional<Engine::ObjectRef> oldCardDragArea_;
    const Engine::SceneObject* card_ = nullptr;
    std::weak_ptr<const Engine::SceneObject> dragFrom_, dragTo_;
};

class SelectNewMemberSection final : public LastSuccessorSection {
public:
    SelectNewMemberSection() = default;
    SelectNewMemberSection(const SelectNewMemberSection& o)
        : LastSuccessorSection(o), TargetBoard(o.TargetBoard), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator),
          ManagePartyPath(o.ManagePartyPath) {}
    ~SelectNewMemberSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SelectNewMemberSection>(*this); }
    Engine::ObjectRef TargetBoard, Pointer, PointerAnimator;
    std::string ManagePartyPath = "BattleSceneUI/MenuWinBase/ManageParty";

    void Proceed() override;
    void Update() override;
    void OnChapterEnding() override { PutBack(); }

private:
    void Judge();
    void Point();
    void PutBack();
    enum class Step { Idle, Judge, Point, Pointing };
    Step step_ = Step::Idle;
    std::int32_t chosen_ = -1;
    UI::UnitCard::UnitCard* card_ = nullptr;  // the chosen unit's grid card, while pointing
    std::weak_ptr<Engine::SceneObject> cardAlive_;
    std::uint64_t listener_ = 0;
    Engine::SceneObject *cell_ = nullptr, *cellParent_ = nullptr;
    std::size_t cellIndex_ = 0;
};

}  // namespace ZR::Tutorial::Tut012
