#pragma once
// The engine's scene objects: a tree of named objects, each with an active flag, a position
// (local to its parent; the world position adds up the parents' positions) and typed
// components. An object owns its children; a root object is owned by whoever holds it (a
// scene, or an asset package holding object templates). Instantiating deep-copies an object
// with its components and children.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
};

class SceneObject;
class ServiceSet;

// The kinds of work a frame does over the components of a scene: each scene keeps, per kind,
// the components of that kind on its live objects (active in the hierarchy), in scene order
// (Scene::Live). A component's kinds are worked out once, when it is attached
// (ComponentKinds.cpp holds the test of each kind): a kind joins by a name here and its test
// there.
enum class ComponentKind : std::uint8_t {
    Behaviour,           // Behaviour: updated and late-updated by the scene's passes
    SkeletonAnimation,   // SkeletonAnimation (interface graphics too): stepped by the animation clock
    SkeletonGraphic,     // SkeletonGraphic: stepped per frame
    ControllerAnimator,  // ControllerAnimator
    ParticleEffect,      // ParticleEffect
    Camera,              // Camera: the draw list's cameras
    Canvas,              // Canvas: the draw list's canvases
    WorldDrawn,          // what a camera draws of a world object: renderers, line sets, skeletons, particles
    Count
};
inline constexpr std::size_t kComponentKindCount = static_cast<std::size_t>(ComponentKind::Count);

