/*
 * Flies reward icons and pictures across the screen and gives them back when they land. A
 * controller obtains a ship, gives it borrowed content, places it at the start and sets up a
 * straight or curved movement; the ship's tween then shows the content, moves it and runs the
 * arrival steps. Idle-reward ships come from a pool and are reused, while mission ships are built
 * for one flight. Tween callbacks hold raw pointers, so they test a weak handle of the ship's
 * object before using them. Setup must supply the environment and config before drops are queued.
 */
#include "game/ui/rewards/TakeRewardShips.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "game/base/Log.h"
#include "game/base/types/Valu.h"
#include "game/viewdata/FieldConfig.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/world/WorldHelpers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIControls.h"

namespace UI::EffectLayer {

using Engine::SceneObject;
using Engine::Vector3;

// Picks the middle point of a curved flight: a point M on the line, pushed sideways along the
// perpendicular. From (0,0) to (30,40) with r = 0.5, M is (15,20); a width rate of 0.2 gives a
// spread of 10, so wx lies in 5 to 25. With wx = 19 the slope is -0.75 and the result is (19,17).
// The z value is 0 in every case.
Vector3 CurveWayPoint(Vector3 from, Vector3 to, const CurveRates& rates, Engine::Random& random) {
    const float x0 = from.x, y0 = from.y;
    const float dx = to.x - x0, dy = to.y - y0;
    // Both draws happen whatever the line looks like, so the generator's sequence never
    // depends on the positions.
    const float r = random.Range(rates.minDepthRate, rates.maxDepthRate);
    // The point at fraction r along the line; written through the line's direction so that a
    // vertical line (equal x) needs no slope.
    const float mx = x0 + r * dx;
    const float my = y0 + r * dy;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The spread grows with the length of the line and limits the x distance from M. When start
    // and target coincide it is 0, and the result is that same point.
    const float spread = d * rates.widthRate;
    const float wx = random.Range(mx - spread, mx + spread);
    if (dy == 0.0f) {
        // A horizontal line: the perpendicular is vertical and has no second x. The sideways
        // draw is taken as the offset along it.
        return {mx, my + (wx - mx), 0.0f};
    }
    // On the perpendicular through M at x = wx (slope -(x0 - tx) / (y0 - ty)); a vertical line
    // gives slope 0, a horizontal offset.
    const float slope = -(x0 - to.x) / (y0 - to.y);
    return {wx, my + slope * (wx - mx), 0.0f};
}

// A UI object is located by its centre, the mean of two opposite corners, so the pivot has no
// influence: corners (10,20) and (110,60) give (60,40). Other objects use their position, and null
// gives the zero vector.
Vector3 LocationPosition(const SceneObject* location) {
    if (!location) return {};
    if (const auto* rect = location->GetComponent<Engine::RectTransform>()) {
        Engine::Vector2 c[4];
        rect->GetCanvasCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0.0f};
    }
    return location->position();
}

// Shifts the object by the gap between its centre and the point, since setting the position
// directly would put the pivot there. With position (100,100), centre (120,110) and point
// (200,200), the new position is (180,190). The z value is taken from the point unchanged.
void PlaceAt(SceneObject& object, Vector3 point) {
    const Vector3 at = LocationPosition(&object);
    const Vector3 pos = object.position();
    object.SetPosition({pos.x + (point.x - at.x), pos.y + (point.y - at.y), point.z});
}

namespace {

void SetScale(SceneObject& object, float scale) {
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) rect->localScale = {scale, scale};
}

}  // namespace

// ----- ships -----

TakeRewardShipBase::~TakeRewardShipBase() {
    // The tween's callbacks use this ship, so the flight ends before anything else is torn down.
    KillMovement();
    // The object's children outlive its components: the content is still there to give back.
    if (auto give = std::exchange(ReturnContent, nullptr)) give();
}

// Each movement setup calls this first, so a ship has one flight at a time. The content and the
// completion callback are left alone.
void TakeRewardShipBase::KillMovement() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
}

