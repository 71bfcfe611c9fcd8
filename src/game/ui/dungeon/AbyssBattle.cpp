/*
 * Runs the abyss battle's screens from its start to its result. The battle's own state comes from
 * the manager context named "AbyssBattle", read anew at each use and treated as absent when there
 * is none. The victory event records whether the last wave was won, and the later finish reply
 * combines that flag with the abyss tables to choose between nothing, the result, or a buff pick
 * followed by the result. So the victory event has to come before the finish reply. The defeat
 * result opens a loading window that the finish handler closes.
 */
#include "game/ui/dungeon/AbyssBattle.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/AbyssRules.h"
#include "game/ui/dungeon/AbyssScreens.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::Abyss {

using BattleScreens::ScreenEnv;

namespace {

constexpr const char* kAbyssBattle = "AbyssBattle";

using ScreenSteps::Broadcast;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

// Null without contexts as well as without the battle, so callers test one pointer for both cases.
BattleManagerContext* Manager(Engine::ServiceSet* at) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    return env.contexts != nullptr ? env.contexts->battleManager(kAbyssBattle) : nullptr;
}

// The floor of the battle's room (0 before one is recorded).
std::int32_t RoomFloor(Engine::ServiceSet* at) {
    BattleManagerContext* m = Manager(at);
    return m != nullptr && m->hasBtlMgrRoomInfo() ? m->btlMgrRoomInfo().RoomLevel : 0;
}

// Opens the victory result with the rewards.
void PushVictoryResult(Engine::ServiceSet* services, const std::shared_ptr<ZR::Res::InfiDgnFinishBattle>& finish) {
    UIBattle* hub = UIBattle::Of(services);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(AbyssBattleUI::kVictoryResult, true, "UI_STAGE_CLEAR") : nullptr;
    if (auto* result = modal != nullptr ? modal->GetComponent<AbyssBattleVictoryResult>() : nullptr) result->SetResult(&finish->addValuResults);
}

}  // namespace

void AbyssBattleUI::SetUp() {
    _battleName = kAbyssBattle;
    _partyType = GameEnums::PartyType::Abyss;
    BattleUIBase::SetUp();
    ShowTexts();
}

// Run by SetUp and again by OnEnable, since the room's floor may be recorded only after the first
// run; until then the caption names floor 0.
void AbyssBattleUI::ShowTexts() {
    SetText(Resolve(ZoneText), TextOf(gameObject(), "BATTLE_ZONE_TEXT_ABYSS") + " " +
                                   TextOf(gameObject(), "ABYSS_FLOOR", {RoomFloor(Engine::ServicesOf(*this))}));
    SetText(Resolve(WaveText), TextOf(gameObject(), "BATTLE_WAVE_TEXT", {std::string("1/1")}));
}

void AbyssBattleUI::OnEnable() {
    // A menu enabled before its set-up stops here; SetUp writes the texts itself.
    if (!IsSetUp()) return;
    OpenPartyPanel();
    ShowTexts();
    if (Engine::SceneObject* giveUp = Resolve(GiveUpButton))
        if (auto* b = giveUp->GetComponent<ButtonComponents::DarkableButton>())
            b->SetButtonState(ButtonComponents::DarkableButton::ButtonState::Normal, false);
}

void AbyssBattleUI::OnBtlMgrAnyStateVictory(BattleManagerEntity* entity) {
    BattleUIBase::OnBtlMgrAnyStateVictory(entity);
    BattleManagerContext* m = Manager(Engine::ServicesOf(*this));
    std::int32_t total = 0, current = 0;
    // With 3 waves in the spawn, a victory in wave 3 sets the flag and one in wave 2 leaves it
    // false. A missing room or wave record counts as 0.
    if (m != nullptr && m->hasBtlMgrRoomInfo() && m->btlMgrRoomInfo().BattleSpawn != nullptr) total = m->btlMgrRoomInfo().BattleSpawn->GetTotalWaveCount();
    if (m != nullptr && m->hasBtlMgrWave()) current = m->btlMgrWave().Wave;
    _finalStageVictory = total == current;
}

