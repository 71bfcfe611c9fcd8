#include "game/ui/unit/UnitViewWorld.h"

#include <algorithm>
#include <utility>

#include "contexts/StartContext.h"
#include "contexts/StartEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/views/InterfaceFigure.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {
// Every skeleton below the body draws with the grey material, or with its own again.
void SetGrey(Engine::SceneObject& o, bool grey) {
    if (auto* s = o.GetComponent<Engine::SkeletonAnimation>()) s->grayscale = grey;
    for (const auto& c : o.children()) SetGrey(*c, grey);
}
}  // namespace

UnitViewWorld::UnitViewWorld(const UnitViewWorld& o)
    : Engine::Behaviour(o),
      IStartAnyUnitViewWorldListener(),
      Camera(o.Camera),
      BGUnit(o.BGUnit),
      BGBoss(o.BGBoss),
      UnitArtBases(o.UnitArtBases),
      BGUnitRegions(o.BGUnitRegions) {}

UnitViewWorld::~UnitViewWorld() { StopListeningToStart(); }

void UnitViewWorld::StopListeningToStart() {
    // The listener entity is touched only while its context is still the bound one (the
    // assembly unbinds the services before the contexts go).
    Contexts* contexts = UnitEnv::Of(*this).contexts;
    StartEntity* s = std::exchange(startListener_, nullptr);
    if (s != nullptr && contexts != nullptr && &contexts->start() == listenStart_) {
        if (s->isEnabled()) s->Destroy();
        s->Release(this);
    }
    listenStart_ = nullptr;
}

// Listens to the Start context's unit-view request from an entity of its own, once the
// interface's services are bound.
void UnitViewWorld::ListenToStart() {
    Contexts* contexts = UnitEnv::Of(*this).contexts;
    if (startListener_ != nullptr || contexts == nullptr) return;
    listenStart_ = &contexts->start();
    startListener_ = listenStart_->CreateEntity();
    startListener_->Retain(this);
    startListener_->AddStartAnyUnitViewWorldListener(static_cast<IStartAnyUnitViewWorldListener*>(this));
}

void UnitViewWorld::OnStartAnyUnitViewWorld(StartEntity*, const GameData::JsonObject::Unit* gDUnit, float bodyContScale, bool grayscale,
                                            bool forBoss) {
    std::vector<const GameData::JsonObject::Unit*> units;
    if (gDUnit != nullptr) units.push_back(gDUnit);
    SetUnitView(units, bodyContScale, grayscale, forBoss);
}

void UnitViewWorld::HideRegionBackgrounds() {
    for (const Engine::ObjectRef& ref : BGUnitRegions)
        if (Engine::SceneObject* bg = Obj(ref)) bg->SetActive(false);
}

// Not for a boss: the background of the first unit's region alone, when its region is a
// region's name; otherwise the backgrounds stay as they are.
void UnitViewWorld::ShowRegionBackground(const Run& run) {
    if (run.boss || BGUnitRegions.empty() || run.units.empty() || run.units.front()->GetUnitStat() == nullptr) return;
    const auto region = ZR::TryParseEnum<GameEnums::Region>(run.units.front()->GetUnitStat()->region);
    if (!region) return;
    const auto index = static_cast<std::size_t>(*region);
    for (std::size_t i = 0; i < BGUnitRegions.size(); ++i)
        if (Engine::SceneObject* bg = Obj(BGUnitRegions[i])) bg->SetActive(i == index);
}


void UnitViewWorld::Awake() {
    serviceName_.Register(*this);
    rt_ = std::make_shared<Engine::RenderTexture>();
    rt_->name = "UnitViewRT";
    rt_->width = rt_->height = kTextureSize;
    if (Engine::SceneObject* o = Obj(Camera))
        if (auto* cam = o->GetComponent<Engine::Camera>()) {
            cam->targetTexture = rt_;
            cam->screenWidth = cam->screenHeight = static_cast<float>(kTextureSize);
        }
    bodies_.assign(UnitArtBases.size(), {});
    SetCamera(false);
    ListenToStart();
}

void UnitViewWorld::OnEnable() {
    ListenToStart();
    // The first enabling follows Awake, which set the view up; a request its maker made since
    // stands.
    if (!std::exchange(enabledOnce_, true)) return;
    shownIds_.clear();
    SetCamera(false);
}

// The render texture stays: the screens that show the view hold it and take it again when they
// are shown.
void UnitViewWorld::OnDisable() {
    runs_.clear();
    DestroyBodies();
    shownIds_.clear();
    SetCamera(false);
    StopListeningToStart();
}

