/*
 * Runs the incident dungeons' menu, lobby, auto-finish popup and refill popup, and the start of a
 * battle. The menu opens a lobby with a kind's prefix; from it the lobby finds the current
 * opening, derives its counts and paints its texts and buttons. Nothing is cached between clicks:
 * each handler reads the opening and counts from the world again, so a reply must update the world
 * before the screens are refreshed. The popups report back through events the lobby listens to. A
 * start goes through IncidentBattleStarter, which waits for the idle battle's teardown before it
 * shows the battle screen.
 */
#include "game/ui/dungeon/IncidentScreens.h"

#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/manager/BattleGameLogs.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/battle/BattleEntry.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/StageGameLog.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldQuests.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Effects.h"
#include "platform/engine/UIControls.h"

namespace UI::Incident {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using ButtonComponents::DarkableButton;
using ScreenSteps::Broadcast;
using ScreenSteps::OnClick;
using ScreenSteps::SetActive;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;
using ZR::Types::Valu::ValuList;

namespace {

constexpr const char* kIdle = "IdleBattle";
constexpr const char* kTicketEnd = "POPUP_DUNGEON_ENTER_TICKET_END";
constexpr const char* kMessageSound = "UI_MESSAGE_POPUP";

void Toast(Engine::ServiceSet* at, const std::string& textID) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(textID);
}

void TicketEndPopup(Engine::ServiceSet* at) {
    if (UIBattle* hub = UIBattle::Of(at))
        hub->OpenMsgPopup(kTicketEnd, MsgPopup::ButtonFlag::OK, nullptr, kMessageSound);
}

// Hidden switches the object off and also leaves the button in its normal state, so a button that
// was dark does not come back dark by itself. An object without a DarkableButton still gets its
// visibility.
void SetFace(Engine::SceneObject* o, ButtonFace face) {
    if (o == nullptr) return;
    o->SetActive(face != ButtonFace::Hidden);
    if (auto* b = o->GetComponent<DarkableButton>())
        b->SetButtonState(face == ButtonFace::Dark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
}

void InitGrid(Engine::SceneObject* self, const Engine::ObjectRef& ref, const ValuList& valus) {
    if (self == nullptr) return;
    if (auto* grid = ref.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) {
        // Cleaned before each fill because the lobby fills the same grid again on every refresh.
        grid->CleanUp();
        grid->Init(valus);
    }
}

void CleanGrid(Engine::SceneObject* self, const Engine::ObjectRef& ref) {
    if (self == nullptr) return;
    if (auto* grid = ref.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->CleanUp();
}

// Variant for callers that hold only the services; a world that is not there reads the same as no
// current opening.
std::optional<Opening> OpeningNowOf(Engine::ServiceSet* at, const std::string& prefix) {
    World::WorldFacade* world = ScreenEnv::Of(at).world;
    return world != nullptr ? OpeningOf(*world, prefix) : std::nullopt;
}

}  // namespace

// ---- the counts of the current opening ----

std::optional<Opening> OpeningOf(World::WorldFacade& world, const std::string& prefix) {
    // Finds the timed-dungeon opening whose instance id starts with the prefix at the present game
    // time. No queries, no match or a match without its content all give nullopt, so a returned
    // Opening has a non-null contOpen and callers may dereference it.
    const ZR::GameOpera::ContOpenQueries* contOpens = world.ContOpens();
    if (contOpens == nullptr) return std::nullopt;
    const auto inst = contOpens->GetOpenInstWithInstPrefix("", ZR::GameOpera::ContOpenFeat::GDTimedDgn, prefix, world.GameTime());
    if (!inst || !inst->oContOpen) return std::nullopt;
    Opening o;
    o.openID = inst->openID;
    o.instID = inst->oContOpen->instID;
    o.roomID = inst->oContOpen->cmTypeID;
    o.contOpen = inst->oContOpen;
    // The phase is a snapshot at this game time; an Opening kept for later does not move on from
    // Active to Post, which is why the handlers fetch a new one.
    o.time = ZR::GameOpera::ContOpenTimeStateAt(*inst->oContOpen, world.GameTime());
    return o;
}

Counts CountsOf(World::WorldFacade& world, const std::optional<Opening>& opening) {
    Counts c;
    // The VIP flags belong to the account and are read even without an opening.
    if (const GD::VipLevel* vip = world.VipLevel()) {
        c.retryOpen = vip->f_IncidentRetryOpen;
        c.sweepOpen = vip->f_IncidentSweepOpen;
    }
    // Without an opening the counts stay 0 and active stays false. MaxPlays is then 0, so there
    // are no plays left and nothing to refill: the enter button turns dark and the ticket text
    // reads "0/0". Code that has seen c.active true may therefore dereference the opening.
    if (!opening) return c;
    c.used = World::GetContOpenPlayCount(world, opening->openID);
    c.daily = World::GetRoomIncidentPlayCount(world, *opening->contOpen, opening->openID);
    c.bought = World::GetRoomIncidentAddCount(world, opening->roomID, opening->openID);
    c.maxBought = World::GetRoomIncidentAddCountMax(world, opening->roomID);
    c.record = World::GetRoomIncidentRecord(world, opening->roomID);
    c.active = opening->time.state == ZR::GameOpera::ContOpenPhase::Active;
    return c;
}

// Lists what a record earns: first the calculated rewards of the range the record falls in, with
// the account's incident buffs applied, then the possible drops of the same range. An unknown room
// or one without a reward table gives an empty list.
ValuList RecordRewards(World::WorldFacade& world, const std::string& roomID, std::int32_t record) {
    ValuList list;
    const GD::RoomIncident* incident = world.GameData() != nullptr ? world.GameData()->Get<GD::RoomIncident>(roomID) : nullptr;
    if (incident == nullptr || incident->RewardTable == nullptr) return list;
    const auto buffs = World::CalcRewardBuffs(world, GameEnums::PsvEffRewardFeature::INCIDENT);
    list = incident->RewardTable->GetCalcRewardForRangeVal(record, &buffs, RewardTypeKeyOf(incident->type));
    for (auto& v : incident->RewardTable->GetDropRewardCandisForRangeVal(record)) list.push_back(std::move(v));
    return list;
}

// ---- the start ----

std::shared_ptr<IncidentBattleStarter> IncidentBattleStarter::Start(Engine::ServiceSet* services, const Kind& kind,
                                                                    const std::string& openID,
                                                                    std::function<void()> afterPush) {
    // Begins a run and returns its starter, or nullptr when the contexts, the world or the idle
    // battle are not there. The work is split in two: the request goes out here, and HandOver
    // shows the battle screen later.
    const ScreenEnv& env = ScreenEnv::Of(services);
    if (env.contexts == nullptr || env.world == nullptr || env.contexts->battleManager(kIdle) == nullptr) return nullptr;
    // Only one start may be pending. The earlier one is cancelled before its slot is taken over,
    // so two hand-overs cannot both push a battle screen.
    if (auto previous = PendingSlot()) previous->Cancel();
    std::shared_ptr<IncidentBattleStarter> starter(new IncidentBattleStarter());
    starter->kind_ = &kind;
    starter->afterPush_ = std::move(afterPush);
    starter->services_ = services;
    // The slot owns the starter while the reply is awaited. The callbacks below hold weak
    // pointers, so without this a caller that ignores the return value, as the lobby does, would
    // lose the starter at once.
    PendingSlot() = starter;
    // Opened before the request so that the screen below cannot be pressed again. A refusal closes
    // it; an accepted start closes it in HandOver.
    if (UIBattle* hub = UIBattle::Of(services)) hub->OpenLoadingWindow(kLoading, false);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    ZR::Param::TDIncidentStartBattle request;
    request.openID = openID;
    std::weak_ptr<IncidentBattleStarter> weak = starter;
    // The loading window is closed for every refusal, even if the starter is already gone, or the
    // player would stay locked behind it. Only an invalid opening gets a message of its own here.
    auto refused = [weak, services](const std::string& reason) {
        if (auto s = weak.lock()) s->Cancel();
        if (UIBattle* hub = UIBattle::Of(services)) {
            hub->CloseLoadingWindow(kLoading);
            if (reason.find("CONTOPEN_INVALID") != std::string::npos)
                hub->OpenMsgPopup("CLASH_CO_INVALID", MsgPopup::ButtonFlag::OK, [] {}, kMessageSound);
        }
    };
    // The starter hears the idle battle's teardown once the battle has started.
    const std::string battleName = kind.battleName;
    // Listening begins only after an accepted start, so a refused one never reacts to the idle
    // battle. If the starter has gone by then, nothing is attached.
    auto afterStart = [weak, services](const ZR::Res::TDIncidentStartBattle&) {
        if (auto s = weak.lock()) {
            BattleManagerContext* idle = ScreenEnv::Of(services).contexts->battleManager(kIdle);
            if (BattleManagerEntity* l = idle != nullptr ? idle->btlMgrListenerUIEntity() : nullptr) {
                s->ListenOn(l);
            }
        }
    };
    // The incident's music starts before the battle does (after the reply's seed).
    auto beforeStart = [battleName, services](const ZR::Res::TDIncidentStartBattle&) {
        if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(services)) player->PlayBGMIncident(battleName);
    };
    Battle::Manager::SendStartCall<ZR::Endpoint::TdIncidentStartBattleV2>(*env.world, request, kind.battleName, openID,
                                                                          nullptr, env.StartFinishPorts(), env.random,
                                                                          afterStart, refused, beforeStart);
    return starter;
}

// Second half of a start, in a fixed order: announce the battle and refresh the party's
// information and stats, push the battle screen, show the battle view, lift the loading window,
// then tell the caller.
void IncidentBattleStarter::HandOver() {
    const Kind& kind = *kind_;
    const ScreenEnv& env = ScreenEnv::Of(services_);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kind.battleName, true);
        // The party information and its stats are renewed before the battle screen is pushed, so
        // that the screen does not open on the values of an earlier party.
        world.ReplaceWorldUIStatUpdatePartyInfo(kind.partyID, true);
    }
    if (env.unitHelper != nullptr) env.unitHelper->CalcAndReplaceAllUIStatsInParty(kind.partyID, GameEnums::TeamType::User);
    if (UIBattle* hub = UIBattle::Of(services_)) hub->PushMenu(std::string(kind.battleScreen));
    Broadcast<IViewEventHandler>([&kind](IViewEventHandler& h) { h.ShowBattleView(kind.battleName, true); });
    // An accepted start keeps its loading window until this hand-over, not only until the reply:
    // between the two the idle battle tears down while the lobby or the result screen is still
    // on top, and a second press there would send a second start and spend a second ticket.
    if (UIBattle* hub = UIBattle::Of(services_)) hub->CloseLoadingWindow(kLoading);
    // Runs last, when the battle screen is already on the stack, so the caller can drop its own
    // screen without uncovering what lies beneath.
    if (afterPush_) afterPush_();
}

