#include "game/debug/contenttest/ContTestAbyss.h"

#include <algorithm>
#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/BattleManagerListeners.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/BattleStateEnums.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/meta/RandomService.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/debug/TestTools.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldCheats.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldProgress.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::ContTest {

// Kept apart from the other console sources, which the unity build may join with this one.
namespace AbyssKit {

using GameData::JsonObject::RoomAbyss;
using GameData::JsonObject::RoomLevel;

constexpr const char* kIdleBattle = "IdleBattle";
constexpr const char* kAbyssBattle = "AbyssBattle";
constexpr const char* kAbyssBattleScreen = "Room/AbyssBattle";
constexpr const char* kSimpleButton = "ContTest/Battle/AbyssSimpleBtn";
constexpr const char* kSimpleText = "ContTest/Battle/AbyssSimpleText";
constexpr std::int32_t kFloorsPerGroup = 25;
constexpr const char* kSpecialties[] = {"TNK", "FLEX", "SPT"};

Contexts* ContextsOf(const Engine::ServiceSet* at) {
    if (Contexts* c = UI::BattleScreens::ScreenEnv::Of(at).contexts) return c;
    return Tools().contexts;
}

BattleManagerEntity* IdleListener(const Engine::ServiceSet* at) {
    Contexts* contexts = ContextsOf(at);
    BattleManagerContext* idle = contexts != nullptr ? contexts->battleManager(kIdleBattle) : nullptr;
    return idle != nullptr ? idle->btlMgrListenerUIEntity() : nullptr;
}

std::shared_ptr<ContTestBattleLauncher>& PendingSlot() {
    static std::shared_ptr<ContTestBattleLauncher> pending;
    return pending;
}

// The account's abyss state: (number, cleared level).
std::pair<std::int32_t, std::int32_t> AbyssState(const Engine::ServiceSet* at) {
    World::WorldFacade* w = Kit::WorldOf(at);
    if (w == nullptr || !w->Context().hasWorldInfiDgnAbyss()) return {0, 0};
    const auto& a = w->Context().worldInfiDgnAbyss();
    return {a.Number, a.Level};
}

std::int32_t BuffLevel(const Engine::ServiceSet* at, const std::string& spe) {
    World::WorldFacade* w = Kit::WorldOf(at);
    if (w == nullptr || !w->Context().hasWorldInfiDgnAbyssBuff()) return 0;
    return World::InfiDgn::GetBuffLevel(w->Context().worldInfiDgnAbyssBuff(), spe);
}

std::int32_t BuffTotalLevel(const Engine::ServiceSet* at) {
    World::WorldFacade* w = Kit::WorldOf(at);
    if (w == nullptr || !w->Context().hasWorldInfiDgnAbyssBuff()) return 0;
    return World::InfiDgn::GetBuffTotalLevel(w->Context().worldInfiDgnAbyssBuff());
}

std::string JoinBuffs(const std::vector<ZR::Res::RoomMgr::InfiDgn::Buff>& buffs) {
    std::string joined;
    for (const auto& b : buffs) joined += (joined.empty() ? "" : ",") + b.ToString();
    return joined;
}

void ReplaceBuffs(WorldContext& world, const std::vector<ZR::Res::RoomMgr::InfiDgn::Buff>& buffs) {
    auto list = std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>();
    for (const auto& b : buffs) list->emplace_back(b);
    world.ReplaceWorldInfiDgnAbyssBuff(std::move(list));
}

void OpenLoading(const Engine::ServiceSet* at, const char* id) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->OpenLoadingWindow(id, false);
}
void CloseLoading(const Engine::ServiceSet* at, const std::string& id) {
    if (UI::UIBattle* hub = UI::UIBattle::Of(at)) hub->CloseLoadingWindow(id);
}

