// The thumbnails of the fixture packages as the client finds them: every unit row's
// "UnitThumbnails/<name>" leads, by the client's folder-to-package table, to the
// "unit_thumbnails" package, which holds a template of that name that reads and draws something,
// and so does the fallback a card shows for a unit without one.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/UnitCardParts.h"
#include "platform/engine/UIControls.h"

namespace {

Meta::AssetPackage Package(const std::string& name) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Meta::AssetPackage(name, bytes.str());
}

TEST(UnitThumbnails, EveryUnitRowsThumbnailAndTheFallbackAreInTheThumbnailPackage) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/gamedata/tables/Unit.json");
    std::set<std::string> paths{UI::UnitCard::UnitThumbnail::kFallback};
    const nlohmann::json units = nlohmann::json::parse(in);
    for (const auto& row : units.at("rows")) paths.insert(row.at("thumbnailPrefabPath").get<std::string>());
    Meta::AssetPackage package = Package("unit_thumbnails");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string folder;
        const std::string resource = Utilities::EngineResourceHelper::CreateResourcePath(path, folder);
        ASSERT_EQ(Utilities::EngineResourceHelper::ABNameOf(folder), "unit_thumbnails");
        auto asset = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(package.LoadAsset("Assets/Editor/Resources/" + resource + ".prefab"));
        ASSERT_TRUE(asset) << "no thumbnail template";
        const auto* picture = asset->root().GetComponent<Engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->color.a, 1.0f) << "an opaque portrait";
    }
}

}  // namespace
