#include "game/ui/dungeon/NightmareScreens.h"

#include <algorithm>
#include <utility>

#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/Log.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/RewardRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/TextFormatter.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/manager/BattleStartFinish.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/battle/BattleEntry.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldDungeons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Effects.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using ButtonComponents::BaseButton;
using ButtonComponents::BaseToggle;
using ButtonComponents::DarkableButton;
using ZR::Types::Valu::ValuList;

namespace {

constexpr const char* kNightmareBattle = "NightmareBattle";
constexpr const char* kIdle = "IdleBattle";
constexpr const char* kPartyID = "Nightmare";
constexpr const char* kStaleText = "POPUP_DUNGEON_INFO_UPDATE";

using ScreenSteps::Broadcast;
using ScreenSteps::OnClick;
using ScreenSteps::SetActive;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

void Toast(Engine::ServiceSet* at, const std::string& textID) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(textID);
}

void CloseAllMenus() {
    Broadcast<IUIEventHandler>([](IUIEventHandler& h) { h.CloseAllMenuUI(); });
}

// The open-id check every nightmare button runs first: false, with the toast and all menus
// closed, when the state is not of the opening open now.
bool CheckOpenID(Engine::ServiceSet* at, const NightmareView& v) {
    if (v.OpenIDValid()) return true;
    Toast(at, kStaleText);
    CloseAllMenus();
    return false;
}

void PlaySfx(const std::string& id) { Controllers::AudioController::PlaySFX(id); }

Engine::SceneObject* PooledIcon(const std::string& path, Engine::SceneObject* parent) {
    if (parent == nullptr) return nullptr;
    // A curse without an icon template shows without its picture.
    try {
        if (Asset::ObjectFromSPA* o = Asset::SPAPool::GetUI(path, parent)) return o->gameObject();
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("nightmare: no icon ") + path + ": " + e.what());
    }
    return nullptr;
}

void ReturnIcon(std::weak_ptr<Engine::SceneObject>& icon) {
    auto o = icon.lock();
    icon.reset();
    if (o == nullptr) return;
    if (auto* spa = o->GetComponent<Asset::ObjectFromSPA>()) {
        Asset::ObjectFromSPA* p = spa;
        Asset::SPAPool::Return(p);
    }
}


void InitGrid(Engine::SceneObject* self, const Engine::ObjectRef& ref, const ValuList& valus) {
    if (self == nullptr) return;
    if (auto* grid = ref.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) {
        grid->CleanUp();
        grid->Init(valus);
    }
}

void CleanGrid(Engine::SceneObject* self, const Engine::ObjectRef& ref) {
    if (self == nullptr) return;
    if (auto* grid = ref.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->CleanUp();
}

}  // namespace

// ---- the account's nightmare, read once per use ----

NightmareView NightmareView::Now(Engine::ServiceSet* at) { return OfWorld(ScreenEnv::Of(at).world); }

NightmareView NightmareView::OfWorld(World::WorldFacade* world) {
    NightmareView v;
    v.world = world;
    if (v.world == nullptr || v.world->GameData() == nullptr) return v;
    WorldContext& ctx = v.world->Context();
    if (ctx.hasWorldNightmareNightmare() && ctx.worldNightmareNightmare().Value) v.state = ctx.worldNightmareNightmare().Value.get();
    v.roomsPerGroup = v.world->Constant<std::int32_t>("NIGHTMARE_ROOM_COUNT_PER_GROUP");
    v.lastStage = World::GetNightmareMaxLimitStage(*v.world);
    if (v.state == nullptr) return v;
    v.set = v.state->setID.empty() ? nullptr : v.world->GameData()->Get<GD::NightmareSet>(v.state->setID);
    v.nextStage = World::GetNightmareNextStage(*v.world);
    v.maxPlayStage = World::GetNightmareMaxPlayStage(*v.world);
    return v;
}

const GD::NightmareGroup* NightmareView::GroupOfStage(std::int32_t stage) const {
    const Nightmare::StagePlace place = Nightmare::PlaceOfStage(stage, roomsPerGroup);
    if (set == nullptr || place.groupIndex < 0 || static_cast<std::size_t>(place.groupIndex) >= set->Groups.size()) return nullptr;
    return set->Groups[static_cast<std::size_t>(place.groupIndex)];
}

const GD::Room* NightmareView::RoomOfStage(std::int32_t stage) const {
    const GD::NightmareGroup* group = GroupOfStage(stage);
    const Nightmare::StagePlace place = Nightmare::PlaceOfStage(stage, roomsPerGroup);
    if (group == nullptr || static_cast<std::size_t>(place.roomIndex) >= group->Rooms.size()) return nullptr;
    return group->Rooms[static_cast<std::size_t>(place.roomIndex)];
}

std::optional<ZR::GameOpera::JsonObject::ContOpenInst> NightmareView::OpeningNow() const {
    const ZR::GameOpera::ContOpenQueries* contOpens = world != nullptr ? world->ContOpens() : nullptr;
    if (contOpens == nullptr) return std::nullopt;
    return World::GetNightmareInstForNow(*world, *contOpens);
}

bool NightmareView::OpenIDValid() const {
    if (state == nullptr || !state->IsOpenIDSet()) return false;
    const auto opening = OpeningNow();
    return opening && opening->openID == state->openID;
}

Nightmare::MergedRewards NightmareView::DropRewards(std::int32_t fromStage, std::int32_t toStage) const {
    Nightmare::MergedRewards out;
    if (world == nullptr || state == nullptr) return out;
    const auto buffs = World::CalcRewardBuffsForNightmareDrop(*world);
    for (std::int32_t j = fromStage; j <= toStage; ++j) {
        const auto* row = world->GameData()->Get<GD::NightmareStageClear>(j);
        const auto* select = row != nullptr && row->DropScaledRewardTable != nullptr ? row->DropScaledRewardTable->GetSelectForValue(state->selVal) : nullptr;
        if (select == nullptr) continue;
        out.AddStage(select->GetRewardForSelVal(state->selVal, row->DropScaledRewardBonus, &buffs, "NIGHTMARE", nullptr), select->CandiValuObjs());
    }
    return out;
}