// ---- the menu ----

void IncidentDungeonMenu::Start() {
    // Guards against binding twice, which would risk one tap opening two lobbies. Without a game
    // object the flag stays unset, so a later call can still bind.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(DpsDungeonButton.Resolve(*self), [this] { OnClickDpsDungeonButton(); });
    OnClick(SlimeDungeonButton.Resolve(*self), [this] { OnClickSlimeDungeonButton(); });
    OnClick(DefDungeonButton.Resolve(*self), [this] { OnClickDefDungeonButton(); });
    OnClick(CloseButton.Resolve(*self), [this] { CloseMenu(); });
}

void IncidentDungeonMenu::Update() {
    MenuUI::Update();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr || gameObject() == nullptr) return;
    // The three kinds share the gold kind's schedule, read once while the menu is shown.
    if (!read_) {
        // Set before the lookup, so a failed lookup is not repeated either: the state then stays
        // None and the time left 0 for as long as this menu instance lives.
        read_ = true;
        if (const auto o = OpeningOf(*world, Kinds()[0].prefix)) {
            _timeState = o->time.state;
            // The countdown aims at the end of the present phase: the start time while waiting,
            // the end time while open, the post time afterwards.
            switch (_timeState) {
                case ZR::GameOpera::ContOpenPhase::Pre: _timePivot = o->time.startT; break;
                case ZR::GameOpera::ContOpenPhase::Active: _timePivot = o->time.endT; break;
                case ZR::GameOpera::ContOpenPhase::Post: _timePivot = o->time.postT; break;
                case ZR::GameOpera::ContOpenPhase::None: break;
            }
        }
    }
    const bool timed = _timeState != ZR::GameOpera::ContOpenPhase::None;
    const double left = timed ? _timePivot - world->GameTime() : 0.0;
    Engine::SceneObject* text = RemainTimeText.Resolve(*gameObject());
    if (text == nullptr) return;
    // With 5400 seconds left the label is white, with 1800 red. A time of 0 or less, and a menu
    // without an opening, also count as red.
    const bool white = TimeLeftIsWhite(left);
    white_ = white;
    // Compared with the label's own colour, so a label authored in another colour still takes it.
    const Engine::Color wanted = white ? Engine::Color{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1}
                                       : Engine::Color{1, 104 / 255.0f, 75 / 255.0f, 1};
    auto* label = text->GetComponent<Engine::Text>();
    if (label != nullptr && label->color != wanted) label->color = wanted;
    // Once the time has run out the last text stays in place instead of showing zero or a negative
    // time.
    if (left > 0) SetText(text, Utilities::TextFormatter::FormatTimeStringByInGame(left));
}