// A sequenced call inside a loading window: the window closes first on every reply.
template <class E>
void SendInLoading(const Engine::ServiceSet* at, const char* loadingID, const typename E::Request& prm,
                   World::ReplySteps<E> steps) {
    World::WorldFacade* w = Kit::WorldOf(at);
    if (w == nullptr) return;
    OpenLoading(at, loadingID);
    const std::string id = loadingID;
    auto notOK = std::move(steps.onNotOK);
    steps.onNotOK = [at, id, notOK](const typename E::Reply& r) {
        CloseLoading(at, id);
        if (notOK) notOK(r);
    };
    auto before = std::move(steps.beforeApply);
    steps.beforeApply = [at, id, before](const typename E::Reply& r) {
        CloseLoading(at, id);
        if (before) before(r);
    };
    w->SendSeq<E>(prm, std::move(steps));
}

}  // namespace AbyssKit

using namespace AbyssKit;

std::vector<AbyssLevelGroup> AbyssLevelGroups(std::int32_t floorCount) {
    std::vector<AbyssLevelGroup> groups;
    const std::int32_t count = floorCount / kFloorsPerGroup + (floorCount % kFloorsPerGroup > 0 ? 1 : 0);
    for (std::int32_t i = 0; i < count; ++i)
        groups.push_back({kFloorsPerGroup * i + 1, std::min(kFloorsPerGroup * i + kFloorsPerGroup, floorCount)});
    return groups;
}

AbyssFloorButtonState AbyssFloorButton(const std::string& action, std::int32_t level, std::int32_t rowAbyssNo,
                                       std::int32_t number, std::int32_t cleared, bool levelStarted) {
    AbyssFloorButtonState s;
    const bool ready = rowAbyssNo == number && level == cleared + 1;
    s.visible = rowAbyssNo == number ? level >= cleared + 1 : rowAbyssNo > number;
    if (action == "start") {
        s.touchable = ready;
        s.caption = ready ? (levelStarted ? "Start (Again)" : "Start") : "Not Ready";
    } else if (action == "finish") {
        s.touchable = ready && levelStarted;
        s.caption = ready ? "Finish" : "Not Ready";
    } else if (action == "open") {
        s.visible = true;
        s.touchable = true;
        s.caption = "Go";
    }
    return s;
}

// ---- the console battle launch ----
//
// 1. the caller's reply handler has applied the change lists; 2. the battle's random stream is
// seeded with the reply's seed; 3. the account's battle entry is recorded; 4. the battle
// manager gets the room (and an incident's opening); 5. the music starts; 6. the launch hears
// the idle battle's teardown; 7. the idle battle goes from combat to teardown; 8. the console
// windows that led here close. When the idle battle has torn down: the battle is switched on,
// its screen pushed and its view shown (an incident's order differs, see ConsoleBattleLaunch).

std::shared_ptr<ContTestBattleLauncher> ContTestBattleLauncher::Pending() { return PendingSlot(); }

std::shared_ptr<ContTestBattleLauncher> ContTestBattleLauncher::Launch(Engine::ServiceSet* services,
                                                                       ConsoleBattleLaunch launch,
                                                                       std::function<void()> afterSeed) {
    Contexts* contexts = ContextsOf(services);
    BattleManagerEntity* listener = IdleListener(services);
    if (contexts == nullptr || listener == nullptr) return nullptr;
    if (auto previous = PendingSlot()) previous->StopListening();
    std::shared_ptr<ContTestBattleLauncher> made(new ContTestBattleLauncher());
    made->launch_ = std::move(launch);
    made->services_ = services;
    const ConsoleBattleLaunch& l = made->launch_;
    if (Meta::IRandomService* random = UI::BattleScreens::ScreenEnv::Of(services).random)
        random->SetSeed(l.battleName, l.seed);
    if (afterSeed) afterSeed();
    contexts->world().ReplaceWorldEntryBattleStatus(l.battleName, l.roomID);
    if (BattleManagerContext* battle = contexts->battleManager(l.battleName)) {
        battle->ReplaceBtlMgrRoomInfo(l.roomID, 0, l.roomLevel, std::make_shared<ZR::Res::BattleSpawn>(l.spawn));
        if (l.operaOpenID) battle->ReplaceBtlMgrEntryBattleOperaInfo(*l.operaOpenID, -1);
    }
    const auto* data = Kit::DataOf(services);
    const auto* room = data != nullptr ? data->Get<GameData::JsonObject::Room>(l.roomID) : nullptr;
    if (Sound::BGMPlayer* bgm = Sound::BGMPlayer::Of(services))
        bgm->PlayBGM(l.music, false, room != nullptr ? room->soundtrackID : std::string());
    listener->AddBtlMgrEventAnyIdleBattleTeardownedListener(made.get());
    made->listening_ = true;
    PendingSlot() = made;
    if (BattleManagerContext* idle = contexts->battleManager(kIdleBattle);
        idle != nullptr && idle->btlMgrStateEntity() != nullptr)
        idle->btlMgrStateEntity()->ReplaceBtlMgrStateTransition(GameEnums::BattleState::Combat,
                                                                GameEnums::BattleState::Teardown, 0.0f);
    for (std::int32_t i = 0; i < l.modalsToClose; ++i)
        UI::ScreenSteps::Broadcast<UI::IUIEventHandler>([](UI::IUIEventHandler& h) { h.ModalUIClosed(); });
    return made;
}

