/*
 * Builds asset paths and asks the Meta context's asset service for them, so that service must be
 * registered first.
 */
#include "game/meta/MetaContextAssets.h"

#include "contexts/MetaContext.h"

#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"

namespace Meta {

std::shared_ptr<const GradeColorListAsset> GetGradeColorList(MetaContext& meta) {
    return meta.AssetService()->GetStaticSO<GradeColorListAsset>("UI/Const/GradeColorList");
}

// Book "A" with chapter 2 looks up "StoryInfo/A_2"; the chapter is not padded or range-checked.
std::shared_ptr<const StoryInfoAsset> GetStoryInfo(MetaContext& meta, const std::string& storyBookID, int32_t chapter) {
    return meta.AssetService()->GetStaticSO<StoryInfoAsset>(ZR::Text::Format("StoryInfo/{0}_{1}", {storyBookID, chapter}));
}

}  // namespace Meta
