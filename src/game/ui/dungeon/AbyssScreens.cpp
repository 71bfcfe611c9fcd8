/*
 * Drives the abyss from its main screen to the start of a battle, with the popups for picking,
 * viewing and resetting buffs. Screens read progress and buffs from the World and rows from the
 * game data, and treat either one missing as an empty state. Server replies are written back to
 * the World, whose listeners then redraw the menu and the buff buttons. The menu borrows a pooled
 * floor view that builds and clears its figures over several frames. The lobby checks the party
 * and hands over to the battle starter, which opens the battle screen once the idle battle gives
 * way.
 */
#include "game/ui/dungeon/AbyssScreens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/backend/gamelog/CommonKeyDataUtil.h"
#include "contexts/BattleManagerContext.h"
#include "contexts/BattleManagerEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/contexts/world/WorldComponentOps.h"
#include "game/backend/gamelog/GameLogCatalogue.h"
#include "game/base/Log.h"
#include "game/base/gamedata/DungeonRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SpawnRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/battle/manager/EntryBattleCalls.h"
#include "game/meta/StageQueries.h"
#include "game/meta/TextService.h"
#include "game/protocol/Catalogue.h"
#include "game/root/Contexts.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/dungeon/DungeonEnv.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/views/BoundingBoxFollowerComp.h"
#include "game/views/InterfaceFigure.h"
#include "game/views/SceneFind.h"
#include "platform/engine/LayoutGroups.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/world/GameLogEntities.h"
#include "game/world/UnitHelperService.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "game/world/WorldGameLog.h"
#include "game/world/WorldProgress.h"
#include "game/viewdata/BattleEnums.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Abyss {

namespace GD = GameData::JsonObject;
using BattleScreens::ScreenEnv;
using ButtonComponents::BaseButton;
using ButtonComponents::BaseToggle;
using ButtonComponents::DarkableButton;

namespace {

constexpr const char* kAbyssBattle = "AbyssBattle";
constexpr const char* kIdle = "IdleBattle";
constexpr const char* kPartyID = "Abyss";

using ScreenSteps::Broadcast;
using ScreenSteps::OnClick;
using ScreenSteps::SetActive;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

void Toast(Engine::ServiceSet* at, const std::string& textID) {
    if (UIBattle* hub = UIBattle::Of(at)) hub->OpenToastMessage(textID);
}

void PlaySfx(const std::string& id) { Controllers::AudioController::PlaySFX(id); }

void Trigger(Engine::SceneObject* o, const char* name) {
    if (Engine::ParamAnimator* a = AnimatorOn(o)) a->SetTrigger(name);
}

World::WorldFacade* WorldOf(Engine::ServiceSet* at) { return ScreenEnv::Of(at).world; }

// Null when there is no World as well as when the World has no tables, so callers need one check.
const GD::IGameData* Data(Engine::ServiceSet* at) {
    World::WorldFacade* w = WorldOf(at);
    return w != nullptr ? w->GameData() : nullptr;
}

// The World's abyss (1, 0 without a World).
std::pair<std::int32_t, std::int32_t> WorldAbyss(Engine::ServiceSet* at) {
    World::WorldFacade* w = WorldOf(at);
    // The default stands for the first abyss with nothing cleared, so the main screen then plans
    // floor 1 of abyss 1.
    if (w == nullptr || !w->Context().hasWorldInfiDgnAbyss()) return {1, 0};
    return {w->Context().worldInfiDgnAbyss().Number, w->Context().worldInfiDgnAbyss().Level};
}

// Builds a new list from a reply's buffs, so the World's component does not depend on the reply's
// lifetime. An empty reply gives an empty list, not a null one.
std::shared_ptr<std::vector<ContextRecord::RoomMgrInfiDgnBuff>> BuffsOf(const std::vector<ZR::Res::RoomMgr::InfiDgn::Buff>& buffs) {
    auto out = std::make_shared<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>();
    for (const auto& b : buffs) out->emplace_back(b);
    return out;
}

// The World entity that carries the screens' listeners. It is looked up again at tear-down,
// because a screen can outlive the World it registered with.
WorldEntity* ListenerEntity(Engine::ServiceSet* at) {
    World::WorldFacade* w = WorldOf(at);
    return w != nullptr ? w->Context().worldListenerUIEntity() : nullptr;
}

}  // namespace

// ---- what the screens read ----

std::int32_t WorldBuffLevel(Engine::ServiceSet* at, const std::string& kind) {
    // Level 0 covers no World, no buff record and a kind not yet picked. Callers add 1 to it to
    // get the level that a pick would give.
    World::WorldFacade* w = WorldOf(at);
    if (w == nullptr || !w->Context().hasWorldInfiDgnAbyssBuff()) return 0;
    return World::InfiDgn::GetBuffLevel(w->Context().worldInfiDgnAbyssBuff(), kind);
}

std::string BuffEffectText(Engine::ServiceSet* at, std::int32_t abyssNumber, const std::string& kind,
                           std::int32_t level) {
    const GD::IGameData* data = Data(at);
    if (data == nullptr) return {};
    // The row must match abyss, kind and level together. No row matches a level beyond the last
    // one in the table, and the text is then empty.
    for (const GD::AbyssBuff* row : data->GetList<GD::AbyssBuff>()) {
        if (row == nullptr || row->abyssNo != abyssNumber || row->specialty != kind || row->buffLevel != level) continue;
        std::string out;
        for (std::size_t i = 0; i < row->Effects.size(); ++i) {
            // The line break depends on position, not on text: three effects give two breaks, and
            // a missing effect leaves a blank line between its neighbours.
            if (i > 0) out += "\n";
            if (row->Effects[i] != nullptr) out += row->Effects[i]->GetEffectTextFull().value_or(std::string());
        }
        return out;
    }
    return {};
}

// The kind is part of the text key and the level is filled into the text, so a new kind needs a
// text entry of its own.
std::string BuffTitle(const Engine::SceneObject* at, const std::string& kind, std::int32_t level) {
    return TextOf(at, "DUNGEON_ABYSS_EFFECT_" + kind + "_NAME", {level});
}

// Null means that the table has no such abyss. The main screen uses this as its test for a next
// abyss by asking for the current number plus 1.
const GD::RoomAbyss* AbyssRow(Engine::ServiceSet* at, std::int32_t abyssNumber) {
    const GD::IGameData* data = Data(at);
    if (data == nullptr) return nullptr;
    for (const GD::RoomAbyss* r : data->GetList<GD::RoomAbyss>())
        if (r != nullptr && r->abyssNo == abyssNumber) return r;
    return nullptr;
}

const GD::RoomLevel* FloorRow(Engine::ServiceSet* at, std::int32_t abyssNumber, std::int32_t floor) {
    const GD::RoomAbyss* row = AbyssRow(at, abyssNumber);
    if (row == nullptr) return nullptr;
    // Matched by the row's own level value, not by its position in the list, so gaps or another
    // order in the table do no harm.
    for (const GD::RoomLevel* l : row->RoomLevels())
        if (l != nullptr && l->level == floor) return l;
    return nullptr;
}

const GD::RoomStage* FloorStage(Engine::ServiceSet* at, const GD::RoomLevel* level) {
    const GD::IGameData* data = Data(at);
    // Accepts a null floor row, so the result of FloorRow can be passed straight in and a missing
    // floor simply gives no stage.
    if (level == nullptr || data == nullptr) return nullptr;
    return Meta::StageQueries::GetRoomWaveInfo(*data, level->roomID, level->grade, level->level, 1);
}

// ---- the smoke intro ----

namespace IntroAnimationComponents {

void AbyssSmokeIntroAnimationEventListener::Start() {
    auto* animator = gameObject() != nullptr ? gameObject()->GetComponent<Engine::ControllerAnimator>() : nullptr;
    if (animator == nullptr) return;
    // The clip's events only mark what is due: the intro is never changed under its own animator.
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    // The callback holds a plain pointer to this component, so it first asks whether the intro
    // object still exists. Event names other than the two tested here are ignored.
    animator->onEvent = [this, alive](const std::string&, const Engine::AnimationEvent& e) {
        if (alive.expired()) return;
        if (e.function == "Loop") loopDue_ = true;
        else if (e.function == "Finish") finishDue_ = true;
    };
}

// Carries out what the events marked, outside the animator's own call. Loop comes before Finish
// because Finish destroys the intro: when both fall due in one frame, the looping smoke is still
// copied from a live object.
void AbyssSmokeIntroAnimationEventListener::Update() {
    if (loopDue_) {
        loopDue_ = false;
        Loop();
    }
    if (finishDue_) {
        // Cleared before the call, since the component may be gone when Finish returns.
        finishDue_ = false;
        Finish();
    }
}

// Leaves a looping smoke in the intro's place. The copy is added to the intro's parent, beside the
// intro and not under it, so it stays when Finish destroys the intro.
void AbyssSmokeIntroAnimationEventListener::Loop() {
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* parent = self != nullptr ? self->parent() : nullptr;
    Engine::SceneObject* loop = self != nullptr ? AbyssSmokeLoop.Resolve(*self) : nullptr;
    if (parent == nullptr || loop == nullptr) return;
    auto copy = loop->Clone();
    copy->SetName(self->name() + "_Loop");
    Engine::SceneObject& placed = parent->AddChild(std::move(copy));
    placed.SetPosition(self->position());
    auto* from = self->GetComponent<Engine::RectTransform>();
    // The floor view sizes the intro to its figure after cloning it. Both kinds of scale are
    // carried over, so that the loop keeps that size and not the authored one.
    if (auto* to = placed.GetComponent<Engine::RectTransform>(); from != nullptr && to != nullptr) to->localScale = from->localScale;
    if (const auto* scale = self->GetComponent<Engine::LocalTransform>()) Views::TransformOf(placed).localScale = scale->localScale;
    placed.SetActive(true);
    // Started by name from the beginning; a controller without a named default state plays its
    // first state.
    if (auto* animator = placed.GetComponent<Engine::ControllerAnimator>(); animator != nullptr && animator->controller() != nullptr)
        animator->Play(animator->controller()->defaultState.empty() ? animator->controller()->states.front().name : animator->controller()->defaultState, 0);
    // Told last, when the copy is placed, scaled and playing. The floor view uses this to take the
    // loop as the slot's smoke.
    if (loopMade) loopMade(placed);
}

void AbyssSmokeIntroAnimationEventListener::Finish() {
    Engine::SceneObject* self = gameObject();
    // The object removes itself through its parent; an intro without a parent stays as it is.
    if (self != nullptr && self->parent() != nullptr) self->parent()->DestroyChild(*self);
}

}  // namespace IntroAnimationComponents

