/*
 * Runs the path from an opening's gate popup to the start of its assault or clash battle. The
 * popup and the lobby keep an instance id and look the opening up again through OpeningOf when the
 * player acts, because its phase can change while a window is open. The lobby turns the opening
 * into a rac id and an open id, fills its groups, power and rewards from them, and passes the open
 * id to the starter. The starter sends the request, waits for the idle battle to tear down and
 * then swaps in the battle screen. A Mode row picks the strings, party and endpoint along the way,
 * so both kinds share the same code.
 */
#include "game/ui/dungeon/AssaultClashScreens.h"

#include <utility>

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/Music.h"
#include "game/ui/battle/BattleEntry.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/dungeon/IncidentRules.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/Icon.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/UIControls.h"

namespace UI::AssaultClash {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using ButtonComponents::BaseToggle;
using ScreenSteps::Broadcast;
using ScreenSteps::OnClick;
using ScreenSteps::SetActive;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

namespace {

// Names the battle manager context that Start requires and whose listener entity
// ListenForIdleTeardown attaches to, so both must use the same string.
constexpr const char* kIdle = "IdleBattle";
// Besides being the toast's text id, this marks a refusal caused by the opening itself: Enter
// compares against it to decide whether to broadcast the change.
constexpr const char* kInfoUpdate = "POPUP_DUNGEON_INFO_UPDATE";

// Without a UIBattle hub the message is dropped silently, so callers need no check of their own.
void Toast(Engine::ServiceSet* at, const std::string& textID) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(textID);
}

// The opening-changed broadcast of a mode (the world map refreshes its gates).
void BroadcastUpdated(const Mode& mode) {
    // The two modes have separate handler interfaces, so a listener to one is not called for a
    // change in the other.
    if (mode.clash) Broadcast<IClashUpdatedEventHandler>([](IClashUpdatedEventHandler& h) { h.OnClashUpdatedEvent(); });
    else Broadcast<IAssaultUpdatedEventHandler>([](IAssaultUpdatedEventHandler& h) { h.OnAssaultUpdatedEvent(); });
}

// Null when there is no World, so callers test the result before looking up a record.
const GD::IGameData* Data(Engine::ServiceSet* at) {
    World::WorldFacade* w = ScreenEnv::Of(at).world;
    return w != nullptr ? w->GameData() : nullptr;
}

// One region record holds both rooms; the mode picks which one is read. A null record gives a null
// room, which lets callers pass the result of Rac() unchecked.
const GD::Room* RoomOf(const Mode& mode, const GD::RoomAssaultClash* rac) {
    if (rac == nullptr) return nullptr;
    return mode.clash ? rac->ClashRoom : rac->AssaultRoom;
}

}  // namespace

// The row is filled by position, so its values must keep the field order of Mode. Most neighbours
// are plain C strings, and two swapped ones would still compile. The static local lives until the
// program ends, which matters because the screens and the starter keep a pointer to the row rather
// than a copy.
const Mode& AssaultMode() {
    static const Mode mode{false,
                           "Dungeon/AssaultDungeonPopup",
                           "Dungeon/AssaultDungeonLobby",
                           GameEnums::PartyType::Assault,
                           "Assault",
                           "ASSAULT",
                           "ASSAULT_DUNGEON_DEBUFF",
                           "ASSAULT_DUNGEON_DEBUFF",
                           "Dungeon/AssaultDebuffInfoPopup",
                           "tdAssaultClash/startAssault",
                           "AssaultBattle",
                           "AssaultClash/AssaultBattle",
                           "BATTLE_ZONE_TEXT_ASSAULT",
                           "tdAssaultClash/finishAssault",
                           "AssaultClash/AssaultBattleVictoryResult",
                           "AssaultClash/AssaultBattleDefeatResult"};
    return mode;
}

