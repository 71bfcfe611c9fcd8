#pragma once
// An empty place in a battle's step tree, held for a system of an area this client does not
// have yet. It keeps the tree's order and child count and does nothing in any pass.
#include <string>
#include <utility>

#include "platform/ecs/Systems.h"

namespace Battle::Systems {

class PendingSystem final : public Ecs::ISystem {
public:
    explicit PendingSystem(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace Battle::Systems
