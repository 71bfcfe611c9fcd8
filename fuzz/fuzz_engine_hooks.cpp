// Builds a random scene of objects and behaviours whose hooks (Awake, OnEnable, OnDisable,
// Start, Update, LateUpdate) add, destroy, move, show, hide, enable, disable, copy and take out
// objects as the input says, between scene passes. Nothing may touch freed memory or recurse
// without end, the hooks of a behaviour alternate (OnEnable first), and once the calls settle
// each behaviour that heard a hook was last told whether it runs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Effects.h"
#include "platform/engine/SceneObject.h"

namespace {

using Engine::SceneObject;

struct World;

// A behaviour that hands some of its hooks to the input.
struct Fuzzy : Engine::Behaviour {
    World* world = nullptr;
    std::uint8_t acts = 0;  // a bit per hook that acts
    int ons = 0, offs = 0;
    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = std::make_unique<Fuzzy>(*this);
        copy->ons = copy->offs = 0;
        return copy;
    }
    void Awake() override;
    void OnEnable() override {
        if (ons != offs) __builtin_trap();  // OnEnable twice
        ++ons;
        Hook(1);
    }
    void OnDisable() override {
        if (ons != offs + 1) __builtin_trap();  // OnDisable without an OnEnable before it
        ++offs;
        Hook(2);
    }
    void Start() override { Hook(3); }
    void Update() override { Hook(4); }
    void LateUpdate() override { Hook(5); }
    void Hook(int which);
};

struct World {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    // Acts left in all and the nesting of acts within hooks, so that an input ends soon.
    int budget = 3000;
    int depth = 0;
    std::size_t copied = 0;
    std::vector<std::weak_ptr<SceneObject>> objects;
    Engine::Scene scene;
    // Objects taken out of every scene, still running their hooks.
    std::vector<std::unique_ptr<SceneObject>> outside;

    World(const std::uint8_t* d, std::size_t n) : data(d), size(n) {}
    ~World() { budget = 0; }  // the hooks of the objects' ends act no more

    bool Done() const { return at >= size; }
    std::uint8_t Next() { return at < size ? data[at++] : 0; }