// The leading true sends this row down the clash branches, such as those in EnterRefusal and
// RoomOf. The other values follow the same positional order as in AssaultMode.
const Mode& ClashMode() {
    static const Mode mode{true,
                           "Dungeon/ClashDungeonPopup",
                           "Dungeon/ClashDungeonLobby",
                           GameEnums::PartyType::Clash,
                           "Clash",
                           "CLASH",
                           "CLASH_DUNGEON_DEBUFF",
                           "CLASH_DUNGEON_DEBUFF",
                           "Dungeon/ClashDebuffInfoPopup",
                           "tdAssaultClash/startClash",
                           "ClashBattle",
                           "AssaultClash/ClashBattle",
                           "BATTLE_ZONE_TEXT_CLASH",
                           "tdAssaultClash/finishClash",
                           "AssaultClash/ClashBattleVictoryResult",
                           "AssaultClash/ClashBattleDefeatResult"};
    return mode;
}

// The order of the tests decides which message wins. In the clash, an uncleared assault is
// reported before a cleared clash, so (false, true) gives the NotOpen text, (true, true) the CLEAR
// text and (true, false) no refusal. For the assault, clashCleared is not looked at.
std::optional<std::string> EnterRefusal(const Mode& mode, bool assaultCleared, bool clashCleared) {
    if (!mode.clash) {
        if (assaultCleared) return std::string("POPUP_DUNGEON_ASSAULT_CLEAR");
        return std::nullopt;
    }
    if (!assaultCleared) return std::string("POPUP_CLASH_DUNGEON_NotOpen");
    if (clashCleared) return std::string("POPUP_DUNGEON_CLASH_CLEAR");
    return std::nullopt;
}

// Rows are appended and the model is not cleared, so a caller that reuses a model must reset it
// first. Null groups are skipped and add no row.
void AddDebuffRows(const Engine::ServiceSet* services, DungeonCommonModel& model,
                   const std::vector<const GD::RoomEffGroup*>& groups) {
    for (const GD::RoomEffGroup* group : groups) {
        if (group == nullptr) continue;
        DungeonRowModel row;
        row.EffectName = TextOf(services, group->nameTextID);
        std::string desc;
        for (std::size_t i = 0; i < group->Effects.size(); ++i) {
            // The separator goes before each effect but the first, so two effects "A" and "B" give
            // "A\nB" with no trailing break. It is added before the null test, so a null effect
            // still takes up a line.
            if (i > 0) desc += "\n";
            if (group->Effects[i] != nullptr) desc += group->Effects[i]->GetEffectTextFull().value_or(std::string());
        }
        row.EffectDesc = std::move(desc);
        row.PoolType = "ICONIMAGE";
        row.IsShowinLevelPanelRequired = false;
        row.EffectIconPrefabPath = group->iconImageID;
        model.EffectRowModelViews.push_back(std::move(row));
    }
}

// Walks the timed-dungeon openings that the live operations list for the current game time and
// returns the first whose instance id matches. The result holds its own strings and a phase
// computed at this moment. It does not follow later changes, so callers ask again instead of
// keeping it.
std::optional<Opening> OpeningOf(World::WorldFacade& world, const std::string& instID) {
    const ZR::GameOpera::ContOpenQueries* contOpens = world.ContOpens();
    if (contOpens == nullptr || instID.empty()) return std::nullopt;
    for (const auto& inst : contOpens->GetOpenInsts({}, ZR::GameOpera::ContOpenFeat::GDTimedDgn, world.GameTime())) {
        if (inst.oContOpen == nullptr || inst.oContOpen->instID != instID) continue;
        Opening o;
        o.instID = instID;
        o.openID = inst.openID;
        // The opening's cmTypeID serves as the key of the RoomAssaultClash record, which is how an
        // opening leads to its rooms, region and debuffs.
        o.racID = inst.oContOpen->cmTypeID;
        o.time = ZR::GameOpera::ContOpenTimeStateAt(*inst.oContOpen, world.GameTime());
        return o;
    }
    return std::nullopt;
}

// ---- the start ----

