#include "game/debug/contenttest/ContTestFriend.h"

#include <utility>

#include "game/base/text/Format.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

World::WorldFacade* WorldOf() { return UI::FrameEnv::Current().world; }

void ShowToast(const std::string& text) {
    if (UIBattle* hub = UIBattle::Instance()) hub->OpenToastMessage(text);
}

std::size_t RecoCount(const ZR::Res::FrReco& reco) { return reco.plGaUIDs.size(); }

}  // namespace

const std::vector<ContTestAccountFriend::Button>& ContTestAccountFriend::Buttons() {
    using F = ContTestAccountFriend;
    static const std::vector<Button> buttons = {
        {"QueryListButton", &F::OnQueryListButtonPressed},
        {"RefreshRecoButton", &F::OnRefreshRecoButtonPressed},
        {"CheatRecoResetButton", &F::OnCheatRecoResetButtonPressed},
        {"SendRcvAllPointsButton", &F::OnSendRcvAllPointsButtonPressed},
        {"AcceptAllFrReqsButton", &F::OnAcceptAllFrReqsButtonPressed},
        {"RejectAllFrReqsButton", &F::OnRejectAllFrReqsButtonPressed},
        {"MenuRecomendedButton", &F::OnMenuRecomendedPressed},
        {"MenuFriendButton", &F::OnMenuFriendPressed},
        {"MenuSearchButton", &F::OnMenuSearchPressed},
    };
    return buttons;
}

void ContTestAccountFriend::Start() {
    ContTestWindowBase::Start();
    for (const Button& b : Buttons()) WireButton(b.name, [this, h = b.handler] { (this->*h)(); });
    UpdateInfos();
}

void ContTestAccountFriend::UpdateInfos() {
    World::WorldFacade* world = WorldOf();
    if (world == nullptr || gameObject() == nullptr) return;
    const auto set = [this](const Engine::ObjectRef& ref, const std::string& text) {
        if (auto* t = ref.ResolveComponent<Engine::Text>(*gameObject())) t->text = text;
    };
    if (!World::IsFriendInfoValid(*world)) {
        set(FriendCount, kNoFriendInfoText);
        set(SendReqCount, kNoInfoText);
        set(ReceiveReqCount, kNoInfoText);
        set(FriendPoint, kNoInfoText);
        return;
    }
    const auto of = [world](std::int32_t count, const char* limitKey) {
        return ZR::Text::Format("{0} / {1}", {count, world->Constant<std::int32_t>(limitKey)});
    };
    set(FriendCount, of(World::GetFriendCountConnected(*world), "FRIEND_MAX_COUNT"));
    set(SendReqCount, of(World::GetFriendCountReqSent(*world), "FRIEND_REQ_SEND_MAX_COUNT"));
    set(ReceiveReqCount, of(World::GetFriendCountReqReceived(*world), "FRIEND_REQ_RCV_MAX_COUNT"));
    set(FriendPoint, of(World::GetFrPointReceivedToday(*world), "FRIEND_POINT_MAX_COUNT_DAY"));
}

bool ContTestAccountFriend::BeginQuery() {
    if (_isQuerying || WorldOf() == nullptr) return false;
    _isQuerying = true;
    return true;
}

std::function<void(const std::string& fec)> ContTestAccountFriend::Refused() {
    // A refusal opens the gate again (the server's code is not shown), so that the hub's
    // buttons work after it.
    const std::weak_ptr<const bool> alive = alive_;
    return [this, alive](const std::string&) {
        if (!alive.expired()) _isQuerying = false;
    };
}

std::function<void()> ContTestAccountFriend::Done(std::function<void()> toast) {
    const std::weak_ptr<const bool> alive = alive_;
    return [this, alive, toast = std::move(toast)] {
        if (!alive.expired()) {
            _isQuerying = false;
            UpdateInfos();
        }
        if (toast) toast();
    };
}

void ContTestAccountFriend::OnQueryListButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::SendFriendQueryFriends(
        *WorldOf(),
        [done](const ZR::Res::FriendQueryFriends& r) {
            done();
            ShowToast(ZR::Text::Format(
                "[ContTest] Friend 정보 {0}개, 추천 {1}개 가져옴.",
                {static_cast<std::int64_t>(r.friends.size()), static_cast<std::int64_t>(RecoCount(r.frReco))}));
        },
        Refused());
}

void ContTestAccountFriend::OnRefreshRecoButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::SendFriendRefreshFrReco(
        *WorldOf(),
        [done](const ZR::Res::FriendRefreshFrRecoV2& r) {
            done();
            ShowToast(ZR::Text::Format("[ContTest] 추천 갱신: {0}개 가져옴.",
                                       {static_cast<std::int64_t>(RecoCount(r.frReco))}));
        },
        Refused());
}

void ContTestAccountFriend::OnCheatRecoResetButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::SendFriendRefreshFrReco(
        *WorldOf(),
        [done](const ZR::Res::FriendRefreshFrRecoV2& r) {
            done();
            ShowToast(ZR::Text::Format("[ContTest] 치트 추천 리셋: {0}개 가져옴",
                                       {static_cast<std::int64_t>(RecoCount(r.frReco))}));
        },
        Refused());
}

void ContTestAccountFriend::OnSendRcvAllPointsButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::CallFriendSendRcvAllPoints(
        *WorldOf(),
        [done](const ZR::Res::FriendSendRcvAllFrPoints& r) {
            done();
            ShowToast(ZR::Text::Format("[ContTest] 포인트 수령 완료: {0}개", {r.pointAdded}));
            if (UIBattle* hub = UIBattle::Instance())
                hub->OpenCommonValuPopupUI(r.addValuResults, std::string(), std::string());
        },
        Refused());
}

void ContTestAccountFriend::OnAcceptAllFrReqsButtonPressed() {
    if (!BeginQuery()) return;
    World::WorldFacade& world = *WorldOf();
    const std::int32_t before = World::GetFriendCountConnected(world);
    auto done = Done({});
    World::CallFriendAcceptAllFrReqs(
        world,
        [done, before](const ZR::Res::FriendAcceptAllFrReqs&) {
            done();
            World::WorldFacade* w = WorldOf();
            const std::int32_t after = w != nullptr ? World::GetFriendCountConnected(*w) : 0;
            ShowToast(ZR::Text::Format("[ContTest] 전체 요청 수락 완료: 친구 수 {0} -> {1}", {before, after}));
        },
        Refused());
}

void ContTestAccountFriend::OnRejectAllFrReqsButtonPressed() {
    if (!BeginQuery()) return;
    World::WorldFacade& world = *WorldOf();
    const std::int32_t before = World::GetFriendCountReqReceived(world);
    auto done = Done({});
    World::CallFriendRejectAllFrReqs(
        world,
        [done, before](const ZR::Res::FriendRejectAllFrReqs&) {
            done();
            World::WorldFacade* w = WorldOf();
            const std::int32_t after = w != nullptr ? World::GetFriendCountReqReceived(*w) : 0;
            ShowToast(ZR::Text::Format("[ContTest] 전체 요청 거절 완료: 받은 수 {0} -> {1}", {before, after}));
        },
        Refused());
}

void ContTestAccountFriend::OnMenuRecomendedPressed() { ContTestMain::Open("Account/FriendRecoList"); }
void ContTestAccountFriend::OnMenuFriendPressed() { ContTestMain::Open("Account/FriendList"); }
void ContTestAccountFriend::OnMenuSearchPressed() { ContTestMain::Open("Account/FriendSearchList"); }

}  // namespace Debug::ContTest
