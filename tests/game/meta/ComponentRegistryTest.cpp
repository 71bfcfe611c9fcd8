// Template components registered by game layers and the engine's controls: fields read from JSON, references as relative
// paths that copies resolve inside themselves, round trips, and the template check against the
// binding contracts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/ComponentRegistry.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Controls.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/LayoutGroups.h"

namespace {

using nlohmann::json;

// A game component with editor-set fields, as a screen layer would register it.
struct HeroCard : Engine::ComponentOf<HeroCard> {
    std::string title;
    int level = 0;
    float scale = 1;
    bool locked = false;
    // Holds a path as written in the template, not a pointer. Resolve walks it from the object
    // that carries the component, so a copied card finds the icon in its own tree.
    Engine::ObjectRef icon;
    std::vector<Engine::ObjectRef> stars;
};

// Registers HeroCard under its template name with a reader and a writer, which must cover the same
// fields for round trips to hold. Each test that uses the type calls this itself and so can run
// alone; registering the same name again therefore has to be accepted.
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
            // Written only when set, so a card without an icon gains no key. The stars array is
            // written even when empty, so a source that leaves it out does not come back
            // unchanged.
            if (c.icon.set) out["icon"] = c.icon.path;
            json stars = json::array();
            for (const auto& s : c.stars) stars.push_back(s.path);
            out["stars"] = stars;
        });
}

// A tree whose references go both ways: from Body, ../Icon climbs to Card and down to its second
// child, while Stars/Two stays below Body. Each field of the card is spelled out, because the
// exact round trip in the next test would otherwise meet defaults that the source lacks.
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
    // Copying leaves the path as it is; walked from the copy's Body it ends at the copy's Icon,
    // not the template's.
    EXPECT_EQ(copied->icon.Resolve(*copy.child(0)), copy.child(1));
    EXPECT_EQ(copied->icon.ResolveComponent<Engine::Renderer>(*copy.child(0))->sortingOrder, 2);
}

TEST(ComponentRegistry, BadTemplatesFailWithWhatIsWrong) {
    RegisterHeroCard();
    // Each component text is placed alone on Body, a child of Root. From there ../../.. passes
    // Root at its second step, so it names nothing. 4294967296 is 2 to the power of 32, one more
    // than 32 bits can hold; cut down to a 32-bit int it would read as 0, so it has to be refused.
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
        // In these initializers a list of pairs that start with a string becomes an object and
        // other lists become arrays; the extra braces make one-item arrays for children and
        // components.
        json t = {{"name", "Root"}, {"children", {{{"name", "Body"}, {"components", {json::parse(c.component)}}}}}};
        try {
            Meta::SceneObjectFromJson(t);
            ADD_FAILURE() << "read";
        } catch (const ZRException& e) {
            // Matches a part of the text, so the table can leave out the prefix that names the
            // component and its object.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ComponentRegistry, TheTemplateCheckHoldsTemplatesToTheContracts) {
    RegisterHeroCard();
    // Contracts outlast a single test, so any left over from another one could add faults to the
    // lists compared here. The clearing at the end protects later tests in the same way.
    Meta::ClearBindingContracts();
    const std::string good = Meta::WriteAssetPackage({{"Card.prefab", Meta::PackageEntryKind::ObjectTemplate, "", CardTemplate().dump()}});
    const std::string bad = Meta::WriteAssetPackage(
        {{"Bad.prefab", Meta::PackageEntryKind::ObjectTemplate, "", R"({"name": "Bad", "components": [{"type": "Mystery"}]})"}});

    Meta::RegisterBindingContract({"HeroCardView", "ui", "Card.prefab", {{"Body", "ZR.UI.HeroCard"}, {"Icon", "Renderer"}, {"Body/Stars/One", ""}}});
    EXPECT_EQ(Meta::CheckTemplates({{"ui", good}}), std::vector<std::string>{});

    // These join HeroCardView, which stays registered and still yields no fault. Card has no Title
    // under Body, and its Icon carries a Renderer instead of a card, so BrokenView fails twice.
    // LostView names a template the package lacks, which is a fault even with no parts listed.
    Meta::RegisterBindingContract({"BrokenView", "ui", "Card.prefab", {{"Body/Title", ""}, {"Icon", "ZR.UI.HeroCard"}}});
    Meta::RegisterBindingContract({"LostView", "ui", "Lost.prefab", {}});
    const auto faults = Meta::CheckTemplates({{"ui", good}, {"zz", bad}, {"junk", "not a package"}});
    // Package faults come first, by package name, so junk precedes zz although it is passed last;
    // contract faults follow in the order of registration. zz is reported though no contract
    // mentions it, and an unreadable package becomes a fault line instead of ending the check.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "junk: Not an asset package file",
                          "zz: Bad.prefab: Unknown component type in object template: Mystery",
                          "BrokenView (ui: Card.prefab): no object Body/Title",
                          "BrokenView (ui: Card.prefab): Icon has no ZR.UI.HeroCard",
                          "LostView: no template Lost.prefab in package ui",
                      }));
    Meta::ClearBindingContracts();
}