namespace {

// A template because the two starts have different request and reply types, though both requests
// carry just the open id. The callbacks hold the starter weakly: a reply may come after the
// starter is gone, and then its part is skipped. `services` is captured as a raw pointer and must
// outlive the call. The World is dereferenced here, so the caller checks it first.
template <class E>
void SendStart(Engine::ServiceSet* services, const Mode& mode, const std::string& openID,
               std::weak_ptr<AssaultClashBattleStarter> weak) {
    const ScreenEnv& env = ScreenEnv::Of(services);
    typename E::Request request;
    request.openID = openID;
    // A refused start lets the starter go and closes the loading window; the opening's end shows
    // its message.
    auto refused = [weak, loading = std::string(mode.startCmd), services](const std::string& reason) {
        if (auto s = weak.lock()) s->Cancel();
        if (UIBattle* hub = UIBattle::Of(services)) {
            hub->CloseLoadingWindow(loading);
            if (reason.find("CONTOPEN_INVALID") != std::string::npos)
                hub->OpenMsgPopup("CLASH_CO_INVALID", MsgPopup::ButtonFlag::OK, [] {}, "UI_MESSAGE_POPUP");
        }
    };
    // Copied out as a plain value for the reply callback, which needs nothing else from the mode.
    const bool clash = mode.clash;
    auto afterStart = [weak, clash, services](const typename E::Reply&) {
        // Listening starts only after the server has accepted, so a teardown of the idle battle
        // for some other reason beforehand does not trigger the hand-over.
        if (auto s = weak.lock()) s->ListenForIdleTeardown();
        if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(services))
            player->PlayBGM(clash ? Sound::EDefaultBGMType::EXPEDITION_CLASH : Sound::EDefaultBGMType::EXPEDITION_AMBUSH);
    };
    // The start call seeds the battle's stream with the reply's seed before the battle starts;
    // the battle takes the reply's open id.
    Battle::Manager::SendStartCall<E>(*env.world, request, mode.battleName, std::string(), nullptr, env.StartFinishPorts(), env.random,
                                      afterStart, refused);
}

}  // namespace

std::shared_ptr<AssaultClashBattleStarter> AssaultClashBattleStarter::Start(Engine::ServiceSet* services,
                                                                            const Mode& mode,
                                                                            const std::string& openID) {
    const ScreenEnv& env = ScreenEnv::Of(services);
    // Checked before anything changes, so a null result leaves an earlier pending start untouched
    // and no loading window open. The later steps dereference the world and the contexts without
    // testing them again.
    if (env.contexts == nullptr || env.world == nullptr || env.contexts->battleManager(kIdle) == nullptr) return nullptr;
    // One start can be pending at a time: the earlier starter is cancelled before its slot is
    // taken over.
    if (auto previous = PendingSlot()) previous->Cancel();
    std::shared_ptr<AssaultClashBattleStarter> starter(new AssaultClashBattleStarter());
    starter->mode_ = &mode;
    starter->services_ = services;
    // The slot's share keeps the starter alive while the request is under way. The callbacks hold
    // weak pointers and the lobby ignores the returned one, so without the slot the starter would
    // be destroyed on return.
    PendingSlot() = starter;
    // Opened under the start command as its id. The refusal callback and HandOver close it with
    // the same string, so the id must match in all three places.
    if (UIBattle* hub = UIBattle::Of(services)) hub->OpenLoadingWindow(mode.startCmd, false);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    if (mode.clash) SendStart<ZR::Endpoint::TdAssaultClashStartClash>(services, mode, openID, starter);
    else SendStart<ZR::Endpoint::TdAssaultClashStartAssault>(services, mode, openID, starter);
    return starter;
}

// Called from the accepted-start callback. The base class's ListenOn attaches this starter to the
// idle manager's listener entity, and HandOver is the override that then does the mode's own work.
void AssaultClashBattleStarter::ListenForIdleTeardown() {
    BattleManagerContext* idle = ScreenEnv::Of(services_).contexts->battleManager(kIdle);
    if (BattleManagerEntity* l = idle != nullptr ? idle->btlMgrListenerUIEntity() : nullptr) {
        ListenOn(l);
    }
}