ContTestBattleLauncher::~ContTestBattleLauncher() { StopListening(); }

void ContTestBattleLauncher::StopListening() {
    // Looked up again: a reset of the contexts may have destroyed the entity it went on.
    BattleManagerEntity* listener = listening_ ? IdleListener(services_) : nullptr;
    listening_ = false;
    if (listener == nullptr || !listener->hasBtlMgrEventAnyIdleBattleTeardownedListener()) return;
    auto& listeners = listener->btlMgrEventAnyIdleBattleTeardownedListener().value;
    if (std::find(listeners.begin(), listeners.end(), this) != listeners.end())
        listener->RemoveBtlMgrEventAnyIdleBattleTeardownedListener(this);
}

void ContTestBattleLauncher::OnBtlMgrEventAnyIdleBattleTeardowned(BattleManagerEntity*) {
    auto self = shared_from_this();  // alive through the hand-over though the slot lets go
    StopListening();
    if (PendingSlot() == self) PendingSlot().reset();
    EnterBattle();
}

void ContTestBattleLauncher::EnterBattle() {
    const ConsoleBattleLaunch& l = launch_;
    const auto status = [this, &l] {
        if (Contexts* contexts = ContextsOf(services_))
            contexts->world().CreateEntity()->AddWorldBattleStatusChangedEvent(l.battleName, true);
    };
    const auto screen = [this, &l] {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services_)) hub->PushMenu(l.screen);
    };
    const auto view = [this, &l] {
        if (UI::IFrameHub* frame = UI::FrameEnv::Of(services_).hub) frame->ShowBattleView(l.battleName, true);
    };
    if (l.incidentOrder) {
        status();
        view();
        screen();
        CloseLoading(services_, l.loadingID);
    } else {
        CloseLoading(services_, l.loadingID);
        status();
        screen();
        view();
    }
}

// ---- the abysses ----

void ContTestBattleAbyssMain::Start() {
    ContTestWindowBase::Start();
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? AbyssNoRows.Resolve(*gameObject()) : nullptr;
    if (data != nullptr && rows != nullptr) {
        if (Engine::SceneObject* info = Kit::Instantiate(kSimpleText, *rows))
            _currInfoText = info->GetComponent<Engine::Text>();
        for (const RoomAbyss* abyss : data->GetList<RoomAbyss>()) {
            ContTestButtonParams prms;
            prms.Ints["abyssNo"] = abyss->abyssNo;
            Kit::AddButton(kSimpleButton, *rows, ZR::Text::Format("Abyss_{0}", {abyss->abyssNo}), prms, *gameObject(),
                           [this](const ContTestButtonParams& p) { OnLevelGroupButtonPressed(p); });
        }
        Engine::RebuildLayout(*rows);
    }
    UpdateInfoText();
}

void ContTestBattleAbyssMain::OnEnable() {
    listening_.On(this, gameObject());
    UpdateInfoText();
}

