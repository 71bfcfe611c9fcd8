/*
 * Each adding or replacing method takes a record from CreateComponent for an index, fills it, and
 * passes it on under that same index, so the index and the record type must agree in every call.
 * The numbering in Index ties the entity to the context: the name table, the type table and the
 * list of shared instances given to the base constructor all follow its order. Frozen departs from
 * this path, since its record carries no data and can be one object for many entities. The matcher
 * at the end is built once and can serve any number of contexts.
 */
#pragma once
// A small hand-made context for the framework's tests: three data components, a flag with a
// shared instance, and the usual names and types.
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ecs/Ecs.h"

namespace EcsTest {

struct PositionComponent : Ecs::IComponent {
    int x = 0;
    int y = 0;
};
struct NameComponent : Ecs::IComponent {
    std::string value;
};
struct HealthComponent : Ecs::IComponent {
    long long value = 0;
};
struct FrozenComponent : Ecs::IComponent {};

// The values are also positions in Names(), Types() and the shared-instance list, so a new kind
// goes before Total and needs an entry at the same place in each.
enum Index { Position = 0, Name = 1, Health = 2, Frozen = 3, Total = 4 };

inline const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"Position", "Name", "Health", "Frozen"};
    return names;
}
inline const std::vector<const std::type_info*>& Types() {
    static const std::vector<const std::type_info*> types{&typeid(PositionComponent), &typeid(NameComponent),
                                                          &typeid(HealthComponent), &typeid(FrozenComponent)};
    return types;
}

// Being inline, this is one object for the whole program; its address sits in slot 3 of the
// context's shared-instance list.
inline FrozenComponent frozenShared;

class TestEntity : public Ecs::Entity {
public:
    void AddPosition(int x, int y) {
        auto* c = CreateComponent<PositionComponent>(Position);
        c->x = x;
        c->y = y;
        AddComponent(Position, c);
    }
    // Fills a new record instead of writing to the held one, so the change passes through
    // ReplaceComponent and collectors can see it.
    void ReplacePosition(int x, int y) {
        auto* c = CreateComponent<PositionComponent>(Position);
        c->x = x;
        c->y = y;
        ReplaceComponent(Position, c);
    }
    PositionComponent& position() const { return GetComponentAs<PositionComponent>(Position); }
    void AddName(std::string v) {
        auto* c = CreateComponent<NameComponent>(Name);
        c->value = std::move(v);
        AddComponent(Name, c);
    }
    void ReplaceName(std::string v) {
        auto* c = CreateComponent<NameComponent>(Name);
        c->value = std::move(v);
        ReplaceComponent(Name, c);
    }
    void AddHealth(long long v) {
        auto* c = CreateComponent<HealthComponent>(Health);
        c->value = v;
        AddComponent(Health, c);
    }
    void SetFrozen(bool on) {
        // Adding an index the entity already holds throws, so a call that changes nothing must end
        // here.
        if (on == HasComponent(Frozen)) return;
        if (!on) {
            RemoveComponent(Frozen);
            return;
        }
        // A pooled record is used up before the shared one; popping it keeps the next caller from
        // taking the same entry.
        auto& pool = GetComponentPool(Frozen);
        Ecs::IComponent* c = &frozenShared;
        if (!pool.empty()) {
            c = pool.back();
            pool.pop_back();
        }
        AddComponent(Frozen, c);
    }
};

class TestContext : public Ecs::Context<TestEntity> {
public:
    explicit TestContext(std::string name = "Test", int startCreationIndex = 0)
        : Context(Total, startCreationIndex, Ecs::ContextInfo{std::move(name), &Names(), &Types()},
                  std::vector<Ecs::IComponent*>{nullptr, nullptr, nullptr, &frozenShared}) {}
};

inline const Ecs::Matcher& PositionMatcher() {
    // The lambda lets the names be set before the matcher becomes const.
    static const Ecs::Matcher m = [] {
        auto x = Ecs::Matcher::AllOf({Position});
        x.componentNames = &Names();
        return x;
    }();
    return m;
}

}  // namespace EcsTest
