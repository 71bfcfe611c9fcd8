#pragma once
// Skeletal animation, headless. Skeleton data (read from data assets) names the animations of
// a body with their lengths and the named events placed in their timelines, its bones, skins
// and bounding boxes. A SkeletonAnimation plays that data on tracks: each track holds one
// animation, looping or not, and advances by the game delta times the time scale. Passing an
// event's time raises it through the event callback; reaching the end of an animation raises
// the completion callback. While call recording is on (CallRecording.h) every request is
// recorded in `calls` so tests can see what a caller asked; a window backend would draw the same
// state.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Engine {

struct SkeletonEvent {
    std::string name;
    float time = 0;  // seconds from the animation's start
};

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0;                // seconds
    std::vector<SkeletonEvent> events;  // in time order
};

// An axis-aligned box of the skeleton in its own space: centre and half extents.
struct SkeletonBox {
    std::string name;
    float centerX = 0, centerY = 0;
    float halfWidth = 0, halfHeight = 0;
};

struct SkeletonBone {
    std::string name;
    float x = 0, y = 0;  // position in the skeleton's space
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

// A named set of attachments; a body shows the entries of the skin set on it.
struct SkeletonSkin {
    std::string name;
    std::vector<std::string> entries;
};

struct SkeletonData {
    std::string name;
    std::vector<SkeletonAnimationClip> animations;
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonBox> boxes;
    std::vector<SkeletonSkin> skins;

    const SkeletonAnimationClip* FindAnimation(const std::string& name) const;
    const SkeletonBone* FindBone(const std::string& name) const;
    const SkeletonBox* FindBox(const std::string& name) const;
    const SkeletonSkin* FindSkin(const std::string& name) const;
    // Events of each animation sorted by time (stable for equal times); data readers call it.
    void SortEvents();
};

class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
public:
    struct Track {
        std::string animation;
        bool loop = false;
        float time = 0;        // seconds into the current loop
        float duration = 0;
        bool complete = false;  // a non-looping animation reached its end
        std::size_t nextEvent = 0;
        std::uint32_t loops = 0;  // completed loops
    };
    using EventFn = std::function<void(int track, const std::string& eventName)>;
    using CompleteFn = std::function<void(int track, const std::string& animation)>;

    SkeletonAnimation() = default;
    // A copy plays nothing yet and has a life of its own.
    SkeletonAnimation(const SkeletonAnimation& other);
    SkeletonAnimation& operator=(const SkeletonAnimation&) = delete;

    std::shared_ptr<const SkeletonData> skeletonData;
    float timeScale = 1.0f;
    // Steps on the interface clock (the frame's real time, once per frame) instead of the game's
    // fixed step: a figure in an interface picture plays on while a menu holds the game's time.
    bool unscaledTime = false;
    float alpha = 1.0f;
    // Drawn with the grey material: its colours as their luminance.
    bool grayscale = false;
    // Horizontal scale of the skeleton: negative mirrors the body.
    float scaleX = 1.0f;
    SkeletonSkin skin;
    EventFn onEvent;
    CompleteFn onComplete;
    // Requests in order, while call recording is on: "set 0 attack loop", "clear 0",
    // "skin UnitSkinGenerated", "restart".
    std::vector<std::string> calls;

    // Starts the animation on the track from its beginning; false (and the track unchanged)
    // when the data has no such animation.
    bool SetAnimation(int track, const std::string& animation, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    // Starts every track's animation again from time 0, alpha back to 1.
    void Restart();
    void SetSkin(SkeletonSkin newSkin);
    const Track* GetCurrent(int track) const;
    // Moves the track's current animation to a time in [0, its duration]; the events before
    // that time are not raised. False for an empty track.
    bool SetTrackTime(int track, float time);
    // A box of the data as the body shows it: mirrored by the sign of scaleX and its width
    // scaled by |scaleX|; none when the data has no such box.
    std::optional<SkeletonBox> Box(const std::string& name) const;
    // A bone's position in the skeleton's space, mirrored the same way; none when missing.
    std::optional<Vector3> BonePosition(const std::string& name) const;
    // A bone's rotation (degrees) and scale as the body shows them, mirrored the same way.
    std::optional<float> BoneRotation(const std::string& name) const;
    std::optional<Vector3> BoneScale(const std::string& name) const;

    // Advances every track by deltaTime × timeScale seconds of game time. A callback may change
    // the tracks or destroy the animation's object: the update then stops there.
    void Update(float deltaTime);

private:
    std::map<int, Track> tracks_;
    // Expires with the component, so an update can tell it was destroyed by a callback.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A skeletal animation drawn as an interface graphic. It plays like a SkeletonAnimation, on the
// game clock unless set to unscaled time (the interface clock), and is stepped once per frame
// by the animation clock rather than on the fixed step.
struct SkeletonGraphic : SkeletonAnimation {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SkeletonGraphic>(*this); }
};

}  // namespace Engine
