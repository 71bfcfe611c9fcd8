#include "game/ui/dungeon/IncidentBattle.h"

#include <algorithm>
#include <cmath>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/text/TextFormatter.h"
#include "game/battle/LootDrops.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/DungeonReplies.h"
#include "game/root/Contexts.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UIControls.h"

namespace UI::Incident {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using ScreenSteps::Broadcast;
using ScreenSteps::SetActive;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

namespace {

BattleManagerContext* ManagerOf(Engine::ServiceSet* at, const std::string& battleName) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    return env.contexts != nullptr ? env.contexts->battleManager(battleName) : nullptr;
}

BattleContext* BattleOf(Engine::ServiceSet* at, const std::string& battleName) {
    const ScreenEnv& env = ScreenEnv::Of(at);
    return env.contexts != nullptr ? env.contexts->battle(battleName) : nullptr;
}

std::string RoomIDOf(BattleManagerContext* m) { return m != nullptr && m->hasBtlMgrRoomInfo() ? m->btlMgrRoomInfo().RoomID : std::string(); }

void SetFill(Engine::SceneObject* bar, float fill) {
    if (bar == nullptr) return;
    if (auto* image = bar->GetComponent<Engine::Image>()) image->fillAmount = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
}

float RealDelta(Engine::ServiceSet* at) {
    const Engine::Clock* clock = ScreenEnv::Of(at).clock;
    return clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f;
}

}  // namespace

// ---- the base ----

std::int32_t IncidentBattleUIBase::TotalWaves() const {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    if (m == nullptr || !m->hasBtlMgrRoomInfo() || m->btlMgrRoomInfo().BattleSpawn == nullptr) return 0;
    return m->btlMgrRoomInfo().BattleSpawn->GetTotalWaveCount();
}

void IncidentBattleUIBase::SetUp() {
    BattleUIBase::SetUp();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const std::string roomID = RoomIDOf(ManagerOf(Engine::ServicesOf(*this), _battleName));
    const GD::Room* room = env.world != nullptr && env.world->GameData() != nullptr ? env.world->GameData()->Get<GD::Room>(roomID) : nullptr;
    SetText(Resolve(ZoneText), TextOf(gameObject(), "BATTLE_ZONE_TEXT_INCIDENT") + " " +
                                   (room != nullptr ? room->NameText() : std::string()));
    SetText(Resolve(WaveText),
            TextOf(gameObject(), "BATTLE_WAVE_TEXT", {ZR::Text::Format("{0}/{1}", {1, TotalWaves()})}));
    SetText(Resolve(textMessage), TextOf(gameObject(), "UI_" + _battleName + "_TARGET"));
}

void IncidentBattleUIBase::OnBtlMgrAnyWave(BattleManagerEntity*, std::int32_t, std::int32_t, const std::shared_ptr<ZR::Res::WaveSpawn>&) {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    const std::int32_t wave = m != nullptr && m->hasBtlMgrWave() ? m->btlMgrWave().Wave : 0;
    SetText(Resolve(WaveText),
            TextOf(gameObject(), "BATTLE_WAVE_TEXT", {ZR::Text::Format("{0}/{1}", {wave, TotalWaves()})}));
}

void IncidentBattleUIBase::OnBtlMgrAnyStateCombat(BattleManagerEntity* entity) {
    BattleUIBase::OnBtlMgrAnyStateCombat(entity);
    if (Engine::SceneObject* anim = Resolve(messageAnim)) {
        if (!anim->activeSelf()) anim->SetActive(true);
        // The goal message plays from the start of its state.
        AnimatorOn(*anim).SetTrigger("DungeonGauge");
    }
}

void IncidentBattleUIBase::OnBtlMgrAnyStateDefeat(BattleManagerEntity*) {
    // No defeat result for incidents: the finish reply brings the lobby back.
    SetActive(Resolve(GiveUpButton), false);
}