void AbyssBattleUI::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd == kFinishCmd) HandleAbyssBattleFinishedResp(resp);
}

// Handles the finish reply in two ways. A missing or failed reply leaves the battle screen open
// and reports the error code. A good one closes the menu, brings the idle battle and its music
// back, and then settles the result popups through the hub.
void AbyssBattleUI::HandleAbyssBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp) {
    UIBattle* hub = UIBattle::Of(*this);
    if (resp == nullptr || !resp->IsOK()) {
        // The screen stays; the defeat result's loading window would wait for a reply that has
        // come, and block every press for good: it closes.
        if (hub != nullptr) {
            hub->CloseLoadingWindow(kDefeatResult);
            hub->OpenMsgPopup(std::string("ErrorCode: ") + (resp != nullptr ? resp->fec : std::string("none")), MsgPopup::ButtonFlag::OK, nullptr,
                              "UI_MESSAGE_POPUP");
        }
        return;
    }
    // A second good reply would close the menu and push the results again. A failed reply returns
    // above without setting the flag, so a later good one is still handled.
    if (done_) return;
    done_ = true;
    // Read before the menu closes: its close destroys it.
    const bool byGiveUp = _defeatByGiveUp;
    const bool finalWave = _finalStageVictory;
    // The cast rests on the command name checked by the caller. The shared pointer also keeps the
    // reply alive for the buff pick's listener, which reads it much later.
    const auto finish = std::static_pointer_cast<ZR::Res::InfiDgnFinishBattle>(resp);
    CloseMenu();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        // The marker was set when the battle was handed over; it goes with the battle's end.
        if (world.hasWorldUIStatUpdatePartyInfo()) world.RemoveWorldUIStatUpdatePartyInfo();
    }
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView("IdleBattle", true); });
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.HideIdleBattle(); });
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ClearPool(kAbyssBattle); });
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION);
    if (hub == nullptr) return;
    // After a defeat the player may have given up, in which case no defeat result is taken away
    // here. The loading window is closed on both paths.
    if (!finish->victory) {
        // Only the defeat result may be taken away, never a popup that came over it.
        if (!byGiveUp && dynamic_cast<AbyssBattleDefeatResult*>(hub->TopModal()) != nullptr)
            Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.ModalUIClosed(); });
        hub->CloseLoadingWindow(kDefeatResult);
        return;
    }
    // A missing abyss row counts as 0 floors and a missing World as 0 floors per buff; the latter
    // makes the rule choose the plain result.
    const GameData::JsonObject::RoomAbyss* row = AbyssRow(Engine::ServicesOf(*this), finish->abyssNo);
    const std::int32_t perBuff = env.world != nullptr ? env.world->Constant<std::int32_t>("ABYSS_LEVEL_COUNT_FOR_BUFF") : 0;
    switch (AfterVictoryOf(finalWave, finish->roomLevel, perBuff, row != nullptr ? row->levelCount : 0)) {
        case AfterVictory::Nothing: return;
        case AfterVictory::Result: PushVictoryResult(Engine::ServicesOf(*this), finish); return;
        case AfterVictory::BuffPickThenResult: {
            Engine::SceneObject* modal = hub->PushModal(AbyssBattleBuffSelect::kTemplate, true, "UI_STAGE_CLEAR");
            auto* pick = modal != nullptr ? modal->GetComponent<AbyssBattleBuffSelect>() : nullptr;
            // If the pick screen cannot be opened, the victory result is shown at once, so the
            // player still sees the rewards.
            if (pick == nullptr) {
                PushVictoryResult(Engine::ServicesOf(*this), finish);
                return;
            }
            // The listener is stored inside the popup it closes, so it holds that popup weakly; a
            // strong pointer would keep the popup alive through its own event. The services are
            // captured by value because the battle menu is closed by then.
            std::weak_ptr<Engine::SceneObject> alive = modal->Weak();
            pick->BuffSelectedEvent.AddListener([alive, finish, services = Engine::ServicesOf(*this)] {
                // The pick closes first, so the victory result is not stacked on top of it.
                if (auto o = alive.lock())
                    if (auto* p = o->GetComponent<AbyssBattleBuffSelect>()) p->CloseModal();
                PushVictoryResult(services, finish);
            });
            return;
        }
    }
}

