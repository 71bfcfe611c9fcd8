#pragma once
// The sections of the short chapters that open one meta-game feature each. The mail: the
// chapter shows the currency board's mail button (hidden until the chapter is done), points at
// it, then at the first special mail of the box and at the press that receives its attachment,
// which reports the chapter done. The friend request:
// the chapter waits for a lobby nothing covers, then (after the template's own steps open the
// friend menu on its recommendations) points at the request button of the first recommended
// player.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/WaitSections.h"

namespace Engine {
class SceneObject;
}

namespace UI {
class ModalUI;
}

namespace ZR::Tutorial {

class ClickableTargetPointer;

namespace Tut002 {

// Shows the mail button's panel on the currency board, then waits for the press on its pointer's
// target (the template's pointer).
class ShowMailBoxSection final : public M3TutorialSection {
public:
    static constexpr const char* kMailPanelPath =
        "BattleSceneUI/GameObject/ValuBoard/Board/Mail/NormalPanel/Mail/Panel";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ShowMailBoxSection>(*this); }
    void Proceed() override;
};

// Selects the mail box's personal-mail tab (not forced) and points at the first row in sight
// whose sender is "SPECIAL"; the press proceeds. A box without such a row aborts with the
// pointer's message.
class SelectFirstMailSection final : public TutorialSection {
public:
    static constexpr const char* kMailboxPath = "BattleSceneUI/MenuWinBase/Mailbox";
    static constexpr const char* kMailTogglePath = "BattleSceneUI/MenuWinBase/Mailbox/TabMenu/TabBtn/MailToggle";
    static constexpr const char* kSenderType = "SPECIAL";
    SelectFirstMailSection() = default;
    SelectFirstMailSection(const SelectFirstMailSection& o)
        : TutorialSection(o), ClickableTargetPointer(o.ClickableTargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<SelectFirstMailSection>(*this);
    }
    Engine::ObjectRef ClickableTargetPointer;  // a manual button pointer
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    // The first special mail row in sight, or none.
    Engine::SceneObject* GetFirstMail();

private:
    ZR::Tutorial::ClickableTargetPointer* Pointer() const;
};

// Waits for the press that receives the mail's attachment (the template's pointer) and then
// reports the mail chapter finished; the chapter goes on to its next section.
class ReceiveAttachmentSection final : public M3TutorialSection {
public:
    static constexpr const char* kTutorialID = "TUT_002";
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ReceiveAttachmentSection>(*this);
    }
    void Init(ITutorialToolkit& toolkit) override;
};

}  // namespace Tut002


namespace Tut004 {

// Two pages: page 0's Next goes on at once when the gift "TUTO_ABOUT_GACHA" was taken before,
// else shows page 1; page 1's Next takes the gift and shows it in the reward popup, and the
// section goes on when that popup closes. A refused gift shows page 1 again, so its Next can ask
// once more. Every page's Next control (NextButtons) calls OnClickNextButton.
class AboutStationSection final : public TutorialSection {
public:
    static constexpr const char* kOneTimeRewardID = "TUTO_ABOUT_GACHA";
    AboutStationSection() = default;
    AboutStationSection(const AboutStationSection& o)
        : TutorialSection(o), Subsections(o.Subsections), NextButtons(o.NextButtons) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AboutStationSection>(*this); }
    std::vector<Engine::ObjectRef> Subsections;  // the two pages
    std::vector<Engine::ObjectRef> NextButtons;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();
    // Shows page `index` and hides the other.
    void ActivateSubsection(int index);
    bool IsSubsectionActive(int index) const;

private:
    void Show(std::size_t index, bool on);
    bool hooked_ = false, asked_ = false;
    // Cleared when the section goes, so a late reply or popup close reaches nothing.
    std::shared_ptr<AboutStationSection*> self_ = std::make_shared<AboutStationSection*>(this);
};

// Waits for the press that hires (the template's pointer) and then reports TutorialID finished.
class HireUnitSection final : public M3TutorialSection {
public:
    HireUnitSection() = default;
    HireUnitSection(const HireUnitSection& o) : M3TutorialSection(o), TutorialID(o.TutorialID) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HireUnitSection>(*this); }
    std::string TutorialID = "TUT_004";
    void Init(ITutorialToolkit& toolkit) override;
};

