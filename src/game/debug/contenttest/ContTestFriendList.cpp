/*
 * Fills the console's friend windows with rows and sends the friend calls their buttons ask for. A
 * row is bound once to a player's id; from that it takes two World entities, one for the player
 * and one for the relation, listens to both, and redraws its texts and icon from them. Pressed
 * buttons lead to a call picked by the action's name, whose reply ends in a toast. Replies may
 * arrive after the row or window is gone, so their callbacks hold either plain values or a weak
 * handle they check first.
 */
#include "game/debug/contenttest/ContTestFriendList.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/base/text/Format.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

namespace Debug::ContTest {

// Kept apart from the other console sources, which the unity build may join with this one.
namespace FriendListKit {

using ZR::Proto::FriendConnState;

// The World of the component's frame, or null when the frame has none; the callers below check for
// null before they use it.
World::WorldFacade* WorldAt(const Engine::Component& c) { return UI::FrameEnv::Of(c).world; }

// Takes the services and not a component, so a reply can still show its toast after the row that
// sent the call was destroyed. Without a hub the text is dropped.
void ToastAt(Engine::ServiceSet* services, const std::string& text) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenToastMessage(text);
}

// An instance of a row template under `parent`; none when the template does not load.
Engine::SceneObject* MakeRow(const char* templatePath, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(templatePath) : std::nullopt;
    return prefab ? &prefab->CreateInst(parent, false) : nullptr;
}

// True for an empty string too, since the search then finds no character and gives npos. Only
// space, tab, carriage return and line feed count as blank.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The toasts of a friend action, by the texts after the player's id.
struct ActionTexts {
    const char* action;
    const char* success;
    const char* failure;
    const char* reversedSuccess;
    const char* reversedFailure;
};

// Each text is joined straight onto the player's id, so it starts with the Korean particle and no
// space. The failure texts end in a space because the error code follows them: id "A1" with
// unfriend and code "X" reads "A1와의 친구 끊기 - 실패 X".
constexpr ActionTexts kActionTexts[] = {
    {"sendFrReq", "에게 친구 신청 - 성공", "에개 친구 신청 - 실패 ", "가 나가에 친구 신청 - 성공",
     "가 나가에 친구 신청 - 실패 "},
    {"acceptFrReq", "의 친구 신청을 수락 - 성공", "의 친구 신청을 수락 - 실패 ", "가 내의 친구 신청을 수락 - 성공",
     "가 내의 친구 신청을 수락 - 실패 "},
    {"rejectFrReq", "의 친구 신청을 거절 - 성공", "의 친구 신청을 거절 - 실패 ", "가 나의 친구 신청을 거절 - 성공",
     "가 나의 친구 신청을 거절 - 실패 "},
    {"cancelFrReq", "에게 보낸 친구 신청을 취소 - 성공", "에게 보낸 친구 신청을 취소 - 실패 ",
     "가 나에게 보낸 친구 신청을 취소 - 성공", "가 나에게 보낸 친구 신청을 취소 - 실패 "},
    {"unfriend", "와의 친구 끊기 - 성공", "와의 친구 끊기 - 실패 ", "가 나와의 친구 끊기 - 성공",
     "가 나와의 친구 끊기 - 실패 "},
    {"sendFrPoint", "에게 친구 포인트 보내기 - 성공", "에게 친구 포인트 보내기 - 실패 ",
     "가 나에게 친구 포인트 보내기 - 성공", "가 나에게 친구 포인트 보내기 - 실패 "},
    {"receiveFrPoint", "가 보내준 친구 포인트 받기 - 성공", "가 보내준 친구 포인트 받기 - 실패 ",
     "에게 내가 보넨 친구 포인트 받기 - 성공 (포인트 지급은 처리되지 않음.)",
     "에게 내가 보넨 친구 포인트 받기 - 실패 "},
};

// Matches the whole name, case included; null tells RunAction that the action is unknown.
const ActionTexts* TextsOf(const std::string& action) {
    for (const ActionTexts& t : kActionTexts)
        if (action == t.action) return &t;
    return nullptr;
}

// One of the seven single friend calls, with the reply's rewards handed on (none for the
// actions that pay nothing).
using Rewards = std::function<void(const std::vector<ZR::Res::AddValuResult>* rewards)>;
using ActionCall = void (*)(World::WorldFacade&, const std::string& plGaUID, bool reversed, Rewards ok,
                            World::FriendFailure failed);

// Gives calls with different reply types the one signature of ActionCall. Send is a template
// argument and not a captured value, so each instance is a plain function that converts to the
// function pointer. The reply is ignored and a null goes on in place of rewards.
template <class Reply, void (*Send)(World::WorldFacade&, const std::string&, World::FriendCallback<Reply>,
                                    World::FriendFailure, bool)>
void CallWithoutRewards(World::WorldFacade& w, const std::string& id, bool reversed, Rewards ok,
                        World::FriendFailure failed) {
    Send(
        w, id, [ok = std::move(ok)](const Reply&) { ok(nullptr); }, std::move(failed), reversed);
}

// The pointer handed to ok looks into the reply and is good only during that call; a handler that
// needs the rewards later must copy them.
void CallReceivePoint(World::WorldFacade& w, const std::string& id, bool reversed, Rewards ok,
                      World::FriendFailure failed) {
    World::SendFriendReceiveFrPoint(
        w, id, [ok = std::move(ok)](const ZR::Res::FriendReceiveFrPoint& r) { ok(&r.addValuResults); },
        std::move(failed), reversed);
}

// The names here must stay the same as those in kActionTexts: RunAction needs both a call and its
// texts, so an action added to just one of the two does nothing.
ActionCall CallOf(const std::string& action) {
    using namespace ZR::Res;
    if (action == "sendFrReq") return CallWithoutRewards<FriendSendFrReq, &World::SendFriendSendFrReq>;
    if (action == "acceptFrReq") return CallWithoutRewards<FriendAcceptFrReq, &World::SendFriendAcceptFrReq>;
    if (action == "rejectFrReq") return CallWithoutRewards<FriendRejectFrReq, &World::SendFriendRejectFrReq>;
    if (action == "cancelFrReq") return CallWithoutRewards<FriendCancelFrReq, &World::SendFriendCancelFrReq>;
    if (action == "unfriend") return CallWithoutRewards<FriendUnfriend, &World::SendFriendUnfriend>;
    if (action == "sendFrPoint") return CallWithoutRewards<FriendSendFrPoint, &World::SendFriendSendFrPoint>;
    if (action == "receiveFrPoint") return CallReceivePoint;
    return nullptr;
}

// Destroys every row under the container.
void ClearRows(Engine::SceneObject& rows) {
    while (rows.childCount() > 0) rows.DestroyChild(*rows.child(rows.childCount() - 1));
}

// A recommendation row per id under the container, in order.
void AddRecoRows(Engine::SceneObject& rows, const std::vector<std::string>& ids) {
    // An id whose row can't be made is skipped and the rest still follow; an id given twice gets
    // two rows.
    for (const std::string& id : ids)
        if (Engine::SceneObject* made = MakeRow(ContTestAccountFriendRecoListRow::kTemplate, rows))
            if (auto* row = made->GetComponent<ContTestAccountFriendRecoListRow>()) row->SetPlGaUID(id);
    // Once, after the last row, and not per row; it also runs for an empty list, so a cleared
    // container is laid out again.
    Engine::RebuildLayout(rows);
}

}  // namespace FriendListKit


