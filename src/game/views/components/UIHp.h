#pragma once
// A hit-point or shield bar: its gauge shows current / maximum, an animated back gauge trails it
// on changes of the current value, and the bar hides itself (scale 0) when it has nothing to
// say: at full HP when asked to hide then (unless forced to show), or a shield bar at 0. The
// gauge images (filled images, found by the template's paths from the bar) take the fill.
#include <cstdint>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
class Image;
}

namespace Views::Components {

class UIHp : public Engine::ComponentOf<UIHp> {
public:
    enum class Type : std::int32_t { HP = 0, Shield = 1 };

    Type type = Type::HP;
    std::int64_t _maxHp = 0;
    std::int64_t _curHp = 0;
    bool HideWhenMax = true;
    bool ForceShow = false;
    // The images that show the gauge and the back gauge (none: the values only).
    Engine::ObjectRef GaugeBar;
    Engine::ObjectRef BackGaugeBar;

    // The back gauge's fill back to empty.
    void Initialize();
    // A refresh that is not a maximum change also moves the back gauge.
    void Refresh(bool bSetMaxHP);

    float gauge() const { return gauge_; }
    float backGauge() const { return backGauge_; }
    bool shown() const { return shown_; }

private:
    // Shows the two values on the gauge images.
    void Fill();
    float gauge_ = 1.0f;
    float backGauge_ = 1.0f;
    bool shown_ = true;
};

}  // namespace Views::Components
