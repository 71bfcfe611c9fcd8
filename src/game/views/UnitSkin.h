#pragma once
// Assembles the skin a unit body shows from its body skin and its costume skins.
#include <string>
#include <vector>

#include "platform/engine/Skeleton.h"

namespace Views::UnitSkin {

// A new skin "UnitSkinGenerated" with the entries of "body:" + bodySkinID + "_" + bodySuffix
// and then of each costume skin in order; skins the data lacks are skipped.
Engine::SkeletonSkin CreateSkin(const Engine::SkeletonData& data, const std::string& bodySkinID, const std::string& bodySuffix,
                                const std::vector<std::string>& cosSkins);
// Adds the source's entries to the destination when both exist.
void AddSkinEntries(const Engine::SkeletonSkin* source, Engine::SkeletonSkin* destination);

}  // namespace Views::UnitSkin