void ContTestBattleAbyssMain::UpdateInfoText() {
    if (_currInfoText == nullptr) return;
    const auto [number, level] = AbyssState(Engine::ServicesOf(*this));
    _currInfoText->text = ZR::Text::Format(kAbyssInfoText, {number, level});
}

void ContTestBattleAbyssMain::OnLevelGroupButtonPressed(const ContTestButtonParams& params) {
    Engine::SceneObject* made = ContTestMain::Open(Engine::ServicesOf(*this), ContTestBattleAbyssLevelGroup::kPath);
    if (auto* groups = made != nullptr ? made->GetComponent<ContTestBattleAbyssLevelGroup>() : nullptr)
        groups->SetupGroupsForAbyssNo(Kit::IntOf(params, "abyssNo"));
}

// ---- an abyss's groups and commands ----

void ContTestBattleAbyssLevelGroup::SetupGroupsForAbyssNo(std::int32_t abyssNo) {
    const auto* data = Kit::DataOf(gameObject());
    Engine::SceneObject* rows = gameObject() != nullptr ? AbyssGroupRows.Resolve(*gameObject()) : nullptr;
    if (data == nullptr || rows == nullptr) return;
    ContTestButtonParams abyss;
    abyss.Ints["abyssNo"] = abyssNo;
    using G = ContTestBattleAbyssLevelGroup;
    const std::pair<const char*, void (G::*)(const ContTestButtonParams&)> commands[] = {
        {"* Select Random Buff", &G::OnSelectRandomBuffButtonPressed},
        {"* Reset Buff", &G::OnResetBuffButtonPressed},
        {"* Goto Next AbyssNo", &G::OnGotoNextButtonPressed}};
    for (const auto& [caption, handler] : commands)
        Kit::AddButton(kSimpleButton, *rows, caption, abyss, *gameObject(),
                       [this, handler](const ContTestButtonParams& p) { (this->*handler)(p); });
    const RoomAbyss* row = data->Get<RoomAbyss>(abyssNo);
    const auto floors = row != nullptr ? static_cast<std::int32_t>(row->RoomLevels().size()) : 0;
    for (const AbyssLevelGroup& g : AbyssLevelGroups(floors)) {
        ContTestButtonParams prms = abyss;
        prms.Ints["levelStart"] = g.levelStart;
        prms.Ints["levelEnd"] = g.levelEnd;
        Kit::AddButton(kSimpleButton, *rows,
                       ZR::Text::Format("Abyss_{0} Level {1}~{2}", {abyssNo, g.levelStart, g.levelEnd}), prms,
                       *gameObject(), [this](const ContTestButtonParams& p) { OnLevelGroupButtonPressed(p); });
    }
    Engine::RebuildLayout(*rows);
}

void ContTestBattleAbyssLevelGroup::OnLevelGroupButtonPressed(const ContTestButtonParams& params) {
    Engine::SceneObject* made = ContTestMain::Open(Engine::ServicesOf(*this), ContTestBattleAbyss::kPath);
    if (auto* floors = made != nullptr ? made->GetComponent<ContTestBattleAbyss>() : nullptr)
        floors->Init(Kit::IntOf(params, "abyssNo"), Kit::IntOf(params, "levelStart"), Kit::IntOf(params, "levelEnd"));
}

