#pragma once
// The base of every system tree of the client: a system tree with a name, which logs and debug
// consoles show.
#include <string>

#include "platform/ecs/Systems.h"

class Feature : public Ecs::Systems {
public:
    Feature();
    explicit Feature(std::string name);

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
