#pragma once
// The red-dot badge as icons use it: a dot in manual mode showing an alert, a number or a "new"
// look, visible only for a number above 0, and the pool of dots by look. The dots of the
// World badge counters (lazy "c#" badges) are the lobby's; icons only ever set them by hand.
//
// Dot templates are "Common/Badge/BadgeDot_" + the look's name (Alert, Number, New) of the "ui"
// bundle; a template without a BadgeDot component gets one.
#include <cstdint>
#include <memory>
#include <string>

#include "game/services/GameObjectPool.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Badge {

enum class ViewType : std::int32_t { Alert = 0, Number = 1, New = 2, NULL_VAL = 3 };
const char* ViewTypeName(ViewType type);

class BadgeDot : public Engine::ComponentOf<BadgeDot> {
public:
    // In manual mode the dot ignores World badge entities.
    bool Manual = false;
    // The text element of the number look (optional).
    Engine::ObjectRef NumberText;

    void SetViewType(ViewType viewType) { viewType_ = viewType; }
    ViewType GetViewType() const { return viewType_; }
    // Manual mode only: the dot shows only for n above 0 and writes n into its number text.
    void SetManualNum(std::int32_t n);
    // Manual mode only: the dot with count 1, or hidden.
    void SetManualOn(bool on) { SetManualNum(on ? 1 : 0); }
    std::int32_t ManualNum() const { return manualNum_; }

private:
    ViewType viewType_ = ViewType::Alert;
    std::int32_t manualNum_ = 0;
};

class BadgeDotPool : public Utilities::GameObjectPool<std::int32_t, BadgeDot, BadgeDotPool> {
public:
    BadgeDotPool() = default;
    BadgeDotPool(const BadgeDotPool& o) : GameObjectPool(o) {}
    static BadgeDotPool* Instance() { return BaseInstance(); }

    BadgeDot* Get(ViewType viewType, Engine::SceneObject* parent, bool worldPositionStays = false) {
        return GameObjectPool::Get(static_cast<std::int32_t>(viewType), parent, worldPositionStays);
    }
    BadgeDot* Create(const std::int32_t& key, Engine::SceneObject* parent, bool worldPositionStays);
    std::int32_t PreReturn(BadgeDot* dot);
};

}  // namespace UI::Badge
