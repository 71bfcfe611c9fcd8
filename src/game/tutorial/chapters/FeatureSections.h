#pragma once
// The sections of the short chapters that open one meta-game feature each. The mail: the
// chapter shows the currency board's mail button (hidden until the chapter is done), points at
// it, then at the first special mail of the box and at the press that receives its attachment,
// which reports the chapter done. The friend request:
// the chapter waits for a lobby nothing covers, then (after the template's own steps open the
// friend menu on its recommendations) points at the request button of the first recommended
// player.
#include <memory>
#include <string>

#include "game/tutorial/GenericSections.h"
#include "game/tutorial/WaitSections.h"

namespace Engine {
class SceneObject;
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
// then points at the request button of its first row; the press proceeds (the row's own request
// runs after it). An empty list aborts.
class RequestFriendSection final : public PollingSection {
public:
    static constexpr const char* kTabPath =
        "BattleSceneUI/MenuWinBase/Friend/MainPanel/MenuContents/FriendManage/FriendRequest";
    static constexpr const char* kNoRowReason = "There is no recommandable friend.";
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
};

}  // namespace Tut007

}  // namespace ZR::Tutorial
