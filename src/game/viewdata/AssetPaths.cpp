/*
 * Refuses names from data that are not plain before any of them is joined to a folder.
 */
#include "game/viewdata/AssetPaths.h"

namespace Views::AssetPaths {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    // Read as unsigned, since a UTF-8 byte from 0x80 up could otherwise be negative and fail the <
    // 0x20 test.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::optional<std::string> InFolder(std::string_view folder, std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    std::string path(folder);
    path += name;
    return path;
}

std::optional<std::string> TimingNameOfSkeleton(std::string_view skeletonDataName) {
    // A 20-character name yields its first 7.
    if (skeletonDataName.size() <= kSkeletonDataSuffixLength) return std::nullopt;
    return std::string(skeletonDataName.substr(0, skeletonDataName.size() - kSkeletonDataSuffixLength));
}

}  // namespace Views::AssetPaths
