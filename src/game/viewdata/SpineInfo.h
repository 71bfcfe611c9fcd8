#pragma once
// The timing asset of a unit body: the frames at which the hit events of its attack and skill
// motions fall, further named event frames, and the length of its appear motion. Frames count
// 30 per second; a time is the frame as a 32-bit float divided by 30 in 32-bit arithmetic.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/AssetPackage.h"

namespace Views {

class SpineInfo {
public:
    static constexpr float SPINE_FRAMES_PER_SEC = 30.0f;
    enum class EventT : std::int32_t { attack = 0, move = 1 };

    struct CustomFrame {
        std::string MotionName;  // "atk_interval", "dash_start", ...
        EventT EventType = EventT::attack;
        std::int32_t EventFrame = 0;
        float EventTime() const { return FrameToTime(EventFrame); }
    };

    // Frames of motions 1 to 6 (index 0 is motion 1).
    std::array<std::int32_t, 6> AttackEventFrames{};
    std::array<std::int32_t, 6> SkillEventFrames{};
    std::vector<CustomFrame> CustomFrames;
    std::int32_t AppearMotionFrame = 0;

    static float FrameToTime(std::int32_t frame) { return static_cast<float>(frame) / SPINE_FRAMES_PER_SEC; }
    // n from 1 to 6; fails with std::out_of_range otherwise.
    float AttackEventTime(int n) const { return FrameToTime(AttackEventFrames.at(static_cast<std::size_t>(n - 1))); }
    float SkillEventTime(int n) const { return FrameToTime(SkillEventFrames.at(static_cast<std::size_t>(n - 1))); }
    float AppearMotionTime() const { return FrameToTime(AppearMotionFrame); }

    // The first custom frame, in list order, of that type and exactly that name; none otherwise.
    const CustomFrame* TryGet(EventT eventType, const std::string& motionName) const;
};

using SpineInfoAsset = Meta::DataAsset<SpineInfo>;

// The timing asset of a body from the name of its skeleton data ("UnitInfo/" + the name without
// its last 13 characters). None when the name is too short, not a plain name, or the asset is
// missing: the body then has no timing info.
std::shared_ptr<const SpineInfo> LoadSpineInfoForSkeleton(Meta::IEngineAssetService& assets, const std::string& skeletonDataName);

}  // namespace Views
