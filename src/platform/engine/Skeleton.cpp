/*
 * Looks up skeleton data by name and plays its animations on numbered tracks. SetAnimation puts a
 * fresh track in the map, and Update moves the unfinished tracks forward, raising the events they
 * pass and a completion at each end. One index per track walks the clip's events, so they must be
 * in time order, which SortEvents provides. Callbacks run in the middle of Update and may change
 * tracks or destroy the component, so Update checks for both before it goes on. Box and bone
 * queries read the data itself and take nothing from the playing tracks.
 */
#include "platform/engine/Skeleton.h"

#include <algorithm>
#include <span>

#include "platform/engine/CallRecording.h"

namespace Engine {

namespace {
// A looping animation of tiny length cannot spin a frame forever.
constexpr std::uint32_t kMaxLoopsPerUpdate = 64;
}  // namespace

// A linear search; the first of equal names wins. The pointer reaches into the vector, so it lasts
// only while the data lives and the list is unchanged. The other finders work alike.
const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

const SkeletonBone* SkeletonData::FindBone(const std::string& n) const {
    for (const auto& b : bones)
        if (b.name == n) return &b;
    return nullptr;
}

const SkeletonBox* SkeletonData::FindBox(const std::string& n) const {
    for (const auto& b : boxes)
        if (b.name == n) return &b;
    return nullptr;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& n) const {
    for (const auto& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}

void SkeletonData::SortEvents() {
    for (auto& a : animations)
        std::stable_sort(a.events.begin(), a.events.end(), [](const SkeletonEvent& l, const SkeletonEvent& r) { return l.time < r.time; });
}

// tracks_ and calls start empty and life_ is made anew: a shared one would not expire while the
// other component lived, and Update would miss the destruction.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentOf<SkeletonAnimation>(other),
      skeletonData(other.skeletonData),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      alpha(other.alpha),
      scaleX(other.scaleX),
      skin(other.skin),
      onEvent(other.onEvent),
      onComplete(other.onComplete) {}

bool SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    // Recorded before the lookup, so a request for an unknown animation shows up too.
    if (RecordingAnimationCalls()) calls.push_back("set " + std::to_string(track) + " " + animation + (loop ? " loop" : ""));
    const SkeletonAnimationClip* clip = skeletonData ? skeletonData->FindAnimation(animation) : nullptr;
    if (!clip) return false;
    Track t;
    t.animation = animation;
    t.loop = loop;
    t.duration = clip->duration;
    tracks_[track] = std::move(t);
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (RecordingAnimationCalls()) calls.push_back("clear " + std::to_string(track));
    tracks_.erase(track);
}

void SkeletonAnimation::ClearTracks() {
    if (RecordingAnimationCalls()) calls.push_back("clear all");
    tracks_.clear();
}

bool SkeletonAnimation::SetTrackTime(int track, float time) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return false;
    Track& t = it->second;
    t.time = std::clamp(time, 0.0f, t.duration);
    t.complete = false;
    t.nextEvent = 0;
    if (const SkeletonAnimationClip* clip = skeletonData ? skeletonData->FindAnimation(t.animation) : nullptr)
        while (t.nextEvent < clip->events.size() && clip->events[t.nextEvent].time < t.time) ++t.nextEvent;
    return true;
}

void SkeletonAnimation::Restart() {
    if (RecordingAnimationCalls()) calls.push_back("restart");
    alpha = 1.0f;
    for (auto& [index, t] : tracks_) {
        t.time = 0;
        t.complete = false;
        t.nextEvent = 0;
        t.loops = 0;
    }
}

void SkeletonAnimation::SetSkin(SkeletonSkin newSkin) {
    if (RecordingAnimationCalls()) calls.push_back("skin " + newSkin.name);
    skin = std::move(newSkin);
}

// The pointer is good until the track is cleared; SetAnimation on the same track rewrites what it
// points to.
const SkeletonAnimation::Track* SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second;
}

std::optional<SkeletonBox> SkeletonAnimation::Box(const std::string& name) const {
    const SkeletonBox* box = skeletonData ? skeletonData->FindBox(name) : nullptr;
    if (!box) return std::nullopt;
    SkeletonBox shown = *box;
    // With scaleX -2, a centre at 3 and a half width of 1 show as -6 and 2: the sign moves the
    // centre, but the extent stays positive.
    shown.centerX *= scaleX;
    shown.halfWidth *= scaleX < 0 ? -scaleX : scaleX;
    return shown;
}

