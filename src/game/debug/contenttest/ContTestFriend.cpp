/*
 * Drives the console's friend window and its list of social users. Friend commands pass through a
 * gate that admits one request at a time; the reply or a refusal opens it again, and a reply also
 * refreshes the counters. The social window follows a group of world entities and rebuilds its
 * rows when one is added, reusing rows that already show an id. A row listens to its own entity
 * and borrows a pooled account icon. Lifetime tokens and renewed lookups guard against windows,
 * icons or entities that vanish in the meantime.
 */
#include "game/debug/contenttest/ContTestFriend.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "platform/ecs/Group.h"
#include "platform/engine/LayoutGroups.h"

#include "game/base/text/Format.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

namespace {

// The recommendation size is taken from its id list, so the toasts that use it report ids.
std::size_t RecoCount(const ZR::Res::FrReco& reco) { return reco.plGaUIDs.size(); }

}  // namespace

const std::vector<ContTestAccountFriend::Button>& ContTestAccountFriend::Buttons() {
    using F = ContTestAccountFriend;
    // Pairs a button name in the template with its handler. Start wires whatever is listed here,
    // so a new command needs an entry as well as a method.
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
}

// Runs after successful replies through Done. It reads the counts back from the world and not from
// the reply, so one method serves the different requests.
void ContTestAccountFriend::UpdateInfos() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr || gameObject() == nullptr) return;
    // A text that is not assigned in the template is skipped and the others are still filled.
    const auto set = [this](const Engine::ObjectRef& ref, const std::string& text) {
        if (auto* t = ref.ResolveComponent<Engine::Text>(*gameObject())) t->text = text;
    };
    // Without valid friend data the counts would mean nothing, so placeholders are shown and the
    // method stops before reading them.
    if (!World::IsFriendInfoValid(*world)) {
        set(FriendCount, kNoFriendInfoText);
        set(SendReqCount, kNoInfoText);
        set(ReceiveReqCount, kNoInfoText);
        set(FriendPoint, kNoInfoText);
        return;
    }
    // Joins a current count with a limit read from the world's constants: 12 friends with a limit
    // of 50 give "12 / 50".
    const auto of = [world](std::int32_t count, const char* limitKey) {
        return ZR::Text::Format("{0} / {1}", {count, world->Constant<std::int32_t>(limitKey)});
    };
    set(FriendCount, of(World::GetFriendCountConnected(*world), "FRIEND_MAX_COUNT"));
    set(SendReqCount, of(World::GetFriendCountReqSent(*world), "FRIEND_REQ_SEND_MAX_COUNT"));
    set(ReceiveReqCount, of(World::GetFriendCountReqReceived(*world), "FRIEND_REQ_RCV_MAX_COUNT"));
    set(FriendPoint, of(World::GetFrPointReceivedToday(*world), "FRIEND_POINT_MAX_COUNT_DAY"));
}

// Returning true shuts the gate, so the caller must pass both Done and Refused to its request; if
// neither ran, later presses would be ignored. The world is tested before the flag is set, so a
// failed call leaves the gate open, and callers may dereference the world right after success.
bool ContTestAccountFriend::BeginQuery() {
    if (_isQuerying || Kit::WorldOf(gameObject()) == nullptr) return false;
    _isQuerying = true;
    return true;
}

std::function<void(const std::string& fec)> ContTestAccountFriend::Refused() {
    // A refusal opens the gate again (the server's code is not shown), so that the hub's
    // buttons work after it.
    const std::weak_ptr<const bool> alive = alive_;
    // The error code is ignored, and the counters are not refreshed because a refusal brings no
    // new data.
    return [this, alive](const std::string&) {
        if (!alive.expired()) _isQuerying = false;
    };
}

// Wraps the steps shared by successful replies: open the gate, then refresh the texts. Both touch
// the window and are skipped once its token has expired.
std::function<void()> ContTestAccountFriend::Done(std::function<void()> toast) {
    const std::weak_ptr<const bool> alive = alive_;
    return [this, alive, toast = std::move(toast)] {
        if (!alive.expired()) {
            _isQuerying = false;
            UpdateInfos();
        }
        // Outside the lifetime test on purpose: the message does not need the window, so it
        // appears even after the window has closed. An empty function is allowed, and the callers
        // here pass one.
        if (toast) toast();
    };
}

// The pattern for the request handlers: take the gate, build the completion, send. The reply
// captures the service set so that its toast works without the window, and calls done first so
// that the gate is open and the counters are fresh by then.
void ContTestAccountFriend::OnQueryListButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::SendFriendQueryFriends(
        *Kit::WorldOf(gameObject()),
        [done, services = Engine::ServicesOf(*this)](const ZR::Res::FriendQueryFriends& r) {
            done();
            Kit::Toast(services, ZR::Text::Format("[ContTest] Friend 정보 {0}개, 추천 {1}개 가져옴.",
                                                  {static_cast<std::int64_t>(r.friends.size()),
                                                   static_cast<std::int64_t>(RecoCount(r.frReco))}));
        },
        Refused());
}

