#pragma once
// Particle effects and effect containers, headless, and the per-kind object pool.
//
// A ParticleEffect plays, pauses and restarts; it advances its time by the game delta while
// playing and stops by itself at the end of a non-looping run. An EffectContainer pauses and
// resumes everything that animates on its object and its active children (particle effects,
// parameter animators, skeletal animations); the animation clock advances them. The ObjectPool hands out objects per id, made
// from a template factory the first time and reused after they come back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

// Scale and rotation of an object (the scene object itself keeps only its position).
struct LocalTransform : ComponentOf<LocalTransform> {
    Vector3 localScale{1, 1, 1};
    float rotationZ = 0;  // degrees
};

// The particle system an object template places ("ParticleSystem").
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    float duration = 1.0f;
    bool loop = false;
    // Advances on real time instead of the game's (interface effects).
    bool useUnscaledTime = false;

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    void Play();
    void Pause();
    void Stop();
    // Back to time 0 and playing.
    void Restart();
    void Update(float deltaTime);
    // "play", "pause", "stop", "restart" in order, while call recording is on (see
    // CallRecording.h): a pooled effect is restarted each time it comes back.
    std::vector<std::string> calls;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
};

class EffectContainer : public ComponentOf<EffectContainer> {
public:
    // Pauses the particle effects, sets animator speeds and skeletal time scales to 0 on the
    // object and its active children.
    void PauseAll();
    // Plays the paused particle effects and sets speeds and time scales back to 1.
    void ResumeAll();
};

class ObjectPool {
public:
    // Makes the object of an id; none when the template cannot be made.
    using Factory = std::function<std::unique_ptr<SceneObject>(const std::string& id)>;

    // Prepares a returned object before the pool's own reset (the owner's view reset).
    using ResetHook = std::function<void(const std::string& id, SceneObject& object)>;

    // Wakes an object that the factory made dormant (see KeepSpares) and gives it back, detached.
    using Waker = std::function<std::unique_ptr<SceneObject>(const std::string& id, std::unique_ptr<SceneObject> dormant)>;

    ObjectPool(SceneObject& root, Factory factory) : root_(root), factory_(std::move(factory)) {}
    ObjectPool(SceneObject& root, Factory factory, ResetHook resetHook)
        : root_(root), factory_(std::move(factory)), resetHook_(std::move(resetHook)) {}

    // An inactive pooled object of that id, activated; else a new one made under the pool's
    // root (its initial local position saved). None when the factory makes none.
    SceneObject* Get(const std::string& id);
    // Resets the object (initial local position, scale and rotation, skeletal animations restarted with alpha 1,
    // particle effects restarted), moves it under the pool's root, deactivates it and keeps it
    // for the id once. False for an object this pool did not make.
    bool Return(const std::string& id, SceneObject& object);

    // From now on the factory makes dormant objects (copies none of whose code has run: see
    // CloneDormant) and `wake` runs what making one would have run, when the pool first hands
    // it out. An id without an object to give makes one, and twice as many more as it has made
    // so far (at most kMostSpares at a time), which wait dormant outside the scene: objects out at
    // once that reach a new peak then make objects a few times over the pool's life, not at
    // each new height. A spare runs no code and draws nothing before it is handed out, so every
    // object wakes exactly when, and as, a pool without spares would have made it.
    // `firstSpares`, when given, names how many spares an id's first object comes with (it sees
    // that object, still dormant): objects that come out several at once from their first
    // showing on (a battle's drops) are made in one go then, not at their first few peaks.
    using FirstSpares = std::function<std::size_t(const std::string& id, const SceneObject& first)>;
    void KeepSpares(Waker wake, FirstSpares firstSpares = {}) {
        wake_ = std::move(wake);
        firstSpares_ = std::move(firstSpares);
    }
    static constexpr std::size_t kMostSpares = 32;
    // Dormant objects waiting for an id.
    std::size_t SpareCount(const std::string& id) const;

    std::size_t CreatedCount() const { return created_; }
    std::size_t FreeCount(const std::string& id) const;
    // Objects waiting over all ids.
    std::size_t FreeCountAll() const;
    // Destroys every waiting object (spares too) and every object still under the pool's root;
    // objects taken out and parented elsewhere live on and may still come back.
    void ClearAll();
    SceneObject& root() const { return root_; }
    // With `logCalls` on: "get <id> new", "get <id> reuse", "return <id>" in order. Off by
    // default: a battle's pools serve every drop and effect for as long as the client runs, and
    // the log would grow (and allocate) with each.
    bool logCalls = false;
    std::vector<std::string> calls;

private:
    struct Made {
        std::weak_ptr<SceneObject> handle;
        Vector3 initialLocalPosition;
        LocalTransform initialTransform;
        std::string id;
        // False for a spare not handed out yet (its entry made with it, so that handing it out
        // adds no entry).
        bool out = true;
    };
    struct Spares {
        std::vector<std::unique_ptr<SceneObject>> dormant;
        std::size_t made = 0;
    };
    std::unique_ptr<SceneObject> Make(const std::string& id);
    void Record(SceneObject& object, const std::string& id);
    SceneObject& root_;
    Factory factory_;
    ResetHook resetHook_;
    Waker wake_;
    FirstSpares firstSpares_;
    std::map<const SceneObject*, Made> made_;
    std::map<std::string, Spares, std::less<>> spares_;
    std::map<std::string, std::vector<std::pair<SceneObject*, std::weak_ptr<SceneObject>>>> free_;
    std::size_t created_ = 0;
};

}  // namespace Engine