class Component {
public:
    virtual ~Component() = default;
    SceneObject* gameObject() const { return owner_; }
    // A copy of the component with its settings, not yet attached to an object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Whether the component is of a kind (known once it is attached to an object).
    bool Is(ComponentKind kind) const { return (kinds_ >> static_cast<unsigned>(kind) & 1u) != 0; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    std::uint16_t kinds_ = 0;
    // Its place among its object's components.
    std::uint32_t index_ = 0;
};
// The kinds a component is of (ComponentKinds.cpp).
std::uint16_t KindsOf(const Component& component);
// Services.h: the set a component lies under.
ServiceSet* ServicesOf(const Component& component);

namespace Detail {
// One answer of ComponentAs: whether components of one dynamic type are of one kind, and where
// in such a component that kind's part lies (from the Component part; fixed for a dynamic type).
struct KindSlot {
    const void* kind = nullptr;
    const std::type_info* type = nullptr;
    bool is = false;
    std::ptrdiff_t offset = 0;
};
inline constexpr std::size_t kKindSlots = 2048;
// The answers, direct-mapped by kind and type: a scene is made of few types, and a walk over
// it asks few kinds, so a slot is nearly always the pair's own.
inline thread_local KindSlot kindSlots[kKindSlots];
// Stands for kind T by its address.
template <class T>
inline constexpr char kKind = 0;
}  // namespace Detail

// The component as a T, or none: the answer of dynamic_cast<T*>, worked out by the cast once
// per dynamic type and then read from a table, so the per-frame walks of a scene and the
// components' own GetComponent calls test each component with a lookup instead of a cast
// (a failed cast compares type names). T may also be a class beside Component (an interface a
// component also implements): the table then keeps where that part lies in the component.
template <class T>
T* ComponentAs(Component* c) {
    if (c == nullptr) return nullptr;
    const void* kind = &Detail::kKind<std::remove_cv_t<T>>;
    const std::type_info* type = &typeid(*c);
    std::uint64_t h =
        (reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(kind);
    h ^= h >> 29;
    Detail::KindSlot& slot = Detail::kindSlots[h & (Detail::kKindSlots - 1)];
    if (slot.kind != kind || slot.type != type) {
        T* t = dynamic_cast<T*>(c);
        slot = {kind, type, t != nullptr,
                t != nullptr ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0};
    }
    if (!slot.is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
}

// Base of the concrete components: cloning copies the component's fields.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Draws the object on a sorting layer, in sorting order within the layer.
struct Renderer : ComponentOf<Renderer> {
    bool enabled = true;
    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;
};

// Animator state machines advance on scaled game time, in step with physics, or on real time.
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
struct Animator : ComponentOf<Animator> {
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
};

// (SkeletonGraphic, a skeletal animation drawn as an interface graphic, is in Skeleton.h.)

// A mesh stand-in: the headless engine keeps only its name.
struct Mesh {
    std::string name;
};

struct MeshFilter : ComponentOf<MeshFilter> {
    std::shared_ptr<const Mesh> sharedMesh;
};

// A renderer drawing the mesh of its object's MeshFilter with a material.
struct MeshRenderer : Renderer {
    std::string sharedMaterial;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }
};

// A component with a per-frame life: Awake when it is added (or its object instantiated),
// Start before its first Update, then Update and LateUpdate once per frame while it runs:
// while it is enabled and its object is active in the hierarchy (driven by Scene::Update and
// LateUpdate). In a scene, OnEnable runs each time it starts to run and OnDisable each time it
// stops. A behaviour just made (added, or its object instantiated) hears its first OnEnable
// in the first scene pass that finds it running, before its Start, so after whatever its
// maker set up; one made earlier and shown, enabled or moved under an active parent hears it
// at once. From its first OnEnable on, every change tells it at once, once per change, and its
// object's destruction tells it OnDisable first. Object templates and objects outside every
// scene hear no hook until they join one.
//
// What a hook may do while the engine walks the objects a change reaches (showing, hiding,
// moving or destroying an object tells every behaviour below it in turn): anything to any
// object, with these limits.
// - The behaviours are listed before the first hook runs; before each call the engine checks
//   that the behaviour's object still exists and tells the behaviour its state as it is then,
//   so a hook that shows, hides, moves or destroys others leaves each told its latest state.
// - An object being destroyed (its own OnDisable calls running, or an object above it being
//   destroyed) stays where it is until it is gone: moving it, moving an object into it or out of
//   it is refused; destroying it or an object below it again does nothing more. Its parent may
//   be destroyed: the object then goes with it.
// - A change that would start (or stop) an object's behaviours again while the hooks of that
//   same object's start (or stop) are still running is refused: showing an object from an
//   OnDisable that its hiding called, from within an OnEnable that its showing called, and
//   likewise for a behaviour's own `enabled` flag. Without that, a pair of hooks undoing each
//   other would recurse without end.
// A refused change leaves everything as it was and is reported to the hierarchy error sink.
//
// The sink that hears each refused change (a line naming the object and the change); by
// default it writes to the standard error. Returns the sink it replaces.
using HierarchyErrorSink = void (*)(std::string_view message);
HierarchyErrorSink SetHierarchyErrorSink(HierarchyErrorSink sink);

class Behaviour : public Component {
public:
    // Reads as a bool; setting it tells the behaviour's hooks of the change.
    class EnabledFlag {
    public:
        EnabledFlag(const EnabledFlag&) = delete;
        operator bool() const { return on_; }
        EnabledFlag& operator=(bool on) {
            owner_.SetEnabled(on);
            return *this;
        }
        EnabledFlag& operator=(const EnabledFlag& other) { return *this = other.on_; }

    private:
        friend class Behaviour;
        EnabledFlag(Behaviour& owner, bool on) : owner_(owner), on_(on) {}
        Behaviour& owner_;
        bool on_;
    };

    Behaviour() : enabled(*this, true) {}
    // A copy has not started yet.
    Behaviour(const Behaviour& other) : Component(other), enabled(*this, other.enabled.on_) {}
    Behaviour& operator=(const Behaviour&) = delete;

    EnabledFlag enabled;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // From now on its hooks follow its state, in a scene or not: OnEnable at once when it
    // runs, for a behaviour that must hear it before the scene's next pass.
    void StartHooksNow();


private:
    friend class Scene;
    friend class SceneObject;
    void SetEnabled(bool on);
    // Runs OnEnable or OnDisable when whether it runs differs from what its hooks last said;
    // one that has not entered yet enters when it is awake and `inScene`.
    void SyncHooks(bool inScene);
    bool awake_ = false;
    // Its hooks follow its state (found running by a scene pass, or changed in a scene).
    bool entered_ = false;
    // OnEnable was the last hook called (rather than none or OnDisable).
    bool hooksOn_ = false;
    bool started_ = false;
    // The hooks of this behaviour running now (a bit for OnEnable, one for OnDisable).
    std::uint8_t inHook_ = 0;
};

// Marker: orders a "World - Stand" renderer by its depth on the battle field.
struct WorldRendererComp : ComponentOf<WorldRendererComp> {};

// Marker without data of the interface framework: interface objects that carry it animate on
// scaled time. (It stays out of a namespace "UI": OpenSSL declares a global type of that name.)
struct NonUnscaledUIComponent : ComponentOf<NonUnscaledUIComponent> {};

class Scene;
class ServiceSet;

class SceneObject {
public:
    explicit SceneObject(std::string name = "GameObject") : name_(std::move(name)) {}
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    // Behaviours below it that run hear OnDisable before anything is destroyed.
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Moves the name out (the object is left with an empty one), so that a caller can change it
    // in its own buffer and set it back without copying it.
    std::string TakeName() { return std::exchange(name_, std::string()); }

    bool activeSelf() const { return active_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return active_ && (!parent_ || parent_->activeInHierarchy()); }
    // A change runs the hooks of the behaviours it starts or stops (Behaviour).
    void SetActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // The children that are active themselves, in child order: what a walk of the active
    // hierarchy visits, without reading the inactive ones (a pool's waiting objects).
    const std::vector<SceneObject*>& activeChildren() const { return shown_; }
    SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

    // The place among the parent's children (0 for a root object); setting it moves the object
    // there, the others keeping their order (clamped to the last place; a root stays put).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at a relative path of child names ("a/b/c"; empty: this object), inactive
    // children included, the first child of a name at each step; none when a name is missing.
    SceneObject* Find(std::string_view path) const;

    // The drawing layer (0..31) cameras select objects by; copies keep it.
    std::int32_t layer() const { return layer_; }
    void SetLayer(std::int32_t layer) { layer_ = layer; }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 position() const { return parent_ ? parent_->position() + localPosition_ : localPosition_; }
    void SetPosition(Vector3 world) { localPosition_ = parent_ ? world - parent_->position() : world; }

    // Takes the object as the last child. Keeping the world position recomputes the local
    // one; otherwise the local position is kept (and the world position follows the parent).
    SceneObject& AddChild(std::unique_ptr<SceneObject> child, bool worldPositionStays = false);
    // Takes the object out of its parent, world position kept; none for a root object (and
    // for an object being destroyed).
    std::unique_ptr<SceneObject> DetachFromParent();
    // Moves an object that has a parent under another parent (not under itself or one of
    // its descendants, nor out of or into an object being destroyed: that is refused with
    // false).
    bool SetParent(SceneObject& newParent, bool worldPositionStays);
    // Destroys a child and everything below it; false when it is not a child of this one. Its
    // behaviours hear OnDisable while it is still in place; the child then goes (unless a hook
    // destroyed it, or this object, meanwhile).
    bool DestroyChild(SceneObject& child);

    // A handle that tells whether this object still exists: it expires when the object is
    // destroyed. Check it before using a pointer kept from an earlier frame.
    std::weak_ptr<SceneObject> Weak() { return token_; }
    std::weak_ptr<const SceneObject> Weak() const { return token_; }

    // The service set this object and the objects below it are made under (Services.h): its
    // own, else the nearest parent's. An object taken out from under every set (a screen that
    // closed itself, a kept menu, a pooled icon) reads the set it was last found under, while
    // that set lives; none for an object never found under one. Copies do not carry it: a copy
    // placed under an object finds that object's set.
    void SetServices(ServiceSet* services) { services_ = services; }
    ServiceSet* services() const;

    // The scene whose root is its root, or none.
    Scene* SceneOf() const;

    // The path of names from the root, joined by "/".
    std::string Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            ServicesOf(ref);  // the set it is made under, remembered before its code runs
            static_cast<Behaviour&>(ref).awake_ = true;
            static_cast<Behaviour&>(ref).Awake();
        }
        return ref;
    }
    // Takes a component made elsewhere (a view class chosen from a table); behaviours awake.
    Component& AdoptComponent(std::unique_ptr<Component> component) {
        Component& ref = *component;
        Attach(std::move(component));
        if (auto* behaviour = dynamic_cast<Behaviour*>(&ref)) {
            ServicesOf(ref);
            behaviour->awake_ = true;
            behaviour->Awake();
        }
        return ref;
    }
    // The first component of type T on this object or below it (depth first), or none.
    template <class T>
    T* GetComponentInChildren(bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FindFirst<T>(includeInactive);
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Every component of type T on this object and below it, depth first in child order;
    // objects that are not active in the hierarchy are left out unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive) const {
        std::vector<T*> out;
        Collect<T>(out, includeInactive);
        return out;
    }
    // The same components, in the same order, into a list the caller keeps (emptied first), so
    // that a walk made again and again reuses its storage.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
        out.clear();
        Collect<T>(out, includeInactive);
    }

    // A deep copy (components and children), detached, at the same local position. The
    // copy's behaviours are not awoken (Instantiate does that once the copy is complete).
    std::unique_ptr<SceneObject> Clone() const;
    // Awakes every behaviour on this object and below it.
    void AwakeAll();
    // Room for `count` children, so that adding up to that many moves no child list.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Room for `count` components, likewise.
    void ReserveComponents(std::size_t count) { components_.reserve(count); }