void ContTestAccountFriend::OnRefreshRecoButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::SendFriendRefreshFrReco(
        *Kit::WorldOf(gameObject()),
        [done, services = Engine::ServicesOf(*this)](const ZR::Res::FriendRefreshFrRecoV2& r) {
            done();
            Kit::Toast(services, ZR::Text::Format("[ContTest] 추천 갱신: {0}개 가져옴.",
                                                  {static_cast<std::int64_t>(RecoCount(r.frReco))}));
        },
        Refused());
}

void ContTestAccountFriend::OnCheatRecoResetButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::SendFriendRefreshFrReco(
        *Kit::WorldOf(gameObject()),
        [done, services = Engine::ServicesOf(*this)](const ZR::Res::FriendRefreshFrRecoV2& r) {
            done();
            Kit::Toast(services, ZR::Text::Format("[ContTest] 치트 추천 리셋: {0}개 가져옴",
                                                  {static_cast<std::int64_t>(RecoCount(r.frReco))}));
        },
        Refused());
}

void ContTestAccountFriend::OnSendRcvAllPointsButtonPressed() {
    if (!BeginQuery()) return;
    auto done = Done({});
    World::CallFriendSendRcvAllPoints(
        *Kit::WorldOf(gameObject()),
        [done, services = Engine::ServicesOf(*this)](const ZR::Res::FriendSendRcvAllFrPoints& r) {
            // Done comes before the toast and the reward popup, so the window is up to date and
            // usable again when the popup covers it.
            done();
            Kit::Toast(services, ZR::Text::Format("[ContTest] 포인트 수령 완료: {0}개", {r.pointAdded}));
            // The hub is looked up when the reply arrives, since it may no longer exist by then;
            // without it the toast still appears and the popup is left out.
            if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                hub->OpenCommonValuPopupUI(r.addValuResults, std::string(), std::string());
        },
        Refused());
}

void ContTestAccountFriend::OnAcceptAllFrReqsButtonPressed() {
    if (!BeginQuery()) return;
    World::WorldFacade& world = *Kit::WorldOf(gameObject());
    // Read before the request is sent, because the reply is reported as a change. With 3 friends
    // and 2 accepted requests the toast reads "3 -> 5".
    const std::int32_t before = World::GetFriendCountConnected(world);
    auto done = Done({});
    World::CallFriendAcceptAllFrReqs(
        world,
        [done, before, services = Engine::ServicesOf(*this)](const ZR::Res::FriendAcceptAllFrReqs&) {
            done();
            World::WorldFacade* w = Kit::WorldOf(services);
            // The second count comes from the world at reply time. If the world has gone, 0 is
            // shown in its place.
            const std::int32_t after = w != nullptr ? World::GetFriendCountConnected(*w) : 0;
            Kit::Toast(services,
                       ZR::Text::Format("[ContTest] 전체 요청 수락 완료: 친구 수 {0} -> {1}", {before, after}));
        },
        Refused());
}

void ContTestAccountFriend::OnRejectAllFrReqsButtonPressed() {
    if (!BeginQuery()) return;
    World::WorldFacade& world = *Kit::WorldOf(gameObject());
    // Counts received requests, not friends, because that is what a rejection lowers: 4 waiting
    // requests that are all rejected give "4 -> 0".
    const std::int32_t before = World::GetFriendCountReqReceived(world);
    auto done = Done({});
    World::CallFriendRejectAllFrReqs(
        world,
        [done, before, services = Engine::ServicesOf(*this)](const ZR::Res::FriendRejectAllFrReqs&) {
            done();
            World::WorldFacade* w = Kit::WorldOf(services);
            const std::int32_t after = w != nullptr ? World::GetFriendCountReqReceived(*w) : 0;
            Kit::Toast(services,
                       ZR::Text::Format("[ContTest] 전체 요청 거절 완료: 받은 수 {0} -> {1}", {before, after}));
        },
        Refused());
}

// The three menu commands open another window and send no request, so they skip the gate and work
// while a query is running.
void ContTestAccountFriend::OnMenuRecomendedPressed() {
    ContTestMain::Open(Engine::ServicesOf(*this), "Account/FriendRecoList");
}
void ContTestAccountFriend::OnMenuFriendPressed() {
    ContTestMain::Open(Engine::ServicesOf(*this), "Account/FriendList");
}
void ContTestAccountFriend::OnMenuSearchPressed() {
    ContTestMain::Open(Engine::ServicesOf(*this), "Account/FriendSearchList");
}

}  // namespace Debug::ContTest