// A type that another build registers is passed over while a scope says so, and only that
// type: the rest of the template is read and checked as before.
TEST(ComponentRegistry, ATypeKnownElsewhereIsLeftOutOfTheTemplateWhileTheScopeLives) {
    RegisterHeroCard();
    Meta::ClearBindingContracts();
    const std::string elsewhere = R"({"type": "UI.Elsewhere.Tool", "field": 1})";
    // Puts the unregistered component first and the given one after it, so the second is reached
    // only if reading carries on past the first.
    const auto package = [&](const std::string& second) {
        return Meta::WriteAssetPackage({{"Tool.prefab", Meta::PackageEntryKind::ObjectTemplate, "",
                                         R"({"name": "Tool", "components": [)" + elsewhere + "," + second + "]}"}});
    };
    Meta::RegisterBindingContract({"ToolView", "ui", "Tool.prefab", {{"", "ZR.UI.HeroCard"}}});
    const std::string card = R"({"type": "ZR.UI.HeroCard"})";
    // Without a scope the type is an error. The template that could not be read yields this one
    // line; ToolView's need for a HeroCard adds no second fault.
    EXPECT_EQ(
        Meta::CheckTemplates({{"ui", package(card)}}),
        std::vector<std::string>{"ui: Tool.prefab: Unknown component type in object template: UI.Elsewhere.Tool"});
    std::vector<std::string> seen;
    {
        // The callback is asked about types the registry does not know, and true means pass this
        // one over. seen lives outside the block because the callback fills it by reference and it
        // is compared after the scope has ended.
        Meta::ScopedTypesKnownElsewhere scope([&](std::string_view type) {
            seen.emplace_back(type);
            return type == "UI.Elsewhere.Tool";
        });
        EXPECT_EQ(Meta::CheckTemplates({{"ui", package(card)}}), std::vector<std::string>{});
        EXPECT_EQ(Meta::CheckTemplates({{"ui", package(R"({"type": "Mystery"})")}}),
                  std::vector<std::string>{"ui: Tool.prefab: Unknown component type in object template: Mystery"});
    }
    // The first check asks once, the second twice. ZR.UI.HeroCard is absent because a registered
    // type is read without asking.
    EXPECT_EQ(seen, (std::vector<std::string>{"UI.Elsewhere.Tool", "UI.Elsewhere.Tool", "Mystery"}));
    EXPECT_EQ(Meta::CheckTemplates({{"ui", package(card)}}).size(), 1u) << "the scope has ended";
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
    // The key of a condition selects its kind, so ifNot becomes IfNot.
    EXPECT_EQ(c.transitions[1].conditions[1].kind, Engine::AnimatorCondition::Kind::IfNot);

    json badCondition = doc;
    // when is not a known condition key; decoding has to throw rather than drop the condition and
    // keep the transition.
    badCondition["transitions"][1]["conditions"][0] = {{"when", "open"}};
    EXPECT_THROW(Meta::DecodeDataAsset("AnimatorController", "p", badCondition), ZRException);
    json unsound = doc;
    // Well formed as JSON but leading to a state that does not exist: decoding also checks that
    // the controller's parts fit together.
    unsound["transitions"][0]["to"] = "Gone";
    EXPECT_THROW(Meta::DecodeDataAsset("AnimatorController", "p", unsound), ZRException);
}