// ---- the floor view ----

AbyssFloorView::AbyssFloorView(const AbyssFloorView& o)
    : Engine::Behaviour(o), Camera(o.Camera), AbyssSmokeIntro(o.AbyssSmokeIntro), Animator(o.Animator), UnitViews(o.UnitViews),
      SubUnitViews(o.SubUnitViews), AbyssBGList(o.AbyssBGList), particleDownScale(o.particleDownScale) {}

// Switches the camera and its target together: a camera that is off keeps no reference to the
// texture, which can then be released. The screen size is set to the texture's square so that the
// picture is not stretched.
void AbyssFloorView::SetCamera(bool on) {
    if (Engine::SceneObject* o = Obj(Camera))
        if (auto* cam = o->GetComponent<Engine::Camera>()) {
            cam->enabled = on;
            cam->targetTexture = on ? _renderTexture : nullptr;
            if (on) cam->screenWidth = cam->screenHeight = static_cast<float>(kTextureSize);
        }
}

bool AbyssFloorView::CameraOn() const {
    Engine::SceneObject* o = Obj(Camera);
    auto* cam = o != nullptr ? o->GetComponent<Engine::Camera>() : nullptr;
    return cam != nullptr && cam->enabled;
}

// The texture must exist before the camera is switched on, because SetCamera hands the current one
// to it. A new texture is made on each call.
void AbyssFloorView::Init() {
    _renderTexture = std::make_shared<Engine::RenderTexture>();
    _renderTexture->name = "AbyssFloorViewRT";
    _renderTexture->width = _renderTexture->height = kTextureSize;
    SetCamera(true);
    _isInitialized = true;
}

// Sets up the camera at once but loads no figure here. Update brings the figures in over the
// following frames, so the caller can show the texture straight away and the enemies appear in it
// one by one.
void AbyssFloorView::Init(std::vector<const GD::Unit*> gdUnits) {
    Init();
    _gdUnits = std::move(gdUnits);
    // A load waits for the running one; one that would start under a tear-down ends at once.
    startPending_ = true;
}

// Asks for a tear-down that Update carries out slot by slot; the callback runs at its end. While
// one is under way a further call is ignored together with its callback, which keeps a view from
// entering the pool twice.
void AbyssFloorView::CleanUp(std::function<void()> done) {
    if (_isOnCleanUp) return;
    _isOnCleanUp = true;
    cleanIndex_ = 0;
    cleanDone_ = std::move(done);
}

void AbyssFloorView::UpdateAbyssBackgroundImage(std::int32_t abyssNumber) {
    // The number is remembered across uses of a pooled view, so the same abyss needs no switching.
    if (abyssNumber == _abyssNumber) return;
    auto show = [this](std::size_t i, bool on) {
        Engine::SceneObject* bg = i < AbyssBGList.size() ? Obj(AbyssBGList[i]) : nullptr;
        if (bg == nullptr) return;
        for (const char* part : {"Top", "Bottom", "FX_AbyssFog"}) SetActive(bg->Find(part), on);
    };
    // Everything goes off first, because a reused view still shows the background of its last
    // abyss.
    for (std::size_t i = 0; i < AbyssBGList.size(); ++i) show(i, false);
    _abyssNumber = abyssNumber;
    // Abyss numbers start at 1 and the list at 0: abyss 3 shows entry 2. A number beyond the list
    // leaves all backgrounds off.
    if (abyssNumber >= 1) show(static_cast<std::size_t>(abyssNumber - 1), true);
}

void AbyssFloorView::PlayOpeningAnimation() { Trigger(Obj(Animator), "PlayOpening"); }

Engine::SceneObject* AbyssFloorView::Body(std::size_t slot) const {
    // Null for a slot out of range, not yet loaded, or whose figure has been destroyed.
    return slot < slots_.size() ? slots_[slot].body.lock().get() : nullptr;
}
Engine::SceneObject* AbyssFloorView::Smoke(std::size_t slot) const { return slot < slots_.size() ? slots_[slot].smoke.lock().get() : nullptr; }

// Does one step a frame, in a fixed order: begin a waiting load, go on with the running load, then
// tear down. A tear-down therefore does not touch slots in the same frame as a load step.
void AbyssFloorView::Update() {
    if (startPending_ && !_isOnUpdate) {
        startPending_ = false;
        // A load still waiting when a tear-down was asked for is dropped here, and the next frame
        // goes on with the tear-down.
        if (!_isOnCleanUp) {
            _isOnUpdate = true;
            loadIndex_ = 0;
            // Sized by the slots in the scene, not by the units. LoadStep stops at the slot count,
            // so its index stays within this list.
            slots_.assign(UnitViews.size(), {});
        }
        return;
    }
    if (_isOnUpdate) {
        LoadStep();
        return;
    }
    if (_isOnCleanUp) CleanStep();
}

// Loads a unit's figure into the slot's body panel and dresses it. Returns null when the slot, its
// panel, the loader or the figure is missing; the caller decides whether that ends the load.
Engine::SceneObject* AbyssFloorView::LoadFigure(const Engine::ObjectRef& slotRef, const GD::Unit& unit) {
    Engine::SceneObject* slot = Obj(slotRef);
    Engine::SceneObject* panel = slot != nullptr ? slot->Find("BodyPanel") : nullptr;
    const auto& load = Dungeon::DungeonEnv::Of(*this).loadFigure;
    if (panel == nullptr || !load) return nullptr;
    Engine::SceneObject* body = load(unit.prefabPath, *panel);
    if (body == nullptr) return nullptr;
    // The panel outlives the figures loaded into it, so its scale is set anew for each one.
    Views::TransformOf(*panel).localScale = {1, 1, 1};
    body->SetActive(true);
    body->SetLocalPosition({0, 0, 0});
    // The figure as the unit shows on the field, standing over the slot's shadow.
    Views::InterfaceFigure::Dress(*body, unit.bodySkinID, unit.costumeSkins);
    Views::InterfaceFigure::BindShadow(*slot, "BodyPanel", slot->Find("Shadow"), *body);
    return body;
}

// The smoke over a figure is as wide as the figure against the shadow's authored width.
float AbyssFloorView::GetParticleScale(std::size_t i) const {
    // A slot without a bounding box follower counts as scale 1. A measured 1.5 with a
    // particleDownScale of 2 gives 0.75; a particleDownScale of 0 or less is not divided by.
    Engine::SceneObject* slot = i < UnitViews.size() ? Obj(UnitViews[i]) : nullptr;
    const auto* follower = slot != nullptr ? slot->GetComponent<Views::BoundingBoxFollowerComp>() : nullptr;
    const float scale = follower != nullptr ? Views::InterfaceFigure::BoxToShadowScale(*follower, slot->Find("Shadow")) : 1.0f;
    return particleDownScale > 0 ? scale / particleDownScale : scale;
}