// The lobby learns its kind only through Init, so pushing the menu alone is not enough. Without a
// hub, or when the pushed menu has no lobby component, nothing is initialised.
void IncidentDungeonMenu::OpenIncidentDungeonLobby(const std::string& instIDPrefix) {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu(std::string(kLobby)) : nullptr;
    if (auto* lobby = menu != nullptr ? menu->GetComponent<IncidentDungeonLobby>() : nullptr) lobby->Init(instIDPrefix);
}

// ---- the lobby ----

IncidentDungeonLobby::IncidentDungeonLobby(const IncidentDungeonLobby& o)
    : MenuUI(o), PartyMemberBoard(o.PartyMemberBoard), OpponentIconGrid(o.OpponentIconGrid), OpponentPartyPowerText(o.OpponentPartyPowerText),
      RewardIconGrid(o.RewardIconGrid), RecordText(o.RecordText), SubTitleText(o.SubTitleText), TicketStateText(o.TicketStateText),
      RefillButton(o.RefillButton), AutoFinishButton(o.AutoFinishButton), EnterButton(o.EnterButton), EditPartyButton(o.EditPartyButton),
      AmountIncrease(o.AmountIncrease) {}

// Releases what the lobby put elsewhere: the icons in both grids and its two listeners on the
// world's entity. A listener left behind would be called on a destroyed lobby.
IncidentDungeonLobby::~IncidentDungeonLobby() {
    *alive_ = false;
    if (Engine::SceneObject* self = gameObject()) {
        if (auto* grid = OpponentIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*self)) grid->CleanUp();
        CleanGrid(self, RewardIconGrid);
    }
    StopListening();
}

