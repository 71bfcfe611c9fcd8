#include "game/tutorial/LobbyGuides.h"

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/tutorial/TutorialHost.h"
#include "game/ui/account/AccountLevelUpDetector.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/sidemenu/EventPosters.h"
#include "game/world/WorldProgress.h"
#include "game/world/WorldShop.h"
#include "platform/engine/ParamAnimator.h"

namespace ZR::Guide {

// ---- the enter-button guide ----

EnterButtonGuide::~EnterButtonGuide() {
    if (listening_ && listening_->hasWorldMainDungeonAnyZoneListener()) listening_->RemoveWorldMainDungeonAnyZoneListener(this, true);
}

Engine::SceneObject* EnterButtonGuide::Hand() const { return gameObject() ? Pointer.Resolve(*gameObject()) : nullptr; }

void EnterButtonGuide::Start() {
    _isInitialized = true;
    if (env_.listener && !listening_) {
        env_.listener->AddWorldMainDungeonAnyZoneListener(this);
        listening_ = env_.listener;
    }
    UpdateState();
}

void EnterButtonGuide::Leave() {
    // Over for good: the hand goes and the guide asks nothing more (its object stays, since it
    // may be told so from inside the scene's own update walk).
    if (Engine::SceneObject* hand = Hand()) hand->SetActive(false);
    over_ = true;
    enabled = false;
    if (listening_ && listening_->hasWorldMainDungeonAnyZoneListener()) listening_->RemoveWorldMainDungeonAnyZoneListener(this, true);
    listening_ = nullptr;
}

void EnterButtonGuide::UpdateState() {
    if (over_ || !env_.world) return;
    const GameData::JsonObject::FieldZoneV2* zone = World::GetCurrGDZone(*env_.world);
    if (zone && (zone->AreaNo() > 2 || (zone->AreaNo() == 2 && zone->Wave() > 1))) {
        Leave();
        return;
    }
    World::WorldFacade& w = *env_.world;
    const bool show = World::IsFieldInAreaWave(w, 1, 7) || World::IsFieldInAreaWave(w, 1, 8) || World::IsFieldInAreaWave(w, 1, 9) ||
                      World::IsFieldInAreaWave(w, 2, 1);
    Engine::SceneObject* hand = Hand();
    if (!hand) return;
    hand->SetActive(show);
    if (show)
        if (auto* animator = hand->GetComponentInChildren<Engine::ParamAnimator>(true)) animator->SetTrigger("Touch");
}

void EnterButtonGuide::OnWorldMainDungeonAnyZone(WorldEntity*, std::int32_t) {
    if (_isInitialized) UpdateState();
}

void EnterButtonGuide::Update() {
    if (over_) return;
    Engine::SceneObject* hand = Hand();
    if (!hand) return;
    if ((env_.hub && env_.hub->IsAnyBaseCoveringUIOpen()) || (env_.chapterRunning && env_.chapterRunning())) {
        hand->SetActive(false);
        return;
    }
    // Back from a window or a chapter (or enabled again): the hand as the progress says.
    if (!hand->activeSelf()) UpdateState();
}

// ---- the newbie package opener ----

NewbieEventWindowOpener::~NewbieEventWindowOpener() {
    if (listening_ && listening_->hasWorldShopAnyCRMListener()) listening_->RemoveWorldShopAnyCRMListener(this);
}

void NewbieEventWindowOpener::SetEnv(Env env) {
    env_ = env;
    if (env_.listener && !listening_) {
        env_.listener->AddWorldShopAnyCRMListener(this);
        listening_ = env_.listener;
    }
}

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

void NewbieEventWindowOpener::OnWorldShopAnyCRM(WorldEntity*, const std::shared_ptr<ContextRecord::ShopCRM>&) {
    if (done_) return;
    offerChanged_ = true;
    enabled = true;
}

void NewbieEventWindowOpener::Update() {
    // Nothing to do before an offer changes (the frame of its start may still call it).
    if (done_ || !offerChanged_ || !env_.hub) return;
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