std::string FriendConnStateName(ZR::Proto::FriendConnState state) {
    switch (state) {
        case ZR::Proto::FriendConnState::None: return "None";
        case ZR::Proto::FriendConnState::CancelBy1: return "CancelBy1";
        case ZR::Proto::FriendConnState::CancelBy2: return "CancelBy2";
        case ZR::Proto::FriendConnState::RejectBy1: return "RejectBy1";
        case ZR::Proto::FriendConnState::RejectBy2: return "RejectBy2";
        case ZR::Proto::FriendConnState::UnfriendBy1: return "UnfriendBy1";
        case ZR::Proto::FriendConnState::UnfriendBy2: return "UnfriendBy2";
        case ZR::Proto::FriendConnState::ReqBy1: return "ReqBy1";
        case ZR::Proto::FriendConnState::ReqBy2: return "ReqBy2";
        case ZR::Proto::FriendConnState::Connected: return "Connected";
        case ZR::Proto::FriendConnState::NULL_VAL: return "NULL_VAL";
    }
    // Reached by a value that has no enumerator, which is shown as its number. The switch has no
    // default, so a compiler can warn when a new state lacks its case.
    return std::to_string(static_cast<std::int32_t>(state));
}

// ---- the rows ----

ContTestAccountFriendRowBase::~ContTestAccountFriendRowBase() {
    // The icon under the row goes with it (a destructor may not move the row's children), let go
    // of first. The entities are looked up again: a reset of the World may have destroyed the
    // ones listened to.
    if (_accountIcon != nullptr && !iconAlive_.expired()) _accountIcon->CleanUp();
    // The context is set only once SetUpFor gets past its guard, so null means this row never
    // registered a listener.
    if (context_ == nullptr) return;
    WorldEntity* su =
        !plGaUID_.empty() ? ContextsExtensions::GetEntityWithWorldSocialPlGaUID(*context_, plGaUID_) : nullptr;
    // The stored pointer is only compared, never followed, as it may dangle after a World reset.
    // An entity found under the same id but at another address is a new one that this row did not
    // register with.
    if (su != nullptr && su == _socialUserE && su->hasWorldSocialPlayerInfoListener())
        su->RemoveWorldSocialPlayerInfoListener(this, true);
    WorldEntity* fr =
        !friendKey_.empty() ? ContextsExtensions::GetEntityWithWorldFriendUIDKey(*context_, friendKey_) : nullptr;
    if (fr != nullptr && fr == _friendE && fr->hasWorldFriendFriendListener())
        fr->RemoveWorldFriendFriendListener(this, true);
}

