#pragma once
// The icon base: every valuable, monster and portrait a grid, card, popup or tooltip shows is an
// instance of the "ui" template "Icons/" + icon type whose root carries a component derived from
// Icon. The base holds what every kind shares: the thumbnail (from IconImagePool), the buff-source
// mark, the badge dot, the inactive and selected covers and the region-point panel (decorations
// from the stateless template pool, given back when replaced or cleaned up), and the press,
// click and hold rules:
//   - press: scale 0.9; with hold detection on the hold timer starts (HoldEventDelay, 0.2 s);
//   - release or leaving: scale 1, a playing hold effect stops;
//   - each frame (unscaled time): the click block time runs down; a held press whose delay runs
//     out starts the shared hold effect once; when the effect's animation ends HoldEvent fires;
//   - click: dropped once a hold started (or its effect plays), or while the click block time
//     (BlockThreshold added after each accepted click) runs; else the click sound plays and
//     PointerClickEvent fires.
// IconPool hands icons out by type (or from a valuable) and takes them back, cleaning them up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/services/GameObjectPool.h"
#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace ZR::Types::Valu {
class ValuObj;
}
namespace UI::Asset {
class ObjectFromSPA;
}
namespace UI::Badge {
enum class ViewType : std::int32_t;
class BadgeDot;
}  // namespace UI::Badge
namespace UI::IconInfos {
struct BadgeIDsToTurnOff;
class IconInfo;
}  // namespace UI::IconInfos

namespace UI::Icons {

enum class IconState : std::int32_t { Normal = 0, Pressed = 1 };

// Raised with the pointer event of the click (or of the press, for a hold).
class PointerClickEvent : public Engine::UIEvent<Engine::PointerEventData&> {};
class HoldEvent : public Engine::UIEvent<Engine::PointerEventData&> {};

// An instance taken from the stateless template pool of the "ui" bundle by sub path, shown under
// a parent, and given back. A copy holds nothing (template copies never share instances).
class PooledPart {
public:
    PooledPart() = default;
    PooledPart(const PooledPart&) {}
    PooledPart& operator=(const PooledPart&) = delete;