Nightmare::MergedRewards NightmareView::WeeklyRewards(std::int32_t shownStage) const {
    Nightmare::MergedRewards out;
    if (world == nullptr || state == nullptr) return out;
    const auto buffs = World::CalcRewardBuffsForNightmareDrop(*world);
    for (std::int32_t j = 0; j <= shownStage - 1; ++j) {
        const auto* row = world->GameData()->Get<GD::NightmareStageClear>(j);
        const auto* select = row != nullptr && row->WeeklyScaledRewardTable != nullptr ? row->WeeklyScaledRewardTable->GetSelectForValue(state->selVal) : nullptr;
        if (select == nullptr) continue;
        out.AddStage(select->GetRewardForSelVal(state->selVal, row->WeeklyScaledRewardBonus, &buffs, "NIGHTMARE", nullptr), select->CandiValuObjs());
    }
    return out;
}

std::int32_t NightmareSkipStageOf(const NightmareView& v) {
    if (v.world == nullptr || v.state == nullptr) return 0;
    const auto* row = v.world->GameData()->Get<GD::NightmareStageClear>(v.state->lastClearStage);
    return row != nullptr ? World::GetNightmareSkipStage(*v.world, *row) : 0;
}

// ---- the main popup ----

NightmareDungeonPopup::NightmareDungeonPopup(const NightmareDungeonPopup& o)
    : MenuUI(o),
      TimerText(o.TimerText),
      TextLv(o.TextLv),
      TextDesc(o.TextDesc),
      Contents(o.Contents),
      RewardIconGrid(o.RewardIconGrid),
      ChallengeButton(o.ChallengeButton),
      ChallengeText(o.ChallengeText),
      Animator(o.Animator),
      NightmareLvUpEffect(o.NightmareLvUpEffect),
      CloseButton(o.CloseButton),
      CursesPanel(o.CursesPanel),
      WeeklyRewardPanel(o.WeeklyRewardPanel) {}

NightmareDungeonPopup::~NightmareDungeonPopup() {
    *alive_ = false;
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    CleanGrid(self, RewardIconGrid);
    if (UI::GameInst::EventManager != nullptr) {
        UI::GameInst::EventManager->StopListening<INightmareBattleClearEventHandler>(*self);
        UI::GameInst::EventManager->StopListening<INightmareSkipFinishEventHandler>(*self);
    }
}

void NightmareDungeonPopup::OnEnable() {
    if (listening_) return;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (WorldEntity* ui = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr) {
        ui->AddWorldAnyNightmareAnyNightmareListener(this);
        listening_ = true;
    }
    if (!_initialized) return;
    // Back on top: the remembered state plays again and the level-up effect is hidden.
    if (Animator.Resolve(*gameObject()) != nullptr) UpdateState(_nightmareState, true);
    SetActive(NightmareLvUpEffect.Resolve(*gameObject()), false);
    // Hidden, it heard no change of the week's state (a stage cleared in a battle meanwhile):
    // its face follows what the World holds now.
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    const Nightmare::PopupFace face = Nightmare::FaceForNextStage(v.nextStage, v.maxPlayStage);
    UpdateState(face.cleared ? NightmareState::Clear : NightmareState::Open, false);
}

void NightmareDungeonPopup::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    WorldEntity* ui = world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
    if (ui != nullptr && ui->hasWorldAnyNightmareAnyNightmareListener())
        ui->RemoveWorldAnyNightmareAnyNightmareListener(this);
}

void NightmareDungeonPopup::Start() {
    Engine::SceneObject* self = gameObject();
    if (!bound_) {
        bound_ = true;
        OnClick(ChallengeButton.Resolve(*self), [this] { OnClickChallengeButton(); });
        OnClick(CloseButton.Resolve(*self), [this] { OnClickCloseButton(); });
        SetActive(NightmareLvUpEffect.Resolve(*self), false);
    }
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    _coInst = v.OpeningNow();
    if (!_coInst || v.world == nullptr) {
        ZR::Log::Warning("nightmare: no nightmare opening is open now");
        CloseMenu();
        return;
    }
    if (UI::GameInst::EventManager != nullptr) {
        UI::GameInst::EventManager->StartListening<INightmareBattleClearEventHandler>(*self);
        UI::GameInst::EventManager->StartListening<INightmareSkipFinishEventHandler>(*self);
    }
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kOpenLoading, false);
    ZR::Param::TDNightmareOpen request;
    request.openID = _coInst->openID;
    std::weak_ptr<bool> alive = alive_;
    using E = ZR::Endpoint::TdNightmareOpen;
    World::ReplySteps<E> steps;
    steps.onNotOK = [services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kOpenLoading);
    };
    World::WorldFacade* world = v.world;
    steps.onSuccess = [this, alive, world, services = Engine::ServicesOf(*this)](const E::Reply& reply) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kOpenLoading);
        // The World holds the week's state whether or not the popup is still open.
        world->Context().ReplaceWorldNightmareNightmare(std::make_shared<ContextRecord::RoomMgrNightmare>(reply.nightmare));
        if (auto a = alive.lock(); !a || !*a) return;
        opened_ = true;
        if (reply.hasRewardForLast)
            if (UIBattle* hub = UIBattle::Of(services))
                if (Engine::SceneObject* modal = hub->PushModal(NightmareDungeonWeeklyReward::kTemplate, false, ""))
                    if (auto* weekly = modal->GetComponent<NightmareDungeonWeeklyReward>())
                        weekly->Init(reply.nightmare.lastClearStage, reply.addValuResults);
    };
    world->SendSeq<E>(request, std::move(steps));
}

void NightmareDungeonPopup::OnWorldAnyNightmareAnyNightmare(WorldEntity*, const std::shared_ptr<ContextRecord::RoomMgrNightmare>&) {
    Refresh();
}

bool NightmareDungeonPopup::IsSkipable() const {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (v.state == nullptr || v.world == nullptr) return false;
    if (v.world->GameData()->Get<GD::NightmareStageClear>(v.state->lastClearStage) == nullptr) return false;
    return NightmareSkipStageOf(v) >= 2 && v.state->IsSkippable();
}

