#include "platform/engine/Effects.h"

#include <algorithm>

#include "platform/engine/CallRecording.h"
#include "platform/engine/FlagScope.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/Skeleton.h"

namespace Engine {

void ParticleEffect::Play() {
    if (RecordingAnimationCalls()) calls.emplace_back("play");
    playing_ = true;
    paused_ = false;
}

void ParticleEffect::Pause() {
    if (RecordingAnimationCalls()) calls.emplace_back("pause");
    if (playing_) paused_ = true;
}

void ParticleEffect::Stop() {
    if (RecordingAnimationCalls()) calls.emplace_back("stop");
    playing_ = false;
    paused_ = false;
    // Played again, a stopped system starts over.
    time_ = 0;
}

void ParticleEffect::Restart() {
    if (RecordingAnimationCalls()) calls.emplace_back("restart");
    time_ = 0;
    playing_ = true;
    paused_ = false;
}

void ParticleEffect::Update(float deltaTime) {
    if (!playing_ || paused_ || deltaTime <= 0) return;
    time_ += deltaTime;
    if (!loop && time_ >= duration) {
        time_ = duration;
        playing_ = false;
    }
}

void EffectContainer::PauseAll() {
    SceneObject* go = gameObject();
    if (!go) return;
    for (ParticleEffect* p : go->GetComponentsInChildren<ParticleEffect>(false)) p->Pause();
    for (ParamAnimator* a : go->GetComponentsInChildren<ParamAnimator>(false)) a->SetSpeed(0);
    for (SkeletonAnimation* s : go->GetComponentsInChildren<SkeletonAnimation>(false)) s->timeScale = 0;
}

void EffectContainer::ResumeAll() {
    SceneObject* go = gameObject();
    if (!go) return;
    for (ParticleEffect* p : go->GetComponentsInChildren<ParticleEffect>(false))
        if (p->isPaused()) p->Play();
    for (ParamAnimator* a : go->GetComponentsInChildren<ParamAnimator>(false)) a->SetSpeed(1);
    for (SkeletonAnimation* s : go->GetComponentsInChildren<SkeletonAnimation>(false)) s->timeScale = 1;
}

SceneObject* ObjectPool::Get(const std::string& id) {
    auto& stack = free_[id];
    while (!stack.empty()) {
        auto [object, handle] = stack.back();
        stack.pop_back();
        if (handle.expired()) continue;  // destroyed while pooled
        object->SetActive(true);
        if (logCalls) calls.push_back("get " + id + " reuse");
        return object;
    }
    std::unique_ptr<SceneObject> made = Make(id);
    if (!made) return nullptr;
    // Room for all the pool made under its root (the new object too), taken before the object
    // joins the root so that the root's list of shown children takes its room now as well: a
    // return never grows a list then (made while making allocates anyway).
    root_.ReserveChildren(root_.childCount() + made_.size() + 2);
    SceneObject& object = root_.AddChild(std::move(made));
    object.SetActive(true);
    Record(object, id);
    ++created_;
    // Room for every object made for the id back in the pool at once.
    std::size_t ofId = 0;
    for (const auto& [o, m] : made_)
        if (m.id == id) ++ofId;
    if (stack.capacity() < ofId) stack.reserve(2 * ofId);
    if (logCalls) calls.push_back("get " + id + " new");
    return &object;
}

std::unique_ptr<SceneObject> ObjectPool::Make(const std::string& id) {
    if (!wake_) return factory_ ? factory_(id) : nullptr;
    auto found = spares_.find(id);
    if (found == spares_.end()) found = spares_.emplace(id, Spares{}).first;
    Spares& spares = found->second;
    std::unique_ptr<SceneObject> made;
    if (!spares.dormant.empty()) {
        made = std::move(spares.dormant.back());
        spares.dormant.pop_back();
    } else {
        made = factory_ ? factory_(id) : nullptr;
        if (!made) return nullptr;
        const std::size_t wanted = spares.made == 0 && firstSpares_ ? firstSpares_(id, *made) : 2 * spares.made;
        const std::size_t more = std::min(wanted, kMostSpares);
        ++spares.made;
        spares.dormant.reserve(more);
        for (std::size_t k = 0; k < more; ++k) {
            std::unique_ptr<SceneObject> spare = factory_(id);
            if (!spare) break;
            // Entered now, so that handing it out later adds no entry.
            made_[spare.get()] = {spare->Weak(), {}, {}, id, false};
            spares.dormant.push_back(std::move(spare));
            ++spares.made;
        }
        // Room for every object made for the id back in the pool at once, and for every object
        // the pool has made (every id's spares too) under its root.
        free_[id].reserve(spares.made);
        root_.ReserveChildren(root_.childCount() + made_.size() + 1);
    }
    return wake_(id, std::move(made));
}

void ObjectPool::Record(SceneObject& object, const std::string& id) {
    const LocalTransform* transform = object.GetComponent<LocalTransform>();
    const LocalTransform initial = transform ? *transform : LocalTransform{};
    if (auto it = made_.find(&object); it != made_.end() && !it->second.out) {
        // A spare's entry, its id in place.
        it->second.handle = object.Weak();
        it->second.initialLocalPosition = object.localPosition();
        it->second.initialTransform = initial;
        it->second.out = true;
        return;
    }
    std::erase_if(made_, [](const auto& entry) { return entry.second.handle.expired(); });
    made_[&object] = {object.Weak(), object.localPosition(), initial, id};
}

bool ObjectPool::Return(const std::string& id, SceneObject& object) {
    auto it = made_.find(&object);
    if (it == made_.end() || it->second.handle.expired() || !it->second.out) return false;
    if (logCalls) calls.push_back("return " + id);
    if (resetHook_) {
        resetHook_(id, object);
        // The hook may end the object (a view destroying its own parts never ends it).
        if (it->second.handle.expired()) return false;
    }
    {
        // The lists are kept from return to return (on this thread); a return made while one
        // is running uses lists of its own.
        thread_local std::vector<SkeletonAnimation*> keptSkeletons;
        thread_local std::vector<ParticleEffect*> keptEffects;
        thread_local bool returning = false;
        std::vector<SkeletonAnimation*> ownSkeletons;
        std::vector<ParticleEffect*> ownEffects;
        const bool nested = returning;
        std::vector<SkeletonAnimation*>& skeletons = nested ? ownSkeletons : keptSkeletons;
        std::vector<ParticleEffect*>& effects = nested ? ownEffects : keptEffects;
        const FlagScope pass(returning);
        object.GetComponentsInChildren<SkeletonAnimation>(true, skeletons);
        // Rewound in place rather than cleared and set to a named animation: these skeletons
        // name no starting animation (their views set the tracks they play), so clearing them
        // would leave a reused effect with nothing to play.
        for (SkeletonAnimation* s : skeletons) s->Restart();
        object.GetComponentsInChildren<ParticleEffect>(true, effects);
        for (ParticleEffect* p : effects) p->Restart();
        skeletons.clear();
        effects.clear();
    }
    if (object.parent() != &root_) object.SetParent(root_, false);
    object.SetLocalPosition(it->second.initialLocalPosition);
    if (LocalTransform* transform = object.GetComponent<LocalTransform>()) {
        transform->localScale = it->second.initialTransform.localScale;
        transform->rotationZ = it->second.initialTransform.rotationZ;
    }
    object.SetActive(false);
    auto& stack = free_[id];
    if (std::none_of(stack.begin(), stack.end(), [&](const auto& e) { return e.first == &object && !e.second.expired(); }))
        stack.emplace_back(&object, object.Weak());
    return true;
}

std::size_t ObjectPool::FreeCount(const std::string& id) const {
    auto it = free_.find(id);
    return it == free_.end() ? 0 : it->second.size();
}

std::size_t ObjectPool::SpareCount(const std::string& id) const {
    auto it = spares_.find(id);
    return it == spares_.end() ? 0 : it->second.dormant.size();
}

std::size_t ObjectPool::FreeCountAll() const {
    std::size_t n = 0;
    for (const auto& [id, stack] : free_) n += stack.size();
    return n;
}

void ObjectPool::ClearAll() {
    free_.clear();
    for (auto& [id, spares] : spares_) spares = Spares{};
    while (root_.childCount() > 0) root_.DestroyChild(*root_.child(root_.childCount() - 1));
    std::erase_if(made_, [](const auto& entry) { return entry.second.handle.expired(); });
}

}  // namespace Engine
