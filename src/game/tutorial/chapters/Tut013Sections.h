#pragma once
// Sections of the bench chapter, over the field battle's party panel: the bench slots lifted by
// selectors under a pause, the swap explained under a pause, the battle left to run until the
// first bench hero's join cooldown has burnt down to a fifth, and the swap lesson (a looping
// hand from a ready bench card to a field card until the player has swapped them), plain or
// preferring a wounded field hero with panels before and after. Party positions 0 to 4 are the
// swap's field candidates, 5 on its bench candidates; the bench slots of the first lesson start
// at 6. A section that paused the battle gives the game its rate back when the chapter ends
// early, and a swap lesson that meets the end of the battle ends the chapter.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tutorial/TutorialSection.h"
#include "platform/engine/Tween.h"

namespace UI::Party {
class Party;
}

namespace ZR::Tutorial::Tut013 {

inline constexpr const char* kPartyPanelPath = "BattleSceneUI/MenuWinBase/FieldBattle/Party";
inline constexpr std::size_t kFirstBenchSlot = 6;       // of the bench lesson's selectors
inline constexpr std::size_t kFieldCandidates = 5;      // positions 0 to 4
inline constexpr std::size_t kFirstBenchCandidate = 5;  // positions 5 to the end
inline constexpr float kBurntRatio = 0.2f, kWoundedRatio = 0.6f;
// The hand's pass from the bench card to the field card, and when its touch effect shows.
inline constexpr float kSwapPass = 1.7f, kFxOn = 0.07f, kFxOff = 0.07f + 1.56f;

// What the swap rules read of the unit of a party slot. `deck` is false for a slot without a card
// and for a unit without a deck entity in the main battle.
struct SlotUnit {
    bool deck = false;
    float joinLeft = 0;
    std::optional<float> skillLeft;
    std::int64_t hp = 0, maxHp = 0;
    // HP over maximum HP; a unit without maximum HP counts as unhurt.
    float HpRatio() const { return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 1.0f; }
};

// The rules, over the slots in panel order; each answers a position or -1.
// The first bench candidate ready to join whose active skill is charged (a unit without a skill
// cooldown is never chosen).
int ChargedBenchSlot(const std::vector<SlotUnit>& slots);
// The first bench candidate ready to join.
int ReadyBenchSlot(const std::vector<SlotUnit>& slots);
// The field candidate ready to join with the lowest HP ratio (ties: the first).
int WeakestFieldSlot(const std::vector<SlotUnit>& slots);
// The first field candidate alive, ready to join and below 60 % HP.
int WoundedFieldSlot(const std::vector<SlotUnit>& slots);
// The join cooldown has burnt down to a fifth of its maximum (a maximum of 0 or less: at once).
bool CooltimeBurnt(float left, float maximum);
// The swap is done once a position holds another unit than at the start and the drag layer holds
// as many objects as then (no card is being dragged).
bool SwapDone(const std::vector<std::int32_t>& start, std::size_t startDragLayer, const std::vector<std::int32_t>& now,
              std::size_t nowDragLayer);

// What the sections share: the pause (the rate they keep), the party panel and its slots as the
// rules read them, the battle's end, panels and buttons of the template, the looping hand.
class Tut013Section : public TutorialSection {
public:
    Tut013Section() = default;
    Tut013Section(const Tut013Section& o) : TutorialSection(o) {}
    ~Tut013Section() override;
    void OnChapterEnding() override;
    ShownDrag DragShown() const override;

protected:
    void KeepRate();
    void Pause();
    // Back to the kept rate, when this section paused the battle.
    void Resume();
    // The party panel; a miss aborts the section with the path.
    UI::Party::Party* PartyPanel();
    std::vector<SlotUnit> SlotUnits(const UI::Party::Party& party) const;
    // The world id of each slot's unit (-1 without a card) and the drag layer's object count.
    static std::vector<std::int32_t> Members(const UI::Party::Party& party);
    static std::size_t DragLayerCount(const UI::Party::Party& party);
    // The main battle has ended a wave in victory, or the whole battle in defeat, or has moved on
    // to its teardown or its story (a won battle's last wave ends there), or a story plays over
    // it: nothing the lessons pause for is left to point at.
    bool BattleFinished() const;
    void Show(const Engine::ObjectRef& ref, bool on) const;
    bool Active(const Engine::ObjectRef& ref) const;
    void Hook(const Engine::ObjectRef& button, std::function<void()> handler);
    float Unscaled() const;
    void StartHand(const Engine::ObjectRef& pointer, const Engine::ObjectRef& fx, const Engine::SceneObject& from,
                   const Engine::SceneObject& to);
    void StopHand();
    bool IsHandRunning() const { return hand_ != nullptr; }

