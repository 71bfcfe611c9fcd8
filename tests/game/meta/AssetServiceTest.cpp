/*
 * Runs the asset and font services against assets held in memory. The first two tests fill a
 * MemoryResources, build an EngineResourcesService on it and check caching, type matching,
 * template paths and the callbacks of the start calls. The font test puts a fake asset service in
 * front of FontService; the fake answers from a map and logs what was asked, which makes the order
 * of the search visible. Each test builds its own resources and services.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "game/meta/AssetService.h"
#include "game/meta/FontService.h"

namespace {

using Meta::Asset;
using Meta::AssetPtr;

// Asset, GradeColorList and SpecialGradeColorList form one chain, which gives the lookups below a
// base type, an exact match and a subtype to tell apart.
class GradeColorList : public Asset {
public:
    using Asset::Asset;
};
class SpecialGradeColorList : public GradeColorList {
public:
    using GradeColorList::GradeColorList;
};

TEST(EngineResourcesServiceTest, DataAssetsAreCachedPerPathAndMatchOnlyTheirExactType) {
    // Stored keys carry the TypeB/ prefix, while the calls below leave it out; the service adds
    // it.
    Meta::MemoryResources resources;
    resources.Put("TypeB/UI/Const/GradeColorList", std::make_shared<GradeColorList>("colors"));
    resources.Put("TypeB/UI/Const/Special", std::make_shared<SpecialGradeColorList>("special"));
    Meta::EngineResourcesService service(resources);

    auto colors = service.GetStaticSO<GradeColorList>("UI/Const/GradeColorList");
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->name, "colors");
    EXPECT_EQ(service.GetStaticSO<GradeColorList>("UI/Const/GradeColorList"), colors);
    EXPECT_EQ(service.GetStaticSO<Asset>("UI/Const/GradeColorList"), nullptr) << "a base type does not match";
    EXPECT_EQ(service.GetStaticSO<GradeColorList>("UI/Const/Special"), nullptr) << "a subtype does not match";
    EXPECT_NE(service.LoadAssetSO<GradeColorList>("UI/Const/Special"), nullptr) << "a plain load takes subtypes";

    // Earlier lookups have already raised the counter, so only the difference counts. Two requests
    // for a missing path may cost one load, which means that the failed result is remembered as
    // well.
    const int loadsBefore = resources.loadCount();
    EXPECT_EQ(service.GetStaticSO<GradeColorList>("UI/Const/Missing"), nullptr);
    EXPECT_EQ(service.GetStaticSO<GradeColorList>("UI/Const/Missing"), nullptr);
    EXPECT_EQ(resources.loadCount(), loadsBefore + 1) << "a missing path is not loaded again";
}

// Builds a one-object template with an Animator on its root. The update mode is not set here, so
// the UnscaledTime checked after loading has to come from elsewhere.
std::shared_ptr<Meta::SceneObjectAsset> Template(const std::string& name) {
    auto root = std::make_unique<Engine::SceneObject>(name);
    root->AddComponent<Engine::Animator>();
    return std::make_shared<Meta::SceneObjectAsset>(name, std::move(root));
}

TEST(EngineResourcesServiceTest, TemplatesByPackageOrFolderPathAndImmediateCallbacks) {
    Meta::MemoryResources resources;
    resources.Put("TypeB/UI/Common/Popup", Template("Popup"));
    resources.Put("TypeB/UnitThumbnails/rededed_classic", Template("thumb"));
    resources.Put("TypeB/UI/Common/NotATemplate", std::make_shared<Asset>("data"));
    Meta::EngineResourcesService service(resources);

    // The ui package maps to the folder TypeB/UI. LoadAssetPrefab with a single argument takes the
    // folder path below TypeB instead, as the thumbnail shows.
    auto popup = service.LoadAssetPrefabUI("Common/Popup");
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(popup->assetPath(), "TypeB/UI/Common/Popup");
    EXPECT_EQ(popup->prefab()->name, "Popup");
    EXPECT_EQ(popup->prefab()->root().GetComponent<Engine::Animator>()->updateMode, Engine::AnimatorUpdateMode::UnscaledTime)
        << "built-in templates are prepared too";
    auto thumb = service.LoadAssetPrefab(std::string("UnitThumbnails/rededed_classic"));
    ASSERT_TRUE(thumb.has_value());
    EXPECT_EQ(thumb->assetPath(), "TypeB/UnitThumbnails/rededed_classic");
    EXPECT_FALSE(service.LoadAssetPrefab("ui", "Common/Missing").has_value());
    // The key exists but holds a plain Asset, so the result is empty just as for a missing path.
    EXPECT_FALSE(service.LoadAssetPrefabUI("Common/NotATemplate").has_value());
    auto request = service.LoadAssetPrefabAsync("ui", "Common/Popup");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->asset, popup->prefab());
    ASSERT_NE(service.LoadAssetPrefabAsync("ui", "Common/Missing"), nullptr) << "a built-in request is never none";
    EXPECT_THROW(service.LoadAssetPrefab("no_such_package", "x"), ZRException);

    // Records the callbacks in the order they run. Those for rate, file and loading are passed but
    // must not show up: with built-in resources only the final ones fire, and they do so before
    // the start call returns. A null callback is accepted and adds no entry.
    std::vector<std::string> calls;
    service.StartDownloadAssetsFromServerMulti([&](float) { calls.push_back("rate"); }, [&](int) { calls.push_back("file"); },
                                               [&](bool ok, const std::string& err) {
                                                   calls.push_back(std::string(ok ? "ok" : "fail") + err);
                                               });
    service.StartLoadAssetBundles(1, [&](int, int) { calls.push_back("loading"); }, [&] { calls.push_back("loaded"); }, false);
    service.StartLoadAssetBundle("story", [&] { calls.push_back("one"); });
    service.StartLoadAssetBundle("story", nullptr);
    EXPECT_THAT(calls, ::testing::ElementsAre("ok", "loaded", "one"));
}

// Answers LoadAsset by path and extension, and records every request.
class FontAssets final : public Meta::IEngineAssetService {
public:
    std::map<std::string, AssetPtr> files;
    std::vector<std::string> requests;

    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&, const std::string&) override { return {}; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string&) override { return {}; }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string&) override { return {}; }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string&, const std::string&) override { return {}; }
    AssetPtr LoadAssetAny(const std::string& path, const std::string& ext) override {
        // Logged before the lookup, so failed attempts appear too; the null returned for them is
        // what sends FontService on to the next extension.
        requests.push_back(path + ext);
        auto it = files.find(path + ext);
        return it == files.end() ? nullptr : it->second;
    }
    AssetPtr LoadAssetSOAny(const std::string&) override { return nullptr; }

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    Meta::EngineStaticSOLoader loader_{*this};
};

TEST(FontServiceTest, LoadsSixKindsWithOtfFallbackAndReloadsPerLanguage) {
    using Types = Meta::FontService::FontTypes;
    FontAssets assets;
    // number2 and the English title exist only as otf, number3 in neither form. Each font is named
    // after its file, so the checks on name tell which file was picked.
    for (const char* file : {"main.th.ttf", "number.ttf", "number2.otf", "title.th.ttf", "body.th.ttf", "main.en.ttf",
                             "title.en.otf", "body.en.ttf"}) {
        assets.files[std::string("TypeA/Fonts/") + file] = std::make_shared<Meta::Font>(file);
    }
    Meta::FontService fonts(assets);
    int finished = 0;
    fonts.AddOnLoadFinished([&] { ++finished; });

    fonts.Load("th");
    // Four kinds are found as ttf and take one request each; number2 and number3 take two each,
    // ttf before otf, which makes eight. The number files have no language in their names.
    EXPECT_THAT(assets.requests,
                ::testing::ElementsAre("TypeA/Fonts/main.th.ttf", "TypeA/Fonts/number.ttf", "TypeA/Fonts/number2.ttf",
                                       "TypeA/Fonts/number2.otf", "TypeA/Fonts/number3.ttf", "TypeA/Fonts/number3.otf",
                                       "TypeA/Fonts/title.th.ttf", "TypeA/Fonts/body.th.ttf"));
    EXPECT_EQ(fonts.Get(Types::main)->name, "main.th.ttf");
    EXPECT_EQ(fonts.Get(Types::number2)->name, "number2.otf");
    EXPECT_EQ(fonts.Get(Types::number3), nullptr) << "both files missing: none, and the others still load";
    // The end of loading is reported once per Load, even though number3 was not found.
    EXPECT_EQ(finished, 1);

    fonts.Load("en");
    EXPECT_EQ(fonts.Get(Types::title)->name, "title.en.otf");
    EXPECT_EQ(fonts.Get(Types::body)->name, "body.en.ttf");
    EXPECT_EQ(fonts.Get(Types::number)->name, "number.ttf");
    EXPECT_EQ(finished, 2);

    fonts.Unload();
    EXPECT_EQ(fonts.Get(Types::main), nullptr);
}

}  // namespace