void NightmareDungeonPopup::Refresh() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    const bool skip = IsSkipable();
    if (skip) {
        PlaySfx("UI/UI_NIGHTMARE_SKIP");
        if (UIBattle* hub = UIBattle::Of(*this))
            if (Engine::SceneObject* menu = hub->PushMenu(NightmareDungeonSkip::kTemplate))
                if (auto* s = menu->GetComponent<NightmareDungeonSkip>()) s->Init();
    }
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    const std::int32_t n = v.nextStage;
    const std::int32_t m = std::min(n, v.lastStage);
    shownRewards_ = v.WeeklyRewards(m).All();
    if (!_initialized) {
        UpdateTexts(n);
        UpdateEffectList();
        _beforeStage = n;
        _initialized = true;
    }
    InitGrid(self, RewardIconGrid, shownRewards_);
    ShowFilledPanels();
    const Nightmare::PopupFace face = Nightmare::FaceForNextStage(n, v.maxPlayStage);
    if (auto* b = ChallengeButton.ResolveComponent<DarkableButton>(*self))
        b->SetButtonState(face.challengeDark ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
    SetText(ChallengeText.Resolve(*self), TextOf(gameObject(), face.challengeTextID));
    UpdateState(face.cleared ? NightmareState::Clear : NightmareState::Open, false);
}

void NightmareDungeonPopup::UpdateState(NightmareState state, bool force) {
    if (state == _nightmareState && !force) return;
    _nightmareState = state;
    Engine::SceneObject* a = gameObject() != nullptr ? Animator.Resolve(*gameObject()) : nullptr;
    Engine::ParamAnimator* animator = a != nullptr ? &AnimatorOn(*a) : nullptr;
    if (animator != nullptr) {
        animator->ResetTrigger("Clear");
        animator->ResetTrigger("Open");
    }
    if (state == NightmareState::Clear) {
        PlaySfx("UI/UI_NIGHTMARE_CLEAR");
        if (animator != nullptr) animator->SetTrigger("Clear");
    } else if (state == NightmareState::Open) {
        // The open sound is left out while the skip is offered over the popup.
        if (!IsSkipable()) PlaySfx("UI/UI_NIGHMARE_POPUP");
        if (animator != nullptr) animator->SetTrigger("Open");
    }
}

void NightmareDungeonPopup::UpdateTexts(std::int32_t nextStage) {
    Engine::SceneObject* self = gameObject();
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    const Nightmare::PopupFace face = Nightmare::FaceForNextStage(nextStage, v.maxPlayStage);
    SetText(TextLv.Resolve(*self), face.cleared ? TextOf(gameObject(), face.titleTextID)
                                                : TextOf(gameObject(), face.titleTextID, {nextStage}));
    const GD::NightmareGroup* group = v.GroupOfStage(std::min(nextStage, v.lastStage));
    SetText(TextDesc.Resolve(*self),
            face.descEmpty || group == nullptr ? std::string() : TextOf(gameObject(), "RMN_" + group->id));
}

void NightmareDungeonPopup::ShowFilledPanels() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    const Engine::SceneObject* contents = Contents.Resolve(*self);
    SetActive(CursesPanel.Resolve(*self), contents != nullptr && contents->childCount() > 0);
    SetActive(WeeklyRewardPanel.Resolve(*self), !shownRewards_.empty());
}

void NightmareDungeonPopup::UpdateEffectList() {
    Engine::SceneObject* contents = gameObject() != nullptr ? Contents.Resolve(*gameObject()) : nullptr;
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    struct Shown {
        NightmareDungeonPopup* popup;
        ~Shown() { popup->ShowFilledPanels(); }
    } shown{this};
    if (contents == nullptr || v.set == nullptr || v.roomsPerGroup <= 0) return;
    const std::int32_t a = std::min(v.nextStage, v.maxPlayStage);
    const std::int32_t g = Nightmare::PlaceOfStage(std::max(a, 1), v.roomsPerGroup).GroupNo();
    const std::int32_t last = static_cast<std::int32_t>(v.set->Groups.size()) - 1;
    for (std::int32_t c = 1; c <= last; ++c) {
        if (!(c < g) || static_cast<std::int32_t>(contents->childCount()) >= c) continue;
        Meta::IEngineAssetService* assets = ScreenEnv::Of(*this).assets;
        auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", NightmareDungeon::NightmareEffectIcon::kTemplate) : std::nullopt;
        if (!prefab || !prefab->prefab()) {
            ZR::Log::Warning(std::string("nightmare: the \"ui\" package has no ") + NightmareDungeon::NightmareEffectIcon::kTemplate);
            return;
        }
        Engine::SceneObject& icon = prefab->CreateInst(*contents, false);
        if (auto* e = icon.GetComponent<NightmareDungeon::NightmareEffectIcon>()) {
            const GD::NightmareGroup* group = v.set->Groups[static_cast<std::size_t>(c)];
            e->Init(group != nullptr ? group->RoomEffGroups : std::vector<const GD::RoomEffGroup*>{}, c * v.roomsPerGroup + 1);
            e->SetState(NightmareDungeon::NightmareEffectIconState::Normal);
        }
    }
}