void TakeRewardShipBase::SetupLinearMovement(Vector3 target, float delay, float moveTime, const TargetLoc* targetLoc) {
    KillMovement();
    SceneObject* ship = gameObject();
    if (!ship) return;
    const std::weak_ptr<SceneObject> alive = ship->Weak();
    hasTarget_ = targetLoc != nullptr;
    // Copied because the caller's pointer refers to a local that is gone long before the delayed
    // flight ends.
    if (targetLoc) target_ = *targetLoc;
    // The start is read when the flight begins (after the delay), as the ship stands then.
    auto from = std::make_shared<Vector3>();
    auto tween = Engine::TweenerRunner::Unscaled().To<float>(
        [] { return 0.0f; },
        [this, alive, from, target](const float& t) {
            if (alive.expired()) return;
            // The tween runs a plain number from 0 to 1, mapped here onto the line: from (0,0) to
            // (80,40), t = 0.25 gives (20,10).
            PlaceAt(*gameObject(), Engine::TweenLerp(*from, target, t));
        },
        1.0f, moveTime);
    tween->SetDelay(delay).SetEase(Engine::Eases::Linear).SetTarget(this);
    tween->OnStart([this, alive, from] {
        if (alive.expired()) return;
        *from = LocationPosition(gameObject());
        // Content stays hidden through the delay and appears when the ship starts to move.
        ShowContent();
    });
    tween->OnComplete([this, alive] {
        if (alive.expired()) return;
        // Local copies keep the pointer passed on valid even if a hook in EndLinear destroys the
        // ship.
        const bool withTarget = hasTarget_;
        const TargetLoc target = target_;
        EndLinear(withTarget ? &target : nullptr);
    });
    tween_ = tween;
}

// Runs the landing in a fixed order: arrival hook, completion callback, then DestroyShip. Either
// of the first two may destroy the ship, so the weak handle is tested again before the next step.
void TakeRewardShipBase::EndLinear(const TargetLoc* targetLoc) {
    // Dropped before the hooks run, so a KillMovement call from inside them does not touch the
    // finished tween.
    tween_.reset();
    const std::weak_ptr<SceneObject> alive = gameObject()->Weak();
    if (targetLoc) OnKillLinearMovement(*targetLoc);
    else OnKillLinearMovement();
    if (alive.expired()) return;
    // Calls a copy, because the callback may clear OnMovementComplete while it is running, as the
    // one from ReturnWhenLanded does.
    if (auto done = OnMovementComplete) done();
    if (alive.expired()) return;
    DestroyShip();
}

// Fixes the whole path at the moment of the call, not after the delay as the linear flight does.
// The ship must therefore already stand at its start.
void TakeRewardShipBase::SetupCurveMovement(Vector3 target, float delay, float moveTime, const CurveRates& rates,
                                            const float* startScale, const float* endScale, const TargetLoc* targetLoc) {
    KillMovement();
    SceneObject* ship = gameObject();
    if (!ship) return;
    const std::weak_ptr<SceneObject> alive = ship->Weak();
    hasTarget_ = targetLoc != nullptr;
    if (targetLoc) target_ = *targetLoc;
    // Applied before the start is read, so the centre is measured at the scale the ship begins
    // with.
    if (startScale) SetScale(*ship, *startScale);
    const Vector3 from = LocationPosition(ship);
    // The update callback reads path_ from the ship on every step; the earlier flight was stopped
    // above, so replacing the path cannot disturb it.
    path_ = {from, CurveWayPoint(from, target, rates, Engine::Random::General()), target};
    // Scaling needs both ends. With only a start scale the ship keeps that size; with 1 and 0.5,
    // the scale halfway through is 0.75.
    const bool scaled = startScale && endScale;
    const float s0 = scaled ? *startScale : 1.0f, s1 = scaled ? *endScale : 1.0f;
    auto tween = Engine::TweenerRunner::Unscaled().To<float>(
        [] { return 0.0f; },
        [this, alive, scaled, s0, s1](const float& t) {
            if (alive.expired()) return;
            PlaceAt(*gameObject(), Engine::CatmullRom(path_, t));
            if (scaled) SetScale(*gameObject(), Engine::TweenLerp(s0, s1, t));
        },
        1.0f, moveTime);
    tween->SetDelay(delay).SetEase(Engine::Eases::Linear).SetTarget(this);
    tween->OnStart([this, alive] {
        if (!alive.expired()) ShowContent();
    });
    // Follows the same landing order as EndLinear, with the curve's own arrival hook, which gets a
    // location only if the setup was given one.
    tween->OnComplete([this, alive] {
        if (alive.expired()) return;
        tween_.reset();
        if (hasTarget_) OnCompleteCurveMovement(target_);
        else OnCompleteCurveMovement();
        if (alive.expired()) return;
        if (auto done = OnMovementComplete) done();
        if (alive.expired()) return;
        DestroyShip();
    });
    tween_ = tween;
}