// Binds the row to one player for its whole life: with an entity already held, a later call
// changes nothing, even for another id. The destructor relies on this, since it removes the
// listeners of a single id and key.
void ContTestAccountFriendRowBase::SetUpFor(const std::string& plGaUID) {
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (world == nullptr || _socialUserE != nullptr || plGaUID.empty()) return;
    plGaUID_ = plGaUID;
    context_ = &world->Context();
    _socialUserE = World::GetSocialUserEntity(*world, plGaUID);
    _socialUserE->AddWorldSocialPlayerInfoListener(this);
    _friendE = World::GetFriendEntityOf(*world, plGaUID);
    // Kept as a copy so the destructor can look the relation up without touching the entity.
    friendKey_ = _friendE->worldFriendUIDKey().Value;
    _friendE->AddWorldFriendFriendListener(this);
    if (gameObject() != nullptr) Kit::SetText(UserID.Resolve(*gameObject()), plGaUID);
    // The listeners report only later changes, so what is already known has to be drawn here.
    UpdateInfo();
}

// Reads everything afresh from the entities, so it can run any number of times and in any order of
// arriving information. Before SetUpFor has bound the row it does nothing.
void ContTestAccountFriendRowBase::UpdateInfo() {
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (world == nullptr || _socialUserE == nullptr || gameObject() == nullptr) return;
    Engine::SceneObject& self = *gameObject();
    Kit::SetText(Nickname.Resolve(self), world->SocialNickname(*_socialUserE));
    // Level 12 shows as "Lv.12".
    Kit::SetText(HeroLevel.Resolve(self),
                 ZR::Text::Format("Lv.{0}", {World::WorldFacade::SocialHeroLevel(*_socialUserE)}));
    if (_friendE != nullptr)
        Kit::SetText(ConnState.Resolve(self), FriendConnStateName(World::GetFriendConnState(*_friendE)));
    // The part that differs by row kind. It runs with the game object already checked, which the
    // list row's version counts on.
    UpdateMore();
    SetAccountIcon(World::WorldFacade::SocialPortrait(*_socialUserE));
}

// Replaces the icon: the old one goes back to the pool before a new one is asked for, so the base
// never holds two. An empty portrait therefore just leaves the base without an icon.
void ContTestAccountFriendRowBase::SetAccountIcon(const std::string& portrait) {
    // The weak handle guards against an icon object destroyed elsewhere; the raw pointer alone
    // could not show that.
    if (_accountIcon != nullptr && !iconAlive_.expired()) UI::Icons::IconPool::Return(_accountIcon, iconAlive_);
    _accountIcon = nullptr;
    iconAlive_.reset();
    Engine::SceneObject* base = gameObject() != nullptr ? AccountIconBase.Resolve(*gameObject()) : nullptr;
    UI::Icons::IconPool* pool = UI::Icons::IconPool::Of(*this);
    if (portrait.empty() || base == nullptr || pool == nullptr) return;
    auto* icon = dynamic_cast<UI::Icons::AccountIcon*>(pool->Get("AccountIcon", base, false));
    // Null when the pool gave nothing or an icon of another type; the fields were cleared above,
    // so the row simply has no icon.
    if (icon == nullptr) return;
    icon->Init(portrait);
    // Placed in the base, scaled to fit it.
    const auto* slot = base->GetComponent<Engine::RectTransform>();
    // The sizes are divisors below, so an icon with a zero or negative side keeps its own scale
    // and position.
    if (auto* rect = icon->gameObject()->GetComponent<Engine::RectTransform>();
        rect != nullptr && slot != nullptr && rect->sizeDelta.x > 0 && rect->sizeDelta.y > 0) {
        // The smaller ratio fits the whole icon in without distorting it: a 160x160 icon in an
        // 80x100 slot has ratios 0.5 and 0.625, and takes 0.5.
        const float scale = std::min(slot->sizeDelta.x / rect->sizeDelta.x, slot->sizeDelta.y / rect->sizeDelta.y);
        rect->localScale = {scale, scale};
        rect->anchoredPosition = {0, 0};
    }
    // Made visible after its portrait, scale and position are set, so it isn't seen half prepared.
    icon->gameObject()->SetActive(true);
    _accountIcon = icon;
    iconAlive_ = icon->gameObject()->Weak();
}

