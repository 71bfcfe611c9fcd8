#pragma once
// The tables that tie asset package names, resource folders and group folders together, the
// registry of interface template paths, and the shapes of the small editor-made data assets.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/GameEnums.h"

namespace Utilities {

class EngineResourceHelper {
public:
    static constexpr int BundleTypeA = 0, BundleTypeB = 1, BundleTypeC = 2, BundleStory = 3;
    static constexpr std::string_view FolderTypeA = "TypeA", FolderTypeB = "TypeB", FolderTypeC = "TypeC",
                                      FolderStory = "Story", FolderTutorial = "Tutorial";
    static constexpr std::string_view GameRes = "gameres", Fonts = "fonts", SOs = "so", SceneUI = "scene_ui",
                                      AtlasA = "atlas_a", SoundA = "sound_a", UI = "ui", Effects = "effects",
                                      Battle = "battle", UIImage = "ui_image", UnitThumbnails = "unit_thumbnails",
                                      UnitThumFamFull = "unit_thum_fam_full", Sound = "sound", Images = "images",
                                      UnitInfo = "unit_info", Backgrounds = "backgrounds", Units = "units",
                                      StoryInfo = "story_info", AtlasB = "atlas_b", WorldMap = "worldmap",
                                      Bgm = "bgm", AtlasC = "atlas_c", Story = "story", Tutorial = "tutorial";

    // Package name -> resource folder, in table order.
    static const std::vector<std::pair<std::string, std::string>>& FolderNamesByABName();
    // The resource folder of a package / the package of a folder; a missing name fails.
    static const std::string& FolderNameOf(std::string_view abName);
    static const std::string& ABNameOf(std::string_view folderName);
    // Package names per group index (0 TypeA ... 4 Tutorial).
    static const std::vector<std::vector<std::string>>& AssetBundlesInGroup();
    static const std::vector<int>& AssetBundlesToDownload();
    // The group folder of a resource folder; a missing folder fails.
    static const std::string& GroupFolderOf(std::string_view folderName);

    // "UI/Const/GradeColorList" -> "TypeB/UI/Const/GradeColorList" with resT "UI".
    static std::string CreateResourcePath(std::string_view fullPath, std::string& resT);
    // ("Fonts", sub) -> "TypeA/Fonts/" + sub.
    static std::string CreateResourcePath(std::string_view folderName, std::string_view subPath);
};

// Interface template sub paths of the "ui" package.
struct UIPrefab {
    static const std::vector<std::string>& PREFIX();
    static const std::vector<std::string>& ALL();
    static bool IsRegistered(std::string_view subPath);
};

}  // namespace Utilities

namespace ResInfo {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

struct BgmClipInfo {
    std::string AudioClip;
    float beginTime = 0, endTime = 0;
};

struct GradeColor {
    GameEnums::GradeName Name = GameEnums::GradeName::NULL_VAL;
    Color color;
};

struct GradeColorList {
    std::vector<GradeColor> GradeColors;
    // The colour of the first entry of that grade; black when none.
    Color GetColorForGrade(GameEnums::GradeName gradeName) const {
        for (const GradeColor& entry : GradeColors) {
            if (entry.Name == gradeName) return entry.color;
        }
        return Color{0, 0, 0, 1};
    }
};

struct SolidColor {
    Color color;
};

struct StoryInfo {
    std::vector<std::string> StoryIDs;
};

}  // namespace ResInfo

namespace ZRGameBase::GameData {

struct UnitData {
    std::string family, id;
    bool ownable = false;
    std::string prefabPath, thumbnailPrefabPath;
    std::int32_t rarity = 0;
    std::string unitStatID;
};

struct UnitDataSO {
    std::vector<UnitData> Unit;
};

struct UnitMotionLengthSO {
    std::vector<std::string> UnitAtkMotionLengthKeys;
    std::vector<float> UnitAtkMotionLengthValues;
    std::vector<std::string> UnitSkillMotionLengthKeys;
    std::vector<float> UnitSkillMotionLengthValues;
};

}  // namespace ZRGameBase::GameData
