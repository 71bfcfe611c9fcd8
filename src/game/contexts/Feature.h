#pragma once
// The base of every system tree of the client: a system tree with an optional name that
// is not kept.
#include <string>

#include "platform/ecs/Systems.h"

class Feature : public Ecs::Systems {
public:
    Feature();
    explicit Feature(const std::string& name);
};