// The handlers capture the row itself, so the weak handle is tested before each one runs. A child
// without an AnimationButton is passed over, which lets the groups hold other objects such as
// labels.
void ContTestAccountFriendRowBase::Wire(Engine::SceneObject& button, std::function<void()> handler) {
    auto* animated = button.GetComponent<UI::AnimationButton>();
    if (animated == nullptr || gameObject() == nullptr) return;
    const auto alive = gameObject()->Weak();
    animated->OnClick.AddListener([alive, handler = std::move(handler)] {
        if (!alive.expired()) handler();
    });
}

void ContTestAccountFriendListRow::Start() {
    // A second Start would add the listeners again and make one press send its call twice.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // Each button is named by its action; a name outside the seven does nothing when pressed.
    for (const auto& group : {std::pair{"Actions", false}, {"CheatActions", true}}) {
        Engine::SceneObject* buttons = gameObject()->Find(group.first);
        // A template may lack one of the two groups; the other is still wired.
        if (buttons == nullptr) continue;
        for (const auto& child : buttons->children())
            Wire(*child, [this, action = child->name(), reversed = group.second] {
                if (reversed) {
                    OnFriendActionCheatReverseButtonPressed(action);
                } else {
                    OnFriendActionButtonPressed(action);
                }
            });
    }
}

// Turns the relation into the other player's id and binds by that, as SetUpFor works from ids
// alone. An entity without friend information leaves the row unbound.
void ContTestAccountFriendListRow::SetFriendEntity(WorldEntity* friendE) {
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (world == nullptr || friendE == nullptr || !World::HasFriendInfo(*friendE)) return;
    SetUpFor(World::GetFriendOtherPlGaUID(*world, *friendE));
}

// Shows which of the relation's two players the tester is, which is needed to read states such as
// ReqBy1 and ReqBy2.
void ContTestAccountFriendListRow::UpdateMore() {
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (world == nullptr || FriendE() == nullptr || !World::HasFriendInfo(*FriendE())) return;
    Kit::SetText(OneTwoText.Resolve(*gameObject()),
                 ZR::Text::Format("(ME={0})", {World::GetFriendPlGaUIDNoOfMe(*world, *FriendE())}));
}

// Sends one friend call and reports its result. With reversed set, the call is made as if the
// other player had acted, and the texts change to match. The id is empty until the row is bound,
// and then nothing is sent.
void ContTestAccountFriendListRow::RunAction(const std::string& action, bool reversed) {
    const FriendListKit::ActionTexts* texts = FriendListKit::TextsOf(action);
    const FriendListKit::ActionCall call = FriendListKit::CallOf(action);
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (texts == nullptr || call == nullptr || world == nullptr || PlGaUID().empty()) return;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    const std::string head = (reversed ? "[ContTest] CHEAT " : "[ContTest] ") + PlGaUID();
    const std::string success = head + (reversed ? texts->reversedSuccess : texts->success);
    const std::string failure = head + (reversed ? texts->reversedFailure : texts->failure);
    // Both callbacks capture the services and finished strings by value and not the row, so the
    // result is still shown if the list is closed before the reply.
    call(
        *world, PlGaUID(), reversed,
        [services, success, reversed](const std::vector<ZR::Res::AddValuResult>* rewards) {
            FriendListKit::ToastAt(services, success);
            // The other player taking his point pays the tester nothing.
            if (rewards != nullptr && !reversed)
                if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->OpenCommonValuPopupUI(*rewards, "", "");
        },
        [services, failure](const std::string& fec) { FriendListKit::ToastAt(services, failure + fec); });
}

void ContTestAccountFriendRecoListRow::Start() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (Engine::SceneObject* b = gameObject()->Find("SendReqButton")) Wire(*b, [this] { OnSendReqButtonPressed(); });
    if (Engine::SceneObject* b = gameObject()->Find("SendReqByOtherButton"))
        Wire(*b, [this] { OnSendReqByOtherButtonPressed(); });
}

// The base row already shows all that a recommendation needs.
void ContTestAccountFriendRecoListRow::UpdateMore() {}