void IncidentBattleUIBase::OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd == kFinishCmd) HandleIncidentBattleFinishedResp(resp);
}

void IncidentBattleUIBase::HandleIncidentBattleFinishedResp(const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (done_) return;
    done_ = true;
    // Read before the menu closes: its close destroys it.
    const Kind& kind = KindOfParty(_partyType);
    const std::string battleName = _battleName;
    const auto finish = std::static_pointer_cast<ZR::Res::TDIncidentFinishBattle>(resp);
    LeaveForIdleBattle(battleName, true);
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION);
    UIBattle* hub = UIBattle::Of(*this);
    if (hub == nullptr) return;
    if (resp == nullptr || !resp->IsOK() || finish == nullptr) {
        hub->OpenMsgPopup("INCIDENT_CO_INVALID", MsgPopup::ButtonFlag::OK, nullptr, "UI_MESSAGE_POPUP");
        return;
    }
    if (!finish->victory) {
        hub->CloseLoadingWindow("Field/FieldBattleDefeatResult");
        return;
    }
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.world != nullptr)
        if (WorldEntity* e = World::GetRoomIncidentEntity(*env.world, finish->roomID)) e->ReplaceWorldIncidentRecord(finish->newRecord);
    std::int64_t result = 0;
    std::int32_t step = 0;
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), kind.battleName);
    switch (kind.partyType) {
        case GameEnums::PartyType::IncidentDps:
            result = m != nullptr && m->hasBtlMgrIncidentDpsAccum() ? m->btlMgrIncidentDpsAccum().Value : 0;
            if (BattleContext* b = BattleOf(Engine::ServicesOf(*this), kind.battleName);
                b != nullptr && b->hasBattleViewIncidentGoldHPStep())
                step = b->battleViewIncidentGoldHPStep().Value;
            break;
        case GameEnums::PartyType::IncidentSlime:
            result = m != nullptr && m->hasBtlMgrIncidentSlimeCount() ? m->btlMgrIncidentSlimeCount().Value : 0;
            break;
        default:
            result = m != nullptr && m->hasBtlMgrIncidentDefClearedGroupCount() ? m->btlMgrIncidentDefClearedGroupCount().Value : 0;
            break;
    }
    Engine::SceneObject* modal = hub->PushModal(std::string(kind.victoryResult), true, "UI_STAGE_CLEAR");
    if (auto* r = modal != nullptr ? modal->GetComponent<IncidentBattleVictoryResultBase>() : nullptr)
        r->SetResult(kind.partyType, finish->addValuResults, result, step);
}

// ---- gold ----

IncidentDpsBattleUI::~IncidentDpsBattleUI() { RemoveListeners(); }

void IncidentDpsBattleUI::RemoveListeners() {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (l != nullptr && l == managerListener_ && l->hasBtlMgrAnyStageBossAppearedListener()) l->RemoveBtlMgrAnyStageBossAppearedListener(this);
    managerListener_ = nullptr;
    if (bossListening_) {
        if (BattleEntity* boss = Boss()) {
            if (boss->hasBattleCurHPListener()) boss->RemoveBattleCurHPListener(this);
            if (boss->hasBattleFinalStatHPListener()) boss->RemoveBattleFinalStatHPListener(this);
        }
        bossListening_ = false;
    }
}

BattleEntity* IncidentDpsBattleUI::Boss() const {
    BattleContext* b = BattleOf(Engine::ServicesOf(*this), _battleName);
    return b != nullptr && _bossUnitEid >= 0 ? ContextsExtensions::GetEntityWithId(*b, _bossUnitEid) : nullptr;
}