// The order matters for what the player sees: the battle status, the party for the stat display
// and the recalculated stats are set before the battle screen is pushed, and the loading window
// closes last, so it stays open during the switch.
void AssaultClashBattleStarter::HandOver() {
    const Mode& mode = *mode_;
    const ScreenEnv& env = ScreenEnv::Of(services_);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(mode.battleName, true);
        world.ReplaceWorldUIStatUpdatePartyInfo(mode.partyID, true);
    }
    if (env.unitHelper != nullptr) env.unitHelper->CalcAndReplaceAllUIStatsInParty(mode.partyID, GameEnums::TeamType::User);
    if (UIBattle* hub = UIBattle::Of(services_)) hub->PushMenu(std::string(mode.battleScreen));
    Broadcast<IViewEventHandler>([&mode](IViewEventHandler& h) { h.ShowBattleView(mode.battleName, true); });
    if (UIBattle* hub = UIBattle::Of(services_)) hub->CloseLoadingWindow(mode.startCmd);
}

// ---- the entry window ----

void AssaultClashEntryWindow::Bind() {
    // Start and Init both call Bind, and whichever comes first does the work; the flag keeps a
    // button from getting two handlers. With no scene object yet the flag stays false, so a later
    // call can still bind. The copy constructor does not carry the flag over, so a clone binds its
    // own buttons.
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(EnterButton.Resolve(*self), [this] { OnClickEnterButton(); });
    OnClick(DebuffButton.Resolve(*self), [this] { OnClickDebuffButton(); });
    OnClick(CloseButton.Resolve(*self), [this] { CloseMenu(); });
}

void AssaultClashEntryWindow::Start() { Bind(); }

void AssaultClashEntryWindow::Init(const std::string& instID) {
    Bind();
    _instID = instID;
    // Reset first so that an instance without an opening shows zero time left instead of the end
    // time of an earlier Init.
    _endTime = 0;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world != nullptr)
        if (const auto o = OpeningOf(*world, instID)) _endTime = o->time.endT;
    UpdateRemainTimeText();
}

void AssaultClashEntryWindow::Update() {
    MenuUI::Update();
    UpdateRemainTimeText();
}

// Runs once per Update, so the text counts down against the game clock rather than a local timer.
void AssaultClashEntryWindow::UpdateRemainTimeText() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    Engine::SceneObject* text = gameObject() != nullptr ? RemainTimeText.Resolve(*gameObject()) : nullptr;
    if (world == nullptr || text == nullptr) return;
    // Clamped so that an ended opening shows zero: with an end at 1000, game time 940 gives 60
    // seconds and game time 1005 gives 0 instead of -5.
    const double seconds = std::max(0.0, _endTime - world->GameTime());
    const bool white = Incident::TimeLeftIsWhite(seconds);
    // The colour is written only when the state flips. Since white_ starts as true, the label
    // keeps its authored colour until the time left first stops counting as white; it then turns
    // orange-red.
    if (auto* label = text->GetComponent<Engine::Text>(); label != nullptr && white != white_) {
        label->color = white ? Engine::Color{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1} : Engine::Color{1, 104 / 255.0f, 75 / 255.0f, 1};
        white_ = white;
    }
    SetText(text, Utilities::TextFormatter::FormatTimeStringByInGame(seconds));
}

void AssaultClashEntryWindow::OnClickEnterButton() {
    // Read before the close: it destroys the window.
    const Mode& mode = *mode_;
    const std::string instID = _instID;
    CloseMenu();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    const auto o = world != nullptr ? OpeningOf(*world, instID) : std::nullopt;
    // The opening may have ended or vanished while the window stood open, so its phase is tested
    // again at the click. The broadcast lets listeners such as the gates catch up.
    if (!o || o->time.state != ZR::GameOpera::ContOpenPhase::Active) {
        Toast(Engine::ServicesOf(*this), kInfoUpdate);
        BroadcastUpdated(mode);
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu(std::string(mode.lobby)) : nullptr;
    if (auto* lobby = menu != nullptr ? menu->GetComponent<AssaultClashLobby>() : nullptr) lobby->Init(instID);
}

// The rac id is taken from a fresh lookup because the window stores only the instance id. If the
// opening is gone, the click does nothing and shows no message.
void AssaultClashEntryWindow::OnClickDebuffButton() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    const auto o = world != nullptr ? OpeningOf(*world, _instID) : std::nullopt;
    UIBattle* hub = UIBattle::Of(*this);
    if (!o || hub == nullptr) return;
    Engine::SceneObject* modal = hub->PushModal(std::string(mode_->debuffPopup), false, "");
    if (auto* popup = modal != nullptr ? modal->GetComponent<AssaultClashDebuffInfoPopup>() : nullptr) popup->Init(o->racID);
}