// The same request in either direction: byOther goes on as the call's reversed flag, so the
// recommended player asks the tester. The callbacks hold no pointer to the row, which may be gone
// by the reply.
void ContTestAccountFriendRecoListRow::SendReq(bool byOther) {
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (world == nullptr || PlGaUID().empty()) return;
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    const std::string id = PlGaUID();
    const std::string success = "[ContTest] " + id + (byOther ? "(상대방)이 나에게 친구 신청함." : "에게 친구 신청함.");
    const std::string failure =
        "[ContTest] " + id + (byOther ? "(상대방)의 나에게 친구 신청 실패: " : "에게 친구 신청 실패: ");
    World::SendFriendSendFrReq(
        *world, id, [services, success](const ZR::Res::FriendSendFrReq&) { FriendListKit::ToastAt(services, success); },
        [services, failure](const std::string& fec) { FriendListKit::ToastAt(services, failure + fec); }, byOther);
}

// ---- the windows ----

void ContTestAccountFriendList::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    Engine::SceneObject* rows = gameObject() != nullptr ? FriendRows.Resolve(*gameObject()) : nullptr;
    // The flag is set only once the World and the container are both there, so a Start that lacked
    // either does not count as built.
    if (built_ || world == nullptr || rows == nullptr) return;
    built_ = true;
    // The entities are taken first: setting a row up may make entities of the group.
    std::vector<WorldEntity*> relations;
    // The group holds entities by key, and some may have no friend information yet, such as one
    // made for a mere recommendation; those get no row.
    for (WorldEntity* e : world->Context().GetGroup(WorldMatcher::WorldFriendUIDKey()).GetEntities())
        if (World::HasFriendInfo(*e)) relations.push_back(e);
    for (WorldEntity* e : relations)
        if (Engine::SceneObject* made = FriendListKit::MakeRow(ContTestAccountFriendListRow::kTemplate, *rows))
            if (auto* row = made->GetComponent<ContTestAccountFriendListRow>()) row->SetFriendEntity(e);
    Engine::RebuildLayout(*rows);
}

void ContTestAccountFriendRecoList::Start() {
    ContTestWindowBase::Start();
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    Engine::SceneObject* rows = gameObject() != nullptr ? RecoFriendRows.Resolve(*gameObject()) : nullptr;
    if (built_ || world == nullptr || rows == nullptr) return;
    built_ = true;
    WorldContext& c = world->Context();
    // Shows the recommendations the World already holds and asks for none itself, so the window
    // stays empty until they have been loaded.
    if (!c.hasWorldFriendFrReco() || c.worldFriendFrReco().Value == nullptr) return;
    FriendListKit::AddRecoRows(*rows, c.worldFriendFrReco().Value->plGaUIDs);
}

void ContTestAccountFriendSearchList::Start() {
    ContTestWindowBase::Start();
    WireButton("SearchButton", [this] { OnSearchButtonPressed(); });
}

// A missing input field counts as an empty keyword and ends in the same toast. The test for blanks
// does not trim: " abc " is sent with its spaces.
void ContTestAccountFriendSearchList::OnSearchButtonPressed() {
    World::WorldFacade* world = FriendListKit::WorldAt(*this);
    if (world == nullptr || gameObject() == nullptr) return;
    auto* input = KeywordInputField.ResolveComponent<Engine::InputField>(*gameObject());
    const std::string keyword = input != nullptr ? input->text() : std::string();
    Engine::ServiceSet* services = Engine::ServicesOf(*this);
    if (FriendListKit::IsBlank(keyword)) return FriendListKit::ToastAt(services, kSearchNoKeywordText);
    const auto alive = gameObject()->Weak();
    // The handle is tested before any member is touched, because this may point to a destroyed
    // window by the time the reply comes.
    World::CallFriendSearch(*world, keyword, [this, alive](const ZR::Res::FriendSearch& r) {
        Engine::SceneObject* rows = !alive.expired() ? SearchResultRows.Resolve(*gameObject()) : nullptr;
        if (rows == nullptr) return;
        // Cleared on the reply and not on the press, so the earlier results stay in view while the
        // search runs, and remain if it fails. Of two overlapping searches, the reply that comes
        // last is the one shown.
        FriendListKit::ClearRows(*rows);
        std::vector<std::string> ids;
        // Only the ids are taken from the result; the rows get the rest from the World's own
        // entities.
        for (const auto& info : r.plInfos) ids.push_back(info.plGaUID);
        FriendListKit::AddRecoRows(*rows, ids);
    });
}

}  // namespace Debug::ContTest