private:
    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->Collect<T>(out, includeInactive);
    }
    // Depth first in child order, as Collect walks: the first match, or none. The caller has
    // checked that this object is active when inactive ones are left out.
    template <class T>
    T* FindFirst(bool includeInactive) const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        for (const auto& ch : children_) {
            // Below an active object, a child is active in the hierarchy when it is active itself.
            if (!includeInactive && !ch->active_) continue;
            if (T* t = ch->FindFirst<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    void Attach(std::unique_ptr<Component> component);
    bool IsSelfOrAncestorOf(const SceneObject& other) const;
    friend class Behaviour;
    friend class Scene;
    // Active and not being destroyed, itself and every parent.
    bool LiveInHierarchy() const;
    // Whether its root is a scene's.
    bool InScene() const;
    // Live in a scene: active in the hierarchy there and not being destroyed.
    bool LiveInScene() const { return LiveInHierarchy() && InScene(); }
    // Runs the hooks of the behaviours on this object and below it whose state changed; a
    // change that starts or stops the object marks its walk by `walk` (kStarting, kStopping).
    void SyncHooks(std::uint8_t walk = 0);
    // Being destroyed, itself or an object above it.
    bool Going() const;
    // Marks the object as being destroyed and runs its behaviours' OnDisable; false when it
    // (or an object above it) already is.
    bool BeginDestroy();
    // Whether a change of this object whose hooks would make the walk `walk` is refused (and
    // then reported, naming the change).
    bool Refuses(std::uint8_t walk, std::string_view change) const;
    // The walk a change makes that leaves the object live in the hierarchy or not.
    std::uint8_t WalkTo(bool was, bool now) const { return was == now ? 0 : now ? kStarting : kStopping; }
    static constexpr std::uint8_t kStarting = 1, kStopping = 2;
    void CollectHooked(bool inScene, std::vector<std::pair<Behaviour*, std::weak_ptr<const SceneObject>>>& out) const;
    void Unlink();
    void Link(std::unique_ptr<SceneObject>& child, bool worldPositionStays);
    void RenumberChildren(std::size_t from);
    // Puts a child in (or takes it out of) the list of active children, at its place.
    void Shown(SceneObject& child);
    void Hidden(const SceneObject& child);
    // Whether object a comes before object b in scene order (an object above b counts as
    // before it); both under one root, or roots of one scene.
    static bool Before(const SceneObject* a, const SceneObject* b);
    static bool Under(const SceneObject* o, const SceneObject& top);

    std::string name_;
    bool active_ = true;
    bool dying_ = false;
    // The walks of this object's own changes running now (kStarting, kStopping).
    std::uint8_t walking_ = 0;
    std::int32_t layer_ = 0;
    // Its place among its parent's children (or its scene's roots), kept as they move.
    std::uint32_t siblingIndex_ = 0;
    // The scene whose root this is.
    Scene* scene_ = nullptr;
    Vector3 localPosition_;
    SceneObject* parent_ = nullptr;
    ServiceSet* services_ = nullptr;
    // The set last found above (its token reads none once the set is gone).
    mutable std::shared_ptr<ServiceSet* const> servicesSeen_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    // The active children, in child order.
    std::vector<SceneObject*> shown_;
    std::vector<std::unique_ptr<Component>> components_;
    // Shares ownership with nothing: it only lets weak handles see the object's end.
    std::shared_ptr<SceneObject> token_{this, [](SceneObject*) {}};
};

// Creates a copy of the original under the parent: keeping the world position places the copy
// where the original stands in the world; otherwise its local position is the original's.
// The copy is named after the original with "(Clone)" appended, which marks instances.
SceneObject& Instantiate(const SceneObject& original, SceneObject& parent, bool worldPositionStays);

// Instantiate in two halves, for a pool that makes spare copies ahead of need. CloneDormant is
// the copy Instantiate makes, before any code of it has run (no Awake; none runs until it is
// awoken, and it belongs to no scene meanwhile, so no Start, Update or walk of a scene reaches
// it). Awaken does the rest of Instantiate for a dormant copy of a root object (a template):
// it names the copy, places it under the parent and awakes its behaviours, so a copy awoken
// later behaves from then on exactly as one instantiated at that moment. Awaken allocates
// nothing itself beyond the parent's child list (the name's room is kept by CloneDormant).
std::unique_ptr<SceneObject> CloneDormant(const SceneObject& original);
SceneObject& Awaken(std::unique_ptr<SceneObject> dormant, SceneObject& parent, bool worldPositionStays);

// The root objects of a loaded scene.
class Scene {
public:
    SceneObject& Add(std::unique_ptr<SceneObject> root);
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // The roots go in order; a hook that runs meanwhile finds the scene empty.
    ~Scene();
    // One frame of the behaviours of active objects, roots in order, depth first: OnEnable for
    // every behaviour that runs for the first time, then Start (the first time) and Update;
    // in LateUpdate, LateUpdate. An object Destroy is asked for during a pass goes at its
    // end; a behaviour whose object is gone, hidden or disabled (its own call or another's)
    // runs nothing more in the pass.
    void Update();
    void LateUpdate();
    // A copy of the original as a new root object, named like Instantiate names it.
    SceneObject& Instantiate(const SceneObject& original);
    // Destroys a root object or any object below one; false when it is not in this scene.
    bool Destroy(SceneObject& object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The service set of the scene's roots (Services.h): every root that has none of its own,
    // those added later included, is made under it.
    void SetServices(ServiceSet* services);
    ServiceSet* services() const { return services_; }

    // The components of a kind on the scene's live objects (active in the hierarchy), in scene
    // order (roots in order, depth first, each object's components in order): the list
    // GetComponentsInChildren over the roots gives, kept as objects are shown, hidden, moved,
    // added and destroyed, so that a frame reads it without walking the scene. It changes
    // when the scene does: a walk that calls out copies it first.
    const std::vector<Component*>& Live(ComponentKind kind) const { return live_[static_cast<std::size_t>(kind)]; }
    // Appends the components of the kind on the live objects of one root's branch, in order.
    template <class T>
    void AppendLiveUnder(ComponentKind kind, const SceneObject& top, std::vector<T*>& out) const {
        const auto [from, to] = LiveRange(kind, top);
        for (std::size_t i = from; i < to; ++i)
            out.push_back(static_cast<T*>(live_[static_cast<std::size_t>(kind)][i]));
    }

private:
    friend class SceneObject;
    // The object and its live branch join (or leave) the lists; the object is live in the scene.
    void Enter(const SceneObject& top);
    void Leave(const SceneObject& top);
    // A component attached to a live object joins the lists.
    void EnterComponent(Component& component);
    std::pair<std::size_t, std::size_t> LiveRange(ComponentKind kind, const SceneObject& top) const;
    void RenumberRoots(std::size_t from);
    static void CollectLive(const SceneObject& o, std::vector<Component*> (&found)[kComponentKindCount]);
    template <class Fn>
    void EachBehaviour(bool enter, Fn fn);
    bool StillRuns(const Behaviour& b, const std::weak_ptr<const SceneObject>& alive) const;
    bool PendingDestroy(const SceneObject& object) const;
    void DestroyNow(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    ServiceSet* services_ = nullptr;
    bool updating_ = false;
    // Counts the times components left the lists (or an object was doomed within a pass): a pass
    // that sees it unchanged knows its snapshot of behaviours is still live.
    std::uint64_t leaves_ = 0;
    // The behaviours of the running update pass, kept for the next pass to reuse.
    std::vector<std::pair<Behaviour*, std::weak_ptr<const SceneObject>>> passBehaviours_;
    std::vector<Behaviour*> passFound_;
    std::vector<std::pair<SceneObject*, std::weak_ptr<const SceneObject>>> pendingDestroy_;
    std::vector<Component*> live_[kComponentKindCount];
};

}  // namespace Engine