// ---- the lobby ----

AssaultClashLobby::AssaultClashLobby(const AssaultClashLobby& o)
    : MenuUI(o), GroupTogglePanels(o.GroupTogglePanels), GroupToggles(o.GroupToggles), MonsterPowerText(o.MonsterPowerText),
      MonsterIconGrid(o.MonsterIconGrid), PartyMemberBoard(o.PartyMemberBoard), RewardIconGrid(o.RewardIconGrid),
      DebuffButtonPanel(o.DebuffButtonPanel), DebuffButton(o.DebuffButton), EnterButton(o.EnterButton), EditPartyButton(o.EditPartyButton),
      CloseButton(o.CloseButton), mode_(o.mode_) {}

// The monster and reward grids filled by the lobby are cleaned up with it. A lobby without a scene
// object has no grids to resolve and stops early.
AssaultClashLobby::~AssaultClashLobby() {
    *alive_ = false;
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (auto* grid = MonsterIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*self)) grid->CleanUp();
    if (auto* grid = RewardIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->CleanUp();
}

void AssaultClashLobby::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(EnterButton.Resolve(*self), [this] { OnClickEnterButton(); });
    OnClick(EditPartyButton.Resolve(*self), [this] { OnClickEditPartyButton(); });
    OnClick(DebuffButton.Resolve(*self), [this] { OnClickOpenDebuffInfoPopupButton(); });
    OnClick(CloseButton.Resolve(*self), [this] { CloseMenu(); });
}

void AssaultClashLobby::Start() { Bind(); }

// Looked up anew on each call instead of caching the pointer. An empty rac id, left by Init when
// the opening was not found, gives null.
const GD::RoomAssaultClash* AssaultClashLobby::Rac() const {
    const GD::IGameData* data = Data(Engine::ServicesOf(*this));
    return data != nullptr && !racID_.empty() ? data->Get<GD::RoomAssaultClash>(racID_) : nullptr;
}