std::optional<Vector3> SkeletonAnimation::BonePosition(const std::string& name) const {
    const SkeletonBone* bone = skeletonData ? skeletonData->FindBone(name) : nullptr;
    if (!bone) return std::nullopt;
    return Vector3{bone->x * scaleX, bone->y, 0};
}

std::optional<float> SkeletonAnimation::BoneRotation(const std::string& name) const {
    const SkeletonBone* bone = skeletonData ? skeletonData->FindBone(name) : nullptr;
    if (!bone) return std::nullopt;
    // Mirroring reverses the sense of rotation, so 30 degrees shows as -30; the size of scaleX
    // plays no part.
    return scaleX < 0 ? -bone->rotation : bone->rotation;
}

std::optional<Vector3> SkeletonAnimation::BoneScale(const std::string& name) const {
    const SkeletonBone* bone = skeletonData ? skeletonData->FindBone(name) : nullptr;
    if (!bone) return std::nullopt;
    return Vector3{bone->scaleX, bone->scaleY, 1};
}

void SkeletonAnimation::Update(float deltaTime) {
    const float dt = deltaTime * timeScale;
    // A step of zero still goes on, and raises an event due at the track's present time.
    if (dt < 0 || !skeletonData) return;
    const std::weak_ptr<int> alive = life_;
    // Each track's data is held while the track plays, so its clip's name and events can be
    // handed to the callbacks as they are: a callback may set other data on the component.
    std::shared_ptr<const SkeletonData> data;
    // Callbacks run from copies: the component (and its callbacks) may go while one runs.
    auto raiseEvent = [&](int track, const std::string& name) {
        if (EventFn fn = onEvent) fn(track, name);
        return !alive.expired();
    };
    auto raiseComplete = [&](int track, const std::string& name) {
        if (CompleteFn fn = onComplete) fn(track, name);
        return !alive.expired();
    };
    // Tracks in index order; a callback that changes tracks takes effect from the next update.
    // The indices are read first (a body plays on a few tracks: they fit on the stack).
    constexpr std::size_t kFewTracks = 8;
    int few[kFewTracks];
    std::vector<int> many;
    std::span<const int> order;
    if (tracks_.size() <= kFewTracks) {
        std::size_t n = 0;
        for (const auto& entry : tracks_) few[n++] = entry.first;
        order = std::span<const int>(few, n);
    } else {
        for (const auto& entry : tracks_) many.push_back(entry.first);
        order = many;
    }
    for (int index : order) {
        auto it = tracks_.find(index);
        if (it == tracks_.end() || it->second.complete) continue;
        data = skeletonData;
        // An earlier track's callback may have taken the data away.
        if (!data) return;
        const SkeletonAnimationClip* clip = data->FindAnimation(it->second.animation);
        if (!clip) continue;
        // The clip was found by the track's animation name, so its name is that name.
        const std::string& animation = clip->name;
        float now = it->second.time + dt;
        std::uint32_t guard = 0;
        while (true) {
            // The track may have been replaced or cleared by a callback.
            it = tracks_.find(index);
            if (it == tracks_.end() || it->second.animation != animation) break;
            Track& t = it->second;
            const float until = std::min(now, t.duration);
            if (t.nextEvent < clip->events.size() && clip->events[t.nextEvent].time <= until) {
                const std::string& name = clip->events[t.nextEvent].name;
                // Moved on before the callback, which may clear the track and leave t dangling.
                ++t.nextEvent;
                if (!raiseEvent(index, name)) return;
                continue;
            }
            if (now < t.duration) {
                // Written only once the due events are raised, so their callbacks still find the
                // track at its earlier time.
                t.time = now;
                break;
            }
            // End of the animation reached.
            ++t.loops;
            // Playing ends here for a track that does not loop; a loop of no length, or one at its
            // 64th end in this update, goes back to 0 and drops the time left over.
            if (!t.loop || t.duration <= 0 || ++guard >= kMaxLoopsPerUpdate) {
                t.time = t.duration;
                t.complete = !t.loop;
                if (t.loop) {
                    t.time = 0;
                    t.nextEvent = 0;
                }
                if (!raiseComplete(index, animation)) return;
                break;
            }
            // The time beyond the end carries over: at 0.75 of a 1 second loop, a step of 2.5
            // makes now 3.25, which completes three loops and stops at 0.25.
            now -= t.duration;
            t.time = 0;
            t.nextEvent = 0;
            if (!raiseComplete(index, animation)) return;
        }
    }
}

}  // namespace Engine