    float gameSpeed_ = 0;
    bool paused_ = false;

private:
    Engine::TweenHandle hand_;
    std::weak_ptr<const Engine::SceneObject> handFrom_, handTo_;
    std::vector<Engine::SceneObject*> hooked_;
};

// Pauses after its first panel's second, lifts the bench slots that hold a card and waits for
// the Next button of its second panel.
class AboutOutFieldDeckSection final : public Tut013Section {
public:
    AboutOutFieldDeckSection() = default;
    AboutOutFieldDeckSection(const AboutOutFieldDeckSection& o)
        : Tut013Section(o), SubsectionA(o.SubsectionA), SubsectionB(o.SubsectionB), NextButton(o.NextButton),
          TargetSelectors(o.TargetSelectors) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutOutFieldDeckSection>(*this); }
    Engine::ObjectRef SubsectionA, SubsectionB, NextButton;
    std::vector<Engine::ObjectRef> TargetSelectors;  // selector i: bench slot 6 + i
    static constexpr float kFirstPanelSeconds = 1.0f;

    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    TutorialSection* GetNextTutorialSection() override;
    void OnClickNextButton();

private:
    void LiftBench();
    float left_ = -1;  // below 0 while not counting
    bool ended_ = false;  // the battle ended before the pause: the chapter ends
};

// Pauses under a panel whose Next button goes on; the rate of the chapter's start comes back.
// A battle that has ended by then ends the chapter instead of a pause that nothing would lift
// (the victory story and the result play under the time rate).
class AboutSwapSection final : public Tut013Section {
public:
    AboutSwapSection() = default;
    AboutSwapSection(const AboutSwapSection& o) : Tut013Section(o), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutSwapSection>(*this); }
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    TutorialSection* GetNextTutorialSection() override;
    void OnClickNextButton() { TriggerProceedNextTutorialSectionEvent(); }

private:
    bool ended_ = false;
};

// Lets the battle run until the first bench hero's join cooldown has burnt down to a fifth. The
// chapter ends when the battle ends or that hero leaves the deck meanwhile.
class BurnCooltimeSection final : public Tut013Section {
public:
    BurnCooltimeSection() = default;
    BurnCooltimeSection(const BurnCooltimeSection& o) : Tut013Section(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BurnCooltimeSection>(*this); }
    void Proceed() override;
    void Update() override;
    TutorialSection* GetNextTutorialSection() override;

private:
    bool Step();
    bool waiting_ = false, ended_ = false;
    std::optional<std::int32_t> unit_;  // the world id of the bench hero, fixed at the first step
};

// What both swap lessons share: the selector, the hand and its effect, the swap watch, the end of
// the chapter when the battle ends.
class SwapSection : public Tut013Section {
public:
    SwapSection() = default;
    SwapSection(const SwapSection& o)
        : Tut013Section(o), Pointer(o.Pointer), PointerFx(o.PointerFx), TargetSelector(o.TargetSelector) {}
    Engine::ObjectRef Pointer, PointerFx, TargetSelector;
    void Init(ITutorialToolkit& toolkit) override;
    TutorialSection* GetNextTutorialSection() override { return next_; }
    void OnChapterEnding() override;

protected:
    // Activates the selector and starts the hand from the bench slot to the field slot and the
    // watch; false after an abort.
    bool Point(UI::Party::Party& party, int benchSlot, int fieldSlot);
    // True once the player has swapped (the rate is back and the selector down then).
    bool Swapped(UI::Party::Party& party);
    // Ends the chapter: no successor.
    void Finish();
    void CleanUp(bool abortOnFailure);
    TutorialSection* next_ = nullptr;

private:
    std::vector<std::int32_t> startMembers_;
    std::size_t startDragLayer_ = 0;
};

// Lets the battle run for WaitTime seconds, waits for a charged bench hero, pauses and points from
// it to the weakest ready field hero until the player swaps them.
class M1SwapSection final : public SwapSection {
public:
    M1SwapSection() = default;
    M1SwapSection(const M1SwapSection& o) : SwapSection(o), WaitTime(o.WaitTime) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1SwapSection>(*this); }
    float WaitTime = 0;
    void Proceed() override;
    void Update() override;

private:
    enum class Step { Idle, Wait, Bench, Field, Watch };
    Step step_ = Step::Idle;
    int bench_ = -1;
};

// Looks for WaitTimeA seconds for a wounded field hero and a ready bench hero (then the weakest
// ready field hero), pauses under panel A, points under panel B (the player opens it) until the
// swap, lets the battle run WaitTimeB seconds and pauses under panel C, whose button goes on.
class M2SwapSection final : public SwapSection {
public:
    M2SwapSection() = default;
    M2SwapSection(const M2SwapSection& o)
        : SwapSection(o), WaitTimeA(o.WaitTimeA), WaitTimeB(o.WaitTimeB), SubsectionA(o.SubsectionA),
          SubsectionB(o.SubsectionB), SubsectionC(o.SubsectionC), NextSubsectionButton(o.NextSubsectionButton),
          FinishButton(o.FinishButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M2SwapSection>(*this); }
    float WaitTimeA = 0, WaitTimeB = 0;
    Engine::ObjectRef SubsectionA, SubsectionB, SubsectionC, NextSubsectionButton, FinishButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void Update() override;
    void OnClickNextSubsectionButton();
    void OnClickFinishSectionButton();

private:
    enum class Step { Idle, Pair, Explain, Open, Watch, After };
    Step step_ = Step::Idle;
    int bench_ = -1, field_ = -1;
};

}  // namespace ZR::Tutorial::Tut013