void ContTestBattleAbyssLevelGroup::OnSelectRandomBuffButtonPressed(const ContTestButtonParams& params) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr) return;
    const std::int32_t abyssNo = Kit::IntOf(params, "abyssNo");
    if (!World::IsInAbyssNo(*w, abyssNo)) return Kit::Toast(gameObject(), kAbyssNotInText, {abyssNo});
    if (!World::IsReadyForTheNextAbyssBuff(*w))
        return Kit::Toast(gameObject(), kAbyssBuffNotDueText,
                          {w->Constant<std::int32_t>("ABYSS_LEVEL_COUNT_FOR_BUFF")});
    const std::int32_t drawn = drawSpecialty ? drawSpecialty() : Q407::Helper::Utils::RandIntIn(0, 3);
    const std::string spe = kSpecialties[std::clamp(drawn, 0, 2)];
    const std::int32_t next = BuffLevel(Engine::ServicesOf(*this), spe) + 1;
    if (data->Get<GameData::JsonObject::AbyssBuff>(
            GameData::JsonObject::AbyssBuff::GetAbyssBuffID(abyssNo, spe, next)) == nullptr)
        return Kit::Toast(gameObject(), kAbyssBuffMissingText, {abyssNo, spe, next});
    using E = ZR::Endpoint::InfidgnSelectBuff;
    ZR::Param::InfiDgnSelectBuff prm;
    prm.abyssNo = abyssNo;
    prm.buffSpe = spe;
    prm.nextBuffLv = next;
    World::ReplySteps<E> steps;
    steps.afterApply = [w](const E::Reply& r) { ReplaceBuffs(w->Context(), r.buffs); };
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        Kit::Toast(services, "[TEST] 결과: " + JoinBuffs(r.buffs));
    };
    SendInLoading<E>(Engine::ServicesOf(*this), "infidgn/selectBuff", prm, std::move(steps));
}

void ContTestBattleAbyssLevelGroup::OnResetBuffButtonPressed(const ContTestButtonParams& params) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr) return;
    const std::int32_t abyssNo = Kit::IntOf(params, "abyssNo");
    if (!World::IsInAbyssNo(*w, abyssNo)) return Kit::Toast(gameObject(), kAbyssNotInText, {abyssNo});
    if (BuffTotalLevel(Engine::ServicesOf(*this)) <= 0) return Kit::Toast(gameObject(), kAbyssNoBuffToResetText);
    const auto* cost = data->Get<GameData::JsonObject::ConstValu>("ABYSS_BUFF_RESET_COST");
    if (cost == nullptr || cost->valuObj == nullptr) return;
    if (!World::HasConsumable(*w, *cost->valuObj))
        return Kit::Toast(gameObject(), kAbyssResetCostText, {cost->valuObj->ToString()});
    using E = ZR::Endpoint::InfidgnResetBuff;
    ZR::Param::InfiDgnResetBuff prm;
    prm.abyssNo = abyssNo;
    World::ReplySteps<E> steps;
    steps.afterApply = [w](const E::Reply& r) { ReplaceBuffs(w->Context(), r.buffs); };
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        Kit::Toast(services, "[TEST] 결과: " + JoinBuffs(r.buffs));
    };
    SendInLoading<E>(Engine::ServicesOf(*this), "infidgn/resetBuff", prm, std::move(steps));
}

void ContTestBattleAbyssLevelGroup::OnGotoNextButtonPressed(const ContTestButtonParams& params) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    const auto* data = Kit::DataOf(gameObject());
    if (w == nullptr || data == nullptr) return;
    const std::int32_t abyssNo = Kit::IntOf(params, "abyssNo");
    const auto [number, level] = AbyssState(Engine::ServicesOf(*this));
    if (!World::IsInAbyssNo(*w, abyssNo)) return Kit::Toast(gameObject(), kAbyssNotInText, {abyssNo});
    // The abyss after the account's must exist in the game data (the World's HasNextAbyssNo asks
    // about the account's own abyss, which exists whenever the account is in it).
    if (data->Get<RoomAbyss>(number + 1) == nullptr) return Kit::Toast(gameObject(), kAbyssNoNextText, {abyssNo + 1});
    const RoomAbyss* row = data->Get<RoomAbyss>(number);
    const std::int32_t last = row != nullptr ? row->levelCount : 0;
    if (level < last) return Kit::Toast(gameObject(), kAbyssNotLastText, {level, last});
    using E = ZR::Endpoint::InfidgnGotoNext;
    ZR::Param::InfiDgnGotoNext prm;
    prm.nextAbyssNo = number + 1;
    World::ReplySteps<E> steps;
    // The reply's buffs are shown, not kept: the account's list changes with its change lists.
    steps.afterApply = [w](const E::Reply& r) { w->Context().ReplaceWorldInfiDgnAbyss(r.nextAbyssNo, r.level); };
    steps.onSuccess = [services = Engine::ServicesOf(*this)](const E::Reply& r) {
        Kit::Toast(services, ZR::Text::Format("[TEST] 다음=No.{0}, 버프={1}", {r.nextAbyssNo, JoinBuffs(r.buffs)}));
    };
    SendInLoading<E>(Engine::ServicesOf(*this), "infidgn/gotoNext", prm, std::move(steps));
}