// Over the hire's card screen: stops the screen from opening its reward popup by itself, waits
// for the centre card to show and half a second more, lifts the card's press button under the
// tutorial layer with the hand on it (a release hides the hand), and goes on once the card has
// been turned over, the button back in its place.
class UnveilUnitSection final : public PollingSection {
public:
    static constexpr const char* kScreenPath = "BattleSceneUI/MenuWinBase/TrainStationGacha";
    static constexpr const char* kSlotPath = "BattleSceneUI/MenuWinBase/TrainStationGacha/gacha_scene/unitslot_center";
    static constexpr const char* kButtonPath = "/unit/BaseButton";
    static constexpr float kDelay = 0.5f;
    UnveilUnitSection() = default;
    UnveilUnitSection(const UnveilUnitSection& o)
        : PollingSection(o), TargetBoard(o.TargetBoard), Pointer(o.Pointer), PointerAnimator(o.PointerAnimator) {}
    ~UnveilUnitSection() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnveilUnitSection>(*this); }
    Engine::ObjectRef TargetBoard, Pointer, PointerAnimator;
    void OnChapterEnding() override { PutBack(); }

protected:
    void Begin() override;
    bool Step() override;

private:
    void ShowHand(bool on);
    void PutBack();
    void Unhook();
    int phase_ = 0;
    float left_ = 0;
    std::weak_ptr<Engine::SceneObject> slot_, button_, parent_, touch_;
    std::size_t index_ = 0;
    std::uint64_t upListener_ = 0;
};

// Asks the card screen for its reward popup (the hire's currencies and items) and goes on at
// once when it opens none; otherwise its Next control (NextButton) closes the popup and goes on.
class AboutGachaResultSection final : public TutorialSection {
public:
    AboutGachaResultSection() = default;
    AboutGachaResultSection(const AboutGachaResultSection& o) : TutorialSection(o), NextButton(o.NextButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AboutGachaResultSection>(*this);
    }
    Engine::ObjectRef NextButton;
    void Init(ITutorialToolkit& toolkit) override;
    void Proceed() override;
    void OnClickNextButton();

private:
    bool hooked_ = false, waiting_ = false;
    std::weak_ptr<Engine::SceneObject> popup_;
};

}  // namespace Tut004

namespace Tut007 {

// Holds the chapter until nothing covers the lobby (no menu, modal or loading window, no story);
// the first test runs in Proceed, so a calm lobby goes on in the same frame.
class CheckTutorialStartableSection final : public PollingSection {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<CheckTutorialStartableSection>(*this);
    }

protected:
    bool Step() override;
};

// Waits for the recommended-players tab of the friend menu to show, one frame more for its list,
// then for its rows' players' profiles (a row shows no name, level or icon until its player's
// profile has come; a profile that has not come within kProfileWaitSeconds of real time is not
// waited for any more), then points at the request button of its first row; the press proceeds
// (the row's own request runs after it). An empty list aborts.
class RequestFriendSection final : public PollingSection {
public:
    static constexpr const char* kTabPath =
        "BattleSceneUI/MenuWinBase/Friend/MainPanel/MenuContents/FriendManage/FriendRequest";
    static constexpr const char* kNoRowReason = "There is no recommandable friend.";
    static constexpr float kProfileWaitSeconds = 5;
    RequestFriendSection() = default;
    RequestFriendSection(const RequestFriendSection& o) : PollingSection(o), TargetPointer(o.TargetPointer) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RequestFriendSection>(*this); }
    Engine::ObjectRef TargetPointer;  // a manual button pointer
    void Init(ITutorialToolkit& toolkit) override;

protected:
    void Begin() override;
    bool Step() override;

private:
    ZR::Tutorial::ClickableTargetPointer* Pointer() const;
    bool shownOnce_ = false;
    float profileWait_ = 0;
};

}  // namespace Tut007

}  // namespace ZR::Tutorial