// One figure (and its sub-unit) a frame, each with its smoke.
void AbyssFloorView::LoadStep() {
    const std::size_t i = loadIndex_;
    // The shorter list decides: 5 units and 4 slots load 4 figures, and the fifth is left out. The
    // load ends in the frame after the last figure.
    if (i >= _gdUnits.size() || i >= UnitViews.size()) {
        _isOnUpdate = false;
        return;
    }
    const GD::Unit* unit = _gdUnits[i];
    Engine::SceneObject* body = unit != nullptr ? LoadFigure(UnitViews[i], *unit) : nullptr;
    if (body == nullptr) {
        // A figure that does not load ends the load.
        ZR::Log::Warning(std::string("abyss floor view: no figure for ") + (unit != nullptr ? unit->id : std::string("a missing unit")));
        _isOnUpdate = false;
        return;
    }
    // Held weakly, since the figure belongs to the scene; a figure destroyed elsewhere reads as
    // null.
    slots_[i].body = body->Weak();
    // Units of this family bring a second figure, whose row is named by the unit's id with
    // "_SUBUNIT" added. A missing row, slot or figure just leaves it out and the load goes on,
    // unlike a missing main figure.
    if (unit->family == "DOVI" && i < SubUnitViews.size())
        if (const GD::IGameData* data = Data(Engine::ServicesOf(*this)))
            if (const auto* sub = data->Get<GD::Unit>(unit->id + "_SUBUNIT"))
                if (Engine::SceneObject* subBody = LoadFigure(SubUnitViews[i], *sub)) slots_[i].subBody = subBody->Weak();
    if (Engine::SceneObject* smoke = Obj(AbyssSmokeIntro)) {
        Engine::SceneObject* slot = Obj(UnitViews[i]);
        Engine::SceneObject* shadow = slot != nullptr ? slot->Find("Shadow") : nullptr;
        // The smoke is added to the view itself and placed by world position: over the slot's
        // shadow or, without one, at the figure.
        auto copy = smoke->Clone();
        copy->SetName("SmokeIntro_" + std::to_string(i));
        Engine::SceneObject& placed = gameObject()->AddChild(std::move(copy));
        placed.SetPosition(shadow != nullptr ? shadow->position() : body->position());
        const float scale = GetParticleScale(i);
        Views::TransformOf(placed).localScale = {scale, scale, scale};
        placed.SetActive(true);
        slots_[i].smoke = placed.Weak();
        // The looping smoke the intro leaves becomes the slot's, so the tear-down takes it away.
        if (auto* listener = placed.GetComponent<IntroAnimationComponents::AbyssSmokeIntroAnimationEventListener>()) {
            std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
            listener->loopMade = [this, alive, i](Engine::SceneObject& loop) {
                // The view can be torn down before the loop appears, and that empties the slot
                // list. The index is therefore checked when the loop arrives, not only when the
                // listener is set.
                if (!alive.expired() && i < slots_.size()) slots_[i].smoke = loop.Weak();
            };
        }
    }
    ++loadIndex_;
    // A tear-down asked for during the load ends it after this figure. The next frame starts
    // clearing, from the first slot.
    if (_isOnCleanUp) _isOnUpdate = false;
}

// Destroys what the slot holds through the owning parents, then releases the shadows of the slot
// and its sub-unit slot. It does nothing for a slot beyond the list, as in a view that never began
// loading, so the tear-down can walk over the scene's slots without asking first.
void AbyssFloorView::ClearSlot(std::size_t i) {
    if (i >= slots_.size()) return;
    for (auto* w : {&slots_[i].body, &slots_[i].subBody, &slots_[i].smoke}) {
        // The lock keeps the object alive while its parent drops it; an object already gone is
        // skipped.
        if (auto o = w->lock(); o && o->parent()) o->parent()->DestroyChild(*o);
        w->reset();
    }
    if (Engine::SceneObject* slot = i < UnitViews.size() ? Obj(UnitViews[i]) : nullptr)
        Views::InterfaceFigure::UnbindShadow(*slot, "BodyPanel", slot->Find("Shadow"));
    if (Engine::SceneObject* sub = i < SubUnitViews.size() ? Obj(SubUnitViews[i]) : nullptr)
        Views::InterfaceFigure::UnbindShadow(*sub, "BodyPanel", sub->Find("Shadow"));
}

// One slot a frame, then the camera and texture go and the callback runs.
void AbyssFloorView::CleanStep() {
    // Spreads the destruction over frames: with 6 slots the callback runs in the seventh step.
    if (cleanIndex_ < UnitViews.size()) {
        ClearSlot(cleanIndex_++);
        return;
    }
    _isOnCleanUp = false;
    _renderTexture.reset();
    SetCamera(false);
    _isInitialized = false;
    _gdUnits.clear();
    slots_.clear();
    // The callback is moved out and the members are reset before it runs. It may put the view back
    // to use at once, and nothing done here afterwards would overwrite the new state.
    auto done = std::move(cleanDone_);
    cleanDone_ = nullptr;
    if (done) done();
}

namespace {

// Shared by all users of the pool. The views belong to the scene, so the pool holds them weakly
// and forgets one that the scene has destroyed.
struct FloorViewPool {
    std::vector<std::weak_ptr<Engine::SceneObject>> idle;
    std::int32_t created = 0;
};

FloorViewPool& Pool() {
    static FloorViewPool pool;
    return pool;
}

}  // namespace

// Gives the view returned last, dropping destroyed entries on the way, and has a new one made when
// none is left. The result can be null, and the menu then goes without its enemy picture.
AbyssFloorView* AbyssFloorViewPool::Take(Engine::ServiceSet* at) {
    FloorViewPool& pool = Pool();
    while (!pool.idle.empty()) {
        auto o = pool.idle.back().lock();
        pool.idle.pop_back();
        if (auto* v = o != nullptr ? o->GetComponent<AbyssFloorView>() : nullptr) return v;
    }
    const auto& make = Dungeon::DungeonEnv::Of(at).createFloorView;
    Engine::SceneObject* o = make ? make() : nullptr;
    auto* view = o != nullptr ? o->GetComponent<AbyssFloorView>() : nullptr;
    if (view == nullptr) {
        ZR::Log::Warning(std::string("the interface package has no ") + AbyssFloorView::kTemplate + "; the abyss shows no enemies");
        return nullptr;
    }
    ++pool.created;
    // Views made by the pool stand at different heights, 150 apart: the first at 300, the second
    // at 450. Two views alive at once do not stand on the same spot.
    o->SetPosition({-200.0f, static_cast<float>(pool.created + 1) * 150.0f, 0.0f});
    return view;
}

// The view joins the idle list only when its tear-down has finished, some frames later. A Take in
// between gives another view and not one that is still being cleared.
void AbyssFloorViewPool::Return(AbyssFloorView* view) {
    if (view == nullptr || view->gameObject() == nullptr) return;
    std::weak_ptr<Engine::SceneObject> alive = view->gameObject()->Weak();
    view->CleanUp([alive] { Pool().idle.push_back(alive); });
}

std::size_t AbyssFloorViewPool::IdleCount() {
    std::size_t n = 0;
    // Destroyed views stay in the list until Take reaches them, so they are skipped in the count.
    for (const auto& w : Pool().idle) n += w.expired() ? 0 : 1;
    return n;
}

std::int32_t AbyssFloorViewPool::Created() { return Pool().created; }

// Forgets the idle views and starts the count, and with it the placing, from the beginning. The
// views themselves are not destroyed.
void AbyssFloorViewPool::Reset() { Pool() = {}; }

// ---- the buff button ----

BuffButton::~BuffButton() { CleanUp(); }

std::int32_t BuffButton::Level() const { return WorldBuffLevel(Engine::ServicesOf(*this), _buffType); }

// Shows the current level at once and then follows the World's buff changes. It registers only
// when not yet listening, so a repeated Init does not add a second registration.
void BuffButton::Init(std::int32_t abyssNumber, const std::string& buffType) {
    _abyssNumber = abyssNumber;
    _buffType = buffType;
    initialized_ = true;
    Refresh();
    if (WorldEntity* l = ListenerEntity(Engine::ServicesOf(*this)); l != nullptr && listeningOn_ == nullptr) {
        l->AddWorldInfiDgnAnyAbyssBuffListener(this);
        listeningOn_ = l;
    }
}

// Can be called more than once, and the destructor relies on that. The stored entity is compared
// with the World's current one before it is used, so a registration on an entity that is no longer
// the current one is simply forgotten.
void BuffButton::CleanUp() {
    initialized_ = false;
    if (listeningOn_ != nullptr && listeningOn_ == ListenerEntity(Engine::ServicesOf(*this)) &&
        listeningOn_->hasWorldInfiDgnAnyAbyssBuffListener())
        listeningOn_->RemoveWorldInfiDgnAnyAbyssBuffListener(this);
    listeningOn_ = nullptr;
}

void BuffButton::Refresh() {
    if (gameObject() == nullptr) return;
    const std::int32_t level = Level();
    SetText(LevelText.Resolve(*gameObject()), TextOf(gameObject(), "LEVEL", {level}));
    if (Engine::ParamAnimator* a = AnimatorOn(Animator.Resolve(*gameObject()))) a->SetInteger("Level", level);
}

void BuffButton::OnEnable() {
    // Before Init there is no buff kind to ask about. Afterwards the animator is given the current
    // level again whenever the button is shown.
    if (!initialized_ || gameObject() == nullptr) return;
    if (Engine::ParamAnimator* a = AnimatorOn(Animator.Resolve(*gameObject()))) a->SetInteger("Level", Level());
}

void BuffButton::OnWorldInfiDgnAnyAbyssBuff(WorldEntity*, const std::shared_ptr<std::vector<ContextRecord::RoomMgrInfiDgnBuff>>&) { Refresh(); }

void BuffButton::OnPointerClick(Engine::PointerEventData& e) {
    // Read at the press, so the tooltip matches the World even if the level has just changed.
    // Level 0 has no effect to describe and gives a toast instead.
    const std::int32_t level = Level();
    if (level == 0) {
        Toast(Engine::ServicesOf(*this), "TOASTMSG_DUNGEON_EFFECT_LEVEL_ZERO");
        return;
    }
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenTextTooltip(e.position, BuffTitle(gameObject(), _buffType, level),
                             BuffEffectText(Engine::ServicesOf(*this), _abyssNumber, _buffType, level));
}