void IncidentDpsBattleUI::SetUp() {
    _battleName = "IncidentGoldBattle";
    _partyType = GameEnums::PartyType::IncidentDps;
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    if (BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr; l != nullptr && managerListener_ == nullptr) {
        l->AddBtlMgrAnyStageBossAppearedListener(this);
        managerListener_ = l;
    }
    _incidentDpsBossHPList.clear();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    const std::string roomID = RoomIDOf(m);
    if (const auto* incident = env.world != nullptr && env.world->GameData() != nullptr ? env.world->GameData()->Get<GD::RoomIncident>(roomID) : nullptr)
        if (incident->RewardTable != nullptr)
            for (const GD::RangedRewardStep* s : incident->RewardTable->Steps)
                if (s != nullptr) _incidentDpsBossHPList.push_back(s->MaxVal());
    IncidentBattleUIBase::SetUp();
}

void IncidentDpsBattleUI::OnBtlMgrAnyStageBossAppeared(BattleManagerEntity*, std::int32_t bossUnitEid) { ShowWithBossUnit(bossUnitEid); }

void IncidentDpsBattleUI::ShowWithBossUnit(std::int32_t bossUnitEid) {
    if (bossListening_) {
        if (BattleEntity* old = Boss()) {
            if (old->hasBattleCurHPListener()) old->RemoveBattleCurHPListener(this);
            if (old->hasBattleFinalStatHPListener()) old->RemoveBattleFinalStatHPListener(this);
        }
        bossListening_ = false;
    }
    _bossUnitEid = bossUnitEid;
    BattleEntity* boss = Boss();
    if (boss == nullptr) return;
    boss->AddBattleFinalStatHPListener(this);
    boss->AddBattleCurHPListener(this);
    bossListening_ = true;
    const std::int64_t maxHP = boss->hasBattleFinalStatHP() ? boss->battleFinalStatHP().Value : 0;
    const std::int64_t curHP = boss->hasBattleCurHP() ? boss->battleCurHP().Value : maxHP;
    // The last step ends exactly at the boss's full hit points.
    if (!_incidentDpsBossHPList.empty()) _incidentDpsBossHPList.back() = maxHP;
    SetGaugeBar(curHP, maxHP);
}

void IncidentDpsBattleUI::OnBattleCurHP(BattleEntity* entity, std::int64_t value) {
    SetGaugeBar(value, entity != nullptr && entity->hasBattleFinalStatHP() ? entity->battleFinalStatHP().Value : 0);
}

void IncidentDpsBattleUI::OnBattleFinalStatHP(BattleEntity* entity, std::int64_t value) {
    SetGaugeBar(entity != nullptr && entity->hasBattleCurHP() ? entity->battleCurHP().Value : value, value);
}

void IncidentDpsBattleUI::SetGaugeBar(std::int64_t curHP, std::int64_t maxHP) {
    const GoldGauge g = GoldGaugeAt(_incidentDpsBossHPList, curHP, maxHP);
    BattleContext* b = BattleOf(Engine::ServicesOf(*this), _battleName);
    if (g.step != _hpStep) {
        const ScreenEnv& env = ScreenEnv::Of(*this);
        if (BattleEntity* boss = Boss(); boss != nullptr && b != nullptr)
            Battle::LootDrops(*b, Battle::LootDrops::ClientEnv(env.assets)).AddBattleDropCustomEntity(*boss, kDropAsset, kDropDelay);
    }
    _hpStep = g.step;
    if (b != nullptr) b->ReplaceBattleViewIncidentGoldHPStep(g.step);
    SetText(Resolve(textHPStep), std::to_string(g.step));
    SetText(Resolve(textHPStatus), ZR::Text::Format("{0} / {1}", {g.damage, g.upper}));
    SetFill(Resolve(progressBar), g.fill);
}

// ---- the time bonus ----

void IncidentPlusTime::Show(Engine::SceneObject* self, const Engine::ObjectRef& obj, const Engine::ObjectRef& text, float seconds) {
    if (self == nullptr) return;
    SetActive(obj.Resolve(*self), true);
    SetText(text.Resolve(*self), "+" + Utilities::TextFormatter::FormatTimeString(seconds, Utilities::TextFormatter::TimeFormat::MS_Without_TEXT));
    left_ = kShowSeconds;
}