void NightmareDungeonPopup::CheckDebuffOpenPopup() {
    Engine::SceneObject* contents = gameObject() != nullptr ? Contents.Resolve(*gameObject()) : nullptr;
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (contents == nullptr || v.set == nullptr || v.set->Groups.size() < 2 || v.roomsPerGroup <= 0) return;
    const std::int32_t a = std::min(v.nextStage, v.lastStage);
    const std::int32_t g = Nightmare::PlaceOfStage(std::max(a, 1), v.roomsPerGroup).GroupNo();
    const GD::RoomEffGroup* curse = nullptr;
    for (std::int32_t c = 1; c < static_cast<std::int32_t>(v.set->Groups.size()); ++c) {
        if (!(c < g) || static_cast<std::int32_t>(contents->childCount()) >= c) continue;
        const GD::NightmareGroup* group = v.set->Groups[static_cast<std::size_t>(c)];
        curse = group != nullptr && !group->RoomEffGroups.empty() ? group->RoomEffGroups.front() : nullptr;
    }
    if (curse == nullptr) return;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(DungeonNightmareDebuffOpenPopup::kTemplate, false, "") : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<DungeonNightmareDebuffOpenPopup>() : nullptr;
    if (popup == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    popup->Init(*curse, [this, alive] {
        if (auto a = alive.lock(); a && *a) UpdateEffectList();
    });
}

void NightmareDungeonPopup::NightmareLvUp() {
    if (Engine::SceneObject* fx = NightmareLvUpEffect.Resolve(*gameObject())) {
        fx->SetActive(true);
        if (auto* p = fx->GetComponent<Engine::ParticleEffect>()) p->Restart();
    }
    textDelay_ = 0.2f;
}

void NightmareDungeonPopup::QueueAfterStageChange() {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    const std::int32_t n = v.nextStage;
    std::weak_ptr<bool> alive = alive_;
    if (n <= v.maxPlayStage && v.roomsPerGroup > 0 && n % v.roomsPerGroup == 1)
        _actionStack.Push([this, alive] {
            if (auto a = alive.lock(); a && *a) CheckDebuffOpenPopup();
        });
    _actionStack.Push([this, alive] {
        if (auto a = alive.lock(); a && *a) NightmareLvUp();
    });
    _actionStack.SetElapsed(kActionDelay);
}

void NightmareDungeonPopup::OnClearBattleExit() {
    const std::int32_t n = NightmareView::Now(Engine::ServicesOf(*this)).nextStage;
    if (n == _beforeStage) return;
    _beforeStage = n;
    QueueAfterStageChange();
}

void NightmareDungeonPopup::NightmareSkipFinish() { QueueAfterStageChange(); }

void NightmareDungeonPopup::OnClearBattleWithGotoNext(bool bGotoNext) {
    if (bGotoNext) OnClickChallengeButton();
}

void NightmareDungeonPopup::Update() {
    const Engine::Clock* clock = ScreenEnv::Of(*this).clock;
    const float dt = clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f;
    _actionStack.Step(dt);
    if (textDelay_ >= 0.0f) {
        textDelay_ -= dt;
        if (textDelay_ < 0.0f) {
            textDelay_ = -1.0f;
            UpdateTexts(NightmareView::Now(Engine::ServicesOf(*this)).nextStage);
        }
    }
    if (_coInst) {
        World::WorldFacade* world = ScreenEnv::Of(*this).world;
        const double left = _coInst->GetTimeLeft(world != nullptr ? world->GameTime() : 0.0);
        if (Engine::SceneObject* t = TimerText.Resolve(*gameObject())) {
            SetText(t, Utilities::TextFormatter::FormatTimeStringByInGame(left));
            if (auto* text = t->GetComponent<Engine::Text>())
                text->color = left > 3600.0 ? Engine::Color{219 / 255.0f, 217 / 255.0f, 211 / 255.0f, 1.0f}
                                            : Engine::Color{1.0f, 104 / 255.0f, 75 / 255.0f, 1.0f};
        }
    }
}

void NightmareDungeonPopup::OnClickChallengeButton() {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (!CheckOpenID(Engine::ServicesOf(*this), v)) return;
    if (v.nextStage > v.maxPlayStage) {
        Toast(Engine::ServicesOf(*this), "POPUP_NIGHTMARE_CLEAR");
        return;
    }
    if (UIBattle* hub = UIBattle::Of(*this))
        if (Engine::SceneObject* menu = hub->PushMenu(NightmareDungeonLobby::kTemplate))
            if (auto* lobby = menu->GetComponent<NightmareDungeonLobby>()) lobby->Init();
}

void NightmareDungeonPopup::OnClickCloseButton() {
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->Resume();
    CloseMenu();
}

// ---- the weekly reward ----

NightmareDungeonWeeklyReward::~NightmareDungeonWeeklyReward() { CleanGrid(gameObject(), m_kValuIconGrid); }

void NightmareDungeonWeeklyReward::Start() {
    if (bound_) return;
    bound_ = true;
    OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

void NightmareDungeonWeeklyReward::Init(std::int32_t stage, const std::vector<ZR::Res::AddValuResult>& results) {
    SetText(Step.Resolve(*gameObject()), TextOf(gameObject(), "POPUP_NIGHTMARE_WEEKREWARD_CLEAR_STEP", {stage}));
    ValuList valus;
    for (const auto& r : results) {
        const auto& final = r.FinalValuObj();
        if (final != nullptr) valus.push_back(final);
        else if (r.valuObj != nullptr) valus.push_back(r.valuObj);
    }
    InitGrid(gameObject(), m_kValuIconGrid, valus);
}

// ---- the curse announcement ----

DungeonNightmareDebuffOpenPopup::~DungeonNightmareDebuffOpenPopup() {
    ReturnIcon(icon_);
    OnClose = nullptr;
}

void DungeonNightmareDebuffOpenPopup::Init(const GD::RoomEffGroup& group, std::function<void()> action) {
    OnClose = std::move(action);
    SetText(CurseName.Resolve(*gameObject()), TextOf(gameObject(), group.nameTextID));
    ReturnIcon(icon_);
    if (Engine::SceneObject* icon = PooledIcon("Dungeon/" + group.iconImageID, IconBg.Resolve(*gameObject()))) {
        icon->SetActive(true);
        icon_ = icon->Weak();
    }
    left_ = kCloseDelay;
}

void DungeonNightmareDebuffOpenPopup::Update() {
    if (left_ < 0.0f) return;
    const Engine::Clock* clock = ScreenEnv::Of(*this).clock;
    left_ -= clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f;
    if (left_ > 0.0f) return;
    left_ = -1.0f;
    auto action = std::move(OnClose);
    OnClose = nullptr;
    if (action) action();
    CloseModal();
}

// ---- a curse icon ----

namespace NightmareDungeon {

NightmareEffectIcon::~NightmareEffectIcon() { ReturnIcon(icon_); }

void NightmareEffectIcon::Init(std::vector<const GD::RoomEffGroup*> groups, std::int32_t stage) {
    _groups = std::move(groups);
    _stage = stage;
    ReturnIcon(icon_);
    if (!_groups.empty() && _groups.front() != nullptr)
        if (Engine::SceneObject* icon = PooledIcon("Dungeon/" + _groups.front()->iconImageID, IconImageSlot.Resolve(*gameObject()))) {
            icon->SetActive(true);
            icon_ = icon->Weak();
        }
}

void NightmareEffectIcon::SetState(NightmareEffectIconState state) {
    _state = state;
    gameObject()->SetActive(true);
}

std::string NightmareEffectIcon::TooltipTitle() const {
    return !_groups.empty() && _groups.front() != nullptr ? TextOf(gameObject(), _groups.front()->nameTextID) + "\n"
                                                          : std::string();
}

std::string NightmareEffectIcon::TooltipDesc() const {
    std::string desc;
    for (const GD::RoomEffGroup* g : _groups) {
        if (g == nullptr) continue;
        for (std::size_t i = 0; i < g->Effects.size(); ++i) {
            if (g->Effects[i] == nullptr) continue;
            desc += g->Effects[i]->GetEffectTextFull().value_or(std::string());
            if (i + 1 < g->Effects.size()) desc += "\n";
        }
    }
    return desc;
}

void NightmareEffectIcon::OnPointerClick(Engine::PointerEventData& e) {
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenTextTooltip(e.position, TooltipTitle(), TooltipDesc());
}

void NightmareEffectInfoPopup::Start() {
    if (bound_) return;
    bound_ = true;
    OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

void NightmareEffectInfoPopup::Init() {
    Engine::SceneObject* contents = Contents.Resolve(*gameObject());
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (contents == nullptr || v.set == nullptr || v.roomsPerGroup <= 0) return;
    Meta::IEngineAssetService* assets = ScreenEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefab("ui", NightmareEffectIcon::kTemplate) : std::nullopt;
    if (!prefab || !prefab->prefab()) {
        ZR::Log::Warning(std::string("nightmare: the \"ui\" package has no ") + NightmareEffectIcon::kTemplate);
        return;
    }
    // The first group brings no curse; group c begins at stage c x R + 1.
    for (std::size_t c = 1; c < v.set->Groups.size(); ++c) {
        Engine::SceneObject& icon = prefab->CreateInst(*contents, false);
        if (auto* e = icon.GetComponent<NightmareEffectIcon>()) {
            const GD::NightmareGroup* group = v.set->Groups[c];
            e->Init(group != nullptr ? group->RoomEffGroups : std::vector<const GD::RoomEffGroup*>{},
                    static_cast<std::int32_t>(c) * v.roomsPerGroup + 1);
            e->SetState(NightmareEffectIconState::Normal);
        }
    }
    Engine::RebuildLayout(*contents);
}

}  // namespace NightmareDungeon

// ---- the lobby ----

NightmareDungeonLobby::NightmareDungeonLobby(const NightmareDungeonLobby& o)
    : MenuUI(o), GroupTogglePanels(o.GroupTogglePanels), GroupToggles(o.GroupToggles), PartyMemberBoard(o.PartyMemberBoard),
      TitleText(o.TitleText), MonsterPowerText(o.MonsterPowerText), MonsterIconGrid(o.MonsterIconGrid), RewardIconGrid(o.RewardIconGrid),
      OpenNightmareBuffInfoPopupButton(o.OpenNightmareBuffInfoPopupButton), EnterButton(o.EnterButton), EditPartyButton(o.EditPartyButton),
      Animator(o.Animator) {}

NightmareDungeonLobby::~NightmareDungeonLobby() {
    Engine::SceneObject* self = gameObject();
    if (self != nullptr) {
        if (auto* grid = MonsterIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*self)) grid->CleanUp();
        CleanGrid(self, RewardIconGrid);
    }
    // The popup checks for a stage change whenever the lobby goes.
    Broadcast<INightmareBattleClearEventHandler>([](INightmareBattleClearEventHandler& h) { h.OnClearBattleExit(); });
    StopListeningParty();
}

void NightmareDungeonLobby::StopListeningParty() {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    if (partyListening_ != nullptr && world != nullptr && world->GetUserParty(kPartyID) == partyListening_ &&
        partyListening_->hasWorldPartyUnitEidsListener())
        partyListening_->RemoveWorldPartyUnitEidsListener(this);
    partyListening_ = nullptr;
}

void NightmareDungeonLobby::Start() { BindControls(); }

void NightmareDungeonLobby::BindControls() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(EnterButton.Resolve(*self), [this] { OnClickEnterButton(); });
    OnClick(EditPartyButton.Resolve(*self), [this] { OnClickEditPartyButton(); });
    OnClick(OpenNightmareBuffInfoPopupButton.Resolve(*self), [this] { OnClickOpenNightmareEffectInfoPopupButton(); });
    for (std::size_t i = 0; i < GroupToggles.size(); ++i)
        if (auto* toggle = GroupToggles[i].ResolveComponent<BaseToggle>(*self))
            toggle->ToggleStateChangedEvent.AddListener([this, i](BaseToggle::ToggleState state) {
                OnGroupToggleValuChanged(static_cast<std::int32_t>(i) + 1, static_cast<std::int32_t>(state));
            });
    // The opening animation's end event settles the menu in Idle.
    if (Engine::SceneObject* animated = Animator.Resolve(*self))
        if (auto* animator = animated->GetComponent<Engine::ControllerAnimator>()) {
            auto previous = animator->onEvent;
            std::weak_ptr<Engine::SceneObject> alive = self->Weak();
            animator->onEvent = [this, previous, alive](const std::string& state, const Engine::AnimationEvent& e) {
                if (previous) previous(state, e);
                if (e.function == "OnFinish" && !alive.expired()) OnFinish();
            };
        }
}

void NightmareDungeonLobby::AnimatorState(NightmareDungeonState state, bool bForce) {
    if (state == _state && !bForce) return;
    _state = state;
    Engine::ParamAnimator* animator = gameObject() != nullptr ? AnimatorOn(Animator.Resolve(*gameObject())) : nullptr;
    if (animator == nullptr) return;
    animator->ResetTriggers();
    if (state == NightmareDungeonState::Play) animator->SetTrigger("Play");
    else if (state == NightmareDungeonState::Idle) animator->SetTrigger("Idle");
}

void NightmareDungeonLobby::OnFinish() { AnimatorState(NightmareDungeonState::Idle, false); }

void NightmareDungeonLobby::OnEnable() { AnimatorState(_state, false); }

WorldEntity* NightmareDungeonLobby::GetPartyE() const {
    World::WorldFacade* world = ScreenEnv::Of(*this).world;
    return world != nullptr ? world->GetUserParty(kPartyID) : nullptr;
}

void NightmareDungeonLobby::Init() {
    BindControls();
    Engine::SceneObject* self = gameObject();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    World::WorldFacade* world = env.world;
    if (world == nullptr) return;
    world->CopyPartyFromDefaultIfStateInit(GameEnums::PartyType::Nightmare);
    if (WorldEntity* party = GetPartyE(); party != nullptr && partyListening_ == nullptr) {
        party->AddWorldPartyUnitEidsListener(this);
        partyListening_ = party;
    }
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (auto* board = PartyMemberBoard.ResolveComponent<BattleScreens::IPartyMemberBoard>(*self)) {
        board->Init(GameEnums::PartyType::Nightmare);
        // The heroes of the family the next stage's group bans are marked.
        const GD::NightmareGroup* group = v.GroupOfStage(v.nextStage);
        board->SetBannedFamily(group != nullptr ? group->family : std::string());
    }
    const std::int32_t s = v.nextStage;
    const GD::Room* room = v.RoomOfStage(s);
    const Nightmare::StagePlace place = Nightmare::PlaceOfStage(s, v.roomsPerGroup);

    // Rewards: the dungeon coins first, then the candidates, then the other rewards.
    shownRewards_.clear();
    if (v.state != nullptr)
        if (const auto* row = world->GameData()->Get<GD::NightmareStageClear>(s))
            if (const auto* select = row->DropScaledRewardTable != nullptr ? row->DropScaledRewardTable->GetSelectForValue(v.state->selVal) : nullptr) {
                const auto buffs = World::CalcRewardBuffsForNightmareDrop(*world);
                for (const auto& r : select->GetRewardForSelVal(v.state->selVal, row->DropScaledRewardBonus, &buffs, "NIGHTMARE",
                                                                &GD::ScaledReward::RewTypeKeysDgnCoinOnly()))
                    shownRewards_.push_back(r);
                for (const auto& c : select->CandiValuObjs()) shownRewards_.push_back(c);
                for (const auto& r : select->GetRewardForSelVal(v.state->selVal, row->DropScaledRewardBonus, &buffs, "NIGHTMARE",
                                                                &GD::ScaledReward::RewTypeKeysOther()))
                    shownRewards_.push_back(r);
            }

    // Waves and their power.
    const auto* scale = world->GameData()->Get<GD::NightmareGroupLevelScale>(place.GroupNo());
    const auto* spawn = room != nullptr ? room->ScaledSpawnTable() : nullptr;
    const auto* select = spawn != nullptr && v.state != nullptr ? spawn->GetSelectForValue(v.state->selVal) : nullptr;
    waveCount_ = select != nullptr ? static_cast<std::int32_t>(select->Waves.size()) : 0;
    for (std::size_t i = 0; i < GroupTogglePanels.size(); ++i) SetActive(GroupTogglePanels[i].Resolve(*self), static_cast<std::int32_t>(i) < waveCount_);
    power_ = 0;
    const std::int32_t mob = (scale != nullptr ? scale->unitLvDelta : 0) + (room != nullptr ? room->scaledSpawnLvDeltaMob : 0);
    const std::int32_t boss = (scale != nullptr ? scale->bossLvDelta : 0) + (room != nullptr ? room->scaledSpawnLvDeltaBoss : 0);
    for (std::int32_t i = 0; i < waveCount_; ++i)
        if (const GD::ScaledSpawnWave* wave = select->GetWave(i + 1))
            power_ += env.unitHelper != nullptr ? env.unitHelper->GetScaledSpawnWavePowerFromCache(*wave, mob, boss) : 0;
    SetText(MonsterPowerText.Resolve(*self), Utilities::ZRInteger::FormattedStr(power_, Utilities::ZRInteger::FormatType::PartyPower));
    if (!GroupToggles.empty())
        if (auto* first = GroupToggles.front().ResolveComponent<BaseToggle>(*self)) {
            if (first->State() == BaseToggle::ToggleState::Selected) ShowWave(1);
            else first->SetToggleState(BaseToggle::ToggleState::Selected, true);
        }
    if (waveCount_ > 0 && shownMonsters_ == 0) ShowWave(1);
    SetText(TitleText.Resolve(*self), TextOf(gameObject(), "NIGHTMARE_STEP", {s}));
    InitGrid(self, RewardIconGrid, shownRewards_);
    if (env.contexts != nullptr) env.contexts->world().CreateEntity()->isWorldProxyUpdateUserNightmareBuff(true);
    SetActive(OpenNightmareBuffInfoPopupButton.Resolve(*self), v.set != nullptr && v.set->Groups.size() > 1 && place.GroupNo() >= 2);
    UpdateEnterButton();
    initialised_ = true;
}

void NightmareDungeonLobby::ShowWave(std::int32_t wave) {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    const std::int32_t s = v.nextStage;
    const GD::Room* room = v.RoomOfStage(s);
    const Nightmare::StagePlace place = Nightmare::PlaceOfStage(s, v.roomsPerGroup);
    const auto* scale = v.world != nullptr ? v.world->GameData()->Get<GD::NightmareGroupLevelScale>(place.GroupNo()) : nullptr;
    const auto* spawn = room != nullptr ? room->ScaledSpawnTable() : nullptr;
    const auto* select = spawn != nullptr && v.state != nullptr ? spawn->GetSelectForValue(v.state->selVal) : nullptr;
    const GD::ScaledSpawnWave* w = select != nullptr ? select->GetWave(wave) : nullptr;
    if (w == nullptr) return;
    const std::int32_t mob = (scale != nullptr ? scale->unitLvDelta : 0) + room->scaledSpawnLvDeltaMob;
    const std::int32_t boss = (scale != nullptr ? scale->bossLvDelta : 0) + room->scaledSpawnLvDeltaBoss;
    const auto infos = w->GetWaveSpawnInfoFor(v.state->selVal, mob, boss).GetAllUnitInfos(false);
    shownMonsters_ = infos.size();
    if (auto* grid = MonsterIconGrid.ResolveComponent<BattleScreens::IMonsterIconGrid>(*gameObject())) {
        grid->CleanUp();
        grid->Init(infos);
    }
}

void NightmareDungeonLobby::OnGroupToggleValuChanged(std::int32_t groupIndex, std::int32_t state) {
    if (state != static_cast<std::int32_t>(BaseToggle::ToggleState::Selected)) return;
    ShowWave(groupIndex);
}

void NightmareDungeonLobby::OnWorldPartyUnitEids(WorldEntity*, const std::vector<std::int32_t>&) { UpdateEnterButton(); }

bool NightmareDungeonLobby::IsBannedUnitExists() const {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    const GD::NightmareGroup* group = v.GroupOfStage(v.nextStage);
    WorldEntity* party = GetPartyE();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (group == nullptr || group->family.empty() || party == nullptr || !party->hasWorldPartyUnitEids() || env.contexts == nullptr) return false;
    for (std::int32_t eid : party->worldPartyUnitEids().Value) {
        if (eid < 0) continue;
        const WorldEntity* unit = ContextsExtensions::GetEntityWithId(env.contexts->world(), eid);
        if (unit != nullptr && unit->hasWorldGDUnit() && unit->worldGDUnit().GDUnit != nullptr && unit->worldGDUnit().GDUnit->family == group->family)
            return true;
    }
    return false;
}

void NightmareDungeonLobby::UpdateEnterButton() {
    if (gameObject() == nullptr) return;
    if (auto* b = EnterButton.ResolveComponent<DarkableButton>(*gameObject()))
        b->SetButtonState(IsBannedUnitExists() ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
}

void NightmareDungeonLobby::OnClickEditPartyButton() {
    if (!CheckOpenID(Engine::ServicesOf(*this), NightmareView::Now(Engine::ServicesOf(*this)))) return;
    BattleEntry::OpenManagePartyForEntry(*gameObject(), kPartyID, [this] {
        OnClickEnterButton();
        return enterRefusal_.empty();
    });
}

void NightmareDungeonLobby::OnClickOpenNightmareEffectInfoPopupButton() {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (!CheckOpenID(Engine::ServicesOf(*this), v) || v.set == nullptr) return;
    // The window reads the model while it is open: the last one built stays alive.
    static DungeonCommonModel model;
    model = {};
    model.TitleName = "NIGHTMARE_LOBBY_DEBUFF_TITLE";
    const std::int32_t current = Nightmare::PlaceOfStage(v.nextStage, v.roomsPerGroup).groupIndex;
    for (std::int32_t c = 1; c <= current && static_cast<std::size_t>(c) < v.set->Groups.size(); ++c) {
        const GD::NightmareGroup* group = v.set->Groups[static_cast<std::size_t>(c)];
        if (group == nullptr) continue;
        for (const GD::RoomEffGroup* g : group->RoomEffGroups) {
            if (g == nullptr) continue;
            DungeonRowModel row;
            row.EffectName = TextOf(gameObject(), g->nameTextID);
            for (std::size_t i = 0; i < g->Effects.size(); ++i) {
                if (g->Effects[i] == nullptr) continue;
                if (i > 0) row.EffectDesc += "\n";
                row.EffectDesc += g->Effects[i]->GetEffectTextFull().value_or(std::string());
            }
            row.PoolType = "SPA";
            row.EffectIconPrefabPath = "Dungeon/" + g->iconImageID;
            row.IsShowinLevelPanelRequired = false;
            model.EffectRowModelViews.push_back(std::move(row));
        }
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal("Dungeon/DungeonBuffNuffPopupNew", false, "") : nullptr;
    if (auto* window = modal != nullptr ? modal->GetComponent<M1DungeonEffectWindow>() : nullptr) window->Init(model);
}

void NightmareDungeonLobby::OnClickEnterButton() {
    enterRefusal_.clear();
    if (IsBannedUnitExists()) {
        enterRefusal_ = "TOASTMSG_NIGHTMARE_NOTUSE_CHARACTER_SLOT";
        Toast(Engine::ServicesOf(*this), enterRefusal_);
        return;
    }
    if (BattleEntry::FieldPlacesEmpty(GetPartyE())) {
        enterRefusal_ = "BATTLE_LOBBY_EMPTY_PARTY";
        Toast(Engine::ServicesOf(*this), enterRefusal_);
        return;
    }
    CloseMenu();
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (!CheckOpenID(Engine::ServicesOf(*this), v)) return;
    if (v.nextStage > v.maxPlayStage) {
        Toast(Engine::ServicesOf(*this), "POPUP_NIGHTMARE_CLEAR");
        return;
    }
    NightmareBattleStarter::Start(Engine::ServicesOf(*this), v.OpeningNow()->openID, v.nextStage);
}

// ---- the start ----

std::shared_ptr<NightmareBattleStarter> NightmareBattleStarter::Start(Engine::ServiceSet* services,
                                                                      const std::string& openID, std::int32_t stage) {
    const ScreenEnv& env = ScreenEnv::Of(services);
    if (env.contexts == nullptr || env.world == nullptr) return nullptr;
    BattleManagerContext* idle = env.contexts->battleManager(kIdle);
    if (idle == nullptr) return nullptr;
    if (auto previous = PendingSlot()) previous->Cancel();
    std::shared_ptr<NightmareBattleStarter> starter(new NightmareBattleStarter());
    starter->services_ = services;
    PendingSlot() = starter;
    if (UIBattle* hub = UIBattle::Of(services)) hub->OpenLoadingWindow(NightmareDungeonLobby::kStartLoading, false);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    ZR::Param::TDNightmareStart request;
    request.openID = openID;
    request.stage = stage;
    std::weak_ptr<NightmareBattleStarter> weak = starter;
    // A refused start lets go of the starter and closes the loading window, which would block
    // the back key for good; "CONTOPEN_INVALID" says the week is over.
    auto refused = [weak, services](const std::string& reason) {
        if (auto s = weak.lock()) s->Cancel();
        if (UIBattle* hub = UIBattle::Of(services)) {
            hub->CloseLoadingWindow(NightmareDungeonLobby::kStartLoading);
            if (reason.find("CONTOPEN_INVALID") != std::string::npos)
                hub->OpenMsgPopup(kStaleText, MsgPopup::ButtonFlag::OK, [] { CloseAllMenus(); }, "UI_MESSAGE_POPUP");
        }
    };
    // The starter hears the idle battle's teardown once the battle has started; a starter that
    // was let go before the reply came is not there to hear it.
    auto afterStart = [weak, services](const ZR::Res::TDNightmareStart&) {
        if (auto s = weak.lock()) {
            BattleManagerContext* idleCtx = ScreenEnv::Of(services).contexts->battleManager(kIdle);
            if (BattleManagerEntity* l = idleCtx != nullptr ? idleCtx->btlMgrListenerUIEntity() : nullptr) {
                s->ListenOn(l);
            }
        }
        if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(services))
            player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION_NIGHTMARE);
    };
    Battle::Manager::SendStartCall<ZR::Endpoint::TdNightmareStart>(*env.world, request, kNightmareBattle, openID, nullptr,
                                                                  env.StartFinishPorts(), env.random, afterStart, refused);
    return starter;
}

void NightmareBattleStarter::HandOver() {
    const ScreenEnv& env = ScreenEnv::Of(services_);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kNightmareBattle, true);
        world.ReplaceWorldUIStatUpdatePartyInfo(kPartyID, true);
    }
    if (UIBattle* hub = UIBattle::Of(services_)) hub->PushMenu(NightmareDungeonLobby::kBattleScreen);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView(kNightmareBattle, true); });
    if (UIBattle* hub = UIBattle::Of(services_)) hub->CloseLoadingWindow(NightmareDungeonLobby::kStartLoading);
}

