/*
 * Turns battle and shop events into tutorial interface. The dialogue guide registers on the main
 * battle's listener entity, keeps the unit id an event brings, and places the highlight from it in
 * each Update until the Next press asks for the pause to end and resets the id to -1. The package
 * opener stays disabled until an offer event wakes it, then tests its conditions each frame and
 * retires after one opening. Both register themselves as raw pointers, so their destructors
 * withdraw them, and neither hears anything before SetToolkit or SetEnv.
 */
#include "game/tutorial/LobbyGuides.h"

#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldEntity.h"
#include "game/root/Contexts.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/framework/RectPlacement.h"
#include "platform/engine/UIControls.h"
#include "game/tutorial/TutorialHost.h"
#include "game/ui/account/AccountLevelUpDetector.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/world/WorldShop.h"

namespace ZR::Guide {

// ---- the story battle's dialogue guide ----

namespace {
constexpr const char* kMainBattle = "MainBattle";
// The highlight stands this far (screen units) above the unit's point.
constexpr float kHighlightRaise = 35;
}  // namespace

StoryBattleGuide::~StoryBattleGuide() { Unlisten(); }

// Looked up afresh on each call rather than kept, so a main battle that was set up anew is picked
// up.
BattleManagerContext* StoryBattleGuide::Manager() const {
    return toolkit_ ? toolkit_->GetBattleManagerContext(kMainBattle) : nullptr;
}

void StoryBattleGuide::SetToolkit(Tutorial::ITutorialToolkit* toolkit) {
    // Has to run before the swap, because Unlisten finds the battle manager through the toolkit
    // the registration was made with.
    Unlisten();
    toolkit_ = toolkit;
    Listen();
}

void StoryBattleGuide::Listen() {
    BattleManagerContext* manager = Manager();
    BattleManagerEntity* entity = manager ? manager->btlMgrListenerUIEntity() : nullptr;
    // Update comes here every frame; without this test the guide would register again each time. A
    // battle that has gone gives null, which differs from the old entity and so drops it.
    if (entity == listenerEntity_) return;
    Unlisten();
    if (entity) entity->AddBtlMgrEventAnyTuto1UnitListener(this);
    listenerEntity_ = entity;
}

void StoryBattleGuide::Unlisten() {
    if (!listenerEntity_) return;
    // Only the listener entity of the battle of the moment is known to be alive.
    BattleManagerContext* manager = Manager();
    // The pointers are compared before the entity is used, so one that no longer matches is never
    // dereferenced, only forgotten below.
    if (manager && manager->btlMgrListenerUIEntity() == listenerEntity_ &&
        listenerEntity_->hasBtlMgrEventAnyTuto1UnitListener())
        listenerEntity_->RemoveBtlMgrEventAnyTuto1UnitListener(this);
    listenerEntity_ = nullptr;
}

void StoryBattleGuide::Show(const Engine::ObjectRef& ref, bool active) const {
    if (!gameObject()) return;
    if (Engine::SceneObject* o = ref.Resolve(*gameObject())) o->SetActive(active);
}

void StoryBattleGuide::Start() {
    // hooked_ is set only once the button was found, so a repeated Start adds no second listener,
    // yet can still hook a button that was absent before.
    if (hooked_ || !gameObject()) return;
    if (auto* button = nextButton.ResolveComponent<Engine::Button>(*gameObject())) {
        // self_ is owned by this component alone, so once the guide is destroyed the lock fails
        // and a late click does nothing; the listener needs no removal.
        button->onClick.AddListener([alive = std::weak_ptr<StoryBattleGuide*>(self_)] {
            if (const auto guide = alive.lock()) (*guide)->ProcessNextStep();
        });
        hooked_ = true;
    }
}

void StoryBattleGuide::OnBtlMgrEventAnyTuto1Unit(BattleManagerEntity* entity, std::int32_t unitEid,
                                                 std::int32_t tutoIdx) {
    if (entity) entity->isBtlMgrDestroyed(true);
    // With tutoIdx 2, dialogue 2 shows and 0, 1 and 3 are hidden; an index that matches no
    // dialogue hides them all.
    for (int i = 0; i < kDialogCount && static_cast<std::size_t>(i) < dialogs.size(); ++i)
        Show(dialogs[static_cast<std::size_t>(i)], i == tutoIdx);
    _highlightUnitEid = unitEid;
    Show(highlight, true);
    Show(nextButton, true);
    if (Engine::SceneObject* marker = gameObject() ? highlight.Resolve(*gameObject()) : nullptr)
        ZR::Tutorial::KeepToastClearOf(toolkit_, *marker, true);
}

void StoryBattleGuide::Update() {
    // Stands before the early return so that the guide follows a change of battle even while no
    // unit is highlighted.
    Listen();
    if (_highlightUnitEid < 0 || !toolkit_ || !gameObject()) return;
    Engine::SceneObject* marker = highlight.Resolve(*gameObject());
    Engine::Vector3 at{};
    Engine::Vector2 screen{};
    // A unit whose view has gone leaves the highlight where it was.
    if (!marker || !toolkit_->ProjectBattleUnit(kMainBattle, _highlightUnitEid, at, screen)) return;
    UI::Place::SetPivotPoint(*marker, {at.x, at.y + kHighlightRaise}, screen);
}

void StoryBattleGuide::ProcessNextStep() {
    // The battle manager lifts the pause and the unit's highlight.
    if (BattleManagerContext* manager = Manager())
        manager->CreateEntity()->AddBtlMgrProxyPauseByBattleTuto(false, _highlightUnitEid);
    Show(highlight, false);
    Show(nextButton, false);
    _highlightUnitEid = -1;
}

// ---- the newbie package opener ----

NewbieEventWindowOpener::~NewbieEventWindowOpener() {
    if (listening_ && listening_->hasWorldShopAnyCRMListener()) listening_->RemoveWorldShopAnyCRMListener(this);
}

void NewbieEventWindowOpener::SetEnv(Env env) {
    env_ = env;
    // listening_ keeps the entity really registered on, since a later call may replace env_ while
    // the registration stays where it was.
    if (env_.listener && !listening_) {
        env_.listener->AddWorldShopAnyCRMListener(this);
        listening_ = env_.listener;
    }
}

// The one-way end, reached from Start when there is nothing to open and from Update after opening.
// Clearing listening_ keeps the destructor from withdrawing a second time.
void NewbieEventWindowOpener::Leave() {
    done_ = true;
    enabled = false;
    if (listening_ && listening_->hasWorldShopAnyCRMListener()) listening_->RemoveWorldShopAnyCRMListener(this);
    listening_ = nullptr;
}

void NewbieEventWindowOpener::Start() {
    if (done_) return;
    // An offer that runs already was seen before: its poster stays in the side menu.
    if (env_.world && World::IsShopCRMStarted(*env_.world, ShopCrmID)) {
        Leave();
        return;
    }
    enabled = false;  // waits for a change of the offers
}

// Only notes the change and wakes Update, since a window or an animation may be in the way when
// the event arrives.
void NewbieEventWindowOpener::OnWorldShopAnyCRM(WorldEntity*, const std::shared_ptr<ContextRecord::ShopCRM>&) {
    if (done_) return;
    offerChanged_ = true;
    enabled = true;
}

void NewbieEventWindowOpener::Update() {
    // Nothing to do before an offer changes (the frame of its start may still call it).
    if (done_ || !offerChanged_ || !env_.hub) return;
    // Each condition returns without clearing offerChanged_, so the test repeats next frame. Apart
    // from the hub, a part that is null in env_ counts as no obstacle.
    if (env_.hub->IsAnyBaseCoveringUIOpen()) return;
    if (UI::MainLobby::ProgressMapManager* map = env_.hub->GetProgressMapManager(); map && (map->IsAutoGoToNext() || map->IsPlayingAnimation()))
        return;
    if (env_.tutorialHost && env_.tutorialHost->IsStartedTutorialPlayerExist()) return;
    if (env_.guideHost && env_.guideHost->IsPlayingGuideExists()) return;
    if (env_.levelUps && !env_.levelUps->IsReadyToLevelUp()) return;
    OpenAboutEventWindow();
    Leave();
}

void NewbieEventWindowOpener::OpenAboutEventWindow() {
    if (!env_.hub) return;
    Engine::SceneObject* menu = env_.hub->PushMenu(kWindow);
    if (auto* window = menu ? menu->GetComponent<UI::SideMenu::NewbieEventWindow>() : nullptr) window->Init();
}

}  // namespace ZR::Guide