// ---- the banner ----

AbyssBattleStart::~AbyssBattleStart() {
    // The stored entity is compared with the battle's current listener entity before it is used.
    // If the battle has gone or has a new entity, the pointers differ and the old one is not
    // touched.
    BattleManagerContext* m = Manager(Engine::ServicesOf(*this));
    if (listeningOn_ != nullptr && m != nullptr && m->btlMgrListenerUIEntity() == listeningOn_ && listeningOn_->hasBtlMgrAnyStateReadyListener())
        listeningOn_->RemoveBtlMgrAnyStateReadyListener(this);
}

// Remembers which entity took the registration, so the destructor can tell whether it is still the
// same one. Without a battle the banner registers nowhere and waits for a direct Show.
void AbyssBattleStart::Start() {
    BattleManagerContext* m = Manager(Engine::ServicesOf(*this));
    if (BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr) {
        l->AddBtlMgrAnyStateReadyListener(this);
        listeningOn_ = l;
    }
}

void AbyssBattleStart::OnBtlMgrAnyStateReady(BattleManagerEntity*) { Show(RoomFloor(Engine::ServicesOf(*this))); }

void AbyssBattleStart::Show(std::int32_t floor) {
    // Recorded before the object check, so ShownFloor answers even for a banner that is not
    // attached to an object.
    shown_ = floor;
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (Engine::ParamAnimator* a = AnimatorOn(animator.Resolve(*self))) a->SetTrigger("start");
    SetText(text.Resolve(*self), TextOf(gameObject(), "ABYSS_TITLE"));
    SetText(floorText.Resolve(*self), TextOf(gameObject(), "ABYSS_FLOOR", {floor}));
}

// ---- the results ----

void AbyssBattleVictoryResult::SetUp() {
    BattleVictoryResultBase::SetUp();
    _battleName = kAbyssBattle;
    nextShown_ = false;
    if (World::WorldFacade* world = ScreenEnv::Of(*this).world;
        world != nullptr && world->Context().hasWorldInfiDgnAbyss()) {
        // Compares the World's cleared floor with the abyss's floor count: 9 of 10 shows the next
        // button, 10 of 10 hides it. A missing row or World hides it too.
        const auto& abyss = world->Context().worldInfiDgnAbyss();
        const GameData::JsonObject::RoomAbyss* row = AbyssRow(Engine::ServicesOf(*this), abyss.Number);
        nextShown_ = row != nullptr && abyss.Level < row->levelCount;
    }
    if (Engine::SceneObject* next = nextButton.Resolve(*gameObject())) next->SetActive(nextShown_);
}

void AbyssBattleDefeatResult::SetUp() {
    BattleDefeatResultBase::SetUp();
    _battleName = kAbyssBattle;
}

void AbyssBattleDefeatResult::OnHomeButtonClicked() {
    // The loading window waits for the finish reply, which only a battle in Defeat sends on its
    // way to Teardown: outside Defeat the window would never close.
    BattleManagerContext* m = Manager(Engine::ServicesOf(*this));
    const BattleManagerEntity* state = m != nullptr ? m->btlMgrStateEntity() : nullptr;
    // Read before the base handler runs, so the answer describes the battle at the moment of the
    // press, whatever that handler changes.
    const bool inDefeat = state != nullptr && state->isBtlMgrStateDefeat();
    BattleDefeatResultBase::OnHomeButtonClicked();
    if (!inDefeat) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(AbyssBattleUI::kDefeatResult, false);
}

}  // namespace UI::Abyss