TEST(ComponentRegistry, AnAnimatorWithItsStatesRunsThemAndKeysTheObjectsItsClipsName) {
    // Two looks of a button, each state showing one of them.
    const json source = json::parse(R"({"name": "Button", "components": [{"type": "Animator", "updateMode": "UnscaledTime",
        "controller": {"name": "Look", "defaultState": "Plain",
            "states": [{"name": "Plain", "clipLength": 0.25, "objects": [["Plain", true], ["Bold", false]]},
                       {"name": "Bold", "clipLength": 0.25, "objects": [["Plain", false], ["Bold", true]]}],
            "transitions": [{"to": "Bold", "conditions": [{"trigger": "bold"}]}, {"to": "Plain", "conditions": [{"trigger": "plain"}]}]}}],
        "children": [{"name": "Plain", "active": false}, {"name": "Bold"}]})");
    auto root = Meta::SceneObjectFromJson(source);
    // An Animator entry with a controller is read as ControllerAnimator, one without as the plain
    // Animator checked further down; the type name in the template is the same for both.
    const auto* read = root->GetComponent<Engine::ControllerAnimator>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->updateMode, Engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(read->CurrentState(), "Plain");
    EXPECT_EQ(Meta::ComponentTypeName(*read), "Animator");
    EXPECT_EQ(Meta::SceneObjectToJson(*root), source);

    // An instance starts in the default state and shows its look from its first update on;
    // a trigger moves it to the other look, and the template stays as it was.
    Engine::SceneObject parent("Screen");
    Engine::SceneObject& copy = Engine::Instantiate(*root, parent, false);
    auto* animator = copy.GetComponent<Engine::ControllerAnimator>();
    // The template has Plain hidden and Bold shown, the reverse of the default state's look, so
    // the two checks below pass only if the update applied both object keys.
    animator->Update(0.02f);
    EXPECT_TRUE(copy.Find("Plain")->activeSelf());
    EXPECT_FALSE(copy.Find("Bold")->activeSelf());
    animator->SetTrigger("bold");
    animator->Update(0.02f);
    EXPECT_EQ(animator->CurrentState(), "Bold");
    EXPECT_FALSE(copy.Find("Plain")->activeSelf());
    EXPECT_TRUE(copy.Find("Bold")->activeSelf());
    EXPECT_TRUE(root->Find("Bold")->activeSelf());
    EXPECT_FALSE(root->Find("Plain")->activeSelf());

    // Without states it is the plain animator record it always was.
    auto plain = Meta::SceneObjectFromJson(json::parse(R"({"name": "P", "components": [{"type": "Animator"}]})"));
    EXPECT_EQ(plain->GetComponent<Engine::ControllerAnimator>(), nullptr);
    EXPECT_NE(plain->GetComponent<Engine::Animator>(), nullptr);

    // Pointers start at the controller. In them, states/1/objects/1 is the second key of state
    // Bold, the pair that names the object Bold, and its item 0 is the path. The last case sends a
    // transition to a missing state, and its message has the component and object put in front.
    const struct {
        const char* what;
        const char* pointer;  // the part of the controller that is spoiled
        json value;
        const char* message;
    } cases[] = {
        {"a key naming no object", "/states/1/objects/1/0", "Italic", "reference controller state Bold names no object: Italic"},
        {"a key of the wrong shape", "/states/1/objects/1", json::array({"Bold"}), "an object key of state Bold is not [path, active]"},
        {"a key without a path", "/states/1/objects/1/0", "", "state Bold keys an object without a path"},
        {"an unsound controller", "/transitions/0/to", "Gone", "Animator on Button: AnimatorController: controller Look: a transition goes to no state: Gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one fault at a time is present and the message can be
        // tied to it.
        json bad = source;
        bad["components"][0]["controller"][json::json_pointer(c.pointer)] = c.value;
        try {
            Meta::SceneObjectFromJson(bad);
            ADD_FAILURE() << "read";
        } catch (const ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ComponentRegistry, AnAnimatorsClipsKeyTheRectsAndGroupsTheyNameOverTheirTime) {
    // A panel that slides in over half a second while it fades in.
    const json source =
        json::parse(R"({"name": "Screen", "components": [{"type": "Animator", "updateMode": "UnscaledTime",
        "controller": {"name": "Tab", "defaultState": "Out",
            "states": [{"name": "Out", "clipLength": 0, "curves": [{"path": "Panel", "property": "anchoredPosition.x", "keys": [[0, 200]]}]},
                       {"name": "In", "clipLength": 0.5, "curves": [
                           {"path": "Panel", "property": "anchoredPosition.x", "keys": [[0, 200], [0.5, 0]]},
                           {"path": "Panel", "property": "alpha", "keys": [[0, 0, 0, 2], [0.5, 1, 2, 0]]}]}],
            "transitions": [{"to": "In", "conditions": [{"trigger": "in"}]}]}}],
        "children": [{"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [100, 100], "scale": [1, 1]},
            {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true, "ignoreParentGroups": false}]}]})");
    auto root = Meta::SceneObjectFromJson(source);
    EXPECT_EQ(Meta::SceneObjectToJson(*root), source);

    Engine::SceneObject parent("Hub");
    Engine::SceneObject& copy = Engine::Instantiate(*root, parent, false);
    auto* animator = copy.GetComponent<Engine::ControllerAnimator>();
    auto* rect = copy.Find("Panel")->GetComponent<Engine::RectTransform>();
    auto* group = copy.Find("Panel")->GetComponent<Engine::CanvasGroup>();
    // A step of no time still applies the state: Out has a clip of length 0 with one key, which
    // moves Panel from the template's 0 to 200.
    animator->Update(0.0f);
    EXPECT_EQ(rect->anchoredPosition.x, 200.0f);
    animator->SetTrigger("in");
    // The trigger is taken up in this same update, and the full 0.25 counts for the new state.
    // That is half of In's 0.5 clip, so x is midway from 200 to 0, at 100, and alpha midway from 0
    // to 1.
    animator->Update(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    // Brings the time in the state to 0.75, past the end of the clip. In does not loop, so the
    // last keys hold and the values can be compared exactly.
    animator->Update(0.5f);
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_EQ(group->alpha, 1.0f);

    // Here states/1 is In, with the position as curve 0 and alpha as curve 1. A key at 0.75 lies
    // beyond the 0.5 clip, so reading refuses it; a key holding just a time has no value to set.
    const struct {
        const char* what;
        const char* pointer;  // the part of the controller that is spoiled
        json value;
        const char* message;
    } cases[] = {
        {"a curve naming no object", "/states/1/curves/0/path", "Gone",
         "reference controller state In names no object: Gone"},
        {"an unknown value", "/states/1/curves/0/property", "rotation.z", "state In keys an unknown value rotation.z"},
        {"a key of the wrong shape", "/states/1/curves/0/keys/1", json::array({0.5}),
         "a key of Panel in state In is not [time, value]"},
        {"a key past the clip", "/states/1/curves/1/keys/1/0", 0.75,
         "the curve of Panel alpha in state In has a key outside its clip"},
        {"no keys", "/states/1/curves/0/keys", json::array(), "state In has a curve without a path or keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json bad = source;
        bad["components"][0]["controller"][json::json_pointer(c.pointer)] = c.value;
        try {
            Meta::SceneObjectFromJson(bad);
            ADD_FAILURE() << "read";
        } catch (const ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

// Returns the bytes of the package fixture. Binary mode matters because newline translation on
// some platforms would change them. ZR_FIXTURES_DIR has to be defined by the build as a string.
std::string ReadControlsPackage() {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/controls", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every component type a written tree holds, by name.
void CollectTypes(const json& node, std::set<std::string>& out) {
    // A node without components or children counts as having an empty list, which is also how the
    // recursion ends. A component without a type makes at throw.
    for (const json& c : node.value("components", json::array())) out.insert(c.at("type").get<std::string>());
    for (const json& c : node.value("children", json::array())) CollectTypes(c, out);
}

// Takes one screen from the controls package through two rounds of reading and writing, then uses
// an instance of it: layout first, next a click, then drawing. The order matters, since the click
// relies on the positions the layout gives and the drawn parts depend on the text typed before the
// frame is built.
TEST(ComponentRegistry, ATemplateOfEveryControlAndAGameComponentRoundTrips) {
    RegisterHeroCard();
    const auto entries = Meta::ReadAssetPackage(ReadControlsPackage());
    ASSERT_EQ(entries.size(), 1u);
    json source = json::parse(entries[0].payload);
    // The game component next to the controls, pointing at an included widget's part.
    source["children"][0]["components"].push_back(
        {{"type", "ZR.UI.HeroCard"}, {"title", "Ok"}, {"level", 1}, {"icon", "Text"}, {"stars", json::array({"../Tabs/Tab0"})}});

    auto first = Meta::SceneObjectFromJson(source);
    const json written = Meta::SceneObjectToJson(*first);
    // The first writing is compared with the second, not with the source: the added card leaves
    // out scale and locked, which are written as 1 and false. After one pass the result has to be
    // stable.
    auto second = Meta::SceneObjectFromJson(written);
    EXPECT_EQ(Meta::SceneObjectToJson(*second), written);

    std::set<std::string> types;
    CollectTypes(written, types);
    for (const char* expected : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "RawImage", "Text", "RectMask2D",
                                 "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar", "ScrollRect", "InputField",
                                 "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement",
                                 "ContentSizeFitter", "ZR.UI.HeroCard"})
        EXPECT_TRUE(types.count(expected)) << expected;

    // The instance works on its own parts: the included button clicks, the toggle group holds
    // its tab, the slider and scroll view read their values.
    Engine::Scene scene;
    Engine::SceneObject& screen = scene.Instantiate(*second);
    // Size first, then layout: the canvas has to fit the 1280 by 720 screen before the rectangles
    // used by the click and the checks are worked out.
    Engine::FitCanvasToScreen(screen, {1280, 720});
    Engine::RebuildLayout(screen);
    auto* ok = Engine::FindRelative(screen, "OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetComponent<HeroCard>()->icon.Resolve(*ok), Engine::FindRelative(screen, "OkButton/Text"));
    int clicks = 0;
    ok->GetComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Engine::EventSystem events;
    events.roots = {&screen};
    Engine::InputState input;
    input.mousePosition = {640, 60, 0};  // the button's centre: 300 below the middle
    input.mouseButtonDown = true;
    events.Process(input);
    // A click takes a press and a release seen by separate Process calls, and EndFrame closes the
    // first frame between them. The position is not set again, so both fall on the button.
    input.EndFrame();
    input.mouseButtonUp = true;
    events.Process(input);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Engine::FindRelative(screen, "Tabs")->GetComponent<Engine::ToggleGroup>()->ActiveToggle(),
              Engine::FindRelative(screen, "Tabs/Tab0")->GetComponent<Engine::Toggle>());
    EXPECT_EQ(Engine::FindRelative(screen, "Volume")->GetComponent<Engine::Slider>()->value(), 40.0f);
    // The fitted list: two 60 rows and a gap, the first at the top, as wide as the viewport.
    EXPECT_FLOAT_EQ(Engine::FindRelative(screen, "List/Viewport/Content")->GetComponent<Engine::RectTransform>()->height(), 124.0f);
    // Row0 is 60 high, so its centre lies 30 below the top, and 190 is half its width of 380. The
    // height of 124 checked above is two rows of 60 and a gap of 4.
    EXPECT_EQ(Engine::FindRelative(screen, "List/Viewport/Content/Row0")->GetComponent<Engine::RectTransform>()->anchoredPosition,
              (Engine::Vector2{190, -30}));

    // Every control draws: its graphics are in the draw list the window backend executes, the
    // scroll view's content inside its viewport's clip.
    auto* name = Engine::FindRelative(screen, "Name")->GetComponent<Engine::InputField>();
    // Gives the field its text before the frame is built; with Ann in it, the placeholder must be
    // missing from the drawn parts.
    name->OnSelect();
    name->OnTextInput("Ann");
    Engine::DrawFrame frame;
    Engine::DrawSettings settings;
    Engine::BuildDrawFrame(std::vector<const Engine::SceneObject*>{&screen}, Engine::FixedAdvanceMeasurer(), settings, frame);
    const Engine::DrawPass* pass = frame.ScreenPass();
    ASSERT_NE(pass, nullptr);
    std::set<std::string> drawn;
    bool clipped = false;
    for (const auto& c : pass->list.commands) {
        // Commands without a source object are passed over. Path begins with the screen's own
        // name, which is cut off so that the names compared below start with a slash.
        if (c.source) drawn.insert(c.source->Path().substr(screen.name().size()));
        clipped = clipped || c.kind == Engine::DrawKind::ClipPush;
    }
    for (const char* part : {"/OkButton", "/Tabs/Tab0", "/Tabs/Tab0/Checkmark", "/Tabs/Tab1", "/Volume/Fill Area/Fill",
                             "/Volume/Handle Slide Area/Handle", "/Name", "/Name/Text", "/List", "/List/Viewport/Content/Row0",
                             "/List/Scrollbar", "/List/Scrollbar/Sliding Area/Handle", "/Grid/Cell0", "/Grid/Cell1"})
        EXPECT_TRUE(drawn.count(part)) << part;
    EXPECT_FALSE(drawn.count("/Tabs/Tab1/Checkmark"));  // off
    EXPECT_FALSE(drawn.count("/Name/Placeholder"));     // typed into
    EXPECT_TRUE(clipped);
}

}  // namespace