// Announces the landing place to the bus's effect handlers; a ship without a bus lands silently.
void TakeIdleRewardShip::Arrive(TargetLoc target) {
    if (!bus) return;
    bus->TriggerEvent<ITakeIdleRewardUIEffectHandler>(
        [target](ITakeIdleRewardUIEffectHandler& h) { h.TriggerIdleRewardEarnEffect(target); });
}

void TakeIdleRewardValuIconShip::ShowContent() {
    if (_valuIcon) _valuIcon->SetActive(true);
}

void TakeIdleRewardIconImageShip::ShowContent() {
    if (_iconImage) _iconImage->SetActive(true);
}

void TakeMissionQuestRewardIconImage::ShowContent() {
    // The whole ship object is switched on here, as it was left inactive when made. Without a
    // picture it stays hidden, though its flight still runs to the end.
    if (m_kIconImage && gameObject()) gameObject()->SetActive(true);
}

void TakeMissionQuestRewardIconImage::DestroyShip() {
    // Mission ships are made per flight: the object goes with its flight.
    SceneObject* object = gameObject();
    // The completion callback has already given the picture back, so it is not destroyed along
    // with its parent.
    if (SceneObject* parent = object ? object->parent() : nullptr) parent->DestroyChild(*object);
}

// ----- the idle-reward controller -----

TakeIdleRewardCtrl::~TakeIdleRewardCtrl() { Listen(false); }

// Listens on the bus of the last Setup while enabled.
void TakeIdleRewardCtrl::Listen(bool on) {
    // The flag keeps start and stop calls paired: repeating the current state does nothing, and
    // neither does a call without a bus or an object.
    if (on == listening_ || !env_.bus || gameObject() == nullptr) return;
    listening_ = on;
    if (on) env_.bus->StartListening<UI::ITakeIdleRewardEventHandler>(*gameObject());
    else env_.bus->StopListening<UI::ITakeIdleRewardEventHandler>(*gameObject());
}

void TakeIdleRewardCtrl::OnEnable() {
    // Remembered apart from listening_, so that a Setup arriving after the enabling can still
    // begin to listen.
    enabledNow_ = true;
    Listen(true);
}

void TakeIdleRewardCtrl::OnDisable() {
    enabledNow_ = false;
    Listen(false);
}

void TakeIdleRewardCtrl::Setup(FlyInEnv env, std::shared_ptr<const Battle::TakeIdleRewardEffectConfig> config) {
    // Must come before env_ is replaced, or the stop call would go to the new bus and leave the
    // old one registered.
    Listen(false);
    env_ = env;
    // A null config becomes a default-built one, so config_ is never null after Setup; the drop
    // methods rely on that.
    config_ = config ? std::move(config) : std::make_shared<const Battle::TakeIdleRewardEffectConfig>();
    Listen(enabledNow_);
}

void TakeIdleRewardCtrl::SetLocationObjs(SceneObject* heroIconLoc, SceneObject* valuGoldLoc, SceneObject* valuDiamondLoc,
                                         SceneObject* invenLoc, SceneObject* chestBoxLoc) {
    heroIcon_ = Keep(heroIconLoc);
    gold_ = Keep(valuGoldLoc);
    diamond_ = Keep(valuDiamondLoc);
    inventory_ = Keep(invenLoc);
    chestBox_ = Keep(chestBoxLoc);
}