void IncidentDungeonLobby::StopListening() {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    WorldEntity* w = env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr;
    // The remembered pointer is only compared, never followed, because its entity may have been
    // replaced since. Listeners are removed only from the entity they were added to.
    if (w != nullptr && w == listeningOn_) {
        if (w->hasWorldProxyAnyServerRespListener()) w->RemoveWorldProxyAnyServerRespListener(this);
        if (w->hasWorldIncidentAnyRecordListener()) w->RemoveWorldIncidentAnyRecordListener(this);
    }
    listeningOn_ = nullptr;
}

void IncidentDungeonLobby::Start() { BindControls(); }

// Called from both Start and Init, since Init can run before Start; the flag makes the second call
// do nothing. It binds the buttons, hides the refill effect and registers the two world listeners
// once.
void IncidentDungeonLobby::BindControls() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(EnterButton.Resolve(*self), [this] { OnClickEnterButton(); });
    OnClick(EditPartyButton.Resolve(*self), [this] { OnClickEditPartyButton(); });
    OnClick(RefillButton.Resolve(*self), [this] { OnClickRefillButton(); });
    OnClick(AutoFinishButton.Resolve(*self), [this] { OnClickAutoFinishButton(); });
    SetActive(AmountIncrease.Resolve(*self), false);
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (WorldEntity* w = env.contexts != nullptr ? env.contexts->world().worldListenerUIEntity() : nullptr) {
        w->AddWorldProxyAnyServerRespListener(this);
        w->AddWorldIncidentAnyRecordListener(this);
        listeningOn_ = w;
    }
}

// Computed afresh on every call, so a purchase or a finished run shows up at once. Without a world
// it gives empty counts, which read as no plays left.
Counts IncidentDungeonLobby::CountsNow() const {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    return world != nullptr ? CountsOf(*world, OpeningOf(*world, _instIDPrefix)) : Counts{};
}

// Fills the whole lobby for one kind. The prefix and kind are stored first because the update
// methods and click handlers below depend on them. Opponents and their power are set only here;
// the parts that depend on counts can be redone with Refresh.
void IncidentDungeonLobby::Init(const std::string& instIDPrefix) {
    BindControls();
    _instIDPrefix = instIDPrefix;
    kind_ = &KindOfPrefix(instIDPrefix);
    Engine::SceneObject* self = gameObject();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr || self == nullptr) return;
    // Comes before the member board is initialised for the same party type, so that a party still
    // in its initial state is filled from the default one by the time it is shown.
    world->CopyPartyFromDefaultIfStateInit(kind_->partyType);
    const auto opening = OpeningOf(*world, instIDPrefix);
    const GD::IGameData* data = world->GameData();
    shownOpponents_ = 0;
    if (opening && data != nullptr) {
        for (const GD::RoomStage* stage : data->GetList<GD::RoomStage>()) {
            // The first stage of the opening's room supplies the opponents, and the loop ends
            // there; the power below likewise comes from the room's first level entry.
            if (stage == nullptr || stage->roomID != opening->roomID) continue;
            const auto infos = stage->WaveSpawnInfo.GetAllUnitInfos(false);
            shownOpponents_ = infos.size();
            if (auto* grid = OpponentIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*self)) {
                grid->CleanUp();
                grid->Init(infos);
            }
            break;
        }
        for (const GD::RoomLevel* level : data->GetList<GD::RoomLevel>()) {
            if (level == nullptr || level->roomID != opening->roomID) continue;
            SetText(OpponentPartyPowerText.Resolve(*self),
                    Utilities::ZRInteger::FormattedStr(static_cast<std::int64_t>(level->power), Utilities::ZRInteger::FormatType::PartyPower));
            break;
        }
    }
    if (auto* board = PartyMemberBoard.ResolveComponent<BattleScreens::IPartyMemberBoard>(*self)) board->Init(kind_->partyType);
    SetText(SubTitleText.Resolve(*self), TextOf(gameObject(), kind_->subTitleTextID));
    UpdateTicketStateText();
    UpdateEnterButtonPanel();
    UpdateAutoFinishButton();
    UpdateRecordText();
    UpdateRewardIconGrid();
}

// Repeats only what can change while the lobby is open: tickets, buttons, record and rewards. The
// opponents depend on the room alone and are left as they are.
void IncidentDungeonLobby::Refresh() {
    UpdateTicketStateText();
    UpdateEnterButtonPanel();
    UpdateAutoFinishButton();
    UpdateRecordText();
    UpdateRewardIconGrid();
}