// ---- the buff information popup ----

void BuffIcon::Init(std::int32_t abyssNumber, const std::string& buffType, std::int32_t level) {
    _abyssNumber = abyssNumber;
    _buffType = buffType;
    // The icon keeps the level it was given and does not follow later changes; the popup gives it
    // a fresh one when it opens.
    level_ = level;
    if (gameObject() != nullptr) SetText(LevelText.Resolve(*gameObject()), TextOf(gameObject(), "LEVEL", {level}));
}

void BuffIcon::OnPointerClick(Engine::PointerEventData& e) {
    if (level_ == 0) return;
    if (UIBattle* hub = UIBattle::Of(*this))
        hub->OpenTextTooltip(e.position, BuffTitle(gameObject(), _buffType, level_),
                             BuffEffectText(Engine::ServicesOf(*this), _abyssNumber, _buffType, level_));
}

void AbyssBuffInfoPopup::Start() {
    ModalUI::Start();
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (!bound_) {
        bound_ = true;
        OnClick(CloseButton.Resolve(*self), [this] { CloseModal(); });
    }
    const std::int32_t abyssNumber = WorldAbyss(Engine::ServicesOf(*this)).first;
    // Kinds and icons are paired by position, and the shorter list ends the loop. An icon at level
    // 0 is hidden and not set up.
    for (std::size_t i = 0; i < BuffTypes.size() && i < BuffIcons.size(); ++i) {
        auto* icon = BuffIcons[i].ResolveComponent<BuffIcon>(*self);
        if (icon == nullptr) continue;
        const std::int32_t level = WorldBuffLevel(Engine::ServicesOf(*this), BuffTypes[i]);
        icon->gameObject()->SetActive(level != 0);
        if (level != 0) icon->Init(abyssNumber, BuffTypes[i], level);
    }
}

// ---- the buff pick ----

AbyssBattleBuffSelect::~AbyssBattleBuffSelect() { *alive_ = false; }

// Start and Init both come here, in whichever order they run. The flag keeps the listeners from
// being added twice, which would handle one press twice.
void AbyssBattleBuffSelect::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(SelectButton.Resolve(*self), [this] { OnClickSelectButton(); });
    for (std::size_t i = 0; i < BuffToggles.size() && i < BuffTypes.size(); ++i)
        if (auto* toggle = BuffToggles[i].ResolveComponent<BaseToggle>(*self)) {
            // Each listener needs its own copy of the kind, because it outlives the loop. Only a
            // toggle turning to Selected counts; one turning off does not clear the choice, so the
            // order in which two toggles report a switch does not matter.
            const std::string kind = BuffTypes[i];
            toggle->ToggleStateChangedEvent.AddListener(
                [this, kind](BaseToggle::ToggleState state) { OnBuffToggleStateChanged(kind, state == BaseToggle::ToggleState::Selected); });
        }
}

void AbyssBattleBuffSelect::Start() {
    ModalUI::Start();
    Bind();
    Init(WorldAbyss(Engine::ServicesOf(*this)).first);
}

// Prepares the popup for one pick. The main screen calls it again on the open popup when another
// pick is due: the chosen kind stays, but its effect text and the level texts are read again, and
// the select button can send once more.
void AbyssBattleBuffSelect::Init(std::int32_t abyssNumber) {
    Bind();
    _abyssNumber = abyssNumber;
    sent_ = false;
    SetSelectedBuffType(_selectedBuffType);
    UpdateBuffLevelTexts();
}

void AbyssBattleBuffSelect::UpdateBuffLevelTexts() {
    if (gameObject() == nullptr) return;
    // The text shows the level that the pick would lead to: a kind held at level 2 reads 3, and
    // one not held reads 1.
    for (std::size_t i = 0; i < BuffTypes.size() && i < BuffLevelTexts.size(); ++i)
        SetText(BuffLevelTexts[i].Resolve(*gameObject()),
                TextOf(gameObject(), "LEVEL", {WorldBuffLevel(Engine::ServicesOf(*this), BuffTypes[i]) + 1}));
}

void AbyssBattleBuffSelect::OnBuffToggleStateChanged(const std::string& kind, bool on) {
    if (on) SetSelectedBuffType(kind);
}

void AbyssBattleBuffSelect::SetSelectedBuffType(const std::string& kind) {
    _selectedBuffType = kind;
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    // With no kind chosen the button is dark and the alarm text takes the place of the effect
    // text. A press is still answered then, with a toast.
    const bool none = kind.empty();
    if (auto* b = SelectButton.ResolveComponent<DarkableButton>(*self))
        b->SetButtonState(none ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
    SetActive(SelectAlarmTextPanel.Resolve(*self), none);
    SetActive(EffectDescTextPanel.Resolve(*self), !none);
    if (!none)
        SetText(EffectDescText.Resolve(*self), BuffEffectText(Engine::ServicesOf(*this), _abyssNumber, kind,
                                                              WorldBuffLevel(Engine::ServicesOf(*this), kind) + 1));
}

// Sends the chosen kind's next level to the server. The World changes only with the reply, so a
// refused pick leaves the levels as they were.
void AbyssBattleBuffSelect::OnClickSelectButton() {
    if (_selectedBuffType.empty()) {
        Toast(Engine::ServicesOf(*this), "DUNGEON_EFFECT_LIST_CHOISE_DESC01");
        return;
    }
    World::WorldFacade* world = WorldOf(Engine::ServicesOf(*this));
    const GD::IGameData* data = Data(Engine::ServicesOf(*this));
    // The flag holds off a second press while a request is out, which would otherwise ask for the
    // same level twice.
    if (world == nullptr || data == nullptr || sent_) return;
    const std::int32_t next = WorldBuffLevel(Engine::ServicesOf(*this), _selectedBuffType) + 1;
    // A kind at its highest level has no next row: the tap does nothing.
    if (data->Get<GD::AbyssBuff>(GD::AbyssBuff::GetAbyssBuffID(_abyssNumber, _selectedBuffType, next)) == nullptr) return;
    ZR::Param::InfiDgnSelectBuff request;
    request.abyssNo = _abyssNumber;
    request.buffSpe = _selectedBuffType;
    request.nextBuffLv = next;
    sent_ = true;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kCmd, false);
    using E = ZR::Endpoint::InfidgnSelectBuff;
    World::ReplySteps<E> steps;
    // The popup can be destroyed while the request is out. The callbacks read this flag before
    // they touch any member, and they use the captured services to close the loading window even
    // when the popup is gone.
    std::weak_ptr<bool> alive = alive_;
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kCmd);
        if (auto a = alive.lock(); a && *a) sent_ = false;
    };
    steps.onSuccess = [this, alive, world, services = Engine::ServicesOf(*this)](const E::Reply& reply) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kCmd);
        // Done before the popup is checked, because the server has already granted the buff: the
        // World must take it even when nobody is left to show it.
        world->Context().ReplaceWorldInfiDgnAbyssBuff(BuffsOf(reply.buffs));
        PlaySfx("UI_POSITIVE_POPUP");
        if (auto a = alive.lock(); !a || !*a) return;
        // Reset before the event, since a listener may prepare the popup for another pick or close
        // it. The event comes last because the popup may be gone afterwards.
        sent_ = false;
        UpdateBuffLevelTexts();
        BuffSelectedEvent.Invoke();
    };
    world->SendSeq<E>(request, std::move(steps));
}

// ---- the buff reset ----

ResetAbyssBuffPopup::~ResetAbyssBuffPopup() { *alive_ = false; }

void ResetAbyssBuffPopup::Start() {
    ModalUI::Start();
    // Binds the two buttons once, and then reads the price for the abyss the World stands in.
    if (!bound_ && gameObject() != nullptr) {
        bound_ = true;
        OnClick(ResetButton.Resolve(*gameObject()), [this] { OnClickResetButton(); });
        OnClick(CloseButton.Resolve(*gameObject()), [this] { CloseModal(); });
    }
    Init(WorldAbyss(Engine::ServicesOf(*this)).first);
}

void ResetAbyssBuffPopup::Init(std::int32_t abyssNumber) {
    _abyssNumber = abyssNumber;
    const GD::IGameData* data = Data(Engine::ServicesOf(*this));
    const auto* cost = data != nullptr ? data->Get<GD::ConstValu>("ABYSS_BUFF_RESET_COST") : nullptr;
    // Without a price in the tables the board stays as it was authored, and the reset button
    // refuses to send for the same reason.
    if (cost == nullptr || cost->valuObj == nullptr || gameObject() == nullptr) return;
    if (auto* board = CostBoard.ResolveComponent<UI::CostBoard>(*gameObject())) {
        board->UnsetCostValu(*cost->valuObj);
        board->SetCostValu(*cost->valuObj, true);
    }
}