namespace Debug::ContTest {

// ---- the social users ----

ContTestAccountSocialUserRow::~ContTestAccountSocialUserRow() {
    // The icon under the row goes with it (a destructor may not move the row's children), cleaned
    // up first: an icon destroyed while it still shows an account reports a leak.
    if (_accountIcon != nullptr && !iconAlive_.expired()) _accountIcon->CleanUp();
    // The entity is looked up again: a reset of the World may have destroyed the one listened to.
    WorldEntity* e = context_ != nullptr && !plGaUID_.empty()
                         ? ContextsExtensions::GetEntityWithWorldSocialPlGaUID(*context_, plGaUID_)
                         : nullptr;
    // The stored pointer may be stale, so it is compared but not dereferenced. The listener is
    // removed only if the lookup gives the same entity and that entity still has listeners.
    if (e != nullptr && e == _socialUserE && e->hasWorldSocialPlayerInfoListener())
        e->RemoveWorldSocialPlayerInfoListener(this, true);
}

// Binds the row to one user for life: once an entity is held, later calls return at once, so the
// listener is not registered twice or left on an older entity.
void ContTestAccountSocialUserRow::SetPlGaUID(const std::string& plGaUID) {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr || _socialUserE != nullptr) return;
    // The id and the context are kept for the destructor, which needs both to find the entity
    // again.
    plGaUID_ = plGaUID;
    context_ = &world->Context();
    _socialUserE = World::GetSocialUserEntity(*world, plGaUID);
    if (_socialUserE != nullptr) _socialUserE->AddWorldSocialPlayerInfoListener(this);
    if (gameObject() != nullptr)
        if (auto* t = UserID.ResolveComponent<Engine::Text>(*gameObject())) t->text = plGaUID;
    UpdateInfo();
}

// Fills the row from the entity it is bound to, and does nothing before SetPlGaUID has succeeded.
// The texts are optional; the icon is replaced on every completed call.
void ContTestAccountSocialUserRow::UpdateInfo() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr || _socialUserE == nullptr || gameObject() == nullptr) return;
    if (auto* t = Nickname.ResolveComponent<Engine::Text>(*gameObject()))
        t->text = world->SocialNickname(*_socialUserE);
    if (auto* t = HeroLevel.ResolveComponent<Engine::Text>(*gameObject()))
        t->text = ZR::Text::Format("Lv.{0}", {World::WorldFacade::SocialHeroLevel(*_socialUserE)});
    SetAccountIcon(World::WorldFacade::SocialPortrait(*_socialUserE));
}

// The old icon is given back before a new one is requested. Every early return after that leaves
// the row without an icon, not with a returned one.
void ContTestAccountSocialUserRow::SetAccountIcon(const std::string& portrait) {
    // The icon can be destroyed independently of the row. The token tells whether the pointer may
    // still be used.
    if (_accountIcon != nullptr && !iconAlive_.expired()) {
        // Without a pool the icon is cleaned up here first, so that it no longer shows an account
        // when it is let go.
        if (UI::Icons::IconPool::Of(*this) == nullptr) _accountIcon->CleanUp();
        UI::Icons::IconPool::Return(_accountIcon, iconAlive_);
    }
    // Pointer and token are cleared together; the destructor reads both to decide whether there is
    // an icon to clean up.
    _accountIcon = nullptr;
    iconAlive_.reset();
    Engine::SceneObject* base = gameObject() != nullptr ? AccountIconBase.Resolve(*gameObject()) : nullptr;
    UI::Icons::IconPool* pool = UI::Icons::IconPool::Of(*this);
    if (portrait.empty() || base == nullptr || pool == nullptr) return;
    auto* icon = dynamic_cast<UI::Icons::AccountIcon*>(pool->Get("AccountIcon", base, false));
    if (icon == nullptr) return;
    icon->Init(portrait);
    // Placed in the base, scaled to fit it.
    const auto* slot = base->GetComponent<Engine::RectTransform>();
    // The size tests keep the divisions below from dividing by zero; an icon that fails them keeps
    // the size and position it came with.
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>();
        rect != nullptr && slot != nullptr && rect->sizeDelta.x > 0 && rect->sizeDelta.y > 0) {
        // The smaller ratio makes both sides fit without distortion. A slot of 80 x 100 and an
        // icon of 160 x 160 give 0.5 and 0.625, so the scale is 0.5 and the icon takes 80 x 80.
        const float scale = std::min(slot->sizeDelta.x / rect->sizeDelta.x, slot->sizeDelta.y / rect->sizeDelta.y);
        rect->localScale = {scale, scale};
        rect->anchoredPosition = {0, 0};
    }
    // Activated after filling and scaling, so it does not appear at the wrong size or with old
    // content.
    icon->gameObject()->SetActive(true);
    _accountIcon = icon;
    iconAlive_ = icon->gameObject()->Weak();
}

