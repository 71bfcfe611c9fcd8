#pragma once
// The base of every component record. A record is a plain struct of public fields; the
// framework moves records between entity slots and per-context pools by pointer.

namespace Ecs {

class IComponent {
public:
    virtual ~IComponent() = default;
};

}  // namespace Ecs