// Checks the price against what the World holds before anything is sent, so a player who cannot
// pay gets a toast without waiting for the server.
void ResetAbyssBuffPopup::OnClickResetButton() {
    World::WorldFacade* world = WorldOf(Engine::ServicesOf(*this));
    const GD::IGameData* data = Data(Engine::ServicesOf(*this));
    const auto* cost = data != nullptr ? data->Get<GD::ConstValu>("ABYSS_BUFF_RESET_COST") : nullptr;
    if (world == nullptr || cost == nullptr || cost->valuObj == nullptr || sent_) return;
    if (!World::HasConsumable(*world, *cost->valuObj)) {
        if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenValuNotEnoughToastMessage({*cost->valuObj});
        return;
    }
    ZR::Param::InfiDgnResetBuff request;
    request.abyssNo = _abyssNumber;
    // The game-log record of the reset: the price and the buffs held now; the buffs of the
    // reply join it when the reset succeeds.
    auto record = std::make_shared<ZR::GameLog::LogData::effect_reset>();
    // Taken before the request is sent: a successful reply replaces the World's buffs, and the old
    // levels could no longer be read.
    record->AddOldEffectData(
        World::GameLogRecord::BlessDataOf(_abyssNumber, World::GameLogRecord::HeldBuffLevels(world->Context())));
    record->AddPrData(ZR::GameLog::LogData::Util::CommonKeyDataUtil::GetPrData(*cost->valuObj));
    // Also taken now, so the log entry written on success carries the account as it stood before
    // the reset.
    const World::GameLogRecord::AccountValues account = world->LogAccountValues();
    sent_ = true;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kCmd, false);
    using E = ZR::Endpoint::InfidgnResetBuff;
    World::ReplySteps<E> steps;
    std::weak_ptr<bool> alive = alive_;
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kCmd);
        if (auto a = alive.lock(); a && *a) sent_ = false;
    };
    steps.onSuccess = [this, alive, world, record, account,
                       services = Engine::ServicesOf(*this)](const E::Reply& reply) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kCmd);
        std::vector<World::GameLogRecord::BuffLevel> now;
        // The levels after the reset come from the reply, not from the World, so the log entry is
        // complete before the World is updated.
        for (const auto& b : reply.buffs) now.push_back({b.spe, b.level});
        record->AddCurEffectData(World::GameLogRecord::BlessDataOf(reply.abyssNo, now));
        world->WriteLog(World::GameLogRecord::FromCatalogue(*record, account));
        world->Context().ReplaceWorldInfiDgnAbyssBuff(BuffsOf(reply.buffs));
        PlaySfx("UI_POSITIVE_POPUP");
        // The log and the World are settled by now whether or not the popup still exists; only the
        // event needs it. The sent flag stays set, so one popup makes one successful reset.
        if (auto a = alive.lock(); !a || !*a) return;
        AbyssBuffResetedEvent.Invoke();
    };
    world->SendSeq<E>(request, std::move(steps));
}

// ---- the main screen ----

AbyssMenu::AbyssMenu(const AbyssMenu& o)
    : MenuUI(o), RawImage(o.RawImage), AbyssNameText(o.AbyssNameText), FloorNumberText(o.FloorNumberText), ChallengeButton(o.ChallengeButton),
      GoToNextAbyssButton(o.GoToNextAbyssButton), GoToNextAbyssButtonText(o.GoToNextAbyssButtonText), ResetButton(o.ResetButton),
      BackButton(o.BackButton), Animator(o.Animator), AnimationFinishedEventListener(o.AnimationFinishedEventListener), buffTypes(o.buffTypes),
      BuffButtons(o.BuffButtons), FloorPanels(o.FloorPanels) {}

AbyssMenu::~AbyssMenu() {
    *alive_ = false;
    // The view goes back to the pool while the menu's object can still be reached; the listeners
    // are taken off after that. The World listener is removed only if Start had added it.
    ReturnFloorView();
    Engine::SceneObject* self = gameObject();
    if (self != nullptr && UI::GameInst::EventManager != nullptr)
        UI::GameInst::EventManager->StopListening<IAbyssBattleClearEventHandler>(*self);
    if (listening_) {
        WorldEntity* ui = ListenerEntity(Engine::ServicesOf(*this));
        if (ui != nullptr && ui->hasWorldInfiDgnAnyAbyssListener()) ui->RemoveWorldInfiDgnAnyAbyssListener(this);
    }
}

void AbyssMenu::ReturnFloorView() {
    // The scene may have destroyed the view already, and then there is nothing to return. The
    // stored pointer must not be used without this check.
    if (_abyssFloorView != nullptr && !floorViewAlive_.expired()) AbyssFloorViewPool::Return(_abyssFloorView);
    _abyssFloorView = nullptr;
    floorViewAlive_.reset();
    if (Engine::SceneObject* self = gameObject())
        if (Engine::SceneObject* raw = RawImage.Resolve(*self))
            if (auto* image = raw->GetComponent<Engine::RawImage>()) image->renderTexture.reset();
}

void AbyssMenu::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(ChallengeButton.Resolve(*self), [this] { OnClickChallengeButton(); });
    OnClick(GoToNextAbyssButton.Resolve(*self), [this] { OnClickGoToNextAbyssButton(); });
    OnClick(ResetButton.Resolve(*self), [this] { OnClickResetButton(); });
    OnClick(BackButton.Resolve(*self), [this] { OnClickBack(); });
    // The screen's animator tells the listener when the move animation has ended.
    Engine::SceneObject* relay = AnimationFinishedEventListener.Resolve(*self);
    auto* listener = relay != nullptr ? relay->GetComponent<UI::AnimationFinishedEventListener>() : nullptr;
    Engine::SceneObject* animated = Animator.Resolve(*self);
    auto* animator = animated != nullptr ? animated->GetComponent<Engine::ControllerAnimator>() : nullptr;
    if (listener != nullptr && animator != nullptr) {
        // A handler already set on the animator is called first and kept working; replacing it
        // would silence whoever set it.
        auto previous = animator->onEvent;
        std::weak_ptr<Engine::SceneObject> relayAlive = relay->Weak();
        animator->onEvent = [previous, listener, relayAlive](const std::string& state, const Engine::AnimationEvent& e) {
            if (previous) previous(state, e);
            if (e.function == "OnFinish" && !relayAlive.expired()) listener->OnFinish();
        };
    }
}

void AbyssMenu::Start() {
    Bind();
    const auto [number, level] = WorldAbyss(Engine::ServicesOf(*this));
    // Comes before the rest because it builds the plan. The buff pick below refuses to open when
    // the plan says that the abyss is finished, and the opening animation needs the floor view
    // taken here.
    Init(number, level);
    if (WorldEntity* ui = ListenerEntity(Engine::ServicesOf(*this))) {
        ui->AddWorldInfiDgnAnyAbyssListener(this);
        listening_ = true;
    }
    if (UI::GameInst::EventManager != nullptr)
        UI::GameInst::EventManager->StartListening<IAbyssBattleClearEventHandler>(*gameObject());
    // A pick still owed to the player, for example one left open earlier, is offered as soon as
    // the screen opens.
    if (World::WorldFacade* world = WorldOf(Engine::ServicesOf(*this));
        world != nullptr && World::IsReadyForTheNextAbyssBuff(*world))
        OpenAbyssBattleBuffSelect();
    Trigger(Animator.Resolve(*gameObject()), "PlayOpening");
    if (_abyssFloorView != nullptr && !floorViewAlive_.expired()) _abyssFloorView->PlayOpeningAnimation();
    FitRawImage();
}

// The floor view's square picture keeps its shape: the raw image's shorter side drives the other.
void AbyssMenu::FitRawImage() {
    Engine::SceneObject* raw = gameObject() != nullptr ? RawImage.Resolve(*gameObject()) : nullptr;
    auto* fitter = raw != nullptr ? raw->GetComponent<Engine::AspectRatioFitter>() : nullptr;
    const auto* rect = raw != nullptr ? raw->GetComponent<Engine::RectTransform>() : nullptr;
    if (fitter == nullptr || rect == nullptr) return;
    Engine::Vector2 corners[4];
    rect->GetCanvasCorners(corners);
    // Corners 0 and 2 are opposite each other, so their differences give both sides; the absolute
    // value makes their order irrelevant.
    const float width = std::fabs(corners[2].x - corners[0].x), height = std::fabs(corners[2].y - corners[0].y);
    // A 300 by 400 image keeps its height and takes its width from it; a 400 by 300 one keeps its
    // width. Equal sides count as the second case.
    fitter->aspectMode = width < height ? Engine::AspectRatioFitter::AspectMode::HeightControlsWidth
                                        : Engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    Engine::ApplyAspectRatio(*raw);
}

