/*
 * Runs the battle screens of the assault and clash modes on shared code, with the differences read
 * from the Mode each object was built with. The battle screen fills its captions at set-up and on
 * wave changes, then waits for the reply to the mode's finish command. That reply leaves for the
 * idle battle first, and then opens the victory result with the rewards or deals with the defeat
 * result. The defeat result's home button and the reply handler share a loading window, which both
 * name by the mode's defeatResult.
 */
#include "game/ui/dungeon/AssaultClashBattle.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"

namespace UI::AssaultClash {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using ScreenSteps::Broadcast;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

namespace {

BattleManagerContext* ManagerOf(Engine::ServiceSet* at, const std::string& battleName) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    return env.contexts != nullptr ? env.contexts->battleManager(battleName) : nullptr;
}

}  // namespace

// ---- the battle screen ----

void AssaultClashBattleUI::SetUp() {
    // Set before the base set-up, so that it runs with this mode's battle and party whatever the
    // fields held until then.
    _battleName = mode_->battleName;
    _partyType = mode_->partyType;
    BattleUIBase::SetUp();
    UpdateWaveText();
}

// The arguments go unused: the captions are read afresh from the battle manager, so this path and
// the set-up cannot disagree.
void AssaultClashBattleUI::OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t, const std::shared_ptr<ZR::Res::WaveSpawn>&) {
    UpdateWaveText();
}

// Each missing piece falls back instead of failing. Wave 2 of a plan with 5 waves reads "2/5";
// without a manager, or before it has its components, it reads "0/0" and the zone caption has no
// room name.
void AssaultClashBattleUI::UpdateWaveText() {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    std::string roomID;
    std::int32_t total = 0, wave = 0;
    if (m != nullptr && m->hasBtlMgrRoomInfo()) {
        roomID = m->btlMgrRoomInfo().RoomID;
        if (m->btlMgrRoomInfo().BattleSpawn != nullptr) total = m->btlMgrRoomInfo().BattleSpawn->GetTotalWaveCount();
    }
    if (m != nullptr && m->hasBtlMgrWave()) wave = m->btlMgrWave().Wave;
    const GD::IGameData* data = ScreenEnv::Of(*this).GameData();
    const GD::Room* room = data != nullptr && !roomID.empty() ? data->Get<GD::Room>(roomID) : nullptr;
    SetText(Resolve(ZoneText),
            TextOf(gameObject(), mode_->zoneTextID) + " " + (room != nullptr ? room->NameText() : std::string()));
    SetText(Resolve(WaveText), TextOf(gameObject(), "BATTLE_WAVE_TEXT", {ZR::Text::Format("{0}/{1}", {wave, total})}));
}

void AssaultClashBattleUI::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd == mode_->finishCmd) HandleBattleFinishedResp(resp);
}

void AssaultClashBattleUI::HandleBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp) {
    // Only the first finish reply counts. The flag is set before the reply is checked, so a failed
    // one uses it up too.
    if (done_) return;
    done_ = true;
    // Read before the menu closes: its close destroys it.
    const Mode& mode = *mode_;
    const bool byGiveUp = _defeatByGiveUp;
    LeaveForIdleBattle(mode.battleName, true);
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION);
    UIBattle* hub = UIBattle::Of(*this);
    // Without a hub the battle has still been left and the music switched; just the result
    // handling is skipped.
    if (hub == nullptr) return;
    bool victory = false;
    const std::vector<ZR::Res::AddValuResult>* rewards = nullptr;
    if (mode.clash) {
        // The cast is unchecked, so the mode's clash flag must agree with the reply type of its
        // finishCmd. A null reply casts to null and leaves rewards null, which the check below
        // catches. Otherwise rewards points into the reply and is good only while the reply is
        // held.
        if (const auto finish = std::static_pointer_cast<ZR::Res::TDACFinishClash>(resp)) {
            victory = finish->victory;
            rewards = &finish->addValuResults;
        }
    } else if (const auto finish = std::static_pointer_cast<ZR::Res::TDACFinishAssault>(resp)) {
        victory = finish->victory;
        rewards = &finish->addValuResults;
    }
    // Tested before victory, so a reply that is not OK opens no victory result even if its victory
    // field is set.
    if (resp == nullptr || !resp->IsOK() || rewards == nullptr) {
        // The defeat result's home button waits under its loading window for this reply: with
        // no result to follow, the window closes, or it would block every press for good.
        hub->CloseLoadingWindow(mode.defeatResult);
        hub->OpenMsgPopup("INCIDENT_CO_INVALID", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        return;
    }
    if (victory) {
        Engine::SceneObject* modal = hub->PushModal(std::string(mode.victoryResult), true, "UI_STAGE_CLEAR");
        if (auto* result = modal != nullptr ? modal->GetComponent<BattleVictoryResultBase>() : nullptr) result->SetResult(rewards);
        return;
    }
    CloseDefeatResult(byGiveUp, dynamic_cast<AssaultClashDefeatResult*>(hub->TopModal()) != nullptr, mode.defeatResult);
}

// ---- the results ----

void AssaultClashVictoryResult::SetUp() {
    BattleVictoryResultBase::SetUp();
    _battleName = mode_->battleName;
    // Hidden after the base set-up, so that nothing done there can leave it showing.
    if (Engine::SceneObject* next = nextButton.Resolve(*gameObject())) next->SetActive(false);
    // The flag keeps a repeated set-up from adding a second listener, which would broadcast the
    // cleared event twice for one close.
    if (mode_->clash || closeHeard_) return;
    closeHeard_ = true;
    // The assault won: once its result closes, the world map opens the clash side.
    OnClose.AddListener([] { Broadcast<IAssaultClearedEventHandler>([](IAssaultClearedEventHandler& h) { h.OnAssaultClearedEvent(); }); });
}

void AssaultClashDefeatResult::SetUp() {
    BattleDefeatResultBase::SetUp();
    _battleName = mode_->battleName;
}

void AssaultClashDefeatResult::OnHomeButtonClicked() {
    // The loading window waits for the finish reply, which only a battle in Defeat sends on its
    // way to Teardown: outside Defeat the window would never close.
    const bool inDefeat = BattleInDefeat();
    // Read with the battle state ahead of the base handler, so the choice below rests on the
    // moment of the press and not on what the handler changes.
    const std::string loading = mode_->defeatResult;
    BattleDefeatResultBase::OnHomeButtonClicked();
    if (!inDefeat) return;
    // The name must stay the one HandleBattleFinishedResp passes to CloseLoadingWindow, or a
    // failed reply would leave this window up.
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(loading, false);
}

}  // namespace UI::AssaultClash
