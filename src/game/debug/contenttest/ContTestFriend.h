#pragma once
// The console's friend hub ("ContTest/Account/Friend"): the friend counters against their
// limits, the bulk friend calls (the list, the recommendations, every point sent and received,
// every request accepted or rejected), one at a time, and the menu to the friend list, the
// recommendations and the search.
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "game/debug/contenttest/ContTestFrame.h"

namespace Debug::ContTest {

inline constexpr const char* kNoFriendInfoText = "NO INFO (QueryList first)";
inline constexpr const char* kNoInfoText = "NO INFO";

class ContTestAccountFriend final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Account/Friend";
    ContTestAccountFriend() = default;
    ContTestAccountFriend(const ContTestAccountFriend& o)
        : ContTestWindowBase(o),
          FriendCount(o.FriendCount),
          SendReqCount(o.SendReqCount),
          ReceiveReqCount(o.ReceiveReqCount),
          FriendPoint(o.FriendPoint) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestAccountFriend>(*this); }

    Engine::ObjectRef FriendCount, SendReqCount, ReceiveReqCount, FriendPoint;

    // The hub's buttons by their names in the template, in order.
    struct Button {
        const char* name;
        void (ContTestAccountFriend::*handler)();
    };
    static const std::vector<Button>& Buttons();

    void Start() override;
    void UpdateInfos();
    void OnQueryListButtonPressed();
    void OnRefreshRecoButtonPressed();
    void OnCheatRecoResetButtonPressed();
    void OnSendRcvAllPointsButtonPressed();
    void OnAcceptAllFrReqsButtonPressed();
    void OnRejectAllFrReqsButtonPressed();
    void OnMenuRecomendedPressed();
    void OnMenuFriendPressed();
    void OnMenuSearchPressed();
    bool isQuerying() const { return _isQuerying; }

private:
    // Starts a hub call unless one is under way; false when one is.
    bool BeginQuery();
    // The end of a successful hub call: the gate opens, the counters follow, the toast shows.
    std::function<void()> Done(std::function<void()> toast);
    std::function<void(const std::string& fec)> Refused();
    bool _isQuerying = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace Debug::ContTest