    SceneObject* Pick() {
        if (objects.empty()) return nullptr;
        const std::size_t i = (static_cast<std::size_t>(Next()) << 8 | Next()) % objects.size();
        return objects[i].lock().get();
    }
    std::unique_ptr<SceneObject> Fresh() {
        auto o = std::make_unique<SceneObject>("o" + std::to_string(objects.size()));
        o->SetActive((Next() & 3) != 0);
        objects.push_back(o->Weak());
        return o;
    }
    void AddBehaviour(SceneObject& o) {
        // The behaviour's fields are set before it awakes: made, set and then adopted.
        auto b = std::make_unique<Fuzzy>();
        b->world = this;
        b->acts = Next();
        b->enabled = (Next() & 3) != 0;
        o.AdoptComponent(std::move(b));
    }
    Fuzzy* PickBehaviour(SceneObject& o) {
        if (o.components().empty()) return nullptr;
        return Engine::ComponentAs<Fuzzy>(o.components()[Next() % o.components().size()].get());
    }
    static std::size_t Size(const SceneObject& o) {
        std::size_t n = 1;
        for (const auto& child : o.children()) n += Size(*child);
        return n;
    }
    static bool Under(const SceneObject& o, const SceneObject& top) {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == &top) return true;
        return false;
    }

    void Act() {
        if (budget <= 0 || depth > 16) return;
        --budget;
        ++depth;
        const std::uint8_t op = Next();
        SceneObject* a = Pick();
        switch (op % 13) {
            case 0:
            case 1: {  // a new object, with behaviours, under another or as a root
                auto o = Fresh();
                SceneObject& placed = a != nullptr && (op & 16) ? a->AddChild(std::move(o)) : scene.Add(std::move(o));
                const std::weak_ptr<SceneObject> alive = placed.Weak();
                for (int n = Next() % 3; n > 0 && !alive.expired(); --n) AddBehaviour(placed);
                break;
            }
            case 2:  // a behaviour, or a component of another kind the scene lists
                if (a == nullptr) break;
                switch (Next() % 4) {
                    case 0: a->AddComponent<Engine::ParticleEffect>(); break;
                    case 1: a->AddComponent<Engine::Renderer>(); break;
                    case 2: a->AddComponent<Engine::Camera>(); break;
                    default: AddBehaviour(*a); break;
                }
                break;
            case 3:
            case 4:  // destroyed by its parent or by the scene (deferred within a pass)
                if (a == nullptr) break;
                if (op & 16) {
                    if (!scene.Destroy(*a) && a->parent() != nullptr) a->parent()->DestroyChild(*a);
                } else if (a->parent() != nullptr) {
                    a->parent()->DestroyChild(*a);
                }
                break;
            case 5: {
                SceneObject* to = Pick();
                if (a != nullptr && to != nullptr) a->SetParent(*to, (op & 16) != 0);
                break;
            }
            case 6:
            case 7:
                if (a != nullptr) a->SetActive((op & 16) != 0);
                break;
            case 8:
                if (a != nullptr)
                    if (Fuzzy* b = PickBehaviour(*a)) b->enabled = (op & 16) != 0;
                break;
            case 9: {  // taken out, then put back elsewhere, made a root, kept outside or dropped
                if (a == nullptr) break;
                std::unique_ptr<SceneObject> held = a->DetachFromParent();
                if (!held) break;
                SceneObject* to = Pick();
                switch (Next() % 4) {
                    case 0:
                        if (to != nullptr && !Under(*to, *held)) to->AddChild(std::move(held));
                        break;
                    case 1: scene.Add(std::move(held)); break;
                    case 2: outside.push_back(std::move(held)); break;
                    default: break;
                }
                if (held) outside.push_back(std::move(held));
                break;
            }
            case 10: {  // a copy under another object, or as a root (its behaviours' Awake lists it)
                // Copies of copies grow a scene without bound: an input gets a few thousand objects.
                if (a == nullptr || (copied += Size(*a)) > 4000) break;
                SceneObject* to = Pick();
                if (to != nullptr && (op & 16)) Engine::Instantiate(*a, *to, false);
                else scene.Instantiate(*a);
                break;
            }
            case 11:
                if (a != nullptr) a->SetSiblingIndex(Next());
                break;
            default:  // a pass within the hook (or a frame at the top)
                if (op & 16) scene.Update();
                else scene.LateUpdate();
                break;
        }
        --depth;
    }

    // Every behaviour that heard a hook was last told whether it runs, and the scene's lists
    // of live components hold what a walk over its roots finds.
    void Check() const {
        for (std::size_t k = 0; k < Engine::kComponentKindCount; ++k) {
            const auto kind = static_cast<Engine::ComponentKind>(k);
            std::size_t at = 0;
            const auto& live = scene.Live(kind);
            for (const auto& root : scene.roots())
                for (Engine::Component* c : root->GetComponentsInChildren<Engine::Component>(false))
                    if (c->Is(kind) && (at >= live.size() || live[at++] != c)) __builtin_trap();
            if (at != live.size()) __builtin_trap();
        }
        for (const auto& weak : objects) {
            const auto o = weak.lock();
            if (!o) continue;
            for (const auto& c : o->components())
                if (const Fuzzy* b = Engine::ComponentAs<Fuzzy>(c.get()); b != nullptr && b->ons + b->offs > 0) {
                    const bool runs = b->enabled && o->activeInHierarchy();
                    if ((b->ons == b->offs + 1) != runs) __builtin_trap();
                }
        }
    }
};

void Fuzzy::Awake() {
    // A copy's objects become known through their behaviours.
    if (world != nullptr) world->objects.push_back(gameObject()->Weak());
    Hook(0);
}

void Fuzzy::Hook(int which) {
    if (world != nullptr && (acts >> which & 1) != 0) world->Act();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::SetHierarchyErrorSink([](std::string_view) {});  // refusals are expected here
    World world(data, size);
    while (!world.Done() && world.budget > 0) {
        world.Act();
        world.Check();
    }
    world.scene.Update();
    world.scene.LateUpdate();
    world.Check();
    return 0;
}