// Binds the buttons, then resolves the opening and fills the panels from it. When the opening is
// missing both ids become empty and the rest falls through: the selected value is 0, no room is
// found, no groups are shown, the power is 0 and the reward list is empty. The window still opens,
// and Enter reports the missing opening.
void AssaultClashLobby::Init(const std::string& instID) {
    Bind();
    Engine::SceneObject* self = gameObject();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr || self == nullptr) return;
    _instID = instID;
    const auto o = OpeningOf(*world, instID);
    _openID = o ? o->openID : std::string();
    racID_ = o ? o->racID : std::string();
    const Mode& mode = *mode_;
    // Has to come before the board's Init, so that a party still in its initial state is filled
    // from the default one by the time the board shows it.
    world->CopyPartyFromDefaultIfStateInit(mode.partyType);
    if (auto* board = PartyMemberBoard.ResolveComponent<BattleScreens::IPartyMemberBoard>(*self)) board->Init(mode.partyType);
    if (env.contexts != nullptr) env.contexts->world().ReplaceWorldRacCurrentPlayingID(racID_);
    if (env.unitHelper != nullptr) {
        if (mode.clash) env.unitHelper->UpdateUserClashEffects();
        else env.unitHelper->UpdateUserAssaultEffects();
    }
    if (!racID_.empty() && !_openID.empty()) World::CallOpenAssaultIfNotYet(*world, racID_, _openID);

    const GD::RoomAssaultClash* rac = Rac();
    const GD::Room* room = RoomOf(mode, rac);
    // One value selects both the enemy groups and the rewards below, so the two lists belong to
    // the same stage. The entity is dereferenced only when there is a rac id to look it up with.
    const std::int64_t selVal = !racID_.empty() ? World::GetRacSelVal(*World::GetRoomAssaultClashEntity(*world, racID_), _openID) : 0;
    const GD::ScaledSpawn* spawn = room != nullptr ? room->ScaledSpawnTable() : nullptr;
    const GD::ScaledSpawnSelect* select = spawn != nullptr ? spawn->GetSelectForValue(selVal) : nullptr;
    // The number of waves decides how many toggles are visible: with three waves, panels 0 to 2
    // are switched on and any further ones off.
    groups_ = select != nullptr ? static_cast<std::int32_t>(select->Waves.size()) : 0;
    power_ = 0;
    for (std::size_t i = 0; i < GroupTogglePanels.size(); ++i) SetActive(GroupTogglePanels[i].Resolve(*self), static_cast<std::int32_t>(i) < groups_);
    for (std::size_t i = 0; i < GroupToggles.size() && static_cast<std::int32_t>(i) < groups_; ++i) {
        // Waves are counted from 1 and the toggle vectors from 0, so toggle 0 stands for wave 1.
        // The same offset returns in OnGroupToggleValuChanged.
        const std::int32_t groupIndex = static_cast<std::int32_t>(i) + 1;
        if (auto* toggle = GroupToggles[i].ResolveComponent<BaseToggle>(*self)) {
            // The listener sits on the toggle and could outlast the lobby. It holds a weak pointer
            // to alive_, which expires with the lobby's own share, so a late event returns before
            // touching `this`. A cloned lobby gets its own alive_, because the copy constructor
            // leaves it out.
            std::weak_ptr<bool> alive = alive_;
            toggle->ToggleStateChangedEvent.AddListener([this, alive, groupIndex](BaseToggle::ToggleState state) {
                if (!alive.expired()) OnGroupToggleValuChanged(groupIndex, state == BaseToggle::ToggleState::Selected);
            });
        }
        // select and room need no null test here, since groups_ is above 0 only when both were
        // found.
        const GD::ScaledSpawnWave* wave = select->GetWave(groupIndex);
        if (wave != nullptr && env.unitHelper != nullptr)
            power_ += env.unitHelper->GetScaledSpawnWavePowerFromCache(*wave, room->scaledSpawnLvDeltaMob, room->scaledSpawnLvDeltaBoss);
    }
    SetText(MonsterPowerText.Resolve(*self), Utilities::ZRInteger::FormattedStr(power_, Utilities::ZRInteger::FormatType::PartyPower));
    // Done after the listeners are attached, so that selecting the first toggle reaches
    // OnGroupToggleValuChanged and fills the monster grid.
    if (!GroupToggles.empty() && groups_ > 0)
        if (auto* first = GroupToggles[0].ResolveComponent<BaseToggle>(*self)) first->SetToggleState(BaseToggle::ToggleState::Selected, true);
    SetActive(DebuffButtonPanel.Resolve(*self), true);

    const GD::ScaledReward* rewards = room != nullptr ? room->ScaledRewardTable() : nullptr;
    const GD::ScaledRewardSelect* rewardSelect = rewards != nullptr ? rewards->GetSelectForValue(selVal) : nullptr;
    shownRewards_.clear();
    if (rewardSelect != nullptr) {
        const auto buffs = World::CalcRewardBuffs(*world, GameEnums::PsvEffRewardFeature::SCALED_REWARD);
        shownRewards_ = rewardSelect->GetRewardForSelVal(selVal, nullptr, &buffs, mode.rewardPrefix, nullptr);
        // The clash also lists the select's candidate rewards, after the ones computed for the
        // selected value. They are appended, so the assignment above has to come first.
        if (mode.clash)
            for (const auto& v : rewardSelect->CandiValuObjs()) shownRewards_.push_back(v);
    }
    if (auto* grid = RewardIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) {
        // The grid is emptied before it is filled, so a second Init does not add to the icons of
        // the first.
        grid->CleanUp();
        grid->Init(shownRewards_);
    }
}

