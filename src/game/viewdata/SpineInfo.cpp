/*
 * Finds named event frames in a body's timing data and loads that data by skeleton name, giving
 * null as soon as a step fails.
 */
#include "game/viewdata/SpineInfo.h"

#include "game/viewdata/AssetPaths.h"

namespace Views {

const SpineInfo::CustomFrame* SpineInfo::TryGet(EventT eventType, const std::string& motionName) const {
    for (const CustomFrame& f : CustomFrames)
        if (f.EventType == eventType && f.MotionName == motionName) return &f;
    // A found frame is returned as a pointer into CustomFrames, so it must not outlive this object
    // or a change to that list.
    return nullptr;
}

std::shared_ptr<const SpineInfo> LoadSpineInfoForSkeleton(Meta::IEngineAssetService& assets, const std::string& skeletonDataName) {
    const auto timingName = AssetPaths::TimingNameOfSkeleton(skeletonDataName);
    if (!timingName) return nullptr;
    const auto path = AssetPaths::InFolder(AssetPaths::kUnitInfoFolder, *timingName);
    if (!path) return nullptr;
    auto asset = assets.GetStaticSO<SpineInfoAsset>(*path);
    if (!asset) return nullptr;
    return std::shared_ptr<const SpineInfo>(asset, &asset->value);
}

}  // namespace Views