// The added handler captures this window and the group belongs to the world, so the handler must
// be taken off here. The group is null if Start did not run or found no world.
ContTestAccountSocial::~ContTestAccountSocial() {
    if (_socialUserGroup != nullptr) _socialUserGroup->OnEntityAdded.Remove(addedToken_);
}

void ContTestAccountSocial::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr || gameObject() == nullptr) return;
    auto& group = world->Context().GetGroupBase(WorldMatcher::WorldSocialPlGaUID());
    _socialUserGroup = &group;
    addedToken_ =
        group.OnEntityAdded.Add([this](Ecs::GroupBase&, Ecs::Entity*, int, Ecs::IComponent*) { RebuildRows(); });
    // The event reports additions from now on, so entities already in the group need this first
    // pass.
    RebuildRows();
}

void ContTestAccountSocial::OnEnable() {
    // A button already held means the listener is in place; a second one would add the user twice
    // per click.
    if (addButton_ != nullptr || gameObject() == nullptr) return;
    Engine::SceneObject* object = AddButton.Resolve(*gameObject());
    // The authored reference comes first, and a search by name covers a template that leaves it
    // unset.
    if (object == nullptr) object = UI::FindDeep(*gameObject(), "AddButton");
    addButton_ = object != nullptr ? object->GetComponent<UI::AnimationButton>() : nullptr;
    // This listener has no lifetime test of its own; OnDisable removes it by the stored handle.
    if (addButton_ != nullptr) addListener_ = addButton_->OnClick.AddListener([this] { OnAddButtonPressed(); });
}

void ContTestAccountSocial::OnDisable() {
    if (addButton_ != nullptr) addButton_->OnClick.RemoveListener(addListener_);
    // Clearing the pointer lets the next OnEnable find the button and register again.
    addButton_ = nullptr;
}

void ContTestAccountSocial::OnAddButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    auto* input =
        gameObject() != nullptr ? UserIDInputField.ResolveComponent<Engine::InputField>(*gameObject()) : nullptr;
    const std::string id = input != nullptr ? input->text() : std::string();
    // An empty input and one made of blanks both give npos, so neither creates a request for a
    // user.
    if (world == nullptr || id.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // The result is not needed: when an entity joins the group, the handler registered in Start
    // rebuilds the rows.
    World::GetSocialUserEntity(*world, id);
}

// Reuses rows so that their listeners and icons stay in place, and puts them in the group's order.
// With rows A and B and a group of B and C, B is attached again, C is made and A is destroyed.
void ContTestAccountSocial::RebuildRows() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? SocialUserRows.Resolve(*gameObject()) : nullptr;
    if (world == nullptr || rows == nullptr) return;
    // Detached rows are owned here until they are attached again, which empties the container so
    // that the new order can be built from the start.
    std::vector<std::unique_ptr<Engine::SceneObject>> kept;
    while (rows->childCount() > 0) kept.push_back(rows->child(0)->DetachFromParent());
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(kRowTemplate) : std::nullopt;
    for (WorldEntity* e : world->Context().GetGroup(WorldMatcher::WorldSocialPlGaUID()).GetEntities()) {
        const std::string& id = e->worldSocialPlGaUID().Value;
        // A child without the row component matches no id, so it stays among the leftovers and is
        // destroyed below.
        auto found = std::find_if(kept.begin(), kept.end(), [&id](const auto& k) {
            const auto* row = k ? k->template GetComponent<ContTestAccountSocialUserRow>() : nullptr;
            return row != nullptr && row->PlGaUID() == id;
        });
        if (found != kept.end()) {
            rows->AddChild(std::move(*found));
            // The slot was emptied by the move, so it is erased; otherwise the leftover loop would
            // add a null child.
            kept.erase(found);
            continue;
        }
        // Without a template no new row can be made, but the loop goes on so that existing rows
        // are still put back.
        if (!prefab) continue;
        Engine::SceneObject& made = prefab->CreateInst(*rows, false);
        // The new row is already under the container when it looks up the world through its
        // object.
        if (auto* row = made.GetComponent<ContTestAccountSocialUserRow>()) row->SetPlGaUID(id);
    }
    // Leftovers show ids that are no longer in the group. They are attached once more so that they
    // are destroyed through their parent.
    for (auto& k : kept) {
        Engine::SceneObject& back = rows->AddChild(std::move(k));
        rows->DestroyChild(back);
    }
    // Runs after the leftovers are gone, so the layout is computed from the final set of rows.
    Engine::RebuildLayout(*rows);
}

}  // namespace Debug::ContTest