void IncidentDungeonLobby::UpdateTicketStateText() {
    if (gameObject() == nullptr) return;
    SetText(TicketStateText.Resolve(*gameObject()),
            TextOf(gameObject(), "DUNGEON_ENTER_COUNT", {CountsNow().TicketValue()}));
}

// The enter and refill buttons are updated together, because the refill button takes over when the
// plays are used up and another entry can be bought.
void IncidentDungeonLobby::UpdateEnterButtonPanel() {
    if (gameObject() == nullptr) return;
    SetFace(EnterButton.Resolve(*gameObject()), EnterButtonFace(CountsNow()));
    UpdateRefillButton();
}

void IncidentDungeonLobby::UpdateRefillButton() {
    if (gameObject() != nullptr) SetActive(RefillButton.Resolve(*gameObject()), IsReadyToRefill());
}

void IncidentDungeonLobby::UpdateAutoFinishButton() {
    if (gameObject() != nullptr) SetFace(AutoFinishButton.Resolve(*gameObject()), AutoFinishButtonFace(CountsNow()));
}

void IncidentDungeonLobby::UpdateRecordText() {
    if (gameObject() != nullptr)
        SetText(RecordText.Resolve(*gameObject()),
                TextOf(gameObject(), "DUNGEON_DAILY_SUB_RECORD", {CountsNow().record}));
}

void IncidentDungeonLobby::UpdateRewardIconGrid() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr || gameObject() == nullptr) return;
    const auto opening = OpeningOf(*world, _instIDPrefix);
    // Without an opening the list is emptied and the grid cleared, rather than keeping the rewards
    // of an earlier one.
    shownRewards_ = opening ? RecordRewards(*world, opening->roomID, CountsNow().record) : ValuList{};
    InitGrid(gameObject(), RewardIconGrid, shownRewards_);
}

bool IncidentDungeonLobby::IsTicketRefillable() const { return CountsNow().Refillable(); }

bool IncidentDungeonLobby::IsReadyToRefill() const { return CountsNow().ReadyToRefill(); }

void IncidentDungeonLobby::OnClickEditPartyButton() {
    if (kind_ == nullptr || gameObject() == nullptr) return;
    // The callback's return value tells the party screen whether to close. With no plays left it
    // stays open under the message, so the player can go on editing.
    BattleEntry::OpenManagePartyForEntry(*gameObject(), kind_->partyID, [this] {
        if (!CountsNow().PlaysLeft()) {
            TicketEndPopup(Engine::ServicesOf(*this));
            return false;
        }
        // With plays left the party screen closes, whatever the entry then says.
        OnClickEnterButton();
        return true;
    });
}

void IncidentDungeonLobby::OnClickEnterButton() {
    // Keeps the text id of the last refusal and is cleared on each attempt, so an empty value
    // means that neither the party nor the ticket check refused.
    enterRefusal_.clear();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (kind_ == nullptr || world == nullptr) return;
    // The party is checked before the plays, so a player with neither a party nor plays hears
    // about the party first.
    if (BattleEntry::FieldPlacesEmpty(world->GetUserParty(kind_->partyID))) {
        enterRefusal_ = "BATTLE_LOBBY_EMPTY_PARTY";
        Toast(Engine::ServicesOf(*this), enterRefusal_);
        return;
    }
    const auto opening = OpeningOf(*world, _instIDPrefix);
    if (!opening || !CountsOf(*world, opening).PlaysLeft()) {
        enterRefusal_ = kTicketEnd;
        TicketEndPopup(Engine::ServicesOf(*this));
        return;
    }
    // The returned starter can be dropped here because the pending slot keeps it alive.
    IncidentBattleStarter::Start(Engine::ServicesOf(*this), *kind_, opening->openID);
}

void IncidentDungeonLobby::OnClickRefillButton() {
    // The empty action means that a successful refill goes straight on to OnClickEnterButton and
    // starts a run.
    if (IsTicketRefillable()) OpenRefillTicketPopup({});
    else Toast(Engine::ServicesOf(*this), "POPUP_DUNGEON_ENTER_TICKET_CHARGE_END");
}

void IncidentDungeonLobby::OpenRefillTicketPopup(std::function<void()> action) {
    const auto opening = OpeningNowOf(Engine::ServicesOf(*this), _instIDPrefix);
    UIBattle* hub = UIBattle::Of(*this);
    if (!opening || hub == nullptr) return;
    Engine::SceneObject* modal = hub->PushModal(std::string(RefillTicketPopup::kTemplate), false, "");
    auto* popup = modal != nullptr ? modal->GetComponent<RefillTicketPopup>() : nullptr;
    if (popup == nullptr) return;
    // Init has to come before the listener is added, because it removes every listener of the
    // event; the other way round the purchase would never reach the lobby.
    popup->Init(opening->instID, opening->openID, _instIDPrefix);
    std::weak_ptr<bool> alive = alive_;
    // By the time this runs the world already holds the new count, so the texts, the buttons and
    // the follow-up action all see the extra entry. The weak pointer expires together with the
    // lobby, which makes it the test for whether "this" may still be used.
    popup->TicketRefilledEvent.AddListener([this, alive, action] {
        if (alive.expired()) return;
        UpdateTicketStateText();
        UpdateEnterButtonPanel();
        UpdateAutoFinishButton();
        UpdateRefillButton();
        Controllers::AudioController::PlaySFX("UI_POSITIVE_POPUP");
        OnParticleAmountIncrease();
        if (action) action();
        else OnClickEnterButton();
    });
}

