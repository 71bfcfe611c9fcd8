#pragma once
// The sections of the train station's gacha chapters. The friend train: a page that waits for
// the station, selects its friend train and lets its Next go on only then, and the press that
// pulls (the chapter's second continuation), which reports the chapter done. The pickup train: a
// page that waits for the station, selects its pickup train and points at the pickup train's
// icon; the gift of a pickup ticket (once); the pickup target popup, which a touch beside it no
// longer closes and whose close button is hidden, going on once the player picked a hero; and a
// page after the pull whose Next opens the pull's reward popup.
#include <memory>
#include <string>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/WaitSections.h"

namespace ZR::Tutorial {

inline constexpr const char* kStationPath = "BattleSceneUI/MenuWinBase/VillageStation";

namespace Tut021 {

// The pull reports this chapter's own id, not the station-hire chapter's: with that id this
// chapter is recorded only at its end, and a restart between the pull and the end plays it
// again, when its one-time gift is already taken and the forced pull has no points to pay.
inline constexpr const char* kTutorialID = "TUT_021";
inline constexpr int kFriendTrain = 0;

// Waits for the station, has its train board select the friend train (the board shows its
// unlock toast while the train is locked), and from then on lets its Next (NextButton) go on.
class AboutFriendGachaSection final : public PollingSection {
public:
    AboutFriendGachaSection() = default;
    AboutFriendGachaSection(const AboutFriendGachaSection& o) : PollingSection(o), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutFriendGachaSection>(*this);
    }
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void OnClickNextButton();
    bool IsWaitingFriendTrain() const { return waitingFriendTrain_; }

protected:
    bool Step() override;

private:
    bool hooked_ = false, waitingFriendTrain_ = true;
};

// The press on its pointer's target pulls; the section goes on to its second continuation and
// then reports the friend train's chapter done.
class DoGachaSection final : public M3TutorialSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DoGachaSection>(*this); }
    void Init(ITutorialToolkit& toolkit) override;
    TutorialSection* GetNextTutorialSection() override { return NthSuccessor(1); }
};

}  // namespace Tut021

namespace Tut022 {

inline constexpr int kPickupTrain = 3;
inline constexpr const char* kPickupIconPath = "BattleSceneUI/MenuWinBase/VillageStation/Main/Bottom/PickupTrain/Icon";
inline constexpr const char* kSelectPopupPath = "BattleSceneUI/ModalWinBase/VillageStationSelectPopup";
inline constexpr const char* kSelectCloseButtonPath =
    "BattleSceneUI/ModalWinBase/VillageStationSelectPopup/Main/CloseButton";
inline constexpr const char* kGachaScreenPath = "BattleSceneUI/MenuWinBase/TrainStationGacha";
inline constexpr const char* kOneTimeRewardID = "TUTO_GIVE_PICKUP_GACHA_TICKET";
inline constexpr const char* kRewardRefusedReason = "Failed to receive one time reward. One time reward id : ";

// Shows page A until the station shows, has its train board select the pickup train, then shows
// page B and points at the pickup train's icon (TargetPointer, a manual button pointer); the press
// takes the hand down and goes on.
class AboutPickupGachaSection final : public PollingSection {
public:
    AboutPickupGachaSection() = default;
    AboutPickupGachaSection(const AboutPickupGachaSection& o)
        : PollingSection(o), TargetPointer(o.TargetPointer), SubsectionA(o.SubsectionA), SubsectionB(o.SubsectionB) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutPickupGachaSection>(*this);
    }
    Engine::ObjectRef TargetPointer, SubsectionA, SubsectionB;
    void Init(ITutorialToolkit& toolkit) override;

protected:
    void Begin() override;
    bool Step() override;

private:
    void Show(const Engine::ObjectRef& page, bool on);
};

// Goes on at once when the ticket was given before; otherwise page A, whose Next (NextButton)
// shows page B and takes the ticket; page B goes with the reply: the ticket shown in the reward
// popup, the section goes on when it closes (at once when it shows nothing); a refusal ends the
// chapter.
class GivePickupGachaTicketSection final : public TutorialSection {
public:
    GivePickupGachaTicketSection() = default;
    GivePickupGachaTicketSection(const GivePickupGachaTicketSection& o)
        : TutorialSection(o), SubsectionA(o.SubsectionA), SubsectionB(o.SubsectionB), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<GivePickupGachaTicketSection>(*this);
    }
    Engine::ObjectRef SubsectionA, SubsectionB, NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();

private:
    void Show(const Engine::ObjectRef& page, bool on);
    bool hooked_ = false, asked_ = false;
    std::shared_ptr<GivePickupGachaTicketSection*> self_ = std::make_shared<GivePickupGachaTicketSection*>(this);
};

// Over the pickup target popup: a touch on the dark background no longer closes it (the modal
// background is off) and its close button's touch area is hidden; when the popup closes (a hero
// picked) the background closes modals again and the section goes on. A chapter that ends
// meanwhile gives the background back too.
class SelectPickupTargetUnitSection final : public TutorialSection {
public:
    SelectPickupTargetUnitSection() = default;
    // A copy (the chapter's instance of its template) answers for itself, not for its original.
    SelectPickupTargetUnitSection(const SelectPickupTargetUnitSection& o) : TutorialSection(o) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectPickupTargetUnitSection>(*this);
    }
    void Proceed() override;
    void OnChapterEnding() override { RestoreBackground(); }

private:
    void RestoreBackground();
    std::weak_ptr<Engine::SceneObject> background_;
    std::shared_ptr<SelectPickupTargetUnitSection*> self_ = std::make_shared<SelectPickupTargetUnitSection*>(this);
};

// Shows its page (Section); its Next (NextButton) hides it and asks the pull's screen for its
// reward popup: the section goes on when that closes, or at once when none opens.
class AboutGachaResultSection final : public TutorialSection {
public:
    AboutGachaResultSection() = default;
    AboutGachaResultSection(const AboutGachaResultSection& o)
        : TutorialSection(o), Section(o.Section), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutGachaResultSection>(*this);
    }
    Engine::ObjectRef Section, NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();

private:
    bool hooked_ = false, shown_ = false;
    std::shared_ptr<AboutGachaResultSection*> self_ = std::make_shared<AboutGachaResultSection*>(this);
};

}  // namespace Tut022

}  // namespace ZR::Tutorial