Vector3 TakeIdleRewardCtrl::GetTargetLocPos(TargetLoc target) const {
    switch (target) {
        case TargetLoc::HeroIcon: return HeroIconPos();
        case TargetLoc::ValuGold: return ValuGoldPos();
        case TargetLoc::Inventory: return InventoryPos();
        case TargetLoc::ValuDiamond: return ValuDiamondPos();
    }
    return {};
}

// Chooses where a valuable's pictures fly. "HXP" goes to the hero icon; "CRN" goes by type, so
// "gold" reaches the gold display, "paiddia" the diamond display and other types the inventory.
// For the remaining categories, or a "CRN" without its data, it returns false and leaves target
// untouched.
bool TakeIdleRewardCtrl::PictureTarget(const ZR::Types::Valu::ValuObj& valu, TargetLoc& target) {
    if (valu.category == "HXP") {
        target = TargetLoc::HeroIcon;
        return true;
    }
    if (valu.category != "CRN" || !valu.CRN) return false;
    const std::string& type = valu.CRN->type;
    if (type == "gold") target = TargetLoc::ValuGold;
    else if (type == "diamond" || type == "paiddia") target = TargetLoc::ValuDiamond;
    else target = TargetLoc::Inventory;
    return true;
}

void TakeIdleRewardCtrl::EnqueueValuIconDrops(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs) {
    float delay = 0;
    for (const auto& valu : valuObjs) {
        AddValuIconShip(valu, delay, TargetLoc::Inventory);
        // Icons leave one after another: a gap of 0.1 gives delays of 0, 0.1 and 0.2.
        delay += config_->IconGap;
    }
}

namespace {

// A pooled idle-reward ship of a template under the controller, hidden content not yet taken;
// none (the instance back in the pool) when the template or its ship component is missing.
template <class Ship>
Ship* TakePooledShip(const char* path, SceneObject* parent, UI::EventManager* bus) {
    UI::Asset::ObjectFromSPA* pooled = UI::Asset::SPAPool::GetUI(path, parent);
    if (!pooled) {
        ZR::Log::Warning(std::string("TakeIdleRewardCtrl: no ship template ") + path);
        return nullptr;
    }
    auto* ship = pooled->gameObject()->GetComponent<Ship>();
    if (!ship) {
        UI::Asset::SPAPool::Return(pooled);
        return nullptr;
    }
    // Set on each use, since a pooled instance may still hold the bus of an earlier flight.
    ship->bus = bus;
    return ship;
}

template <class Ship>
SceneObject& ContentParent(Ship& ship) {
    SceneObject* content = ship.ContentBase.Resolve(*ship.gameObject());
    return content ? *content : *ship.gameObject();
}

// The ship's return of its content: the object it carries now, while that object lasts.
void SetContentReturn(UI::EffectLayer::TakeRewardShipBase& ship, SceneObject* carried,
                      std::function<void(SceneObject&)> returnContent) {
    // Clears the function too, so a reused ship does not keep the return of an earlier flight.
    if (carried == nullptr || !returnContent) {
        ship.ReturnContent = nullptr;
        return;
    }
    ship.ReturnContent = [carried, kept = carried->Weak(), returnContent = std::move(returnContent)] {
        if (!kept.expired()) returnContent(*carried);
    };
}

// When the ship has landed: its content and then the ship go back to their pools.
template <class Ship>
void ReturnWhenLanded(Ship& ship, SceneObject* Ship::*content, std::function<void(SceneObject&)> returnContent) {
    // The callback holds a raw ship pointer, which is valid only while this handle lasts.
    const std::weak_ptr<SceneObject> alive = ship.gameObject()->Weak();
    Ship* at = &ship;
    SetContentReturn(ship, ship.*content, std::move(returnContent));
    ship.OnMovementComplete = [at, alive, content] {
        if (alive.expired()) return;
        // Emptied before the call, so the ship's destructor finds nothing to give back a second
        // time.
        if (auto give = std::exchange(at->ReturnContent, nullptr)) give();
        // Without this, the next flight of the pooled ship could show an icon that now belongs to
        // the pool.
        at->*content = nullptr;
        at->OnMovementComplete = nullptr;
        UI::Asset::ObjectFromSPA* back = at->gameObject()->template GetComponent<UI::Asset::ObjectFromSPA>();
        UI::Asset::SPAPool::Return(back);
    };
}

}  // namespace