// Tries three cases in order. No record gives a message, even with plays left; plays left open the
// auto-finish popup; otherwise a refill is offered if one can be bought and the VIP retry is open,
// and failing that the message that the plays are used up.
void IncidentDungeonLobby::OnClickAutoFinishButton() {
    const Counts c = CountsNow();
    if (c.record < 1) {
        Toast(Engine::ServicesOf(*this), "POPUP_DUNGEON_SWEEP_NORECORD");
        return;
    }
    if (c.PlaysLeft()) {
        const auto opening = OpeningNowOf(Engine::ServicesOf(*this), _instIDPrefix);
        UIBattle* hub = UIBattle::Of(*this);
        if (!opening || hub == nullptr) return;
        Engine::SceneObject* modal = hub->PushModal(std::string(AutoFinishIncidentDungeonPopup::kTemplate), false, "");
        auto* popup = modal != nullptr ? modal->GetComponent<AutoFinishIncidentDungeonPopup>() : nullptr;
        if (popup == nullptr) return;
        popup->Init(opening->instID, opening->openID, _instIDPrefix);
        std::weak_ptr<bool> alive = alive_;
        // The events' listeners close the popup, which destroys it: each is removed by the close.
        popup->AutoFinishedEvent.AddListener([this, alive, popup] {
            if (alive.expired()) return;
            popup->CloseModal();
            Refresh();
        });
        // An expired opening makes the lobby itself out of date, so it closes along with the popup
        // and a message tells the player why.
        popup->ExpiredEvent.AddListener([this, alive, popup] {
            if (alive.expired()) return;
            popup->CloseModal();
            CloseMenu();
            Toast(Engine::ServicesOf(*this), "POPUP_DUNGEON_INFO_UPDATE");
        });
        return;
    }
    // Passes this handler as the action: after the purchase it runs again, finds a play left and
    // opens the auto-finish popup instead of starting a battle.
    if (c.Refillable() && c.retryOpen) OpenRefillTicketPopup([this] { OnClickAutoFinishButton(); });
    else TicketEndPopup(Engine::ServicesOf(*this));
}

void IncidentDungeonLobby::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>&) {
    // The listener hears the replies of other commands too; only a finished incident battle
    // changes the counts shown here.
    if (apiCmd == "tdIncident/finishBattleV2") Refresh();
}

// The new value is not used, as the update methods read the record from the world. Tickets and the
// enter button do not depend on the record and are skipped.
void IncidentDungeonLobby::OnWorldIncidentAnyRecord(WorldEntity*, std::int32_t) {
    UpdateRecordText();
    UpdateRewardIconGrid();
    UpdateAutoFinishButton();
}

void IncidentDungeonLobby::OnParticleAmountIncrease() {
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* fx = AmountIncrease.Resolve(*gameObject())) {
        fx->SetActive(true);
        // Activating an object that is already active would not replay the effect, so it is
        // restarted explicitly; a second refill then shows it again.
        if (auto* p = fx->GetComponent<Engine::ParticleEffect>()) p->Restart();
    }
}

// ---- the auto-finish popup ----

AutoFinishIncidentDungeonPopup::~AutoFinishIncidentDungeonPopup() {
    *alive_ = false;
    CleanGrid(gameObject(), RewardIconGrid);
}

void AutoFinishIncidentDungeonPopup::Start() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnClick(AutoFinishButton.Resolve(*gameObject()), [this] { OnClickAutoFinishButton(); });
    OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

// Ties the popup to one opening. Start is called here because the opener calls Init straight after
// pushing the modal, possibly before the engine's own Start; the bound flag absorbs the later
// call.
void AutoFinishIncidentDungeonPopup::Init(const std::string& instID, const std::string& openID, const std::string& prefix) {
    Start();
    _instID = instID;
    _openID = openID;
    prefix_ = prefix;
    UpdateRecordText();
    UpdateRewardIconGrid();
}

std::optional<Opening> AutoFinishIncidentDungeonPopup::OpeningNow() const {
    auto o = OpeningNowOf(Engine::ServicesOf(*this), prefix_);
    // Accepts the current opening only while it is the one given to Init. If the schedule moves on
    // while the popup is open, the new opening has another id and this gives nullopt: the record
    // reads 0, the rewards are empty and a press is turned away.
    if (o && o->openID != _openID) return std::nullopt;
    return o;
}

