#pragma once
// Paths of the view assets that are built from game-data strings (skeleton, family and template
// names). Such a name is used only as one plain name inside a fixed folder of the package
// index: an empty name, a name holding ".." or a path separator is refused (no path), so game
// data can never reach another folder.
#include <optional>
#include <string>
#include <string_view>

namespace Views::AssetPaths {

inline constexpr std::string_view kUnitInfoFolder = "UnitInfo/";
inline constexpr std::string_view kSkinEffectFolder = "Effects/SkinEffectSOs/";
inline constexpr std::string_view kUnitSoundFolder = "Sound/UnitSoundSOs/";
inline constexpr std::string_view kGlowColors = "UnitInfo/Color/unit_damage_color";
inline constexpr std::string_view kDamageNumColors = "UnitInfo/Color/damage_num_color_A";
// A skeleton data asset is named like the body's timing asset plus this many characters.
inline constexpr std::size_t kSkeletonDataSuffixLength = 13;

// Not empty, no "..", no '/' or '\\', no control character.
bool IsPlainName(std::string_view name);
// The folder followed by the name; none when the name is not plain.
std::optional<std::string> InFolder(std::string_view folder, std::string_view name);
// The timing asset's name for a skeleton data name: the name without its last 13 characters;
// none for a name of 13 characters or fewer.
std::optional<std::string> TimingNameOfSkeleton(std::string_view skeletonDataName);

}  // namespace Views::AssetPaths