// Rebuilds the whole screen from the World's abyss and cleared floor. Start runs it once, and the
// abyss listener runs it on each later change, so everything it sets up must bear being set up
// again.
void AbyssMenu::Init(std::int32_t clearedAbyssNumber, std::int32_t clearedAbyssFloorNumber) {
    Bind();
    Engine::SceneObject* self = gameObject();
    _clearedAbyssNumber = clearedAbyssNumber;
    _clearedAbyssFloorNumber = clearedAbyssFloorNumber;
    const GD::RoomAbyss* row = AbyssRow(Engine::ServicesOf(*this), clearedAbyssNumber);
    // A missing row counts as 0 floors, which makes the plan treat the abyss as finished and hides
    // the challenge button.
    plan_ = PlanMenu(clearedAbyssNumber, clearedAbyssFloorNumber, row != nullptr ? row->levelCount : 0,
                     AbyssRow(Engine::ServicesOf(*this), clearedAbyssNumber + 1) != nullptr);

    for (std::size_t i = 0; i < buffTypes.size() && i < BuffButtons.size(); ++i)
        if (auto* button = BuffButtons[i].ResolveComponent<BuffButton>(*self)) {
            // A button already set up is released first, so that it registers again on the World's
            // current listener entity.
            if (button->IsInitialized()) button->CleanUp();
            button->Init(plan_.abyssNumber, buffTypes[i]);
        }

    // The next floor's first wave, in the floor view.
    std::vector<const GD::Unit*> units;
    // With the abyss finished the list stays empty, and the view shows its background without
    // enemies.
    if (!plan_.lastFloorCleared && !plan_.lastAbyssCleared)
        if (const GD::RoomStage* stage = FloorStage(
                Engine::ServicesOf(*this), FloorRow(Engine::ServicesOf(*this), plan_.abyssNumber, plan_.floorNumber)))
            if (const GD::IGameData* data = Data(Engine::ServicesOf(*this)))
                for (const auto& info : stage->WaveSpawnInfo.GetAllUnitInfos(false))
                    if (const auto* unit = data->Get<GD::Unit>(info.UnitID)) units.push_back(unit);
    // The old view is only beginning its tear-down here and is not yet back in the pool, so the
    // Take below gives a different one.
    ReturnFloorView();
    if (AbyssFloorView* view = AbyssFloorViewPool::Take(Engine::ServicesOf(*this))) {

        _abyssFloorView = view;
        floorViewAlive_ = view->gameObject()->Weak();
        PlaySfx("UI_ABYSS_ENEMYIN");
        view->Init(std::move(units));
        // Picture and name follow the abyss the World stands in, not the planned one: with the top
        // floor of abyss 2 cleared, both still show abyss 2 until the player moves on.
        view->UpdateAbyssBackgroundImage(clearedAbyssNumber);
        if (Engine::SceneObject* raw = RawImage.Resolve(*self)) {
            raw->SetActive(true);
            if (auto* image = raw->GetComponent<Engine::RawImage>()) image->renderTexture = view->RenderTexture();
        }
    }

    SetText(AbyssNameText.Resolve(*self),
            TextOf(gameObject(), "ABYSS_TOWER_NAME_" + std::to_string(clearedAbyssNumber)));
    // One of the two buttons shows at a time, since the plan marks the last abyss as cleared only
    // together with its last floor.
    SetActive(ChallengeButton.Resolve(*self), !plan_.lastFloorCleared);
    SetActive(GoToNextAbyssButton.Resolve(*self), plan_.lastFloorCleared || plan_.lastAbyssCleared);
    if (auto* next = GoToNextAbyssButton.ResolveComponent<DarkableButton>(*self))
        next->SetButtonState(plan_.lastAbyssCleared ? DarkableButton::ButtonState::Dark : DarkableButton::ButtonState::Normal, false);
    SetText(GoToNextAbyssButtonText.Resolve(*self),
            TextOf(gameObject(), plan_.lastAbyssCleared ? "DUNGEON_Abyss_Clear" : "DUNGEON_ABYSS_NEXT_ABYSS"));
    UpdateFloorPanels(plan_.floorNumber);
}

void AbyssMenu::UpdateFloorPanels(std::int32_t floorNumber) {
    const GD::RoomAbyss* row = AbyssRow(Engine::ServicesOf(*this), plan_.abyssNumber);
    // After the last abyss the planned number has no row, and the floor count is taken from the
    // first abyss instead.
    if (row == nullptr) row = AbyssRow(Engine::ServicesOf(*this), 1);
    ladder_ = Ladder(floorNumber, row != nullptr ? row->levelCount : 0, FloorPanels.size());
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    for (std::size_t i = 0; i < FloorPanels.size(); ++i) {
        Engine::SceneObject* panel = FloorPanels[i].Resolve(*self);
        if (panel == nullptr) continue;
        Engine::SceneObject* label = panel->Find("Text");
        // A panel without a "Text" child carries the caption itself.
        SetText(label != nullptr ? label : panel, TextOf(gameObject(), "ABYSS_FLOOR", {ladder_[i].floor}));
        // An inert panel keeps its place with every component of its own off (and its text's).
        for (Engine::SceneObject* part : {panel, label})
            if (part != nullptr)
                for (const auto& c : part->components()) {
                    if (auto* g = dynamic_cast<Engine::Graphic*>(c.get())) g->enabled = ladder_[i].enabled;
                    if (auto* b = dynamic_cast<Engine::Behaviour*>(c.get())) b->enabled = ladder_[i].enabled;
                }
    }
}

// Reached when the World's abyss changes, also from this screen's own move to the next abyss.
void AbyssMenu::OnWorldInfiDgnAnyAbyss(WorldEntity*, std::int32_t number, std::int32_t level) { Init(number, level); }

// Sent after a won battle. By then the plan may already name the next floor, so going on just
// opens the lobby for it, as a press on the challenge button does.
void AbyssMenu::OnClearBattleWithGotoNext(bool bGotoNext) {
    if (bGotoNext) OnClickChallengeButton();
    else ShowDungeonAbyssMenuAfterVictory();
}

void AbyssMenu::ShowDungeonAbyssMenuAfterVictory() {
    // With the abyss finished there is no next floor to move to, and the screen stays as Init drew
    // it.
    if (!plan_.lastFloorCleared) PlayGoToNextFloorAnimation();
}

void AbyssMenu::PlayGoToNextFloorAnimation() {
    PlaySfx("UI_ABYSS_NEXTFLOOR");
    Trigger(Animator.Resolve(*gameObject()), "PlayMoving");
    if (_abyssFloorView != nullptr && !floorViewAlive_.expired()) _abyssFloorView->PlayOpeningAnimation();
    // The ladder steps back one floor for the move: if floor 6 is next, it is drawn around 5 while
    // the animation plays and around 6 when it has ended.
    UpdateFloorPanels(plan_.floorNumber - 1);
    // Once the move has played, the ladder is drawn around the next floor; without the relay or
    // a clip to play it is drawn at once.
    Engine::SceneObject* relay = AnimationFinishedEventListener.Resolve(*gameObject());
    auto* listener = relay != nullptr ? relay->GetComponent<UI::AnimationFinishedEventListener>() : nullptr;
    Engine::SceneObject* animated = Animator.Resolve(*gameObject());
    auto* animator = animated != nullptr ? animated->GetComponent<Engine::ControllerAnimator>() : nullptr;
    if (listener == nullptr || animator == nullptr || animator->controller() == nullptr) {
        UpdateFloorPanels(plan_.floorNumber);
        return;
    }
    // A move played earlier left its listener here; without this they would pile up, one for each
    // move.
    listener->AnimationFinisehdEvent.RemoveAllListeners();
    std::weak_ptr<bool> alive = alive_;
    listener->AnimationFinisehdEvent.AddListener([this, alive] {
        // The floor is read when the animation ends, so a plan rebuilt during the move is the one
        // that is drawn.
        if (auto a = alive.lock(); a && *a) UpdateFloorPanels(plan_.floorNumber);
    });
}

void AbyssMenu::OnClickChallengeButton() {
    if (plan_.lastFloorCleared) return;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu(AbyssLobby::kTemplate) : nullptr;
    // The lobby learns its floor only after it has been pushed. If the menu could not be opened,
    // nothing else has changed.
    if (auto* lobby = menu != nullptr ? menu->GetComponent<AbyssLobby>() : nullptr) lobby->Init(plan_.abyssNumber, plan_.floorNumber);
}

// Asks the server to move to the next abyss. The screen changes only through the World, once the
// reply has been written there.
void AbyssMenu::OnClickGoToNextAbyssButton() {
    if (plan_.lastAbyssCleared) {
        Toast(Engine::ServicesOf(*this), "POPUP_DUNGEON_ABYSS_CLEAR");
        return;
    }
    World::WorldFacade* world = WorldOf(Engine::ServicesOf(*this));
    if (world == nullptr || gotoNextSent_) return;
    const GD::RoomAbyss* row = AbyssRow(Engine::ServicesOf(*this), WorldAbyss(Engine::ServicesOf(*this)).first);
    // Asked of the World again at the press, because the plan may be older: the World must still
    // stand in the abyss shown, have a next one, and have cleared the last floor, such as 10 of
    // 10.
    if (!World::IsInAbyssNo(*world, _clearedAbyssNumber) || !World::HasNextAbyssNo(*world) || row == nullptr ||
        World::GetAbyssLevel(*world) < row->levelCount)
        return;
    ZR::Param::InfiDgnGotoNext request;
    request.nextAbyssNo = WorldAbyss(Engine::ServicesOf(*this)).first + 1;
    gotoNextSent_ = true;
    if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenLoadingWindow(kGotoNextCmd, false);
    using E = ZR::Endpoint::InfidgnGotoNext;
    World::ReplySteps<E> steps;
    std::weak_ptr<bool> alive = alive_;
    steps.onNotOK = [this, alive, services = Engine::ServicesOf(*this)](const E::Reply&) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kGotoNextCmd);
        if (auto a = alive.lock(); a && *a) gotoNextSent_ = false;
    };
    steps.onSuccess = [this, alive, world, services = Engine::ServicesOf(*this)](const E::Reply& reply) {
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(kGotoNextCmd);
        // The menu may have closed in the meantime, so the flag is touched only after the check;
        // the World is updated either way.
        if (auto a = alive.lock(); a && *a) gotoNextSent_ = false;
        // The buffs come before the abyss. Replacing the abyss makes the listener run Init, whose
        // buff buttons read the levels at once and would otherwise show those of the abyss just
        // left.
        world->Context().ReplaceWorldInfiDgnAbyssBuff(BuffsOf(reply.buffs));
        // The abyss listener rebuilds the screen.
        world->Context().ReplaceWorldInfiDgnAbyss(reply.nextAbyssNo, reply.level);
    };
    world->SendSeq<E>(request, std::move(steps));
}