    // Takes the template's instance under the parent and shows it; false (nothing shown) when
    // there is no parent, no pool or no such template.
    bool Show(const std::string& subPath, Engine::SceneObject* parent);
    // Gives the shown instance back (nothing when none).
    void Return();
    bool shown() const;
    Engine::SceneObject* object() const;
    Asset::ObjectFromSPA* instance() const { return shown() ? obj_ : nullptr; }
    const std::string& subPath() const { return subPath_; }

private:
    Asset::ObjectFromSPA* obj_ = nullptr;
    std::weak_ptr<Engine::SceneObject> alive_;
    std::string subPath_;
};

// The thumbnail component on each instance of the thumbnail pool: the path it was made for.
class IconImage : public Engine::ComponentOf<IconImage> {
public:
    std::string AssetImagePath;
};

// Icons made from valuables.
class IValuIcon {
public:
    virtual ~IValuIcon() = default;
    virtual void InitWithValu(const ZR::Types::Valu::ValuObj& valu) = 0;
    virtual void SetValuObj(const ZR::Types::Valu::ValuObj& valu) = 0;
};

// Icons of inventory grids, made from inventory entries.
class IIconHaving {
public:
    virtual ~IIconHaving() = default;
    virtual void InitWithIconInfo(const IconInfos::IconInfo& info) = 0;
    virtual bool IsIconFor(const IconInfos::IconInfo& info) const = 0;
    virtual void UpdateBadgeForHaving(const IconInfos::IconInfo& info) = 0;
    virtual void AddIDToBadgeList(IconInfos::BadgeIDsToTurnOff& list) = 0;
};

class Icon : public Engine::Behaviour,
             public Engine::IPointerDownHandler,
             public Engine::IPointerUpHandler,
             public Engine::IPointerExitHandler,
             public Engine::IPointerClickHandler {
public:
    Icon() = default;
    Icon(const Icon& other);
    ~Icon() override;

    // ----- template fields -----
    std::string _iconType;
    Engine::ObjectRef ThumbnailPanel;
    Engine::ObjectRef BuffSrcPanel;
    Engine::ObjectRef RearLayer;
    Engine::ObjectRef FrontLayer;
    Engine::ObjectRef BadgePanel;
    Engine::ObjectRef TouchPanel;
    float BlockThreshold = 0;
    float HoldEventDelay = 0.2f;
    std::string ClickSfxID = "UI_COMMON_BUTTON_CLICK";
    bool MuteSfx = false;

    // ----- events (listeners belong to the user; CleanUp removes them all) -----
    Icons::PointerClickEvent PointerClickEvent;
    Icons::HoldEvent HoldEvent;

    // Set while the icon is handed out by IconPool for a valuable.
    bool ToBeReturnedToPool = false;

    // ----- virtual operations, in slot order -----
    virtual std::string GetInactiveCoverPath() const { return "IconComponent/Cover/Inactive/InactiveDefault"; }
    virtual std::string GetSelectedCoverPath() const { return "IconComponent/Cover/Selected/SelectedDefault"; }
    virtual void Init() { _isInitialized = true; }
    virtual void CleanUp();
    virtual void PlaySfx(const std::string& sfxID);
    virtual void SetActiveInactiveMark(bool on);
    virtual void SetActiveSelectedMark(bool on);
    virtual void SetActiveRegionPointPanel(bool on, GameEnums::Region region = GameEnums::Region::NULL_VAL, std::int32_t point = 0);

    // ----- shared parts -----
    void SetThumbnail(const std::string& pathFromIconImage);
    void SetBuffSrc(const std::optional<std::string>& buffSrc);
    void SetBadge(Badge::ViewType viewType, std::int32_t number);
    void SetActiveHoldEventTrigger(bool on);

    bool IsInitialized() const { return _isInitialized; }
    const std::string& GetIconType() const { return _iconType; }
    IconState State() const { return _iconState; }
    bool IsHoldEventTriggerEnabled() const { return _isHoldEventTriggerEnabled; }
    bool IsPlayingHoldEffectAnimation() const { return _isPlayingHoldEffectAnimation; }
    IconImage* Thumbnail() const;
    Engine::SceneObject* BuffSrcMark() const { return _buffSrc.object(); }
    const std::string& BuffSrcValue() const { return _buffSrcValue; }
    Badge::BadgeDot* BadgeDotShown() const;
    Engine::SceneObject* SelectedMark() const { return _selectedMark.object(); }
    Engine::SceneObject* InactiveMark() const { return _inactiveMark.object(); }
    Engine::SceneObject* RegionPointObj() const { return _regionPointObj.object(); }
    Engine::SceneObject* TouchPanelObject() const { return TouchPanel.Resolve(*gameObject()); }
    void SetTouchPanelActive(bool on);

    // ----- pointer and frame -----
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void Update() override;
    // Called by the hold effect when its animation ends.
    void OnHoldEffectCompleted();

protected:
    Engine::SceneObject* Resolve(const Engine::ObjectRef& ref) const { return gameObject() ? ref.Resolve(*gameObject()) : nullptr; }
    template <class T>
    T* ResolveComponent(const Engine::ObjectRef& ref) const {
        Engine::SceneObject* o = Resolve(ref);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The text element at a reference, or none.
    Engine::Text* TextAt(const Engine::ObjectRef& ref) const;
    void SetObjectActive(const Engine::ObjectRef& ref, bool on) const;
    // Destroy reports (the icon should have been returned and cleaned up first).
    void ReportDestroyed();

    bool _isInitialized = false;

private:
    void SetIconState(IconState state);
    void StartHoldEffect();
    void StopHoldEffect();
    void ReturnThumbnail();

    IconImage* _thumbnail = nullptr;
    std::weak_ptr<Engine::SceneObject> thumbnailAlive_;
    PooledPart _buffSrc;
    std::string _buffSrcValue;
    PooledPart _selectedMark;
    PooledPart _inactiveMark;
    PooledPart _regionPointObj;
    Badge::BadgeDot* _badgeDot = nullptr;
    std::weak_ptr<Engine::SceneObject> badgeDotAlive_;
    std::optional<Engine::PointerEventData> _lastPointerEventData;
    float _blockingThreshold = 0;
    bool _isHoldEventTriggerEnabled = false;
    bool _isHold = false;
    float _remainHoldEventDelay = 0;
    bool _isPlayingHoldEffectAnimation = false;
    IconState _iconState = IconState::Normal;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The pool of icons by icon type ("UnitIcon", "ItemIcon", ...): one live pool; a second one
// stays inert.
class IconPool : public Utilities::GameObjectPool<std::string, Icon, IconPool> {
public:
    IconPool() = default;
    IconPool(const IconPool& o) : GameObjectPool(o) {}
    static IconPool* Instance() { return BaseInstance(); }

    // The icon type of a valuable by its category; fails with ZRException for another category.
    static std::string GetIconType(const ZR::Types::Valu::ValuObj& valu);

    using GameObjectPool::Get;
    // An icon of the valuable's type initialised from it, marked ToBeReturnedToPool.
    Icon* Get(const ZR::Types::Valu::ValuObj& valu, Engine::SceneObject* parent, bool worldPositionStays = false);

    Icon* Create(const std::string& iconType, Engine::SceneObject* parent, bool worldPositionStays);
    // Cleans the icon up and clears ToBeReturnedToPool; the key is its icon type.
    std::string PreReturn(Icon* icon);
};

// The pool of thumbnails: "IconImage/" + path of the "ui_image" bundle.
class IconImagePool : public Utilities::GameObjectPool<std::string, IconImage, IconImagePool> {
public:
    IconImagePool() = default;
    IconImagePool(const IconImagePool& o) : GameObjectPool(o) {}
    static IconImagePool* Instance() { return BaseInstance(); }

    IconImage* Create(const std::string& path, Engine::SceneObject* parent, bool worldPositionStays);
    std::string PreReturn(IconImage* image);
};

}  // namespace UI::Icons
