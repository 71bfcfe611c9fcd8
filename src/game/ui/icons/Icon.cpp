/*
 * Runs the life of an icon: pooled parts are borrowed while it is in use, presses, clicks and
 * holds become events, and CleanUp gives the parts back. IconPool::Get picks the icon type from a
 * valuable's category, takes an icon from the pool, fills it and marks it as due for return;
 * PreReturn cleans it and takes the mark off. Borrowed objects are kept as a pointer with a weak
 * reference, since a scene object can die before its borrower. Update drives two timers, the pause
 * between clicks and the delay before a hold, so both depend on it running each frame.
 */
#include "game/ui/icons/Icon.h"

#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetService.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconParts.h"
#include "game/ui/icons/ItemIcons.h"
#include "platform/engine/UIControls.h"

namespace UI::Icons {

// ---------------------------------------------------------------- PooledPart

bool PooledPart::Show(const std::string& subPath, Engine::SceneObject* parent) {
    // A missing parent, a ZRException from the pool or a null object gives false and leaves the
    // present part as it was. On success the former reference is overwritten, not returned, so
    // call Return first when a part may be shown.
    if (!parent) return false;
    Asset::ObjectFromSPA* obj = nullptr;
    try {
        obj = Asset::SPAPool::GetUI(subPath, parent, false);
    } catch (const ZRException&) {
        obj = nullptr;
    }
    if (!obj) return false;
    obj_ = obj;
    alive_ = obj->gameObject()->Weak();
    subPath_ = subPath;
    obj->gameObject()->SetActive(true);
    return true;
}

void PooledPart::Return() {
    // The fields are emptied before the pool is called, so a second Return does nothing. The weak
    // reference goes along because the pointer alone does not tell whether the object still lives.
    Asset::ObjectFromSPA* obj = obj_;
    const auto alive = alive_;
    obj_ = nullptr;
    alive_.reset();
    subPath_.clear();
    if (obj) Asset::StatelessPrefabAssetPool::Return(obj, alive);
}

bool PooledPart::shown() const { return obj_ && !alive_.expired(); }

Engine::SceneObject* PooledPart::object() const { return shown() ? obj_->gameObject() : nullptr; }

// ---------------------------------------------------------------- Icon

Icon::Icon(const Icon& o)
    : Engine::Behaviour(o),
      _iconType(o._iconType),
      ThumbnailPanel(o.ThumbnailPanel),
      BuffSrcPanel(o.BuffSrcPanel),
      RearLayer(o.RearLayer),
      FrontLayer(o.FrontLayer),
      BadgePanel(o.BadgePanel),
      TouchPanel(o.TouchPanel),
      BlockThreshold(o.BlockThreshold),
      HoldEventDelay(o.HoldEventDelay),
      ClickSfxID(o.ClickSfxID),
      MuteSfx(o.MuteSfx) {}

Icon::~Icon() { ReportDestroyed(); }

// Logs an icon that ends without its cleanup. An icon still due for the pool gets the first
// message, any other initialized icon the second; without a scene object there is no path to print
// and nothing is logged.
void Icon::ReportDestroyed() {
    // The thumbnail and the badge go with the object; only the references are dropped here.
    _thumbnail = nullptr;
    _badgeDot = nullptr;
    if (!gameObject()) return;
    if (ToBeReturnedToPool) {
        ToBeReturnedToPool = false;
        ZR::Log::Error("Icon " + _iconType + "@" + gameObject()->Path() + " is being destroyed. (should be returned to pool)");
    } else if (_isInitialized) {
        _isInitialized = false;
        ZR::Log::Error("Icon " + _iconType + "@" + gameObject()->Path() + " should be cleaned up before destroyed.");
    }
}

Engine::Text* Icon::TextAt(const Engine::ObjectRef& ref) const { return ResolveComponent<Engine::Text>(ref); }

void Icon::SetObjectActive(const Engine::ObjectRef& ref, bool on) const {
    if (Engine::SceneObject* o = Resolve(ref)) o->SetActive(on);
}

IconImage* Icon::Thumbnail() const { return thumbnailAlive_.expired() ? nullptr : _thumbnail; }

Badge::BadgeDot* Icon::BadgeDotShown() const { return badgeDotAlive_.expired() ? nullptr : _badgeDot; }

void Icon::SetTouchPanelActive(bool on) { SetObjectActive(TouchPanel, on); }

void Icon::ReturnThumbnail() {
    IconImage* image = _thumbnail;
    const auto alive = thumbnailAlive_;
    _thumbnail = nullptr;
    thumbnailAlive_.reset();
    if (image) IconImagePool::Return(image, alive);
}

void Icon::SetThumbnail(const std::string& pathFromIconImage) {
    // The old image goes back first, so with an empty path or after a failure below the panel
    // stays empty and does not keep a wrong picture.
    ReturnThumbnail();
    if (pathFromIconImage.empty()) return;
    Engine::SceneObject* panel = Resolve(ThumbnailPanel);
    IconImagePool* pool = IconImagePool::Of(*this);
    if (!panel || !pool) return;
    try {
        IconImage* image = pool->Get(pathFromIconImage, panel, false);
        if (!image) return;
        image->gameObject()->SetActive(true);
        _thumbnail = image;
        thumbnailAlive_ = image->gameObject()->Weak();
    } catch (const ZRException& e) {
        ZR::Log::Warning(std::string("icon thumbnail left away: ") + e.what());
    }
}

void Icon::SetBuffSrc(const std::optional<std::string>& buffSrc) {
    const std::string value = buffSrc.value_or(std::string());
    if (value == _buffSrcValue) return;  // both empty, or the same source
    _buffSrc.Return();
    // Stored even if Show fails, so an unavailable mark is not requested again for the same value.
    _buffSrcValue = value;
    if (!value.empty()) _buffSrc.Show("IconComponent/Common/BuffSrc/" + value, Resolve(BuffSrcPanel));
}

void Icon::SetBadge(Badge::ViewType viewType, std::int32_t number) {
    // NULL_VAL is the way to give the dot back; a number of 0 just hides it and keeps it for the
    // next call.
    if (viewType == Badge::ViewType::NULL_VAL) {
        Badge::BadgeDot* dot = _badgeDot;
        const auto alive = badgeDotAlive_;
        _badgeDot = nullptr;
        badgeDotAlive_.reset();
        if (dot) Badge::BadgeDotPool::Return(dot, alive);
        return;
    }
    if (!BadgeDotShown()) {
        _badgeDot = nullptr;
        Engine::SceneObject* panel = Resolve(BadgePanel);
        Badge::BadgeDotPool* pool = Badge::BadgeDotPool::Of(*this);
        if (panel && pool) {
            try {
                if (Badge::BadgeDot* dot = pool->Get(viewType, panel, false)) {
                    dot->gameObject()->SetActive(true);
                    // Must be set before SetManualNum below, which ignores the number on a dot
                    // that is not manual.
                    dot->Manual = true;
                    _badgeDot = dot;
                    badgeDotAlive_ = dot->gameObject()->Weak();
                }
            } catch (const ZRException& e) {
                ZR::Log::Warning(std::string("icon badge left away: ") + e.what());
            }
        }
    }
    if (Badge::BadgeDot* dot = BadgeDotShown()) {
        dot->SetViewType(viewType);
        dot->SetManualNum(number);
    }
}

void Icon::SetActiveInactiveMark(bool on) {
    if (!on) {
        _inactiveMark.Return();
    } else if (!_inactiveMark.shown()) {
        _inactiveMark.Show(GetInactiveCoverPath(), Resolve(FrontLayer));
    }
}

void Icon::SetActiveSelectedMark(bool on) {
    if (!on) {
        _selectedMark.Return();
    } else if (!_selectedMark.shown()) {
        _selectedMark.Show(GetSelectedCoverPath(), Resolve(FrontLayer));
    }
}

void Icon::SetActiveRegionPointPanel(bool on, GameEnums::Region region, std::int32_t point) {
    if (!on) {
        _regionPointObj.Return();
        return;
    }
    // A panel already shown keeps its region and points; to show other values, switch it off
    // first.
    if (_regionPointObj.shown()) return;
    if (!_regionPointObj.Show("IconComponent/RegionPointPanel", Resolve(RearLayer))) return;
    if (auto* panel = _regionPointObj.object()->GetComponent<IconComponent::RegionPointPanel>()) panel->Init(region, point);
}

// Any hold under way is dropped. With the trigger on, the delay of 0 also makes OnPointerClick
// ignore a click until a press has set the delay.
void Icon::SetActiveHoldEventTrigger(bool on) {
    _isHoldEventTriggerEnabled = on;
    StopHoldEffect();
    _isHold = false;
    _remainHoldEventDelay = 0;
}

void Icon::PlaySfx(const std::string& sfxID) {
    if (MuteSfx || sfxID.empty()) return;
    IconEnv::PlaySfx(*this, sfxID);
}

void Icon::CleanUp() {
    ReturnThumbnail();
    _buffSrc.Return();
    // Needed with the Return above: a value left here would make SetBuffSrc skip the same source
    // for the next user and show nothing.
    _buffSrcValue.clear();
    SetBadge(Badge::ViewType::NULL_VAL, 0);
    _inactiveMark.Return();
    _selectedMark.Return();
    _regionPointObj.Return();
    _isInitialized = false;
    PointerClickEvent.RemoveAllListeners();
    HoldEvent.RemoveAllListeners();
    // A press still under way ends with the icon's use (the scale below is the normal one), so
    // the next user's first press scales again; hold detection itself stays as it was set.
    StopHoldEffect();
    _isHold = false;
    // Written without SetIconState; the transform block below restores the scale, and also the
    // centre anchors and the zero position, so a pressed or moved icon does not pass its placement
    // on to the next user.
    _iconState = IconState::Normal;
    if (Engine::SceneObject* go = gameObject()) {
        if (auto* rt = go->GetComponent<Engine::RectTransform>()) {
            rt->localScale = {1, 1};
            rt->anchorMin = {0.5f, 0.5f};
            rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = {0, 0};
        }
        go->SetLocalPosition({0, 0, 0});
    }
}

// ----- press, click and hold

void Icon::SetIconState(IconState state) {
    if (state == _iconState) return;
    _iconState = state;
    if (auto* rt = gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr) {
        const float s = state == IconState::Pressed ? 0.9f : 1.0f;
        rt->localScale = {s, s};
    }
}

void Icon::StartHoldEffect() {
    _isPlayingHoldEffectAnimation = true;
    UI::EventManager* events = IconEnv::Events(*this);
    if (!events) return;
    // Only the party screen carries a hold effect: with none listening the hold goes on at once
    // (as the party cards' does), or a hold anywhere else would never end.
    if (events->ListenerCount<IHoldEffectAnimationEventHandler>() == 0) {
        OnHoldEffectCompleted();
        return;
    }
    const Engine::Vector2 p = _lastPointerEventData ? _lastPointerEventData->position : Engine::Vector2{};
    const Engine::Vector3 position{p.x, p.y, 0};
    // The effect may finish after the icon is gone; the expired life token then keeps the callback
    // from using self.
    std::weak_ptr<int> life = life_;
    Icon* self = this;
    std::function<void()> completion = [life, self] {
        if (!life.expired()) self->OnHoldEffectCompleted();
    };
    events->TriggerEvent<IHoldEffectAnimationEventHandler>(
        [&](IHoldEffectAnimationEventHandler& h) { h.Play(position, completion); });
}

void Icon::StopHoldEffect() {
    // No Stop goes out unless this icon started an effect, since the handlers reached through the
    // event manager are shared by icons.
    if (!_isPlayingHoldEffectAnimation) return;
    _isPlayingHoldEffectAnimation = false;
    if (UI::EventManager* events = IconEnv::Events(*this))
        events->TriggerEvent<IHoldEffectAnimationEventHandler>([](IHoldEffectAnimationEventHandler& h) { h.Stop(); });
}

void Icon::OnHoldEffectCompleted() {
    // The state is settled before HoldEvent runs, so a listener that cleans up or returns the icon
    // finds no effect or press left over. The stored press serves as event data, as no pointer
    // event is passed in here.
    StopHoldEffect();
    SetIconState(IconState::Normal);
    _isHold = false;
    Engine::PointerEventData e = _lastPointerEventData.value_or(Engine::PointerEventData{});
    HoldEvent.Invoke(e);
}

void Icon::OnPointerDown(Engine::PointerEventData& e) {
    if (_isHoldEventTriggerEnabled) {
        StopHoldEffect();
        _isHold = true;
        // A negative delay counts as 0, which starts the hold effect at the next Update. The event
        // is copied because the effect and the completion need its data later.
        _remainHoldEventDelay = HoldEventDelay > 0 ? HoldEventDelay : 0;
        _lastPointerEventData = e;
    }
    SetIconState(IconState::Pressed);
}

// The remaining delay is left as it is: OnPointerClick reads it to tell a click from a finished
// hold.
void Icon::OnPointerUp(Engine::PointerEventData&) {
    if (_isHoldEventTriggerEnabled) {
        StopHoldEffect();
        _isHold = false;
    }
    if (_iconState == IconState::Pressed) SetIconState(IconState::Normal);
}

void Icon::OnPointerExit(Engine::PointerEventData& e) { OnPointerUp(e); }

void Icon::Update() {
    const float dt = IconEnv::UnscaledDeltaTime(*this);
    if (_blockingThreshold > 0) _blockingThreshold -= dt;
    // With a delay of 0.5 and frames of 0.2 the rest goes 0.3, 0.1, -0.1, and the third frame
    // starts the effect. Once below 0 the rest fails the >= 0 test, so later frames do not start
    // it again.
    if (_isHoldEventTriggerEnabled && _isHold && _remainHoldEventDelay >= 0) {
        _remainHoldEventDelay -= dt;
        if (_remainHoldEventDelay <= 0) StartHoldEffect();
    }
}

void Icon::OnPointerClick(Engine::PointerEventData& e) {
    // A click while the effect plays cancels the hold and does not count as a click.
    if (_isHoldEventTriggerEnabled && _isPlayingHoldEffectAnimation) {
        StopHoldEffect();
        _isHold = false;
        return;
    }
    // The delay has run out, so this release ends a hold and raises no click event.
    if (_isHoldEventTriggerEnabled && _remainHoldEventDelay <= 0) return;
    SetIconState(IconState::Normal);
    if (_blockingThreshold > 0) return;
    PlaySfx(ClickSfxID);
    PointerClickEvent.Invoke(e);
    // Update stops counting at or just below 0, so a rest is carried over: -0.02 plus a threshold
    // of 0.5 blocks for 0.48.
    _blockingThreshold += BlockThreshold;
}

// ---------------------------------------------------------------- IconPool

std::string IconPool::GetIconType(const ZR::Types::Valu::ValuObj& valu) {
    using ZR::Types::Valu::Category;
    Category category;
    // A failure to read the category is turned into a ZRException, the type Get catches for its
    // fallback.
    try {
        category = valu.GetCategory();
    } catch (const std::exception&) {
        throw ZRException("IconType not defined for Valu Category " + valu.category);
    }
    switch (category) {
        case Category::CRN: return "CurrencyIcon";
        case Category::ITM: return "ItemIcon";
        case Category::UNT: return "UnitIcon";
        case Category::GER: return "GearIcon";
        case Category::RLC: return "RelicIcon";
        case Category::HXP: return "HeroXPIcon";
    }
    throw ZRException("IconType not defined for Valu Category " + valu.category);
}

Icon* IconPool::Get(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject* parent, bool worldPositionStays) {
    std::string type;
    try {
        type = GetIconType(valu);
    } catch (const ZRException& e) {
        // A valuable of a category the client does not know (named by a reply or a mail) is
        // shown as an empty item icon, with its name in the log; the player plays on.
        ZR::Log::Warning(std::string(e.what()) + ": shown as an empty icon.");
        auto* empty = dynamic_cast<ItemIcon*>(GameObjectPool::Get("ItemIcon", parent, worldPositionStays));
        if (!empty) throw ZRException("Failed to create ItemIcon Icon");
        empty->SetItemID("");
        empty->ToBeReturnedToPool = true;
        return empty;
    }
    if (type.empty()) throw ZRException("No IconType defined for " + valu.ToString());
    Icon* icon = GameObjectPool::Get(type, parent, worldPositionStays);
    if (!icon) throw ZRException("Failed to create " + type + " Icon");
    auto* valuIcon = dynamic_cast<IValuIcon*>(icon);
    if (!valuIcon) throw ZRException(type + " is not IValuIcon");
    valuIcon->InitWithValu(valu);
    // Set last, once the icon is filled. From here on its destruction without a return is logged
    // by ReportDestroyed.
    icon->ToBeReturnedToPool = true;
    return icon;
}

Icon* IconPool::Create(const std::string& iconType, Engine::SceneObject* parent, bool worldPositionStays) {
    auto* assets = IconEnv::Of(*this).assets;
    const auto prefab = assets ? assets->LoadAssetPrefab("ui", "Icons/" + iconType) : std::nullopt;
    if (!prefab || !prefab->prefab()) throw ZRException("prefab Icons/" + iconType + " not found.");
    Engine::SceneObject& host = parent ? *parent : *gameObject();
    Engine::SceneObject& inst = prefab->CreateInst(host, worldPositionStays);
    auto* icon = inst.GetComponent<Icon>();
    if (!icon) {
        // The instance is already under the host, and nobody would own it after the throw.
        host.DestroyChild(inst);
        throw ZRException("Icons/" + iconType + " doesn't have Icon component.");
    }
    return icon;
}

std::string IconPool::PreReturn(Icon* icon) {
    icon->CleanUp();
    icon->ToBeReturnedToPool = false;
    return icon->GetIconType();
}

// ---------------------------------------------------------------- IconImagePool

IconImage* IconImagePool::Create(const std::string& path, Engine::SceneObject* parent, bool worldPositionStays) {
    auto* assets = IconEnv::Of(*this).assets;
    const auto prefab = assets ? assets->LoadAssetPrefab("ui_image", "IconImage/" + path) : std::nullopt;
    if (!prefab || !prefab->prefab()) throw ZRException("prefab UIImage/IconImage/" + path + " not found.");
    Engine::SceneObject& inst = prefab->CreateInst(parent ? *parent : *gameObject(), worldPositionStays);
    auto* image = inst.GetComponent<IconImage>();
    if (!image) image = &inst.AddComponent<IconImage>();
    // PreReturn hands this path back as the pool key, so it must stay unchanged while the image is
    // in use.
    image->AssetImagePath = path;
    return image;
}

std::string IconImagePool::PreReturn(IconImage* image) {
    if (image->AssetImagePath.empty())
        throw ZRException("path for IconImage component is empty. (cleared? or returning non-pool object?");
    return image->AssetImagePath;
}

}  // namespace UI::Icons