void AbyssMenu::OnClickResetButton() {
    std::int32_t sum = 0;
    // The levels of the menu's kinds are added up; a sum of 0 means that there is nothing to
    // reset, and the popup with its price is not opened.
    for (const std::string& kind : buffTypes) sum += WorldBuffLevel(Engine::ServicesOf(*this), kind);
    if (sum < 1) {
        Toast(Engine::ServicesOf(*this), "POPUP_DUNGEON_EFFECT_ RESET_NOEFFECT");
        return;
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(ResetAbyssBuffPopup::kTemplate, true, "") : nullptr;
    auto* popup = modal != nullptr ? modal->GetComponent<ResetAbyssBuffPopup>() : nullptr;
    if (popup == nullptr) return;
    // Two separate checks: the popup may close before the event, and the menu may be gone while
    // the popup is still open.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<Engine::SceneObject> popupAlive = modal->Weak();
    popup->AbyssBuffResetedEvent.AddListener([this, alive, popupAlive] {
        if (auto o = popupAlive.lock())
            if (auto* p = o->GetComponent<ResetAbyssBuffPopup>()) p->CloseModal();
        // Runs after the popup has been told to close, so the new pick is not opened over it.
        if (auto a = alive.lock(); a && *a) OpenAbyssBattleBuffSelect();
    });
}

void AbyssMenu::OpenAbyssBattleBuffSelect() {
    // A finished abyss has no floor left on which a buff would help, so no pick is offered.
    if (plan_.lastFloorCleared) return;
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(AbyssBattleBuffSelect::kTemplate, true, "") : nullptr;
    auto* pick = modal != nullptr ? modal->GetComponent<AbyssBattleBuffSelect>() : nullptr;
    if (pick == nullptr) return;
    // The listener reaches everything through the popup and captures nothing of the menu, so it
    // still works when the menu has closed.
    std::weak_ptr<Engine::SceneObject> pickAlive = modal->Weak();
    // Every due pick is made before the popup closes.
    pick->BuffSelectedEvent.AddListener([pickAlive] {
        auto o = pickAlive.lock();
        auto* p = o != nullptr ? o->GetComponent<AbyssBattleBuffSelect>() : nullptr;
        if (p == nullptr) return;
        World::WorldFacade* world = WorldOf(Engine::ServicesOf(*p));
        // The World is asked again after each pick: with two due, the first prepares the popup for
        // the second, and the second closes it.
        if (world != nullptr && World::IsReadyForTheNextAbyssBuff(*world))
            p->Init(WorldAbyss(Engine::ServicesOf(*p)).first);
        else p->CloseModal();
    });
}

void AbyssMenu::OnClickBack() {
    Controllers::AudioController::StopNowPlayingInsertSFX();
    if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION);
    CloseMenu();
}

// ---- the lobby ----

AbyssLobby::AbyssLobby(const AbyssLobby& o)
    : MenuUI(o), PartyMemberBoard(o.PartyMemberBoard), TitleText(o.TitleText), OpponentPowerText(o.OpponentPowerText),
      OpponentUnitIconList(o.OpponentUnitIconList), RewardIconGrid(o.RewardIconGrid), OpenAbyssBuffInfoPopupButton(o.OpenAbyssBuffInfoPopupButton),
      EnterButton(o.EnterButton), EditPartyButton(o.EditPartyButton) {}

