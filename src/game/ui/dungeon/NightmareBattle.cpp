#include "game/ui/dungeon/NightmareBattle.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/Log.h"
#include "game/meta/TextService.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/DungeonReplies.h"
#include "game/protocol/SharedReply.h"
#include "game/root/Contexts.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/NightmareRules.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"

namespace UI::Nightmare {

using BattleScreens::ScreenEnv;

namespace {

using ScreenSteps::Broadcast;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

}  // namespace

void NightmareBattleUI::SetUp() {
    _battleName = "NightmareBattle";
    _partyType = GameEnums::PartyType::Nightmare;
    BattleUIBase::SetUp();
}

void NightmareBattleUI::OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t wave, const std::shared_ptr<ZR::Res::WaveSpawn>&) {
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.world == nullptr || env.contexts == nullptr) return;
    SetText(Resolve(ZoneText),
            TextOf(gameObject(), "BATTLE_ZONE_TEXT_NIGHTMARE", {World::GetNightmareNextStage(*env.world)}));
    std::int32_t total = 0;
    if (BattleManagerContext* m = env.contexts->battleManager(_battleName))
        if (m->hasBtlMgrRoomInfo() && m->btlMgrRoomInfo().BattleSpawn != nullptr) total = m->btlMgrRoomInfo().BattleSpawn->GetTotalWaveCount();
    SetText(Resolve(WaveText), TextOf(gameObject(), "BATTLE_WAVE_TEXT", {ZR::Text::Format("{0}/{1}", {wave, total})}));
}

void NightmareBattleUI::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd != kFinishCmd) return;
    HandleNightmareBattleFinishedResp(resp);
}

void NightmareBattleUI::HandleNightmareBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (done_) return;
    done_ = true;
    // Read before the menu closes: its close destroys it.
    const bool byGiveUp = _defeatByGiveUp;
    const std::string battleName = _battleName;
    // A reply of another record type under the command is taken as a failed finish.
    const auto finish = ZR::ReplyAs<ZR::Res::TDNightmareFinish>(resp);
    if (resp != nullptr && finish == nullptr)
        ZR::Log::Warning(std::string(kFinishCmd) + " came as another record type");
    LeaveForIdleBattle(battleName, true);
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION);
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    const bool ok = finish != nullptr && finish->IsOK();
    if (ok && finish->victory) {
        Engine::SceneObject* modal = hub->PushModal(kVictoryResult, true, "UI_STAGE_CLEAR");
        if (auto* result = modal != nullptr ? modal->GetComponent<NightmareBattleVictoryResult>() : nullptr) result->SetResult(&finish->addValuResults);
        return;
    }
    if (ok) {
        CloseDefeatResult(byGiveUp, dynamic_cast<NightmareBattleDefeatResult*>(hub->TopModal()) != nullptr, kDefeatResult);
        return;
    }
    hub->OpenMsgPopup("POPUP_DUNGEON_INFO_UPDATE", MsgPopup::ButtonFlag::OK,
                      [] {
                          Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.CloseAllMenuUI(); });
                          Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.CloseAllModalUI(); });
                      },
                      "UI_MESSAGE_POPUP");
    hub->CloseLoadingWindow(kDefeatResult);
}

void NightmareBattleVictoryResult::SetUp() {
    BattleVictoryResultBase::SetUp();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    nextShown_ = false;
    if (env.world != nullptr)
        nextShown_ = NextStageButtonShown(World::GetNightmareNextStage(*env.world), World::GetNightmareMaxPlayStage(*env.world),
                                          env.world->Constant<std::int32_t>("NIGHTMARE_ROOM_COUNT_PER_GROUP"));
    if (Engine::SceneObject* next = nextButton.Resolve(*gameObject())) next->SetActive(nextShown_);
    _battleName = "NightmareBattle";
}

void NightmareBattleVictoryResult::FinishVictoryResult(bool gotoNext) {
    BattleVictoryResultBase::FinishVictoryResult(gotoNext);
    Broadcast<INightmareBattleClearEventHandler>([gotoNext](INightmareBattleClearEventHandler& h) { h.OnClearBattleWithGotoNext(gotoNext); });
}

void NightmareBattleDefeatResult::SetUp() {
    BattleDefeatResultBase::SetUp();
    _battleName = "NightmareBattle";
}

void NightmareBattleDefeatResult::OnHomeButtonClicked() {
    // The loading window waits for the finish reply, which only a battle in Defeat sends on its
    // way to Teardown: outside Defeat the window would never close.
    const bool inDefeat = BattleInDefeat();
    BattleDefeatResultBase::OnHomeButtonClicked();
    if (!inDefeat) return;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(NightmareBattleUI::kDefeatResult, false);
}

}  // namespace UI::Nightmare
