// The asset package file: what is written reads back, malformed files fail cleanly, and the
// fixture packages written by tools/assetpack read with the client's reader.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"
#include "platform/engine/Renderers.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/Effects.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Skeleton.h"

namespace {

using Meta::AssetPackage;
using Meta::PackageEntry;
using Meta::PackageEntryKind;

// Binary mode keeps the package bytes exact. A missing fixture gives an empty string, which the
// reader refuses like any other cut file.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One entry of each kind, in an order other tests rely on: the malformed file test patches the
// first entry's kind byte and takes the third entry, the small one, to build a duplicate.
std::vector<PackageEntry> SampleEntries() {
    Engine::SceneObject root("Root");
    root.SetLocalPosition({1, 2, 3});
    auto& renderer = root.AddComponent<Engine::Renderer>();
    renderer.sortingLayerName = "World - Stand";
    renderer.sortingOrder = 7;
    auto& child = root.AddChild(std::make_unique<Engine::SceneObject>("Child"));
    child.SetActive(false);
    child.AddComponent<Engine::Animator>().updateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
    child.AddComponent<Engine::ParticleEffect>().useUnscaledTime = true;
    child.AddComponent<Engine::SkeletonGraphic>().unscaledTime = true;
    child.AddComponent<Engine::WorldRendererComp>();
    child.AddComponent<Engine::NonUnscaledUIComponent>();
    // Given a sorting layer like the plain renderer on the root, so that reading it back must go
    // by the stored type and not by the fields it has.
    auto& mesh = child.AddComponent<Engine::MeshRenderer>();
    mesh.sortingLayerName = "World - Stand";
    mesh.sharedMaterial = "halo";
    child.AddComponent<Engine::MeshFilter>().sharedMesh = std::make_shared<Engine::Mesh>(Engine::Mesh{"body"});

    ZRGameBase::GameData::UnitMotionLengthSO lengths;
    lengths.UnitAtkMotionLengthKeys = {"Units/wolf"};
    // 0.75 is exact in binary, so the test can compare the value read back with plain equality.
    lengths.UnitAtkMotionLengthValues = {0.75f};
    return {
        {"a/Root.prefab", PackageEntryKind::ObjectTemplate, "", Meta::SceneObjectToJson(root).dump()},
        {"a/Lengths.asset", PackageEntryKind::DataAsset, "ZRGameBase.GameData.UnitMotionLengthSO",
         Meta::EncodeUnitMotionLengths(lengths).dump()},
        {"a/clip.ogg", PackageEntryKind::Bytes, "", std::string("\0\x01\xff", 3)},
    };
}

TEST(AssetPackage, WhatIsWrittenReadsBack) {
    // The package's own name is not put in front of the entries. Lookups use the full entry name
    // as it was written.
    AssetPackage package("a", Meta::WriteAssetPackage(SampleEntries()));

    // LoadAsset returns the common base type, and the cast shows which kind was decoded. A wrong
    // kind gives null and stops at the assertion.
    auto tree = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(package.LoadAsset("a/Root.prefab"));
    ASSERT_NE(tree, nullptr);
    const Engine::SceneObject& root = tree->root();
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.localPosition(), (Engine::Vector3{1, 2, 3}));
    ASSERT_NE(root.GetComponent<Engine::Renderer>(), nullptr);
    EXPECT_EQ(root.GetComponent<Engine::Renderer>()->sortingLayerName, "World - Stand");
    EXPECT_EQ(root.GetComponent<Engine::Renderer>()->sortingOrder, 7);
    ASSERT_EQ(root.childCount(), 1u);
    const Engine::SceneObject& child = *root.child(0);
    EXPECT_FALSE(child.activeSelf());
    EXPECT_EQ(child.GetComponent<Engine::Animator>()->updateMode, Engine::AnimatorUpdateMode::AnimatePhysics);
    EXPECT_TRUE(child.GetComponent<Engine::ParticleEffect>()->useUnscaledTime);
    EXPECT_TRUE(child.GetComponent<Engine::SkeletonGraphic>()->unscaledTime);
    EXPECT_NE(child.GetComponent<Engine::WorldRendererComp>(), nullptr);
    EXPECT_NE(child.GetComponent<Engine::NonUnscaledUIComponent>(), nullptr);
    ASSERT_NE(child.GetComponent<Engine::MeshRenderer>(), nullptr) << "not read back as a plain renderer";
    EXPECT_EQ(child.GetComponent<Engine::MeshRenderer>()->sharedMaterial, "halo");
    EXPECT_EQ(child.GetComponent<Engine::MeshFilter>()->sharedMesh->name, "body");
    // Pointer equality: a second lookup returns the object already decoded, so its users share one
    // tree.
    EXPECT_EQ(package.LoadAsset("a/Root.prefab"), tree) << "decoded once, then shared";