// ---- the skip ----

namespace {

// The game-log record of a skip: the stage it landed on (the new state's cleared stage + 1),
// that stage's room and its group's region, and what the skip granted.
void LogSkip(World::WorldFacade& world, const ZR::Res::TDNightmareSkipStages& reply) {
    NightmareView after = NightmareView::OfWorld(&world);
    after.state = &reply.nightmare;
    after.set = reply.nightmare.setID.empty() || world.GameData() == nullptr ? nullptr : world.GameData()->Get<GD::NightmareSet>(reply.nightmare.setID);
    const std::int32_t stage = reply.nightmare.clearStage + 1;
    const GD::NightmareGroup* group = after.GroupOfStage(stage);
    const GD::Room* room = after.RoomOfStage(stage);
    std::vector<ZR::GameLog::LogData::commonKeyData::reward_data> rewards;
    for (const auto& r : reply.addValuResults)
        if (r.valuObj) rewards.push_back(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetRewardData(r));
    world.WriteLog(World::GameLogRecord::FromCatalogue(
        ZR::GameLog::LogData::nightmare_skip(stage, room != nullptr ? room->id : std::string(),
                                             group != nullptr ? group->region : std::string(), std::move(rewards)),
        world.LogAccountValues()));
}

}  // namespace

void NightmareDungeonSkip::Start() {
    if (bound_) return;
    bound_ = true;
    OnClick(SkipButton.Resolve(*gameObject()), [this] { OnClickNightmareSkipButton(); });
    OnClick(CancelButton.Resolve(*gameObject()), [this] { OnClickCancelButton(); });
}

