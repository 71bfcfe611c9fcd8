#pragma once
// The sections of the short chapters that open one meta-game feature each. The friend request:
// the chapter waits for a lobby nothing covers, then (after the template's own steps open the
// friend menu on its recommendations) points at the request button of the first recommended
// player.
#include <memory>
#include <string>

#include "game/tutorial/WaitSections.h"

namespace ZR::Tutorial {

class ClickableTargetPointer;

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