    auto lengths = std::dynamic_pointer_cast<const Meta::UnitMotionLengthAsset>(package.LoadAsset("a/Lengths.asset"));
    ASSERT_NE(lengths, nullptr);
    EXPECT_EQ(lengths->value.UnitAtkMotionLengthValues, std::vector<float>{0.75f});
    auto clip = std::dynamic_pointer_cast<const Meta::BytesAsset>(package.LoadAsset("a/clip.ogg"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->bytes, std::string("\0\x01\xff", 3));
    // A name the package does not hold gives null and does not throw.
    EXPECT_EQ(package.LoadAsset("a/missing"), nullptr);
}

// The field's sorted renderers read back as their own kinds: a sprite's, and a particle system's
// with its sorting fudge.
TEST(AssetPackage, SpriteAndParticleRenderersReadBackAsTheirKinds) {
    Engine::SceneObject root("Root");
    root.AddComponent<Engine::SpriteRenderer>().sortingOrder = 4;
    // Put on a child so that the two renderer kinds do not share an object and each lookup has a
    // single candidate.
    auto& particles =
        root.AddChild(std::make_unique<Engine::SceneObject>("fx")).AddComponent<Engine::ParticleSystemRenderer>();
    particles.sharedMaterial = "ParticleAdditive";
    particles.sortingFudge = 1.5f;
    AssetPackage package("a", Meta::WriteAssetPackage({{"a/R.prefab", PackageEntryKind::ObjectTemplate, "",
                                                        Meta::SceneObjectToJson(root).dump()}}));
    auto tree = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(package.LoadAsset("a/R.prefab"));
    ASSERT_NE(tree, nullptr);
    // Asks for the exact kind: had the entry been read as a plain renderer, this lookup would give
    // null.
    ASSERT_NE(tree->root().GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(tree->root().GetComponent<Engine::SpriteRenderer>()->sortingOrder, 4);
    const auto* read = tree->root().child(0)->GetComponent<Engine::ParticleSystemRenderer>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->sharedMaterial, "ParticleAdditive");
    EXPECT_FLOAT_EQ(read->sortingFudge, 1.5f);
}

// A chain's line renderer keeps its points and material, a bone follower its bone; points that
// are not a list of three finite numbers fail the template.
TEST(AssetPackage, LineRenderersAndBoneFollowersReadBackAndBadPointsFail) {
    Engine::SceneObject root("Chain");
    auto& line = root.AddComponent<Engine::LineRenderer>();
    line.sortingLayerName = "World - Effect";
    line.sharedMaterial = "chain_a";
    // The coordinates are exact in binary, so the points can be compared with plain equality after
    // the trip through text.
    line.positions = {{0, 0, 0}, {1.5f, -2, 0}, {3, 0, 0.5f}};
    root.AddChild(std::make_unique<Engine::SceneObject>("chain_eff")).AddComponent<Engine::BoneFollower>().boneName =
        "chain_eff";
    // Goes through the template text directly, without a package, so a failure here lies in the
    // conversion and not in the file format.
    const auto read = Meta::SceneObjectFromTemplateText(Meta::SceneObjectToJson(root).dump());
    const auto* back = read->GetComponent<Engine::LineRenderer>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sortingLayerName, "World - Effect");
    EXPECT_EQ(back->sharedMaterial, "chain_a");
    EXPECT_EQ(back->positions, line.positions);
    ASSERT_NE(read->child(0)->GetComponent<Engine::BoneFollower>(), nullptr);
    EXPECT_EQ(read->child(0)->GetComponent<Engine::BoneFollower>()->boneName, "chain_eff");

