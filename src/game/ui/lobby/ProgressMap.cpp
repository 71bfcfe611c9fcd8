/*
 * Shows main-dungeon progress through three independent components, with canvas helpers for
 * centring objects. A zone flag turns its order relative to the zone being played into a trigger,
 * a label and region artwork; the end of its clear clip travels back through the animator callback
 * to the function given to Initialize. The reward chest maps stacked seconds to one visible look
 * and needs Initialize first, since that fills the time lines. The stage panel registers with the
 * world's listener entity while enabled and rewrites its texts when the zone changes.
 */
#include "game/ui/lobby/ProgressMap.h"

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnums.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/lobby/ProgressMapData.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/ParamAnimator.h"

namespace UI {

namespace GD = GameData::JsonObject;

// The parameter animator of an animated object; the object gets one when its template has
// none, so the triggers fired at it are recorded.

Engine::Vector3 CanvasCentre(const Engine::SceneObject& o) {
    // Corners 0 and 2 are diagonal opposites, so their average is the centre whatever the pivot:
    // (10, 20) and (50, 40) give (30, 30, 0).
    const auto* rect = o.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return o.position();
    Engine::Vector2 c[4];
    rect->GetCanvasCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
}

void PlaceCentreAt(Engine::SceneObject& o, Engine::Vector3 canvasPoint) {
    // Clearing the offset first makes the measurement show where layout alone puts the centre; an
    // old offset left in place would be subtracted as well. A laid-out centre of (100, 50) and a
    // target of (130, 40) give the offset (30, -10).
    o.SetLocalPosition({0, 0, 0});
    const Engine::Vector3 laidOut = CanvasCentre(o);
    o.SetLocalPosition({canvasPoint.x - laidOut.x, canvasPoint.y - laidOut.y, 0});
}

Engine::ControllerAnimator& ControllerOn(Engine::SceneObject& object, std::shared_ptr<const Engine::AnimatorController> fallback) {
    auto* animator = object.GetComponent<Engine::ControllerAnimator>();
    if (animator == nullptr) {
        animator = &object.AddComponent<Engine::ControllerAnimator>();
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
        // An authored Animator on the same object overrides the unscaled default, so the added one
        // keeps the template's timing mode.
        if (const auto* authored = object.GetComponent<Engine::Animator>()) animator->updateMode = authored->updateMode;
    }
    if (!animator->controller() && fallback) animator->SetController(std::move(fallback));
    return *animator;
}

// ---- zone flag ----

std::shared_ptr<const Engine::AnimatorController> UIZoneFlag::DefaultController() {
    // Built on the first call and shared by the flags afterwards, hence const.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->name = "ZoneFlag";
        c->defaultState = "Idle";
        c->states = {{"Idle", 1.0f, true, 1.0f, {}, {}},
                     {"Clear", 0.8f, false, 1.0f, {}, {}},
                     {"Cleared", 1.0f, true, 1.0f, {}, {}},
                     {"IdleBattle", 1.0f, true, 1.0f, {}, {}}};
        // The clear clip is left only once it has played: a trigger set earlier and never taken
        // (the replay of the state a flag is already in, when the lobby shows again) would
        // otherwise cut it short, and its end is what moves the clear sequence on.
        const char* states[] = {"Idle", "Clear", "Cleared", "IdleBattle"};
        for (const char* to : states)
            if (std::string(to) != "Clear")
                c->transitions.push_back({"Clear", to, {{Engine::AnimatorCondition::Kind::Trigger, to}}, true});
        // The looping states switch at once on a trigger for another state. None has a transition
        // to itself, so 3 sources with 3 targets add 9 transitions to the 3 exits from Clear.
        for (const char* from : states)
            for (const char* to : states)
                if (std::string(from) != "Clear" && std::string(from) != to)
                    c->transitions.push_back({from, to, {{Engine::AnimatorCondition::Kind::Trigger, to}}, false});
        c->Finish();
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

// These names must match the triggers in DefaultController, and OnEnable spells them out again.
// NONE and unknown values give null, which PlayAnimation ignores.
const char* UIZoneFlag::TriggerOf(EZoneFlagAnimationType eType) {
    switch (eType) {
        case EZoneFlagAnimationType::IDLE: return "Idle";
        case EZoneFlagAnimationType::CLEAR: return "Clear";
        case EZoneFlagAnimationType::CLEARED: return "Cleared";
        case EZoneFlagAnimationType::IDLE_BATTLE: return "IdleBattle";
        default: return nullptr;
    }
}

void UIZoneFlag::Awake() {
    const Engine::SceneObject& self = *gameObject();
    if (refs.stageNumberText.set) m_kStageNumberText = refs.stageNumberText.ResolveComponent<Engine::Text>(self);
    if (Engine::SceneObject* at = refs.animator.Resolve(self)) {
        // The end of the clear clip is the clear animation's end.
        Engine::ControllerAnimator& animator = ControllerOn(*at, DefaultController());
        // The callback is held by the animator and captures a raw this, so the weak handle is
        // tested first: once the scene object is gone, an ending clip must not reach this
        // component.
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        animator.onStateEnded = [this, alive](const std::string& state) {
            if (!alive.expired() && state == "Clear") OnFinishClearAnimtaion();
        };
        m_kAnimator = &animator;
    }
    if (refs.flagParent.set) m_kFlagParentObject = refs.flagParent.Resolve(self);
    if (refs.shadow.set) m_kShadowObject = refs.shadow.Resolve(self);
    if (refs.stageNumber.set) m_kStageNumberObject = refs.stageNumber.Resolve(self);
    if (refs.flagSlot.set) FlagSlot = refs.flagSlot.Resolve(self);
}

Engine::Vector3 UIZoneFlag::Position() const {
    return m_kFlagParentObject != nullptr ? m_kFlagParentObject->position() : Engine::Vector3{};
}

void UIZoneFlag::Initialize(std::function<void()> funcOnFinishClearAnimation) {
    m_funcOnFinishClearAnimation = std::move(funcOnFinishClearAnimation);
}

void UIZoneFlag::PlayAnimation(EZoneFlagAnimationType eType) {
    const char* trigger = TriggerOf(eType);
    if (trigger == nullptr) return;
    // Recorded whether or not there is an animator, so OnEnable can replay the type once Awake has
    // found one.
    m_eLastTriggeredAnimType = eType;
    if (m_kAnimator != nullptr) m_kAnimator->SetTrigger(trigger);
}

void UIZoneFlag::RefreshNumberText() {
    if (m_kStageNumberText != nullptr)
        m_kStageNumberText->text = std::to_string(m_nAreaNumber) + "-" + std::to_string(m_nOrderNumber);
}

// nOrderNumber counts from 0, and a negative one hides the flag. With nNowPlayingOrder 3, orders 1
// and 2 play CLEARED, 4 and 5 play IDLE, and 3 gets no trigger here. The stored number is one
// higher, so order 3 in area 2 reads 2-4.
void UIZoneFlag::SetStageFlagInfo(std::int32_t nAreaNumber, std::int32_t nOrderNumber, std::int32_t nNowPlayingOrder) {
    m_nAreaNumber = nAreaNumber;
    m_nOrderNumber = nOrderNumber + 1;
    m_eActiveState = EZoneFlagActiveState::SET_FINISH;
    if (nOrderNumber < 0) {
        SetVisible(false);
    } else {
        // The flag being played is set by the flag manager (IdleBattle).
        if (nOrderNumber < nNowPlayingOrder) PlayAnimation(EZoneFlagAnimationType::CLEARED);
        else if (nOrderNumber > nNowPlayingOrder) PlayAnimation(EZoneFlagAnimationType::IDLE);
        SetVisible(true);
        RefreshNumberText();
    }
    // The region artwork, for hidden flags too.
    const ProgressMapEnv& env = ProgressMapEnv::Of(*this);
    const GD::FieldArea* area = env.gameData != nullptr ? env.gameData->Get<GD::FieldArea>(nAreaNumber) : nullptr;
    const GameEnums::Region region = area != nullptr ? area->Region : GameEnums::Region::NULL_VAL;
    const std::string flagID = "PMF_" + ZR::EnumToString(region);
    // Artwork is rebuilt when the region changes, not on each refresh. The ID is stored before
    // creation, so a template that could not be made is not tried again for the same region.
    if (flagID == _flagID) return;
    _flagID = flagID;
    if (_flag != nullptr && _flag->parent() != nullptr) _flag->parent()->DestroyChild(*_flag);
    _flag = nullptr;
    if (FlagSlot != nullptr) _flag = MainLobby::LobbyEnv::InstantiateUI("MainLobby/ProgressMapFlags/" + _flagID, *FlagSlot);
}

// Changes the label alone; animation, visibility and region artwork stay as they were.
void UIZoneFlag::SetAeraOrderNumberText(std::int32_t nAreaNumber, std::int32_t nOrderNumber) {
    m_nAreaNumber = nAreaNumber;
    m_nOrderNumber = nOrderNumber + 1;
    RefreshNumberText();
}

void UIZoneFlag::SetVisible(bool bIsVisible) {
    for (Engine::SceneObject* o : {m_kFlagParentObject, m_kShadowObject, m_kStageNumberObject})
        if (o != nullptr) o->SetActive(bIsVisible);
}

void UIZoneFlag::OnFinishClearAnimtaion() {
    if (m_funcOnFinishClearAnimation) m_funcOnFinishClearAnimation();
}

void UIZoneFlag::OnEnable() {
    if (m_eActiveState != EZoneFlagActiveState::SET_FINISH || m_kAnimator == nullptr) return;
    switch (m_eLastTriggeredAnimType) {
        case EZoneFlagAnimationType::IDLE: m_kAnimator->SetTrigger("Idle"); break;
        // A flag that was in its clear animation returns as IdleBattle, so enabling it again does
        // not start the clear clip and report its end once more.
        case EZoneFlagAnimationType::CLEAR:
        case EZoneFlagAnimationType::IDLE_BATTLE: m_kAnimator->SetTrigger("IdleBattle"); break;
        case EZoneFlagAnimationType::CLEARED: m_kAnimator->SetTrigger("Cleared"); break;
        default: break;
    }
}

void UIZoneFlag::OnDestroy() {
    m_funcOnFinishClearAnimation = nullptr;
    m_kStageNumberText = nullptr;
    m_kAnimator = nullptr;
}

// ---- idle reward chest ----

void UIProgressMapChestBox::Awake() {
    if (stepRefs.empty()) return;
    m_listBoxFulledSteps.clear();
    // A reference that resolves to nothing still takes its place, because the position in this
    // list is the step number.
    for (const auto& r : stepRefs) m_listBoxFulledSteps.push_back(r.Resolve(*gameObject()));
}

// Finds the last time line at or below t, so the lines must ascend. With the lines set in
// Initialize, 299 gives 0, 300 gives 1, 2000 gives 2, and 21600 or more gives 5; an empty list
// gives 0.
std::int32_t UIProgressMapChestBox::StepOf(const std::vector<double>& timeLines, double t) {
    std::int32_t step = 0;
    const auto last = static_cast<std::int32_t>(timeLines.size()) - 1;
    while (step < last && timeLines[static_cast<std::size_t>(step + 1)] <= t) ++step;
    return step;
}

void UIProgressMapChestBox::Initialize(double dIdleBattleStackedTime) {
    // 0, 5 minutes, 30 minutes, 1, 3 and 6 hours.
    m_listTimeLines = {0, 300, 1800, 3600, 10800, 21600};
    UpdateChestBoxView(dIdleBattleStackedTime);
}

void UIProgressMapChestBox::UpdateChestBoxView(double dIdleBattleStackedTime) {
    const std::int32_t step = StepOf(m_listTimeLines, dIdleBattleStackedTime);
    // The step starts at -1, which StepOf cannot return, so the first update applies a look; later
    // ones touch the scene only when the step changes.
    if (step == m_nCurrentStep) return;
    for (Engine::SceneObject* look : m_listBoxFulledSteps)
        if (look != nullptr) look->SetActive(false);
    if (static_cast<std::size_t>(step) < m_listBoxFulledSteps.size() && m_listBoxFulledSteps[static_cast<std::size_t>(step)] != nullptr)
        m_listBoxFulledSteps[static_cast<std::size_t>(step)]->SetActive(true);
    m_nCurrentStep = step;
}

void UIProgressMapChestBox::OnDestroy() {
    m_listBoxFulledSteps.clear();
    m_listTimeLines.clear();
}

// ---- stage panel ----

namespace UpperPanel {

// Leaves out the zone, the stage and the listener registration: a clone starts with _curStage 0
// and a null listeningOn_, so its OnDisable does not try to remove a registration it never made.
MainBattleStagePanel::MainBattleStagePanel(const MainBattleStagePanel& o)
    : Engine::Behaviour(o), ZoneText(o.ZoneText), StageText(o.StageText), Canvas(o.Canvas), refs(o.refs) {}

void MainBattleStagePanel::Awake() {
    const Engine::SceneObject& self = *gameObject();
    if (refs.zoneText.set) ZoneText = refs.zoneText.ResolveComponent<LocalizedText>(self);
    if (refs.stageText.set) StageText = refs.stageText.ResolveComponent<Engine::Text>(self);
    if (refs.canvas.set) Canvas = refs.canvas.ResolveComponent<Engine::Canvas>(self);
}

MainBattleStagePanel::~MainBattleStagePanel() = default;

void MainBattleStagePanel::Start() {
    WorldContext* world = ProgressMapEnv::Of(*this).world;
    _curZone = world != nullptr && world->hasWorldMainDungeonZone() ? world->worldMainDungeonZone().Zone : 0;
    _curStage = 1;
    SetStage(_curZone);
    UpdateCanvas();
}

void MainBattleStagePanel::OnEnable() {
    WorldContext* world = ProgressMapEnv::Of(*this).world;
    if (world == nullptr) return;
    // The null test prevents a second registration. The entity is remembered so that OnDisable
    // removes the listener from the one it was added to.
    if (listeningOn_ == nullptr) {
        if (WorldEntity* listener = world->worldListenerUIEntity()) {
            listener->AddWorldMainDungeonAnyZoneListener(this);
            listeningOn_ = listener;
        }
    }
    // _curStage is still 0 on an enable that comes before Start, which then sets the first texts
    // itself.
    if (_curStage != 0 && world->hasWorldMainDungeonZone()) SetStage(world->worldMainDungeonZone().Zone);
}

void MainBattleStagePanel::OnDisable() {
    // The entity may have lost its listener component by now, so that is tested before removal.
    if (listeningOn_ != nullptr && listeningOn_->hasWorldMainDungeonAnyZoneListener())
        listeningOn_->RemoveWorldMainDungeonAnyZoneListener(this);
    listeningOn_ = nullptr;
}

void MainBattleStagePanel::SetStage(std::int32_t zone) {
    _curZone = zone;
    _curStage = 1;
    const ProgressMapEnv& env = ProgressMapEnv::Of(*this);
    if (env.gameData == nullptr) return;
    // The zone's wave count is its last stage row's stage; a zone without rows shows nothing.
    const auto& waves = env.gameData->GetList<GD::FieldStage>(GameData::TableKey(zone));
    if (waves.empty()) return;
    const GD::FieldStage& last = *waves.back();
    // The title follows the world's zone while the wave count comes from the argument, which names
    // the title only when the world has no zone.
    const std::int32_t worldZone =
        env.world != nullptr && env.world->hasWorldMainDungeonZone() ? env.world->worldMainDungeonZone().Zone : zone;
    const GD::FieldZoneV2* zoneRow = env.gameData->Get<GD::FieldZoneV2>(worldZone);
    const GD::FieldArea* area = zoneRow != nullptr ? env.gameData->Get<GD::FieldArea>(zoneRow->area) : nullptr;
    if (area == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    if (ZoneText != nullptr)
        ZoneText->SetText(ZR::Text::Format("<{0}> {1}-{2}", {area->NameText(), area->area, zoneRow->order + 1}));
    if (StageText != nullptr) {
        // _curStage was set to 1 above, so a zone of 5 waves gives 1/5; without a text service
        // that bare count is shown.
        const std::string count = ZR::Text::Format("{0}/{1}", {_curStage, last.stage});
        const Meta::TextService* text = TextEnv::Of(*this).text;
        StageText->text = text != nullptr ? text->Get("BATTLE_WAVE_TEXT", {count}) : count;
    }
}

void MainBattleStagePanel::UpdateCanvas() {
    WorldContext* world = ProgressMapEnv::Of(*this).world;
    const std::int32_t zone = world != nullptr && world->hasWorldMainDungeonZone() ? world->worldMainDungeonZone().Zone : 0;
    if (Canvas != nullptr) Canvas->enabled = zone > 0;
}

// The argument drives the texts, while UpdateCanvas reads the zone from the world again.
void MainBattleStagePanel::OnWorldMainDungeonAnyZone(WorldEntity*, std::int32_t zone) {
    SetStage(zone);
    UpdateCanvas();
}

}  // namespace UpperPanel

}  // namespace UI