// Shows the monsters of the chosen wave. Deselect events are ignored, so the grid changes only
// when a group is picked. The other toggles are switched off without notification, which keeps
// this method from being called again for them: for groupIndex 2, toggle index 1 stays selected
// and the rest are cleared.
void AssaultClashLobby::OnGroupToggleValuChanged(std::int32_t groupIndex, bool selected) {
    if (!selected || gameObject() == nullptr) return;
    Engine::SceneObject* self = gameObject();
    // The toggles show one group at a time.
    for (std::size_t i = 0; i < GroupToggles.size(); ++i)
        if (static_cast<std::int32_t>(i) + 1 != groupIndex)
            if (auto* t = GroupToggles[i].ResolveComponent<BaseToggle>(*self); t != nullptr && t->State() == BaseToggle::ToggleState::Selected)
                t->SetToggleStateWithoutNotify(BaseToggle::ToggleState::Deselected, true);
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    const GD::Room* room = RoomOf(*mode_, Rac());
    if (world == nullptr || room == nullptr) return;
    // A non-null room implies a non-empty rac id, because Rac() returns null for an empty one. The
    // selected value is read again here instead of being kept from Init.
    const std::int64_t selVal = World::GetRacSelVal(*World::GetRoomAssaultClashEntity(*world, racID_), _openID);
    const GD::ScaledSpawn* spawn = room->ScaledSpawnTable();
    const GD::ScaledSpawnSelect* select = spawn != nullptr ? spawn->GetSelectForValue(selVal) : nullptr;
    const GD::ScaledSpawnWave* wave = select != nullptr ? select->GetWave(groupIndex) : nullptr;
    // A wave that is not found leaves the grid, groupShown_ and shownMonsters_ as they were.
    if (wave == nullptr) return;
    const auto infos = wave->GetWaveSpawnInfoFor(selVal, room->scaledSpawnLvDeltaMob, room->scaledSpawnLvDeltaBoss).GetAllUnitInfos(false);
    groupShown_ = groupIndex;
    shownMonsters_ = infos.size();
    if (auto* grid = MonsterIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*self)) {
        grid->CleanUp();
        grid->Init(infos);
    }
}

void AssaultClashLobby::OnClickOpenDebuffInfoPopupButton() {
    // The window reads the model while it is open: the last one built stays alive.
    static DungeonCommonModel model;
    // The model is static and AddDebuffRows only appends, so without this reset the rows of an
    // earlier opening of the window would remain.
    model = {};
    model.TitleName = mode_->debuffTitle;
    // Without a region record the window still opens, with its title and no rows.
    if (const GD::RoomAssaultClash* rac = Rac())
        AddDebuffRows(Engine::ServicesOf(*this), model, mode_->clash ? rac->ClashEffGroups : rac->AssaultEffGroups);
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal("Dungeon/DungeonBuffNuffPopupNew", true, "") : nullptr;
    if (auto* window = modal != nullptr ? modal->GetComponent<M1DungeonEffectWindow>() : nullptr) window->Init(model);
}

// The callback captures the lobby, which is why it calls Enter(false): Enter then leaves the lobby
// open. The returned bool tells the party screen whether the enter went ahead.
void AssaultClashLobby::OnClickEditPartyButton() {
    if (gameObject() == nullptr) return;
    BattleEntry::OpenManagePartyForEntry(*gameObject(), mode_->partyID, [this] { return Enter(false); });
}

// Two kinds of failure are told apart. An empty party, or no World, returns false and closes
// nothing, so the player can still fix the party. A room that cannot be entered returns true after
// showing its toast, because the entry attempt is over even though no start was sent.
bool AssaultClashLobby::Enter(bool closeSelf) {
    enterRefusal_.clear();
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return false;
    const Mode& mode = *mode_;
    if (BattleEntry::FieldPlacesEmpty(world->GetUserParty(mode.partyID))) {
        enterRefusal_ = "BATTLE_LOBBY_EMPTY_PARTY";
        Toast(Engine::ServicesOf(*this), enterRefusal_);
        return false;
    }
    // Read before the close: the lobby's own close destroys it.
    const std::string instID = _instID, racID = racID_, openID = _openID;
    std::string refusal;
    // The opening is looked up again, as time may have passed since Init. Its phase is tested
    // before the cleared flags, so an ended opening is reported as changed even if the room was
    // also cleared.
    const auto o = OpeningOf(*world, instID);
    if (!o || o->time.state != ZR::GameOpera::ContOpenPhase::Active) {
        refusal = kInfoUpdate;
    } else if (auto why = AssaultClash::EnterRefusal(mode, World::IsRacAssaultCleared(*world, racID, openID), World::IsRacClashCleared(*world, racID, openID))) {
        refusal = *why;
    }
    // Stored before the possible close because it is a member of the lobby.
    enterRefusal_ = refusal;
    // From the lobby's own button the lobby closes itself; from the party screen its own enter
    // closes it, and the lobby stays under the battle screen.
    if (closeSelf) CloseMenu();
    if (!refusal.empty()) {
        Toast(Engine::ServicesOf(*this), refusal);
        // Only a changed opening is broadcast; an already cleared or not yet opened room shows
        // just its toast.
        if (refusal == kInfoUpdate) BroadcastUpdated(mode);
        return true;
    }
    AssaultClashBattleStarter::Start(Engine::ServicesOf(*this), mode, openID);
    return true;
}