// ---- a group's floors ----

ContTestBattleAbyss::~ContTestBattleAbyss() {
    // The loop the rows were made on, kept from Init: the hub may be on its way out with this
    // window.
    if (loop_ != nullptr && fixedId_ != 0) loop_->Remove(fixedId_);
}

void ContTestBattleAbyss::Init(std::int32_t abyssNo, std::int32_t levelStart, std::int32_t levelEnd) {
    const auto* data = Kit::DataOf(gameObject());
    if (data == nullptr || gameObject() == nullptr) return;
    _abyssNo = abyssNo;
    _roomLevelsToPopulate.clear();
    if (const RoomAbyss* row = data->Get<RoomAbyss>(abyssNo))
        for (const RoomLevel* level : row->RoomLevels())
            if (level->level >= levelStart && level->level <= levelEnd) _roomLevelsToPopulate.push_back(level);
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    if (fixedId_ != 0 || hub == nullptr || hub->env().loop == nullptr) return;
    loop_ = hub->env().loop;
    const auto alive = gameObject()->Weak();
    fixedId_ = loop_->AddFixedUpdate([this, alive] {
        if (!alive.expired()) FixedUpdate();
    });
}

void ContTestBattleAbyss::FixedUpdate() {
    Engine::SceneObject* rows = gameObject() != nullptr ? LevelRows.Resolve(*gameObject()) : nullptr;
    if (_roomLevelsToPopulate.empty() || rows == nullptr) return;
    const RoomLevel* next = _roomLevelsToPopulate.front();
    _roomLevelsToPopulate.erase(_roomLevelsToPopulate.begin());
    Engine::SceneObject* made = Kit::Instantiate(kRowTemplate, *rows);
    if (auto* row = made != nullptr ? made->GetComponent<ContTestBattleAbyssLevel>() : nullptr)
        row->InitAbyssLevel(_abyssNo, *next);
    Engine::RebuildLayout(*rows);
}

// ---- a floor ----

void ContTestBattleAbyssLevel::OnEnable() {
    listening_.On(this, gameObject());
    UpdateAllState();
}

void ContTestBattleAbyssLevel::InitAbyssLevel(std::int32_t abyssNo, const RoomLevel& roomLevel) {
    _abyssNo = abyssNo;
    Engine::SceneObject* buttons = gameObject() != nullptr ? LevelBtns.Resolve(*gameObject()) : nullptr;
    if (buttons == nullptr) return;
    Kit::SetText(RowDesc.Resolve(*gameObject()), ZR::Text::Format("{0}.{1}", {roomLevel.roomID, roomLevel.level}));
    Kit::ClearChildren(*buttons);
    using R = ContTestBattleAbyssLevel;
    const std::pair<const char*, void (R::*)(const ContTestButtonParams&)> actions[] = {
        {"start", &R::OnLevelStartButtonPressed},
        {"finish", &R::OnLevelFinishButtonPressed},
        {"open", &R::OnLevelOpenButtonPressed}};
    for (const auto& [action, handler] : actions) {
        ContTestButtonParams prms;
        prms.Ints["level"] = roomLevel.level;
        prms.Strs["action"] = action;
        Kit::AddButton(kButtonTemplate, *buttons, action, prms, *gameObject(),
                       [this, handler](const ContTestButtonParams& p) { (this->*handler)(p); });
    }
    Engine::RebuildLayout(*buttons);
    UpdateAllState();
}

