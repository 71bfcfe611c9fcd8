#pragma once
// The data assets the Meta context looks up through its registered asset service: the grade
// colour list and the story list of a story-book chapter. Each is loaded once per asset service
// and kept; none when the asset is missing or of another type.
#include <cstdint>
#include <memory>
#include <string>

#include "game/meta/AssetPackage.h"

class MetaContext;

namespace Meta {

// "UI/Const/GradeColorList".
std::shared_ptr<const GradeColorListAsset> GetGradeColorList(MetaContext& meta);
// "StoryInfo/<storyBookID>_<chapter>", the chapter counted from 1.
std::shared_ptr<const StoryInfoAsset> GetStoryInfo(MetaContext& meta, const std::string& storyBookID, int32_t chapter);

}  // namespace Meta
