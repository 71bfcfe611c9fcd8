#pragma once
// Parts some icons carry and small widgets beside them: the shared hold effect (one per screen,
// played above the finger while a press is held), the region-point panel, the equip animator of
// gear and relic icons, an image panel that draws a template by path, and the placeholder icon
// of grid test screens that tracks whether it is on screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI {

// Listens on the event bus for the icons' hold requests. Its effect object's controller
// animator raises the animation event "OnHoldEffectAnimationFinishedEvent" at the end of the
// clip; then every completion step runs (from a copy, in order) and the effect stops.
class HoldEffectAnimationEventHandler : public Engine::Behaviour, public IHoldEffectAnimationEventHandler {
public:
    HoldEffectAnimationEventHandler() = default;
    HoldEffectAnimationEventHandler(const HoldEffectAnimationEventHandler& o)
        : Engine::Behaviour(o), HoldEffectAnimation(o.HoldEffectAnimation), Speed(o.Speed) {}
    ~HoldEffectAnimationEventHandler() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HoldEffectAnimationEventHandler>(*this); }

    Engine::ObjectRef HoldEffectAnimation;
    float Speed = 1.5f;

    // Joins the event bus (placed objects only).
    void Start() override;
    void Play(Engine::Vector3 worldPosition, std::function<void()> callback) override;
    void Stop() override;
    // The animation event of the effect's clip end.
    void OnHoldEffectAnimationFinishedEvent();
    std::size_t PendingCount() const { return callbacks_.size(); }

private:
    std::vector<std::function<void()>> callbacks_;
    bool registered_ = false;
};

}  // namespace UI

namespace UI::IconComponent {

class RegionPointPanel : public Engine::Behaviour {
public:
    RegionPointPanel() = default;
    RegionPointPanel(const RegionPointPanel& o) : Engine::Behaviour(o), PointText(o.PointText), RegionIconSlot(o.RegionIconSlot) {}
    ~RegionPointPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionPointPanel>(*this); }

    Engine::ObjectRef PointText;
    Engine::ObjectRef RegionIconSlot;

    // "IconComponent/UnitIconComponent/RegionIcons/Supplies_{region}" and "+{point}".
    void Init(GameEnums::Region region, std::int32_t point);
    Engine::SceneObject* RegionIcon() const { return _regionIcon.object(); }

private:
    Icons::PooledPart _regionIcon;
};

// The equip animation of gear and relic icons: triggers of the object's controller animator
// ("Equip", "Idle"), the equip effect "Common/Unit/FX_Equip" shown while it plays.
class IconAnimator : public Engine::Behaviour {
public:
    IconAnimator() = default;
    IconAnimator(const IconAnimator& o) : Engine::Behaviour(o), Animator(o.Animator) {}
    ~IconAnimator() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<IconAnimator>(*this); }

    // The object with the controller animator (none: this object).
    Engine::ObjectRef Animator;
    Engine::UIEvent<> EquipAnimationFinishedEvent;

    void Start() override;
    // Re-enabling after the first start gives back a shown effect and plays "Idle".
    void OnEnable() override;
    void PlayEquipAnimation(const std::string& aniName);
    // Animation events of the controller's clips.
    void OnPlayEquipFXEvent();
    void OnEquipAnimationFinishedEvent();
    // The equip effect's own "animation finished" event.
    void OnEquipFXFinished();
    Engine::SceneObject* EquipFX() const { return _equipFX.object(); }
    bool IsInitialized() const { return _isInitialized; }

private:
    Engine::Component* AnimatorComponent() const;
    Icons::PooledPart _equipFX;
    bool _isInitialized = false;
};

}  // namespace UI::IconComponent

namespace UI {

// Draws one template by path from its bundle under itself, named "Image".
class ImagePanel : public Engine::Behaviour {
public:
    ImagePanel() = default;
    ImagePanel(const ImagePanel& o) : Engine::Behaviour(o), ResoruceType(o.ResoruceType) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ImagePanel>(*this); }

    std::string ResoruceType = "ui";

    void DrawImage(const std::string& imagePath);
    void OnDrawEvent(const std::string& imagePath) { DrawImage(imagePath); }
    void OnSetColorTintEvent(Engine::Color color);
    Engine::SceneObject* ShownImage() const;

private:
    std::weak_ptr<Engine::SceneObject> _image;
};

}  // namespace UI

namespace UI::Icons {

// A grid test screen's placeholder: every frame it tells whether its rect is on screen.
class EmptyIcon : public Engine::Behaviour {
public:
    EmptyIcon() = default;
    EmptyIcon(const EmptyIcon& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EmptyIcon>(*this); }

    bool IsIconSet = false;
    void Awake() override {
        IsIconSet = false;
        _isVisible = false;
    }
    void Update() override;
    bool IsVisible() const { return _isVisible; }
    // The screen size the corners are compared with (the event system's by default).
    static void SetScreenSize(Engine::Vector2 size);

private:
    bool _isVisible = false;
};

}  // namespace UI::Icons