void TakeIdleRewardCtrl::AddValuIconShip(const ZR::Types::Valu::ValuObj& valu, float delay, TargetLoc target) {
    auto* ship = TakePooledShip<TakeIdleRewardValuIconShip>(ValuIconShipPath, gameObject(), env_.bus);
    if (!ship) return;
    ship->_valuIcon = env_.content ? env_.content->GetValuIcon(valu, ContentParent(*ship)) : nullptr;
    if (ship->_valuIcon) ship->_valuIcon->SetActive(false);
    ship->gameObject()->SetActive(true);
    PlaceAt(*ship->gameObject(), ChestBoxPos());
    // The callback keeps the port itself, so an icon returns to the port it came from even if
    // Setup swaps env_ during the flight.
    UI::IFlyInContent* content = env_.content;
    ReturnWhenLanded<TakeIdleRewardValuIconShip>(*ship, &TakeIdleRewardValuIconShip::_valuIcon, [content](SceneObject& icon) {
        if (content) content->ReturnValuIcon(icon);
    });
    ship->SetupLinearMovement(GetTargetLocPos(target), delay, config_->IconMoveTime, &target);
}

// Queues one group of pictures per valuable. With an image gap of 0.05 and a group gap of 0.3,
// three pictures of the first leave at 0, 0.05 and 0.1, and the second group begins at 0.3. A
// valuable without a picture target is skipped and takes no time.
void TakeIdleRewardCtrl::EnqueueIconImageDrops(const std::vector<ZR::Types::Valu::ValuObj>& valuObjs, Vector3 startPos) {
    float groupDelay = 0;
    for (const auto& valu : valuObjs) {
        TargetLoc target{};
        if (!PictureTarget(valu, target)) continue;
        std::string path;
        try {
            path = env_.gameData ? World::GetIconImagePath(*env_.gameData, valu) : std::string();
        } catch (const std::exception& e) {
            // A valuable the game data does not know still keeps its place in the timing.
            ZR::Log::Warning(std::string("TakeIdleRewardCtrl: no picture for ") + valu.ToString() + ": " + e.what());
        }
        const std::int64_t count = valu.GetCount();
        // Clamped while still 64 bits wide, so a huge count cannot wrap in the cast; zero or a
        // negative count yields no pictures.
        const std::int32_t n = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, MaxPicturesPerValu));
        for (std::int32_t k = 0; k < n; ++k)
            AddIconImageShip(path, groupDelay + static_cast<float>(k) * config_->ImageGap, target, startPos);
        groupDelay += config_->ImageGroupGap;
    }
}

void TakeIdleRewardCtrl::AddIconImageShip(const std::string& path, float delay, TargetLoc target, Vector3 start) {
    auto* ship = TakePooledShip<TakeIdleRewardIconImageShip>(IconImageShipPath, gameObject(), env_.bus);
    if (!ship) return;
    ship->_iconImage = env_.content ? env_.content->GetIconImage(path, ContentParent(*ship)) : nullptr;
    if (ship->_iconImage) ship->_iconImage->SetActive(false);
    ship->gameObject()->SetActive(true);
    // A start equal to the zero vector means none was given, and the chest box is used. Placing
    // comes before the movement setup, which reads the start from the ship.
    PlaceAt(*ship->gameObject(), start == Vector3{} ? ChestBoxPos() : start);
    UI::IFlyInContent* content = env_.content;
    ReturnWhenLanded<TakeIdleRewardIconImageShip>(*ship, &TakeIdleRewardIconImageShip::_iconImage, [content](SceneObject& picture) {
        if (content) content->ReturnIconImage(picture);
    });
    const CurveRates rates{config_->CurveMovementWayPointAreaMinDepthRate, config_->CurveMovementWayPointAreaMaxDepthRate,
                           config_->CurveMovementWayPointAreaWidthRate};
    const float s0 = config_->StartScale, s1 = config_->EndScale;
    ship->SetupCurveMovement(GetTargetLocPos(target), delay, config_->ImageMoveTime, rates, &s0, &s1, &target);
}

// ----- the mission and quest controller -----