void AutoFinishIncidentDungeonPopup::UpdateRecordText() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr || gameObject() == nullptr) return;
    SetText(RecordText.Resolve(*gameObject()),
            TextOf(gameObject(), "DUNGEON_DAILY_SUB_RECORD", {CountsOf(*world, OpeningNow()).record}));
}

void AutoFinishIncidentDungeonPopup::UpdateRewardIconGrid() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr || gameObject() == nullptr) return;
    const auto opening = OpeningNow();
    shownRewards_ = opening ? RecordRewards(*world, opening->roomID, CountsOf(*world, opening).record) : ValuList{};
    InitGrid(gameObject(), RewardIconGrid, shownRewards_);
}

// Checks the opening, its phase, the plays and the record again at the moment of the press, since
// each may have changed since the popup was filled. Only then is the request sent.
void AutoFinishIncidentDungeonPopup::OnClickAutoFinishButton() {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    World::WorldFacade* world = env.world;
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || hub == nullptr) return;
    const auto opening = OpeningNow();
    const Counts c = CountsOf(*world, opening);
    // The opening's own checks; the lobby's normally keep the player from the last two.
    if (!opening || !c.active) {
        hub->OpenToastMessage("[TEST] " + (opening ? opening->roomID : std::string()) + "의 " + _openID + " 일정 종료");
        return;
    }
    if (_openID.empty()) return;
    if (!c.PlaysLeft()) {
        hub->OpenToastMessage("[TEST] " + _openID + "의 플레이 횟수 소진됨.");
        return;
    }
    if (c.record == 0) {
        hub->OpenToastMessage("[TEST] " + opening->roomID + "의 플레이 최고 기록 존재하지 않음.");
        return;
    }
    ZR::Param::TDIncidentAutoFinish request;
    request.openID = _openID;
    hub->OpenLoadingWindow(kLoading, false);
    std::weak_ptr<bool> alive = alive_;
    World::ReplySteps<ZR::Endpoint::TdIncidentAutoFinish> steps;
    // The finish record carries the best record read before the call, not a value of the reply.
    const int32_t record = c.record;
    // The services are captured by value apart from "this", so the loading window can be closed
    // even when the popup has been destroyed in the meantime.
    steps.onSuccess = [this, alive, world, record,
                       services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentAutoFinish& reply) {
        UIBattle* h = UIBattle::Of(services);
        if (h != nullptr) h->CloseLoadingWindow(kLoading);
        // Copied because the rewards are needed three times: for the log, and for the reward popup
        // after the event has closed this one.
        const auto results = reply.addValuResults;
        // A sweep is logged as a won play of the room without unit statistics.
        const auto account = world->LogAccountValues();
        const auto party = World::GameLogRecord::StagePartyOf(
            *world, Battle::Manager::IncidentPartyType(world->GameData(), reply.roomID));
        const std::string roomType = Battle::Manager::IncidentRoomType(world->GameData(), reply.roomID);
        world->WriteLog(Battle::Manager::incident_start(account, party, roomType, 1));
        world->WriteLog(
            Battle::Manager::incident_finish(account, party, roomType, results, 1, 1, 0, record, reply.countLeft, {}));
        // The event comes before the rewards are shown: the lobby closes this popup and refreshes,
        // and the reward popup then opens on top of it.
        if (!alive.expired()) AutoFinishedEvent.Invoke();
        if (h != nullptr) h->OpenCommonValuPopupUI(results, "", "");
    };
    // Lifts the loading window on every failure, but reports only an invalid opening; after other
    // failures the popup stays open and the player can try again.
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentAutoFinish& reply) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
        if (!alive.expired() && reply.fec == "CONTOPEN_INVALID") ExpiredEvent.Invoke();
    };
    world->SendSeq<ZR::Endpoint::TdIncidentAutoFinish>(request, std::move(steps));
}

// ---- the refill popup ----

RefillTicketPopup::~RefillTicketPopup() {
    *alive_ = false;
    TicketRefilledEvent.RemoveAllListeners();
}

void RefillTicketPopup::Start() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnClick(RefillButton.Resolve(*gameObject()), [this] { OnClickRefillButton(); });
    OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

void RefillTicketPopup::Init(const std::string& instID, const std::string& openID, const std::string& prefix) {
    Start();
    _instID = instID;
    _openID = openID;
    prefix_ = prefix;
    // Drops the listeners of an earlier use, so one purchase does not trigger two follow-up
    // actions. Openers must therefore add theirs after Init.
    TicketRefilledEvent.RemoveAllListeners();
    TicketRefilledEvent.AddListener([] {});
    UpdateRefillCountText();
    UpdateCostBoard();
}

// Same rule as in the auto-finish popup: an opening other than the one given to Init counts as
// none, so the popup cannot buy an entry for its successor.
std::optional<Opening> RefillTicketPopup::OpeningNow() const {
    auto o = OpeningNowOf(Engine::ServicesOf(*this), prefix_);
    if (o && o->openID != _openID) return std::nullopt;
    return o;
}