AbyssLobby::~AbyssLobby() {
    // Both grids are cleaned up through the lobby's object, which must still be there to find
    // them.
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    if (auto* grid = OpponentUnitIconList.ResolveComponent<IconGrids::OpponentUnitIconGrid>(*self)) grid->CleanUp();
    if (auto* grid = RewardIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->CleanUp();
}

// Start and Init both call this; the main screen runs Init right after pushing the lobby, so the
// buttons may be bound before Start.
void AbyssLobby::Bind() {
    if (bound_ || gameObject() == nullptr) return;
    bound_ = true;
    Engine::SceneObject* self = gameObject();
    OnClick(EnterButton.Resolve(*self), [this] { OnClickEnterButton(); });
    OnClick(EditPartyButton.Resolve(*self), [this] { OnClickEditPartyButton(); });
    OnClick(OpenAbyssBuffInfoPopupButton.Resolve(*self), [this] { OnClickOpenAbyssBuffInfoPopupButton(); });
}

void AbyssLobby::Start() { Bind(); }

// The entity of the abyss party, or null without a World. The enter check treats null like a party
// with nobody in it.
WorldEntity* AbyssLobby::GetPartyE() const {
    World::WorldFacade* world = WorldOf(Engine::ServicesOf(*this));
    return world != nullptr ? world->GetUserParty(kPartyID) : nullptr;
}

// Fills the lobby for one floor. The floor row leads to the stage, the stage to its enemies and
// their power, and the power to the limit that the enter button checks later. A missing row leaves
// the boards empty, and the enter button then refuses.
void AbyssLobby::Init(std::int32_t abyssNumber, std::int32_t abyssFloorNumber) {
    Bind();
    Engine::SceneObject* self = gameObject();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    World::WorldFacade* world = env.world;
    _abyssNumber = abyssNumber;
    _abyssFloorNumber = abyssFloorNumber;
    _gdRoomLevel = FloorRow(Engine::ServicesOf(*this), abyssNumber, abyssFloorNumber);
    _gdRoomStage = FloorStage(Engine::ServicesOf(*this), _gdRoomLevel);
    power_ = _gdRoomStage != nullptr && env.unitHelper != nullptr ? env.unitHelper->GetRoomStagePowerFromCache(*_gdRoomStage) : 0;
    // The limit is a share of the enemies' power, rounded down: a power of 10001 at a rate of 0.5
    // asks for 5000. Without a World the rate is 0, and so is the limit.
    _stageEnemyPowerLimit = PowerLimit(power_, world != nullptr ? world->Constant<float>("FIELD_BTL_ENEMY_POWER_LIMIT_RATE") : 0.0f);
    // Comes before the member board is set up, so that the board starts from the party as this
    // call leaves it.
    if (world != nullptr) world->CopyPartyFromDefaultIfStateInit(GameEnums::PartyType::Abyss);
    if (auto* board = PartyMemberBoard.ResolveComponent<BattleScreens::IPartyMemberBoard>(*self)) board->Init(GameEnums::PartyType::Abyss);
    SetText(TitleText.Resolve(*self), TextOf(gameObject(), "ABYSS_FLOOR", {abyssFloorNumber}));
    std::vector<GD::SpawnUnitInfo> infos;
    if (_gdRoomStage != nullptr) infos = _gdRoomStage->WaveSpawnInfo.GetAllUnitInfos(false);
    shownOpponents_ = infos.size();
    if (auto* grid = OpponentUnitIconList.ResolveComponent<IconGrids::OpponentUnitIconGrid>(*self)) {
        ZR::Res::GroupSpawnBase::UnitInfoList units;
        for (const auto& u : infos)
            units.push_back(std::make_shared<const ZR::Res::GroupSpawnBase::UnitInfo>(
                u.UnitID, u.Level, u.Rarity, u.ATKFactor, u.HPFactor, u.GearGrade, u.GearUpgrade));
        // Init can run again on an open lobby, so the icons of the last floor are cleared before
        // the new ones go in.
        grid->CleanUp();
        grid->Init(std::move(units));
    }
    SetText(OpponentPowerText.Resolve(*self), Utilities::ZRInteger::FormattedStr(power_, Utilities::ZRInteger::FormatType::PartyPower));
    if (auto* grid = RewardIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) {
        grid->CleanUp();
        grid->Init(_gdRoomLevel != nullptr ? _gdRoomLevel->rewardsFixed : ZR::Types::Valu::ValuList{});
    }
    bool anyBuff = false;
    // The buff window lists just the kinds above level 0, so without one it would be empty and its
    // button is hidden.
    for (const char* kind : kBuffKinds) anyBuff = anyBuff || WorldBuffLevel(Engine::ServicesOf(*this), kind) > 0;
    SetActive(OpenAbyssBuffInfoPopupButton.Resolve(*self), anyBuff);
}

// Runs the checks in order, and the first that fails ends the attempt: the floor must exist, the
// party must have a member, and its power must reach the limit. The reason stays in enterRefusal_,
// which each press clears first. True means that the start request was made, not that the server
// has accepted it.
bool AbyssLobby::OnClickEnterButton() {
    enterRefusal_.clear();
    const ScreenEnv& env = ScreenEnv::Of(*this);
    World::WorldFacade* world = env.world;
    WorldEntity* party = GetPartyE();
    if (world == nullptr || _gdRoomLevel == nullptr) {
        enterRefusal_ = "no abyss floor " + std::to_string(_abyssNumber) + "-" + std::to_string(_abyssFloorNumber);
        ZR::Log::Warning("abyss lobby: " + enterRefusal_);
        return false;
    }
    bool empty = true;
    if (party != nullptr && party->hasWorldPartyUnitEids()) {
        const auto& eids = party->worldPartyUnitEids().Value;
        // The first six places are looked at, and a negative id is a vacant one: -1, -1, 12 is
        // enough for a party. Without a party or its list the flag stays true.
        for (std::size_t i = 0; i < eids.size() && i < 6; ++i) empty = empty && eids[i] < 0;
    }
    if (empty) {
        enterRefusal_ = "BATTLE_LOBBY_EMPTY_PARTY";
        Toast(Engine::ServicesOf(*this), enterRefusal_);
        return false;
    }
    // Without the helper the power is 0, which a floor with a limit above 0 refuses.
    const std::int64_t partyPower = party != nullptr && env.unitHelper != nullptr ? env.unitHelper->GetPartyPower(*party) : 0;
    // The World's switch has an effect only in a test build.
    const bool testOff = env.isTestBuild && env.contexts != nullptr && env.contexts->world().isWorldTestPowerLimitOff();
    // The limit was worked out in Init for the floor on show, while the party's power is read now,
    // so changes made on the party screen count.
    if (!PowerAllows(_gdRoomLevel->IsLimitPower(), partyPower, _stageEnemyPowerLimit, testOff)) {
        enterRefusal_ = "TOASTMSG_POWER_TOO_LOW";
        const std::string limit = Utilities::ZRInteger::FormattedStr(_stageEnemyPowerLimit, Utilities::ZRInteger::FormatType::PartyPower);
        if (UIBattle* hub = UIBattle::Of(*this)) {
            const ZR::Text::FormatArg args[] = {limit};
            hub->OpenToastMessage(enterRefusal_, args);
        }
        return false;
    }
    // The start reply comes later, and the player may have left the lobby by then; it is closed
    // only if it still exists.
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    const auto started =
        AbyssBattleStarter::Start(Engine::ServicesOf(*this), _abyssNumber, _gdRoomLevel->level, [alive] {
            if (auto o = alive.lock())
                if (auto* lobby = o->GetComponent<AbyssLobby>()) lobby->CloseMenu();
        });
    return started != nullptr;
}

void AbyssLobby::OnClickEditPartyButton() {
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* menu = hub != nullptr ? hub->PushMenu("Party/ManageParty") : nullptr;
    auto* manage = menu != nullptr ? menu->GetComponent<BattleScreens::IManagePartyScreen>() : nullptr;
    if (manage == nullptr) return;
    manage->Open(kPartyID);
    manage->ShowButton(BattleScreens::IManagePartyScreen::REVERT | BattleScreens::IManagePartyScreen::ENTER);
    auto alive = gameObject()->Weak();
    // Shared by the two handlers below: the press stores whether the lobby let the battle start,
    // and the party screen reads the answer from it. It is false until an attempt succeeds, or
    // when the lobby is gone.
    auto result = std::make_shared<bool>(false);
    manage->SetIsBattleEnterable([result] { return *result; });
    manage->OnEnterBattle().AddListener([this, alive, result] {
        *result = !alive.expired() && OnClickEnterButton();
    });
}

void AbyssLobby::OnClickOpenAbyssBuffInfoPopupButton() {
    // The window reads the model while it is open: the last one built stays alive.
    static DungeonCommonModel model;
    // Emptied on each press, since the rows are appended below and those of the last press would
    // still be in the list.
    model = {};
    model.TitleName = "DUNGEON_ABYSS_EFFECT_LIST";
    for (const char* kind : kBuffKinds) {
        const std::int32_t level = WorldBuffLevel(Engine::ServicesOf(*this), kind);
        // Only kinds the player holds get a row.
        if (level <= 0) continue;
        DungeonRowModel row;
        row.EffectDesc = BuffEffectText(Engine::ServicesOf(*this), _abyssNumber, kind, level);
        row.EffectName = BuffTitle(gameObject(), kind, level);
        row.PoolType = "ICONIMAGE";
        row.EffectIconPrefabPath = std::string("Debuff/DUNGEON_DEBUFF_") + kind;
        row.EffectLevel = level;
        row.IsShowinLevelPanelRequired = true;
        model.EffectRowModelViews.push_back(std::move(row));
    }
    UIBattle* hub = UIBattle::Of(*this);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal("Dungeon/DungeonBuffNuffPopupNew", true, "") : nullptr;
    if (auto* window = modal != nullptr ? modal->GetComponent<M1DungeonEffectWindow>() : nullptr) window->Init(model);
}

// ---- the start ----

std::shared_ptr<AbyssBattleStarter> AbyssBattleStarter::Start(Engine::ServiceSet* services, std::int32_t abyssNumber,
                                                              std::int32_t floor, std::function<void()> onStarted) {
    // Without contexts, a World or the idle battle there is nothing to hand over from. It returns
    // null before anything is sent, and the lobby stays open.
    const ScreenEnv& env = ScreenEnv::Of(services);
    if (env.contexts == nullptr || env.world == nullptr) return nullptr;
    BattleManagerContext* idle = env.contexts->battleManager(kIdle);
    if (idle == nullptr) return nullptr;
    // One start can be pending at a time. A newer one cancels the older and takes its place.
    if (auto previous = PendingSlot()) previous->Cancel();
    std::shared_ptr<AbyssBattleStarter> starter(new AbyssBattleStarter());
    starter->services_ = services;
    // The slot holds the starter while the request is out; the reply handlers hold it weakly, so a
    // start that was let go does nothing more.
    PendingSlot() = starter;
    ZR::Param::InfiDgnStartBattle request;
    request.abyssNo = abyssNumber;
    request.level = floor;
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.UnloadUnusedAssets(); });
    // Opened before the call is sent. A refusal closes it, and so does HandOver once the battle
    // takes over, so it stays up between the reply and the battle screen.
    if (UIBattle* hub = UIBattle::Of(services)) hub->OpenLoadingWindow(AbyssLobby::kStartLoading, false);
    std::weak_ptr<AbyssBattleStarter> weak = starter;
    // A refused start lets go of the starter and closes the loading window, which would block
    // the back key for good; the lobby stays open.
    auto refused = [weak, services](const std::string&) {
        if (auto s = weak.lock()) s->Cancel();
        if (UIBattle* hub = UIBattle::Of(services)) hub->CloseLoadingWindow(AbyssLobby::kStartLoading);
    };
    auto afterStart = [weak, onStarted = std::move(onStarted), services](const ZR::Res::InfiDgnStartBattle&) {
        // Closes the lobby first. The starter then waits on the idle battle's listener entity, and
        // the battle screen opens only in HandOver.
        if (onStarted) onStarted();
        // A start cancelled and released meanwhile has no starter left, and nothing is registered
        // for it.
        if (auto s = weak.lock()) {
            BattleManagerContext* idleCtx = ScreenEnv::Of(services).contexts->battleManager(kIdle);
            if (BattleManagerEntity* l = idleCtx != nullptr ? idleCtx->btlMgrListenerUIEntity() : nullptr) {
                s->ListenOn(l);
            }
        }
        if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(services))
            player->PlayBGM(Sound::EDefaultBGMType::EXPEDITION_ABYSS);
    };
    // The start call seeds the "AbyssBattle" stream with the reply's seed before the battle starts.
    Battle::Manager::SendStartCall<ZR::Endpoint::InfidgnStartBattleV2>(*env.world, request, kAbyssBattle, std::string(), nullptr,
                                                                      env.StartFinishPorts(), env.random, afterStart, refused);
    return starter;
}

// Turns the screen over from the idle battle to the abyss battle. The World's battle and party
// records and the party's stats are brought up to date before the battle screen is pushed, so that
// the screen does not start from the idle battle's values; the battle view is shown last.
void AbyssBattleStarter::HandOver() {
    const ScreenEnv& env = ScreenEnv::Of(services_);
    if (UIBattle* hub = UIBattle::Of(services_)) hub->CloseLoadingWindow(AbyssLobby::kStartLoading);
    if (env.contexts != nullptr) {
        WorldContext& world = env.contexts->world();
        world.CreateEntity()->AddWorldBattleStatusChangedEvent(kAbyssBattle, true);
        // Marks the abyss party as the one whose stats are kept for the screens. The battle screen
        // removes the mark when the finish reply arrives.
        world.ReplaceWorldUIStatUpdatePartyInfo(kPartyID, true);
    }
    if (env.unitHelper != nullptr) env.unitHelper->CalcAndReplaceAllUIStatsInParty(kPartyID, GameEnums::TeamType::User);
    if (UIBattle* hub = UIBattle::Of(services_)) hub->PushMenu(AbyssLobby::kBattleScreen);
    Broadcast<IViewEventHandler>([](IViewEventHandler& h) { h.ShowBattleView(kAbyssBattle, true); });
}

}  // namespace UI::Abyss