void NightmareDungeonSkip::Init() {
    skipStage_ = NightmareSkipStageOf(NightmareView::Now(Engine::ServicesOf(*this)));
    SetText(SubTitle.Resolve(*gameObject()), TextOf(gameObject(), "NIGHTMARE_STEP", {skipStage_}));
}

void NightmareDungeonSkip::OnClickNightmareSkipButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(NightmareDungeonSkipEnter::kTemplate, false, "") : nullptr;
    auto* enter = modal != nullptr ? modal->GetComponent<NightmareDungeonSkipEnter>() : nullptr;
    if (enter == nullptr) return;
    enter->Init();
    auto alive = gameObject()->Weak();
    enter->CloseWithoutSkipEvent.AddListener([this, alive] {
        if (!alive.expired()) CloseMenu();
    });
}

void NightmareDungeonSkip::OnClickCancelButton() { CloseAllMenus(); }

NightmareDungeonSkipEnter::~NightmareDungeonSkipEnter() {
    *alive_ = false;
    CleanGrid(gameObject(), m_kValuIconGrid);
}

void NightmareDungeonSkipEnter::Start() {
    if (bound_) return;
    bound_ = true;
    OnClick(SkipButton.Resolve(*gameObject()), [this] { OnClickNightmareSkipButton(); });
    OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
}