void IncidentPlusTime::Step(Engine::SceneObject* self, const Engine::ObjectRef& obj) {
    if (left_ < 0 || self == nullptr) return;
    left_ -= RealDelta(Engine::ServicesOf(self));
    if (left_ <= 0) {
        left_ = -1;
        SetActive(obj.Resolve(*self), false);
    }
}

// ---- crystal ----

IncidentSlimeBattleUI::~IncidentSlimeBattleUI() {
    plusTime_.Stop();
    RemoveListeners();
}

void IncidentSlimeBattleUI::RemoveListeners() {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (l != nullptr && l == managerListener_) {
        if (l->hasBtlMgrAnyIncidentSlimeCountListener()) l->RemoveBtlMgrAnyIncidentSlimeCountListener(this);
        if (l->hasBtlMgrEventAnyIncidentWaveExtraTimeAddedListener()) l->RemoveBtlMgrEventAnyIncidentWaveExtraTimeAddedListener(this);
    }
    managerListener_ = nullptr;
}

void IncidentSlimeBattleUI::SetUp() {
    _battleName = "IncidentCrystalBattle";
    _partyType = GameEnums::PartyType::IncidentSlime;
    IncidentBattleUIBase::SetUp();
    SetActive(Resolve(plusTimeObj), false);
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    if (BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr; l != nullptr && managerListener_ == nullptr) {
        l->AddBtlMgrAnyIncidentSlimeCountListener(this);
        l->AddBtlMgrEventAnyIncidentWaveExtraTimeAddedListener(this);
        managerListener_ = l;
    }
}

void IncidentSlimeBattleUI::Update() {
    BattleUIBase::Update();
    plusTime_.Step(gameObject(), plusTimeObj);
}

void IncidentSlimeBattleUI::OnBtlMgrAnyIncidentSlimeCount(BattleManagerEntity*, std::int32_t value) {
    SetText(Resolve(textSlimeCount), std::to_string(value));
}

void IncidentSlimeBattleUI::OnBtlMgrEventAnyIncidentWaveExtraTimeAdded(BattleManagerEntity* entity, float value) {
    if (entity != nullptr) entity->isBtlMgrDestroyed(true);
    plusTime_.Show(gameObject(), plusTimeObj, textPlusTime, value);
}

// ---- essence ----

IncidentDefenseBattleUI::~IncidentDefenseBattleUI() {
    plusTime_.Stop();
    RemoveListeners();
}

void IncidentDefenseBattleUI::RemoveListeners() {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr;
    if (l != nullptr && l == managerListener_) {
        if (l->hasBtlMgrAnyIncidentDefClearedGroupCountListener()) l->RemoveBtlMgrAnyIncidentDefClearedGroupCountListener(this);
        if (l->hasBtlMgrAnyIncidentDefCurrentGroupIndexListener()) l->RemoveBtlMgrAnyIncidentDefCurrentGroupIndexListener(this);
        if (l->hasBtlMgrEventAnyIncidentWaveExtraTimeAddedListener()) l->RemoveBtlMgrEventAnyIncidentWaveExtraTimeAddedListener(this);
    }
    managerListener_ = nullptr;
    BattleContext* b = BattleOf(Engine::ServicesOf(*this), _battleName);
    BattleEntity* bl = b != nullptr ? b->battleListenerUIEntity() : nullptr;
    if (bl != nullptr && bl == battleListener_) {
        if (bl->hasBattleUnitAnyPortalHPListener()) bl->RemoveBattleUnitAnyPortalHPListener(this);
        if (bl->hasBattleAnyTimerInciEsncEnemySpawnListGenListener()) bl->RemoveBattleAnyTimerInciEsncEnemySpawnListGenListener(this);
    }
    battleListener_ = nullptr;
}