void RefillTicketPopup::UpdateRefillCountText() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr || gameObject() == nullptr) return;
    const Counts c = CountsOf(*world, OpeningNow());
    if (!c.active) return;
    // Shows the entries still for sale and their maximum: with 1 of 3 bought, the values are 2 and
    // 3. Outside the active phase the text is left untouched.
    SetText(RefillCountText.Resolve(*gameObject()),
            TextOf(gameObject(), "DUNGEON_ENTER_TICKET_CHARGE_COUNT", {c.maxBought - c.bought, c.maxBought}));
}

void RefillTicketPopup::UpdateCostBoard() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr || gameObject() == nullptr) return;
    const auto opening = OpeningNow();
    const Counts c = CountsOf(*world, opening);
    // Reset before the early returns, so the shown price is empty whenever there is nothing to buy
    // or no price is found.
    shownPrice_.reset();
    if (!c.active || !c.Refillable()) return;
    // Prices are looked up by the number of the entry to be bought, counted from 1: with 1 already
    // bought, the price of entry 2 is asked for.
    const auto* price = World::GetRoomIncidentAddCost(*world, opening->roomID, c.bought + 1);
    if (price == nullptr || price->valu == nullptr) return;
    shownPrice_ = *price->valu;
    if (auto* board = CostBoard.ResolveComponent<UI::CostBoard>(*gameObject())) board->SetCostValu(*price->valu, false);
}

void RefillTicketPopup::OnClickRefillButton() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    UIBattle* hub = UIBattle::Of(*this);
    if (world == nullptr || hub == nullptr) return;
    const auto opening = OpeningNow();
    const Counts c = CountsOf(*world, opening);
    if (!c.active || !c.Refillable()) return;
    // The price is worked out again instead of taken from shownPrice_, so the affordability check
    // matches the count at the moment of the press.
    const auto* price = World::GetRoomIncidentAddCost(*world, opening->roomID, c.bought + 1);
    if (price == nullptr || price->valu == nullptr) return;
    const ZR::Types::Valu::ValuObj& cost = *price->valu;
    // Too little of the currency ends the purchase before a request is sent. A message names what
    // is lacking; if that is diamonds and the cash shop is unlocked, a second popup offers the way
    // there.
    if (!World::HasConsumable(*world, cost)) {
        hub->OpenValuNotEnoughToastMessage(std::vector<ZR::Types::Valu::ValuObj>{cost});
        if (World::IsUnlocked(*world, "cashshop_open") && cost.category == "CRN" && cost.CRN && cost.CRN->type == "diamond") {
            std::weak_ptr<bool> alive = alive_;
            Engine::SceneObject* msg = hub->OpenMsgPopup(
                "POPUP_LACK_DIA_TITLE", "POPUP_LACK_DIA_DESC", MsgPopup::ButtonFlag::OK,
                [this, alive, services = Engine::ServicesOf(*this)] {
                    // The shop opens even if this popup has gone by then; only closing it needs
                    // the popup to be alive.
                    if (!alive.expired()) CloseModal();
                    if (const auto& open = ValuBoardPorts::Of(services).openJewelShop) open();
                },
                kMessageSound);
            if (auto* popup = msg != nullptr ? msg->GetComponent<MsgPopup>() : nullptr)
                popup->SetButtonText(MsgPopup::ButtonFlag::OK, "INAPPSHOP_BTN_HOTLINK");
        }
        return;
    }
    ZR::Param::TDIncidentAddCount request;
    request.openID = _openID;
    hub->OpenLoadingWindow(kLoading, false);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    std::weak_ptr<bool> alive = alive_;
    World::ReplySteps<ZR::Endpoint::TdIncidentAddCountV2> steps;
    steps.onSuccess = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentAddCount& reply) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
        // Written to the world before the check on the popup, because the entry has been bought
        // whether or not the popup still exists. It must also come before the event: with 3 of 3
        // plays used, the opener finds a play left only once this count has gone from 0 to 1.
        if (World::WorldFacade* w = ScreenEnv::Of(services).world)
            World::SetRoomIncidentAddCount(*w, reply.roomID, reply.openID, reply.addCount);
        if (alive.expired()) return;
        // The opener's refresh runs after the popup has been asked to close (the hub destroys
        // the popup at the end of the frame).
        CloseModal();
        TicketRefilledEvent.Invoke();
    };
    // A failed purchase closes the popup without raising the event, so the opener neither
    // refreshes nor starts a run.
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const ZR::Res::TDIncidentAddCount&) {
        if (UIBattle* h = UIBattle::Of(services)) h->CloseLoadingWindow(kLoading);
        if (!alive.expired()) CloseModal();
    };
    world->SendSeq<ZR::Endpoint::TdIncidentAddCountV2>(request, std::move(steps));
}

}  // namespace UI::Incident