void UnitViewWorld::SetCamera(bool on) {
    if (Engine::SceneObject* o = Obj(Camera))
        if (auto* cam = o->GetComponent<Engine::Camera>()) cam->enabled = on;
}

bool UnitViewWorld::CameraOn() const {
    Engine::SceneObject* o = Obj(Camera);
    auto* cam = o != nullptr ? o->GetComponent<Engine::Camera>() : nullptr;
    return cam != nullptr && cam->enabled;
}

Engine::SceneObject* UnitViewWorld::Body(std::size_t slot) const { return slot < bodies_.size() ? bodies_[slot].lock().get() : nullptr; }

void UnitViewWorld::DestroyBodies() {
    for (auto& b : bodies_) {
        if (auto body = b.lock(); body && body->parent()) body->parent()->DestroyChild(*body);
        b.reset();
    }
    for (const Engine::ObjectRef& ref : UnitArtBases)
        if (Engine::SceneObject* slot = Obj(ref)) Views::InterfaceFigure::UnbindShadow(*slot, "UnitBodyCont", slot->Find("Shadow"));
}

void UnitViewWorld::SetUnitView(const std::vector<const GameData::JsonObject::Unit*>& gdUnits, float bodyContScale, bool grayscale,
                                bool forBoss) {
    std::vector<const GameData::JsonObject::Unit*> units;
    for (const auto* u : gdUnits)
        if (u != nullptr) units.push_back(u);
    if (units.empty()) {
        DestroyBodies();
        HideRegionBackgrounds();
        shownIds_.clear();
        SetCamera(false);
        return;
    }
    Run run;
    for (const auto* u : units) run.ids.push_back(u->id);
    const bool same = std::all_of(run.ids.begin(), run.ids.end(), [this](const std::string& id) {
        return std::find(shownIds_.begin(), shownIds_.end(), id) != shownIds_.end();
    });
    if (same) return;
    shownIds_ = run.ids;
    SetCamera(true);
    run.units = std::move(units);
    run.scale = bodyContScale;
    run.grey = grayscale;
    run.boss = forBoss;
    runs_.push_back(std::move(run));
}

bool UnitViewWorld::Superseded(const Run& run) const {
    return !std::all_of(run.ids.begin(), run.ids.end(), [this](const std::string& id) {
        return std::find(shownIds_.begin(), shownIds_.end(), id) != shownIds_.end();
    });
}

// One frame of the oldest run: its start, or one slot.
void UnitViewWorld::Update() {
    ListenToStart();  // the interface's services were bound after the view was shown
    if (runs_.empty()) return;
    Run& run = runs_.front();
    if (!run.started) {
        if (Superseded(run)) {
            runs_.pop_front();
            return;
        }
        run.started = true;
        if (Engine::SceneObject* bg = Obj(BGUnit)) bg->SetActive(!run.boss);
        if (Engine::SceneObject* bg = Obj(BGBoss)) bg->SetActive(run.boss);
        DestroyBodies();
        ShowRegionBackground(run);
        return;
    }
    LoadSlot(run);
    if (++run.slot >= UnitArtBases.size()) runs_.pop_front();
}

void UnitViewWorld::LoadSlot(Run& run) {
    Engine::SceneObject* slot = run.slot < UnitArtBases.size() ? Obj(UnitArtBases[run.slot]) : nullptr;
    if (slot == nullptr) return;
    Engine::SceneObject* cont = slot->Find("UnitBodyCont");
    if (run.slot >= run.units.size()) {
        slot->SetActive(false);
        return;
    }
    slot->SetActive(true);
    const UnitEnv& env = UnitEnv::Of(*this);
    if (cont == nullptr || !env.loadBody) return;
    // The body container takes the request's scale.
    auto* transform = cont->GetComponent<Engine::LocalTransform>();
    if (transform == nullptr) transform = &cont->AddComponent<Engine::LocalTransform>();
    transform->localScale = {run.scale, run.scale, 1};
    Engine::SceneObject* body = env.loadBody(run.units[run.slot]->prefabPath, *cont);
    if (body == nullptr) return;
    ++loads_;
    body->SetActive(true);
    body->SetLocalPosition({0, 0, 0});
    // The body as the unit shows on the field, over the slot's shadow.
    Views::InterfaceFigure::Dress(*body, run.units[run.slot]->bodySkinID, run.units[run.slot]->costumeSkins);
    Views::InterfaceFigure::BindShadow(*slot, "UnitBodyCont", slot->Find("Shadow"), *body);
    SetGrey(*body, run.grey);
    bodies_[run.slot] = body->Weak();
}

}  // namespace UI::Unit