void IncidentDefenseBattleUI::SetUp() {
    _battleName = "IncidentEssenceBattle";
    _partyType = GameEnums::PartyType::IncidentDef;
    IncidentBattleUIBase::SetUp();
    SetActive(Resolve(plusTimeObj), false);
    SetActive(Resolve(waveCountdownObj), false);
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    if (BattleManagerEntity* l = m != nullptr ? m->btlMgrListenerUIEntity() : nullptr; l != nullptr && managerListener_ == nullptr) {
        l->AddBtlMgrAnyIncidentDefClearedGroupCountListener(this);
        l->AddBtlMgrAnyIncidentDefCurrentGroupIndexListener(this);
        l->AddBtlMgrEventAnyIncidentWaveExtraTimeAddedListener(this);
        managerListener_ = l;
    }
    if (BattleContext* b = BattleOf(Engine::ServicesOf(*this), _battleName);
        b != nullptr && battleListener_ == nullptr) {
        b->isBattleListenerUI(true);
        if (BattleEntity* bl = b->battleListenerUIEntity()) {
            bl->AddBattleUnitAnyPortalHPListener(this);
            bl->AddBattleAnyTimerInciEsncEnemySpawnListGenListener(this);
            battleListener_ = bl;
        }
    }
}

void IncidentDefenseBattleUI::Update() {
    BattleUIBase::Update();
    plusTime_.Step(gameObject(), plusTimeObj);
}

void IncidentDefenseBattleUI::SetGroupIndexText(std::int32_t cleared, std::int32_t current) {
    SetText(Resolve(textWave), ZR::Text::Format("{0} / {1}", {cleared, current + 1}));
}

void IncidentDefenseBattleUI::OnBtlMgrAnyIncidentDefClearedGroupCount(BattleManagerEntity*, std::int32_t value) {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    SetGroupIndexText(value, m != nullptr && m->hasBtlMgrIncidentDefCurrentGroupIndex() ? m->btlMgrIncidentDefCurrentGroupIndex().Value : 0);
}

void IncidentDefenseBattleUI::OnBtlMgrAnyIncidentDefCurrentGroupIndex(BattleManagerEntity*, std::int32_t value) {
    BattleManagerContext* m = ManagerOf(Engine::ServicesOf(*this), _battleName);
    SetGroupIndexText(m != nullptr && m->hasBtlMgrIncidentDefClearedGroupCount() ? m->btlMgrIncidentDefClearedGroupCount().Value : 0, value);
}

void IncidentDefenseBattleUI::OnBtlMgrEventAnyIncidentWaveExtraTimeAdded(BattleManagerEntity* entity, float value) {
    if (entity != nullptr) entity->isBtlMgrDestroyed(true);
    plusTime_.Show(gameObject(), plusTimeObj, textPlusTime, value);
}

void IncidentDefenseBattleUI::OnBattleUnitAnyPortalHP(BattleEntity* entity, float value) {
    const float maxHP = entity != nullptr && entity->hasBattleUnitPortalMaxHP() ? entity->battleUnitPortalMaxHP().Value : 0.0f;
    SetText(Resolve(textPortalStatus), ZR::Text::Format("{0:0.#}% / {1:0.#}%", {value, maxHP}));
    SetFill(Resolve(progressBar), maxHP > 0 ? value / maxHP : 0.0f);
}

void IncidentDefenseBattleUI::OnBattleAnyTimerInciEsncEnemySpawnListGen(BattleEntity*, float value) {
    const auto shown = WaveCountdownShown(value);
    if (shown == countdownShown_) return;
    countdownShown_ = shown;
    SetActive(Resolve(waveCountdownObj), shown.has_value());
    if (shown) SetText(Resolve(textWaveCountdown), std::to_string(*shown));
}

// ---- the victory result ----

IncidentBattleVictoryResultBase::~IncidentBattleVictoryResultBase() { *alive_ = false; }

void IncidentBattleVictoryResultBase::SetUp() {
    BattleVictoryResultBase::SetUp();
    OnNextButtonState();
}