    // In turn: no list at all, a point with two numbers, a point with a text in it, and a number
    // too large for a double. Each must end as the program's own exception type.
    for (const char* points : {R"("positions": 3)", R"("positions": [[0, 0]])", R"("positions": [[0, 0, "a"]])",
                               R"("positions": [[0, 0, 1e400]])"}) {
        const std::string text =
            std::string(R"({"name": "c", "components": [{"type": "LineRenderer", )") + points + "}]}";
        EXPECT_THROW(Meta::SceneObjectFromTemplateText(text), ZRException) << points;
    }
}

// Unloading forgets only the decoded templates nothing else holds: a held one stays shared, a
// forgotten one decodes again on its next lookup, data assets stay.
TEST(AssetPackage, UnloadingForgetsOnlyTheTemplatesNothingHolds) {
    AssetPackage package("a", Meta::WriteAssetPackage(SampleEntries()));
    // A raw address on purpose, as a shared pointer would hold the asset itself. It stays valid
    // because the package keeps its data assets through an unload.
    const Meta::Asset* lengths = package.LoadAsset("a/Lengths.asset").get();
    Meta::AssetPtr held = package.LoadAsset("a/Root.prefab");
    // The package and this test both hold the tree, so there is nothing to forget and the count is
    // 0.
    EXPECT_EQ(package.UnloadUnusedTemplates(), 0u);
    EXPECT_EQ(package.LoadAsset("a/Root.prefab"), held);
    // Watches the tree without holding it. After the reset the package's own reference is the last
    // one, and the next unload drops it.
    const std::weak_ptr<const Meta::Asset> watch = held;
    held.reset();
    EXPECT_EQ(package.UnloadUnusedTemplates(), 1u);
    EXPECT_TRUE(watch.expired());
    // The lengths are left. The clip was never looked up, so it was never decoded and does not
    // count.
    EXPECT_EQ(package.LoadedCount(), 1u);
    // The same address as before, so the data asset was kept and not decoded a second time.
    EXPECT_EQ(package.LoadAsset("a/Lengths.asset").get(), lengths);
    EXPECT_NE(package.LoadAsset("a/Root.prefab"), nullptr);
}