TakeMissionQuestRewardCrtl::~TakeMissionQuestRewardCrtl() { Listen(false); }

// Listens on the bus of the last Setup while enabled.
void TakeMissionQuestRewardCrtl::Listen(bool on) {
    if (on == listening_ || !env_.bus || gameObject() == nullptr) return;
    listening_ = on;
    if (on) env_.bus->StartListening<ITakeMissionQuestRewardEventHandler>(*gameObject());
    else env_.bus->StopListening<ITakeMissionQuestRewardEventHandler>(*gameObject());
}

void TakeMissionQuestRewardCrtl::OnEnable() {
    enabledNow_ = true;
    Listen(true);
}

void TakeMissionQuestRewardCrtl::OnDisable() {
    enabledNow_ = false;
    Listen(false);
}

void TakeMissionQuestRewardCrtl::Setup(FlyInEnv env, std::shared_ptr<const Battle::TakeMissionQuestRewardEffectConfig> config) {
    // As in the idle controller, listening stops on the old bus before the new environment
    // arrives.
    Listen(false);
    env_ = env;
    config_ = config ? std::move(config) : std::make_shared<const Battle::TakeMissionQuestRewardEffectConfig>();
    Listen(enabledNow_);
}

// Builds a new ship per picture, all with the same start and destination but each with its own
// randomly drawn curve. An amount of zero or less makes none, and larger ones are capped.
void TakeMissionQuestRewardCrtl::EnqueueIconImageDrops(const std::string& strIconImagePath, Vector3 vecStartPosition,
                                                      Vector3 vecDestPosition, std::int32_t nPointAmount) {
    SceneObject* parent = m_kParentTransform.Resolve(*gameObject());
    if (!parent) parent = gameObject();
    const std::int32_t n = std::clamp(nPointAmount, 0, MaxPicturesPerRequest);
    const CurveRates rates{config_->CurveMovementWayPointAreaMinDepthRate, config_->CurveMovementWayPointAreaMaxDepthRate,
                           config_->CurveMovementWayPointAreaWidthRate};
    float delay = 0;
    for (std::int32_t k = 0; k < n; ++k) {
        auto made = std::make_unique<SceneObject>("MissionQeustRewardIconImageShip");
        made->AddComponent<Engine::RectTransform>();
        auto& ship = made->AddComponent<TakeMissionQuestRewardIconImage>();
        // Ownership passes to the parent here; the ship reference stays valid because the object
        // itself does not move in memory.
        SceneObject& shipObject = parent->AddChild(std::move(made), false);
        ship.m_kIconImage = env_.content ? env_.content->GetIconImage(strIconImagePath, shipObject) : nullptr;
        if (ship.m_kIconImage) {
            // The picture and its parts are switched on right away, since the ship object around
            // them is what stays hidden until the flight starts.
            ship.m_kIconImage->SetActive(true);
            for (const char* part : {"Image", "Shadow", "Outline"})
                if (SceneObject* p = ship.m_kIconImage->Find(part)) p->SetActive(true);
        }
        shipObject.SetActive(false);
        PlaceAt(shipObject, vecStartPosition);
        const std::weak_ptr<SceneObject> alive = shipObject.Weak();
        UI::IFlyInContent* contentPort = env_.content;
        TakeMissionQuestRewardIconImage* shipPtr = &ship;
        // The return function also serves a ship destroyed in mid-flight, whose destructor calls
        // it.
        if (contentPort != nullptr)
            SetContentReturn(ship, ship.m_kIconImage,
                             [contentPort](SceneObject& picture) { contentPort->ReturnIconImage(picture); });
        ship.OnMovementComplete = [shipPtr, alive] {
            if (alive.expired()) return;
            if (auto give = std::exchange(shipPtr->ReturnContent, nullptr)) give();
            shipPtr->m_kIconImage = nullptr;
        };
        // No scales and no target location: the ship keeps its size and its arrival hook runs
        // without a location.
        ship.SetupCurveMovement(vecDestPosition, delay, config_->ImageMoveTime, rates, nullptr, nullptr, nullptr);
        delay += config_->ImageGap;
    }
}

}  // namespace UI::EffectLayer