void IncidentBattleVictoryResultBase::OnNextButtonState() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    nextShown_ = world != nullptr && Incident::NextButtonShown(CountsOf(*world, OpeningOf(*world, prefix_)));
    if (gameObject() != nullptr) SetActive(nextButton.Resolve(*gameObject()), nextShown_);
}

void IncidentBattleVictoryResultBase::SetResult(GameEnums::PartyType type, const std::vector<ZR::Res::AddValuResult>& addValuResults,
                                                std::int64_t resultValue, std::int32_t step) {
    switch (type) {
        case GameEnums::PartyType::IncidentDef:
            resultLine_ = TextOf(gameObject(), "DUNGEON_DAILY_RESULT_Defense_RECORD", {resultValue});
            break;
        case GameEnums::PartyType::IncidentSlime:
            resultLine_ = TextOf(gameObject(), "DUNGEON_DAILY_RESULT_Slime_RECORD", {resultValue});
            break;
        case GameEnums::PartyType::IncidentDps:
            resultLine_ = TextOf(gameObject(), "DUNGEON_DAILY_RESULT_DPS_RECORD", {step, resultValue});
            break;
        default: break;
    }
    if (gameObject() == nullptr) return;
    if (!resultLine_.empty()) SetText(resultText.Resolve(*gameObject()), resultLine_);
    // One icon per reward, the valuable the reply names.
    ZR::Types::Valu::ValuList valus;
    for (const auto& r : addValuResults) valus.push_back(r.valuObj);
    _addValuResults = addValuResults;
    if (auto* frame = rewardImage.ResolveComponent<Field::FieldBattleVictoryReward>(*gameObject()))
        frame->SetRewardState(static_cast<std::int32_t>(valus.size()), false);
    ShowValus(std::move(valus));
}

void IncidentBattleVictoryResultBase::OnHomeButtonClicked() { FinishVictoryResult(false); }

void IncidentBattleVictoryResultBase::FinishVictoryResult(bool gotoNext) {
    if (gotoNext) {
        OnRestartButtonClicked();
        return;
    }
    const std::string battleName = _battleName;
    Broadcast<IDungeonFinishedEventHandler>([&](IDungeonFinishedEventHandler& h) { h.OnDungeonFinishedEvent(battleName); });
    CloseModal();
}

void IncidentBattleVictoryResultBase::OnRestartButtonClicked() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (world == nullptr) return;
    const auto opening = OpeningOf(*world, prefix_);
    const Counts c = CountsOf(*world, opening);
    if (opening && c.PlaysLeft()) {
        std::weak_ptr<bool> alive = alive_;
        IncidentBattleStarter::Start(Engine::ServicesOf(*this), KindOfPrefix(prefix_), opening->openID, [this, alive] {
            if (!alive.expired()) CloseModal();
        });
        return;
    }
    if (c.retryOpen && c.Refillable()) {
        OpenRefillTicketPopup();
        return;
    }
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("POPUP_DUNGEON_ENTER_TICKET_END");
}

void IncidentBattleVictoryResultBase::OpenRefillTicketPopup() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    UIBattle* hub = UIBattle::Of(*this);
    const auto opening = world != nullptr ? OpeningOf(*world, prefix_) : std::nullopt;
    if (!opening || hub == nullptr) return;
    Engine::SceneObject* modal = hub->PushModal(std::string(RefillTicketPopup::kTemplate), false, "");
    auto* popup = modal != nullptr ? modal->GetComponent<RefillTicketPopup>() : nullptr;
    if (popup == nullptr) return;
    popup->Init(opening->instID, opening->openID, prefix_);
    std::weak_ptr<bool> alive = alive_;
    popup->TicketRefilledEvent.AddListener([this, alive] {
        if (!alive.expired()) OnRestartButtonClicked();
    });
}

}  // namespace UI::Incident
