// Template components registered by game layers: fields read from JSON, references as relative
// paths that copies resolve inside themselves, round trips, and the template check against the
// binding contracts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/ComponentRegistry.h"
#include "platform/engine/AnimatorController.h"

namespace {

using nlohmann::json;

// A game component with editor-set fields, as a screen layer would register it.
struct HeroCard : Engine::ComponentOf<HeroCard> {
    std::string title;
    int level = 0;
    float scale = 1;
    bool locked = false;
    Engine::ObjectRef icon;
    std::vector<Engine::ObjectRef> stars;
};

void RegisterHeroCard() {
    Meta::RegisterComponent<HeroCard>(
        "ZR.UI.HeroCard",
        [](Meta::ComponentFields& f, HeroCard& c) {
            c.title = f.String("title");
            c.level = f.Int("level");
            c.scale = f.Float("scale", 1);
            c.locked = f.Bool("locked");
            c.icon = f.Ref("icon");
            c.stars = f.Refs("stars");
        },
        [](const HeroCard& c, json& out) {
            out["title"] = c.title;
            out["level"] = c.level;
            out["scale"] = c.scale;
            out["locked"] = c.locked;
            if (c.icon.set) out["icon"] = c.icon.path;
            json stars = json::array();
            for (const auto& s : c.stars) stars.push_back(s.path);
            out["stars"] = stars;
        });
}

json CardTemplate() {
    return json::parse(R"({"name": "Card", "children": [
        {"name": "Body", "components": [{"type": "ZR.UI.HeroCard", "title": "Wolf", "level": 3, "scale": 1.5, "locked": true,
                                         "icon": "../Icon", "stars": ["Stars/One", "Stars/Two"]}],
         "children": [{"name": "Stars", "children": [{"name": "One"}, {"name": "Two"}]}]},
        {"name": "Icon", "components": [{"type": "Renderer", "sortingLayer": "UI", "sortingOrder": 2}]}]})");
}

TEST(ComponentRegistry, ARegisteredComponentReadsRoundTripsAndItsCopiesResolveInsideThemselves) {
    RegisterHeroCard();
    const json source = CardTemplate();
    auto root = Meta::SceneObjectFromJson(source);
    const Engine::SceneObject& body = *root->child(0);
    const auto* card = body.GetComponent<HeroCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Wolf");
    EXPECT_EQ(card->level, 3);
    EXPECT_FLOAT_EQ(card->scale, 1.5f);
    EXPECT_TRUE(card->locked);
    EXPECT_EQ(card->icon.Resolve(body), root->child(1));
    ASSERT_EQ(card->stars.size(), 2u);
    EXPECT_EQ(card->stars[1].Resolve(body)->name(), "Two");
    EXPECT_EQ(Meta::SceneObjectToJson(*root), source);
    EXPECT_EQ(Meta::ComponentTypeName(*card), "ZR.UI.HeroCard");

    Engine::SceneObject parent("Screen");
    Engine::SceneObject& copy = Engine::Instantiate(*root, parent, false);
    const auto* copied = copy.child(0)->GetComponent<HeroCard>();
    EXPECT_EQ(copied->icon.Resolve(*copy.child(0)), copy.child(1));
    EXPECT_EQ(copied->icon.ResolveComponent<Engine::Renderer>(*copy.child(0))->sortingOrder, 2);
}

TEST(ComponentRegistry, BadTemplatesFailWithWhatIsWrong) {
    RegisterHeroCard();
    const struct {
        const char* what;
        const char* component;
        const char* message;
    } cases[] = {
        {"unknown type", R"({"type": "ZR.UI.Missing"})", "Unknown component type in object template: ZR.UI.Missing"},
        {"dangling reference", R"({"type": "ZR.UI.HeroCard", "icon": "../Nowhere"})", "reference icon names no object: ../Nowhere"},
        {"climbs above the root", R"({"type": "ZR.UI.HeroCard", "stars": ["../../.."]})", "reference stars names no object"},
        {"wrong kind", R"({"type": "ZR.UI.HeroCard", "level": "three"})", "Component ZR.UI.HeroCard on Body: field level is not a whole number"},
        {"out of range", R"({"type": "ZR.UI.HeroCard", "level": 4294967296})", "field level is out of range"},
        {"not an object", R"(7)", "is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json t = {{"name", "Root"}, {"children", {{{"name", "Body"}, {"components", {json::parse(c.component)}}}}}};
        try {
            Meta::SceneObjectFromJson(t);
            ADD_FAILURE() << "read";
        } catch (const ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ComponentRegistry, TheTemplateCheckHoldsTemplatesToTheContracts) {
    RegisterHeroCard();
    Meta::ClearBindingContracts();
    const std::string good = Meta::WriteAssetPackage({{"Card.prefab", Meta::PackageEntryKind::ObjectTemplate, "", CardTemplate().dump()}});
    const std::string bad = Meta::WriteAssetPackage(
        {{"Bad.prefab", Meta::PackageEntryKind::ObjectTemplate, "", R"({"name": "Bad", "components": [{"type": "Mystery"}]})"}});

    Meta::RegisterBindingContract({"HeroCardView", "ui", "Card.prefab", {{"Body", "ZR.UI.HeroCard"}, {"Icon", "Renderer"}, {"Body/Stars/One", ""}}});
    EXPECT_EQ(Meta::CheckTemplates({{"ui", good}}), std::vector<std::string>{});

    Meta::RegisterBindingContract({"BrokenView", "ui", "Card.prefab", {{"Body/Title", ""}, {"Icon", "ZR.UI.HeroCard"}}});
    Meta::RegisterBindingContract({"LostView", "ui", "Lost.prefab", {}});
    const auto faults = Meta::CheckTemplates({{"ui", good}, {"zz", bad}, {"junk", "not a package"}});
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "junk: Not an asset package file",
                          "zz: Bad.prefab: Unknown component type in object template: Mystery",
                          "BrokenView (ui: Card.prefab): no object Body/Title",
                          "BrokenView (ui: Card.prefab): Icon has no ZR.UI.HeroCard",
                          "LostView: no template Lost.prefab in package ui",
                      }));
    Meta::ClearBindingContracts();
}

TEST(ComponentRegistry, AnimatorControllersReadFromDataAssets) {
    const json doc = json::parse(R"({"name": "Popup", "defaultState": "Open",
        "states": [{"name": "Open", "clipLength": 0.5, "events": [{"time": 0.5, "function": "OnOpened"}], "ignore": ["close"]},
                   {"name": "Idle", "clipLength": 1, "loop": true}],
        "transitions": [{"from": "Open", "to": "Idle", "exitTime": true}, {"to": "Open", "conditions": [{"trigger": "open"}, {"ifNot": "busy"}]}]})");
    auto asset = std::dynamic_pointer_cast<const Meta::AnimatorControllerAsset>(Meta::DecodeDataAsset("AnimatorController", "p", doc));
    ASSERT_NE(asset, nullptr);
    const Engine::AnimatorController& c = *asset->value;
    EXPECT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.states[0].events[0].function, "OnOpened");
    EXPECT_EQ(c.transitions[1].conditions[1].kind, Engine::AnimatorCondition::Kind::IfNot);

    json badCondition = doc;
    badCondition["transitions"][1]["conditions"][0] = {{"when", "open"}};
    EXPECT_THROW(Meta::DecodeDataAsset("AnimatorController", "p", badCondition), ZRException);
    json unsound = doc;
    unsound["transitions"][0]["to"] = "Gone";
    EXPECT_THROW(Meta::DecodeDataAsset("AnimatorController", "p", unsound), ZRException);
}

}  // namespace
