/*
 * Checks that the MetaContext helpers fetch typed assets through the asset service set on the
 * context, and that they answer null for a missing asset or one of another type. The service reads
 * from an in-memory store filled by the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "contexts/MetaContext.h"
#include "game/meta/AssetService.h"
#include "game/meta/MetaContextAssets.h"

namespace {

TEST(MetaContextAssets, GradeColoursAndChapterStoriesThroughTheAssetService) {
    Meta::MemoryResources resources;
    resources.Put("TypeB/UI/Const/GradeColorList",
                  std::make_shared<Meta::GradeColorListAsset>("colors", ResInfo::GradeColorList{}));
    // The path is built from the book and the chapter number joined by an underscore: "SB_MAIN"
    // and 2 give SB_MAIN_2.
    resources.Put("TypeB/StoryInfo/SB_MAIN_2",
                  std::make_shared<Meta::StoryInfoAsset>("chapter 2", ResInfo::StoryInfo{{"ST_1", "ST_2"}}));
    resources.Put("TypeB/StoryInfo/SB_MAIN_3", std::make_shared<Meta::GradeColorListAsset>("wrong", ResInfo::GradeColorList{}));
    Meta::EngineResourcesService service(resources);
    MetaContext meta;
    meta.SetMetaAssetService(&service);

    const auto colors = Meta::GetGradeColorList(meta);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->name, "colors");
    // Compares pointers, so an equal but newly loaded list would fail.
    EXPECT_EQ(Meta::GetGradeColorList(meta), colors);  // loaded once and kept

    const auto stories = Meta::GetStoryInfo(meta, "SB_MAIN", 2);
    ASSERT_NE(stories, nullptr);
    EXPECT_EQ(stories->value.StoryIDs, (std::vector<std::string>{"ST_1", "ST_2"}));
    EXPECT_EQ(Meta::GetStoryInfo(meta, "SB_MAIN", 1), nullptr);  // no such chapter
    EXPECT_EQ(Meta::GetStoryInfo(meta, "SB_MAIN", 3), nullptr);  // an asset of another type
}

}  // namespace