// ---- the debuff popups ----

DebuffIcon::~DebuffIcon() { ReturnThumbnail(); }

// Safe to call repeatedly: the weak pointer is reset first, and an image that the scene has
// already destroyed reads as null, so nothing is returned twice. With a pool the image goes back
// to it; otherwise the object is removed from its parent.
void DebuffIcon::ReturnThumbnail() {
    Engine::SceneObject* o = Thumbnail();
    _thumbnail.reset();
    if (o == nullptr) return;
    if (auto* image = o->GetComponent<Icons::IconImage>();
        image != nullptr && Icons::IconImagePool::Of(*this) != nullptr) {
        Icons::IconImagePool::Return(image);
        return;
    }
    if (o->parent() != nullptr) o->parent()->DestroyChild(*o);
}

// Returns the previous image before taking a new one, so a repeated Init does not stack two under
// the panel. The region is the whole link between record and icon: region "R1" gives the path
// "Debuff/DUNGEON_DEBUFF_R1". An unknown rac id leaves the region empty, so no image is made.
void DebuffIcon::Init(const std::string& racID) {
    racID_ = racID;
    ReturnThumbnail();
    const GD::IGameData* data = Data(Engine::ServicesOf(*this));
    const GD::RoomAssaultClash* rac = data != nullptr ? data->Get<GD::RoomAssaultClash>(racID) : nullptr;
    region_ = rac != nullptr ? rac->region : std::string();
    Engine::SceneObject* panel = gameObject() != nullptr ? ThumbnailPanel.Resolve(*gameObject()) : nullptr;
    if (region_.empty() || panel == nullptr) return;
    if (Icons::IconImagePool* pool = Icons::IconImagePool::Of(*this))
        if (Icons::IconImage* image = pool->Create("Debuff/DUNGEON_DEBUFF_" + region_, panel, false)) {
            image->gameObject()->SetActive(true);
            // Held weakly because the object hangs under the panel in the scene and may be
            // destroyed with it before this icon is.
            _thumbnail = image->gameObject()->Weak();
        }
}

// The text ids join prefix, kind and region: "CLASH_DUNGEON_DEBUFF" with region "R1" gives
// "CLASH_DUNGEON_DEBUFF_NAME_R1" and the matching _DESC_ id. An empty region would give ids
// without a region, so the tap is ignored.
void DebuffIcon::OnPointerClick(Engine::PointerEventData& e) {
    if (region_.empty()) return;
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenTextTooltip(e.position, TextOf(*this, textPrefix + "_NAME_" + region_),
                             TextOf(*this, textPrefix + "_DESC_" + region_));
}

// Can run more than once: Init calls it directly in case the popup is filled before its own Start,
// and the flag keeps the close button from being bound twice.
void AssaultClashDebuffInfoPopup::Start() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

// The popup only passes the rac id on; the DebuffIcon component finds the region and the image by
// itself.
void AssaultClashDebuffInfoPopup::Init(const std::string& racID) {
    Start();
    if (auto* icon = gameObject() != nullptr ? Icon.ResolveComponent<DebuffIcon>(*gameObject()) : nullptr) icon->Init(racID);
}

}  // namespace UI::AssaultClash