TEST(AssetPackage, MalformedFilesFailWithAClearError) {
    const std::string good = Meta::WriteAssetPackage(SampleEntries());
    // Every cut of a good file is refused, never read past its end.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(Meta::ReadAssetPackage(std::string_view(good).substr(0, cut)), ZRException) << "cut at " << cut;

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badVersion = good;
    // The version number starts at byte 4, after the four bytes that mark the file. Here it
    // becomes 2, which the reader does not know.
    badVersion[4] = 2;
    std::string badKind = good;
    badKind[10] = 9;  // the first entry's kind byte
    const std::string twice = Meta::WriteAssetPackage({SampleEntries()[2]});
    // The entry count starts at byte 6 and the entries at byte 10. Raising the count from 1 to 2
    // and appending the bytes from 10 on gives a well-formed file whose one fault is the repeated
    // name.
    std::string duplicate = twice;
    duplicate[6] = 2;  // two entries claimed ...
    duplicate += twice.substr(10);  // ... and the same one twice
    const Case cases[] = {
        {"not a package", "PK\x03\x04 zip file"},
        {"unsupported version", badVersion},
        {"unknown entry kind", badKind},
        {"bytes after the last entry", good + "x"},
        {"the same name twice", duplicate},
    };
    for (const Case& c : cases) EXPECT_THROW(Meta::ReadAssetPackage(c.bytes), ZRException) << c.name;

    // Past the package limits a file is refused before its entries are read, by the limit's name.
    std::string manyEntries = good;
    // The count takes four bytes, lowest first: 1 + 0 + 1 * 65536 + 0 = 65537, one more than the
    // limit. The file still holds three entries, so naming the limit in the error shows that the
    // count was checked first.
    manyEntries[6] = 1, manyEntries[7] = 0, manyEntries[8] = 1, manyEntries[9] = 0;  // 65537 entries claimed
    // One byte over the limit. Its content is no package either, so the error must name the size
    // and not the format.
    const std::string tooLarge(Meta::PackageLimits::kMaxBytes + 1, '\0');
    // The views point into the two strings above, which must stay alive and unchanged through the
    // loop.
    const std::pair<std::string_view, const char*> limits[] = {{manyEntries, "more than 65536 entries"},
                                                              {tooLarge, "larger than 134217728 bytes"}};
    for (const auto& [bytes, what] : limits) {
        try {
            Meta::AssetPackage("ui", bytes);
            ADD_FAILURE() << what;
        } catch (const ZRException& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(what));
        }
    }

    // The writer keeps the same rules as the reader: a repeated name is refused, and so is an
    // empty one.
    EXPECT_THROW(Meta::WriteAssetPackage({SampleEntries()[2], SampleEntries()[2]}), ZRException);
    EXPECT_THROW(Meta::WriteAssetPackage({{"", PackageEntryKind::Bytes, "", ""}}), ZRException);
}

