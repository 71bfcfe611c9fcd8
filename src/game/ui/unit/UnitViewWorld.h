#pragma once
// The unit view: the bodies of one or two units in front of a background, drawn by the view's
// own camera into a render texture that screens show on a raw image (the unit detail screen's
// panel). A request loads the bodies over the following frames, one slot a frame; runs never
// overlap, and a run that finds a newer request when its turn comes ends without work, so only
// the latest request is drawn. Requesting the units already shown loads nothing. A grey
// request draws every body's skeleton with the grey material; each body container takes the
// request's scale. A unit (not a boss) shows the background of its region. The view also
// answers the Start context's unit-view request.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/StartComponents.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace GameData::JsonObject {
class Unit;
}
namespace Engine {
struct RenderTexture;
}

namespace UI::Unit {

class UnitViewWorld : public Engine::Behaviour, public IStartAnyUnitViewWorldListener {
public:
    // The render texture's side in pixels: small enough that the skeleton stand-in's outlines
    // and bone points stay visible where the panel shows it.
    static constexpr std::int32_t kTextureSize = 256;

    UnitViewWorld() = default;
    UnitViewWorld(const UnitViewWorld& o);
    ~UnitViewWorld() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitViewWorld>(*this); }

    // Authored: the object with the camera, the body slots (each with a "UnitBodyCont" child),
    // the two backgrounds.
    Engine::ObjectRef Camera, BGUnit, BGBoss;
    std::vector<Engine::ObjectRef> UnitArtBases;
    // One background per region, by the region's value; may be empty.
    std::vector<Engine::ObjectRef> BGUnitRegions;

    // The unitViewWorld of the hub an object or component was made under (none outside one).
    template <class Where>
    static UnitViewWorld* Of(const Where& where) {
        return Engine::NamedOf<UnitViewWorld>(where);
    }

    void Awake() override;
    // Shown again: follows the Start context's request again, from an empty view with its
    // camera off. Hidden: the view is emptied (bodies, runs, camera) and hears no request.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the units (slot i gets unit i) scaled, grey or not, before the boss background or
    // not; an empty list clears the view.
    void SetUnitView(const std::vector<const GameData::JsonObject::Unit*>& gdUnits, float bodyContScale, bool grayscale, bool forBoss);
    // The Start context's request: that one unit (none clears the view).
    void OnStartAnyUnitViewWorld(StartEntity* entity, const GameData::JsonObject::Unit* gDUnit, float bodyContScale, bool grayscale,
                                 bool forBoss) override;
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return rt_; }
    bool CameraOn() const;
    // The body shown in a slot (none when empty).
    Engine::SceneObject* Body(std::size_t slot) const;
    // Bodies made so far (a reload counts again).
    int BodiesLoaded() const { return loads_; }
    bool IsLoading() const { return !runs_.empty(); }

private:
    struct Run {
        std::vector<std::string> ids;
        std::vector<const GameData::JsonObject::Unit*> units;
        float scale = 1;
        bool grey = false, boss = false, started = false;
        std::size_t slot = 0;
    };
    Engine::SceneObject* Obj(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    void SetCamera(bool on);
    void DestroyBodies();
    bool Superseded(const Run& run) const;
    void LoadSlot(Run& run);
    void ShowRegionBackground(const Run& run);
    void HideRegionBackgrounds();
    void ListenToStart();
    void StopListeningToStart();

    std::vector<std::string> shownIds_;
    std::deque<Run> runs_;
    std::vector<std::weak_ptr<Engine::SceneObject>> bodies_;
    std::shared_ptr<Engine::RenderTexture> rt_;
    int loads_ = 0;
    bool enabledOnce_ = false;
    StartEntity* startListener_ = nullptr;
    StartContext* listenStart_ = nullptr;
    Engine::ServiceName<UnitViewWorld> serviceName_;
};

}  // namespace UI::Unit
