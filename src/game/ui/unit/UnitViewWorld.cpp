#include "game/ui/unit/UnitViewWorld.h"

#include <algorithm>

#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/views/InterfaceFigure.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace UI::Unit {

namespace {
UnitViewWorld*& ViewSlot() {
    static UnitViewWorld* view = nullptr;
    return view;
}

// Every skeleton below the body draws with the grey material, or with its own again.
void SetGrey(Engine::SceneObject& o, bool grey) {
    if (auto* s = o.GetComponent<Engine::SkeletonAnimation>()) s->grayscale = grey;
    for (const auto& c : o.children()) SetGrey(*c, grey);
}
}  // namespace

UnitViewWorld::UnitViewWorld(const UnitViewWorld& o)
    : Engine::Behaviour(o), Camera(o.Camera), BGUnit(o.BGUnit), BGBoss(o.BGBoss), UnitArtBases(o.UnitArtBases) {}

UnitViewWorld::~UnitViewWorld() {
    if (ViewSlot() == this) ViewSlot() = nullptr;
}

UnitViewWorld* UnitViewWorld::Instance() { return ViewSlot(); }

void UnitViewWorld::Awake() {
    ViewSlot() = this;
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
    const UnitEnv& env = UnitEnv::Current();
    if (cont == nullptr || !env.loadBody) return;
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
