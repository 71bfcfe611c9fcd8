#pragma once
// A marker a pooled template may carry: the id it is cached under. It switches itself off as
// soon as its object is made and does nothing else.
#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"

namespace Views::Cache {

class CacheHeader final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CacheHeader>(*this); }
    void Awake() override { enabled = false; }

    std::string CacheID;
};

}  // namespace Views::Cache