TEST(AssetPackage, AnAssetThatDoesNotDecodeAnswersNoneAndIsReportedOnce) {
    struct Case {
        const char* name;
        PackageEntry entry;
    };
    // Each entry is well formed as a package entry; the fault lies in its content, its data type
    // or its bytes type. That is why writing and opening the package work and the fault appears at
    // the lookup.
    const Case cases[] = {
        {"unknown component", {"x", PackageEntryKind::ObjectTemplate, "", R"({"name":"X","components":[{"type":"Light"}]})"}},
        {"template without a name", {"x", PackageEntryKind::ObjectTemplate, "", R"({"children":[]})"}},
        {"not JSON", {"x", PackageEntryKind::DataAsset, "ResInfo.StoryInfo", "{"}},
        {"unknown data type", {"x", PackageEntryKind::DataAsset, "ResInfo.Nothing", "{}"}},
        {"unknown grade", {"x", PackageEntryKind::DataAsset, "ResInfo.GradeColorList", R"({"GradeColors":[{"Name":"Shiny","Color":{}}]})"}},
        {"unknown bytes type", {"x", PackageEntryKind::Bytes, "Texture9", "abc"}},
        {"motion keys without values",
         {"x", PackageEntryKind::DataAsset, "ZRGameBase.GameData.UnitMotionLengthSO", R"({"UnitAtkMotionLengthKeys":["a"]})"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // The sink refers to the vector of this round, so it has to be unbound before the round
        // ends.
        ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
        AssetPackage package("p", Meta::WriteAssetPackage({c.entry}));
        EXPECT_EQ(package.LoadAsset("x"), nullptr) << c.name;
        // The second lookup must give null again without another warning: a failed decode is
        // remembered and not repeated.
        EXPECT_EQ(package.LoadAsset("x"), nullptr) << c.name;
        ZR::Log::BindWarning(nullptr);
        EXPECT_EQ(warnings.size(), 1u) << c.name;
    }
}

TEST(AssetPackage, TheToolWrittenFixturesRead) {
    AssetPackage ui("ui", ReadFixture("ui"));
    // Entry names in the tool's packages are full project paths with their extension; the package
    // does no shortening.
    auto popup = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(
        ui.LoadAsset("Assets/Editor/Resources/TypeB/UI/Common/PrepareProbe.prefab"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->root().childCount(), 3u);
    auto colors = std::dynamic_pointer_cast<const Meta::GradeColorListAsset>(
        ui.LoadAsset("Assets/Editor/Resources/TypeB/UI/Const/GradeColorList.asset"));
    ASSERT_NE(colors, nullptr);
    // The fixture lists this grade more than once, and the earliest entry decides the colour.
    EXPECT_EQ(colors->value.GetColorForGrade(GameEnums::GradeName::Rare), (ResInfo::Color{0.2f, 0.4f, 1, 1}))
        << "the first entry of a grade counts";
    EXPECT_EQ(colors->value.GetColorForGrade(GameEnums::GradeName::Mythic), (ResInfo::Color{1, 0.4f, 0.4f, 1}));
    // Black with full alpha, so a missing grade still gives a visible colour and not a transparent
    // one.
    EXPECT_EQ(colors->value.GetColorForGrade(GameEnums::GradeName::Transcend0), (ResInfo::Color{0, 0, 0, 1}))
        << "a grade the list leaves out is black";

    AssetPackage so("so", ReadFixture("so"));
    auto text = std::dynamic_pointer_cast<const Meta::BytesAsset>(so.LoadAsset("Assets/Editor/Resources/TypeA/SOs/readme.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->bytes, "plain bytes");
}

}  // namespace

namespace {

TEST(AssetPackageVisualTest, TemplatesReadTheVisualModelsComponents) {
    // Written by hand rather than produced by the program's own writer, so the test fixes the
    // names and value forms that templates use.
    const auto json = nlohmann::json::parse(R"({"name": "Screen", "components": [
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 3, "worldScale": 0.01},
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1], "sizeDelta": [10, 20]}],
      "children": [{"name": "Icon", "components": [
        {"type": "Image", "sprite": "icon", "spriteSize": [32, 16], "border": [1, 2, 3, 4], "imageType": "Filled",
         "fillAmount": 0.25, "color": [1, 0, 0, 0.5]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false},
        {"type": "RectMask2D"}]},
        {"name": "Label", "components": [{"type": "Text", "text": "hi", "font": "title", "fontSize": 20,
         "alignment": "MiddleCenter", "horizontalOverflow": "Overflow"}]}]})");
    auto screen = Meta::SceneObjectFromJson(json);
    const auto* canvas = screen->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, Engine::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->sortingOrder, 3);
    const auto* rt = screen->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rt->anchorMax, (Engine::Vector2{1, 0.5f}));
    EXPECT_EQ(rt->sizeDelta, (Engine::Vector2{10, 20}));
    // The child is found by its name, so the order of the children does not matter to these
    // checks.
    const auto* image = screen->Find("Icon")->GetComponent<Engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    // The sprite is put together from three fields: its name, the size [32, 16] and the border [1,
    // 2, 3, 4], with the border numbers in the order they are listed.
    EXPECT_EQ(*image->sprite, (Engine::Sprite{"icon", 32, 16, 1, 2, 3, 4}));
    EXPECT_EQ(image->type, Engine::ImageType::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(image->color, (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(screen->Find("Icon")->GetComponent<Engine::CanvasGroup>()->interactable);
    const auto* text = screen->Find("Label")->GetComponent<Engine::Text>();
    // The template names the font by a word, and the component stores a number; "title" becomes 4.
    EXPECT_EQ(text->fontKind, 4);
    EXPECT_EQ(text->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow, Engine::HorizontalWrapMode::Overflow);

    // An unknown enum name, a vector with one number too few, and a colour given as text. A wrong
    // value fails the whole template and is not replaced by a default.
    const char* bad[] = {
        R"({"name": "x", "components": [{"type": "Canvas", "renderMode": "Sideways"}]})",
        R"({"name": "x", "components": [{"type": "RectTransform", "pivot": [1]}]})",
        R"({"name": "x", "components": [{"type": "Image", "color": "red"}]})",
    };
    for (const char* b : bad) EXPECT_THROW(Meta::SceneObjectFromJson(nlohmann::json::parse(b)), ZRException) << b;
}

}  // namespace