void NightmareDungeonSkipEnter::Init() {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    _coInst = v.OpeningNow();
    const std::int32_t k = NightmareSkipStageOf(v);
    SetText(Step.Resolve(*gameObject()), TextOf(gameObject(), "POPUP_NIGHTMARE_PROGRESSS_SKIP_STEP", {k}));
    shownRewards_ = k > 1 ? v.DropRewards(1, k - 1).All() : ValuList{};
    InitGrid(gameObject(), m_kValuIconGrid, shownRewards_);
}

void NightmareDungeonSkipEnter::OnClickNightmareSkipButton() {
    const NightmareView v = NightmareView::Now(Engine::ServicesOf(*this));
    if (NightmareSkipStageOf(v) <= 1 || v.world == nullptr || !_coInst || sent_) return;
    sent_ = true;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kLoading, false);
    ZR::Param::TDNightmareSkipStages request;
    request.openID = _coInst->openID;
    std::weak_ptr<bool> alive = alive_;
    using E = ZR::Endpoint::TdNightmareSkipStages;
    // Whatever the result, both skip screens close; a refusal changes nothing, so the popup may
    // offer the skip again.
    auto ended = [this, alive, services = Engine::ServicesOf(*this)] {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kLoading);
        if (auto a = alive.lock(); a && *a) {
            CloseWithoutSkipEvent.Invoke();
            CloseModal();
        }
    };
    World::ReplySteps<E> steps;
    steps.onNotOK = [ended](const E::Reply&) { ended(); };
    World::WorldFacade* world = v.world;
    steps.onSuccess = [ended, world, services = Engine::ServicesOf(*this)](const E::Reply& reply) {
        ended();
        LogSkip(*world, reply);
        world->Context().ReplaceWorldNightmareNightmare(std::make_shared<ContextRecord::RoomMgrNightmare>(reply.nightmare));
        if (UIBattle* hub = UIBattle::Of(services)) hub->OpenCommonValuPopupUI(reply.addValuResults, "", "");
    };
    world->SendSeq<E>(request, std::move(steps));
}

}  // namespace UI