void ContTestBattleAbyssLevel::UpdateAllState() {
    Engine::SceneObject* buttons = gameObject() != nullptr ? LevelBtns.Resolve(*gameObject()) : nullptr;
    if (buttons == nullptr) return;
    const auto [number, cleared] = AbyssState(Engine::ServicesOf(*this));
    for (const auto& child : buttons->children()) {
        auto* button = child->GetComponent<ContTestButton>();
        if (button == nullptr) continue;
        const AbyssFloorButtonState s =
            AbyssFloorButton(Kit::StrOf(*button->Params, "action"), Kit::IntOf(*button->Params, "level"), _abyssNo,
                             number, cleared, _levelStarted);
        child->SetActive(s.visible);
        if (auto* animated = child->GetComponent<UI::AnimationButton>()) animated->SetInteractable(s.touchable);
        if (!s.caption.empty()) Kit::SetFirstText(*child, s.caption);
    }
    Engine::RebuildLayout(*buttons);
}

void ContTestBattleAbyssLevel::OnLevelStartButtonPressed(const ContTestButtonParams& params) {
    const std::int32_t level = Kit::IntOf(params, "level");
    UI::ScreenSteps::Broadcast<UI::IViewEventHandler>([](UI::IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    using E = ZR::Endpoint::InfidgnStartBattleV2;
    ZR::Param::InfiDgnStartBattle prm;
    prm.abyssNo = _abyssNo;
    prm.level = level;
    const auto alive = gameObject()->Weak();
    World::ReplySteps<E> steps;
    steps.onSuccess = [this, alive, level, services = Engine::ServicesOf(*this)](const E::Reply& r) {
        ConsoleBattleLaunch launch;
        launch.battleName = kAbyssBattle;
        launch.roomID = r.roomID;
        launch.roomLevel = level;
        launch.spawn = r.btlSpawn;
        launch.seed = r.seed;
        launch.music = Sound::EDefaultBGMType::EXPEDITION_ABYSS;
        launch.modalsToClose = 4;  // the main menu, the abyss list, the level groups, the floors
        launch.screen = kAbyssBattleScreen;
        launch.loadingID = kAbyssStartLoading;
        ContTestBattleLauncher::Launch(services, std::move(launch), [this, alive] {
            if (alive.expired()) return;
            _levelStarted = true;
            UpdateAllState();
        });
    };
    SendInLoading<E>(Engine::ServicesOf(*this), kAbyssStartLoading, prm, std::move(steps));
}

void ContTestBattleAbyssLevel::OnLevelFinishButtonPressed(const ContTestButtonParams& params) {
    using E = ZR::Endpoint::InfidgnFinishBattleV2;
    ZR::Param::InfiDgnFinishBattle prm;
    prm.abyssNo = _abyssNo;
    prm.level = Kit::IntOf(params, "level");
    prm.skipped = false;
    prm.victory = true;
    const auto alive = gameObject()->Weak();
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    World::ReplySteps<E> steps;
    steps.onSuccess = [this, alive, w, services = Engine::ServicesOf(*this)](const E::Reply& r) {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services))
            hub->OpenCommonValuPopupUI(r.addValuResults, std::string(), std::string());
        if (r.victory && w != nullptr) w->Context().ReplaceWorldInfiDgnAbyss(r.abyssNo, r.newLastLevel);
        if (alive.expired()) return;
        _levelStarted = false;
        UpdateAllState();
    };
    SendInLoading<E>(Engine::ServicesOf(*this), kAbyssFinishLoading, prm, std::move(steps));
}

void ContTestBattleAbyssLevel::OnLevelOpenButtonPressed(const ContTestButtonParams& params) {
    World::WorldFacade* w = Kit::WorldOf(gameObject());
    if (w == nullptr) return;
    // The floor pressed becomes the next one to play: the one before it is recorded as cleared.
    const std::int32_t lastLevel = Kit::IntOf(params, "level") - 1;
    const auto alive = gameObject()->Weak();
    OpenLoading(Engine::ServicesOf(*this), kAbyssOpenLoading);
    World::CallCheatSetAbyssLastLevel(*w, _abyssNo, lastLevel,
                                      [this, alive, services = Engine::ServicesOf(*this)](bool) {
                                          CloseLoading(services, kAbyssOpenLoading);
                                          if (!alive.expired()) UpdateAllState();
                                      });
}

}  // namespace Debug::ContTest
