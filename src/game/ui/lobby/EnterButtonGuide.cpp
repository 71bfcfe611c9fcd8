#include "game/ui/lobby/EnterButtonGuide.h"

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldProgress.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::MainLobby {

EnterButtonGuide::~EnterButtonGuide() {
    if (listening_ && listening_->hasWorldMainDungeonAnyZoneListener())
        listening_->RemoveWorldMainDungeonAnyZoneListener(this, true);
}

Engine::SceneObject* EnterButtonGuide::Hand() const { return gameObject() ? Pointer.Resolve(*gameObject()) : nullptr; }

void EnterButtonGuide::Listen() {
    if (WorldEntity* listener = EnterButtonGuideEnv::Of(*this).listener; listener && !listening_) {
        listener->AddWorldMainDungeonAnyZoneListener(this);
        listening_ = listener;
    }
}

void EnterButtonGuide::Start() {
    _isInitialized = true;
    Listen();
    UpdateState();
}

void EnterButtonGuide::Leave() {
    // Over for good: the hand goes and the guide asks nothing more (its object stays, since it
    // may be told so from inside the scene's own update walk).
    if (Engine::SceneObject* hand = Hand()) hand->SetActive(false);
    over_ = true;
    enabled = false;
    if (listening_ && listening_->hasWorldMainDungeonAnyZoneListener())
        listening_->RemoveWorldMainDungeonAnyZoneListener(this, true);
    listening_ = nullptr;
}

void EnterButtonGuide::UpdateState() {
    World::WorldFacade* world = EnterButtonGuideEnv::Of(*this).world;
    if (over_ || !world) return;
    const GameData::JsonObject::FieldZoneV2* zone = World::GetCurrGDZone(*world);
    if (zone && (zone->AreaNo() > 2 || (zone->AreaNo() == 2 && zone->Wave() > 1))) {
        Leave();
        return;
    }
    World::WorldFacade& w = *world;
    const bool show = World::IsFieldInAreaWave(w, 1, 7) || World::IsFieldInAreaWave(w, 1, 8) ||
                      World::IsFieldInAreaWave(w, 1, 9) || World::IsFieldInAreaWave(w, 2, 1);
    Engine::SceneObject* hand = Hand();
    if (!hand) return;
    hand->SetActive(show);
    if (show) AnimatorOn(*hand).SetTrigger("Touch");
}

void EnterButtonGuide::OnWorldMainDungeonAnyZone(WorldEntity*, std::int32_t) {
    if (_isInitialized) UpdateState();
}

void EnterButtonGuide::Update() {
    if (over_) return;
    // The environment may come after the lobby was made.
    if (!listening_) Listen();
    Engine::SceneObject* hand = Hand();
    if (!hand) return;
    UIBattle* hub = UIBattle::Of(*this);
    const auto& chapterRunning = EnterButtonGuideEnv::Of(*this).chapterRunning;
    if ((hub && hub->IsAnyBaseCoveringUIOpen()) || (chapterRunning && chapterRunning())) {
        hand->SetActive(false);
        return;
    }
    // Back from a window or a chapter (or enabled again): the hand as the progress says.
    if (!hand->activeSelf()) UpdateState();
}

}  // namespace UI::MainLobby
