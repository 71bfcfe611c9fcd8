#pragma once
// The lobby's enter-button guide: a pointing hand over the battle-enter button while the
// player's field progress stands at wave 1-7, 1-8, 1-9 or 2-1. The hand hides while a window
// covers the lobby or a tutorial chapter runs, and the guide leaves for good once the player is
// past wave 2-1.
#include <cstdint>
#include <functional>
#include <memory>

#include "contexts/WorldComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace World {
class WorldFacade;
}

namespace UI::MainLobby {

// What the guide reads, provided by the tutorial's owner into the hub's service set.
struct EnterButtonGuideEnv {
    World::WorldFacade* world = nullptr;
    WorldEntity* listener = nullptr;  // the World's interface listener entity
    std::function<bool()> chapterRunning;
    template <class Where>
    static const EnterButtonGuideEnv& Of(const Where& where) {
        return Engine::ServiceOf<EnterButtonGuideEnv>(where);
    }
};

class EnterButtonGuide final : public Engine::Behaviour, public IWorldMainDungeonAnyZoneListener {
public:
    EnterButtonGuide() = default;
    EnterButtonGuide(const EnterButtonGuide& o)
        : Engine::Behaviour(o), IWorldMainDungeonAnyZoneListener(), Pointer(o.Pointer) {}
    ~EnterButtonGuide() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EnterButtonGuide>(*this); }

    Engine::ObjectRef Pointer;  // the hand (its animator has the trigger "Touch")

    void Start() override;
    // Enabled again once started: the hand follows the zone again.
    void OnEnable() override {
        if (_isInitialized) UpdateState();
    }
    void Update() override;
    void UpdateState();
    void OnWorldMainDungeonAnyZone(WorldEntity* entity, std::int32_t zone) override;
    // Past wave 2-1: the guide is over for good.
    bool IsOver() const { return over_; }

private:
    Engine::SceneObject* Hand() const;
    void Listen();
    void Leave();
    bool _isInitialized = false;
    bool over_ = false;
    WorldEntity* listening_ = nullptr;
};

}  // namespace UI::MainLobby
