/*
 * Builds a small scene by hand in which cards can be instantiated, pressed and dragged one frame
 * at a time. The constructor points the card environment and the prefab pool at members of the
 * running fixture and the destructor unbinds both, so two fixtures must not be alive at once. A
 * test makes its units, puts a template under the canvas with Instance, then drives it through
 * Press, MoveTo and Release, which each change the input state and run one Frame. Template lookups
 * and unlock toasts are logged on the way, for the test to check afterwards.
 */
#pragma once
// What the card tests share: fixture game data with a few more heroes and items, a World
// context with its facade, event systems and parties, an asset service over the packed "ui"
// fixture package (other bundles answer stubs the test adds), a screen-space canvas driven by
// the interface event system, and the card environment bound to all of it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEventSystems.h"
#include "game/ui/TemplateTypes.h"
#include "game/contexts/ContextRecords.h"
#include "game/meta/AssetPackage.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui//cards/CardEnv.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/world/AreaFixture.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/Clock.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/UIControls.h"
#include "support/NullAssetService.h"

namespace CardsTest {

// Templates of the packed "ui" package by sub path; one-argument lookups ("UnitThumbnails/x")
// read the same package; other bundles answer the stubs added with Stub. Every lookup is kept.
class PackageAssets final : public TestSupport::NullAssetService {
public:
    PackageAssets() {
        // Opened as binary because the package is raw bytes, which a text-mode read could alter on
        // some platforms.
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/ui", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ui_ = std::make_unique<Meta::AssetPackage>("ui", bytes.str());
    }
    // The key joins bundle and path with a bar. An empty bundle serves the one-argument lookup:
    // Stub("", "UnitThumbnails/x") is stored as "|UnitThumbnails/x". Stubbing the same pair again
    // replaces the earlier template.
    void Stub(const std::string& bundle, const std::string& subPath) {
        auto root = std::make_unique<Engine::SceneObject>(subPath);
        root->AddComponent<Engine::RectTransform>().Stretch();
        stubs_[bundle + "|" + subPath] = std::make_shared<Meta::SceneObjectAsset>(subPath, std::move(root));
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& bundle, const std::string& subPath) override {
        // Logged before the search, so a lookup that finds nothing is still recorded.
        asked.push_back(bundle + "|" + subPath);
        // The "ui" bundle returns here, before the stubs are searched, so a stub added under "ui"
        // is not used by this overload.
        if (bundle == "ui") return FromPackage(subPath);
        auto it = stubs_.find(bundle + "|" + subPath);
        if (it == stubs_.end()) return std::nullopt;
        return Meta::PrefabAsset(it->second, bundle + "/" + subPath);
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string& subPath) override { return LoadAssetPrefab("ui", subPath); }
    // Here a stub wins over the package, the reverse of the "ui" case above. The path is logged
    // bare, without a bar.
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& pathInTypes) override {
        asked.push_back(pathInTypes);
        if (auto it = stubs_.find("|" + pathInTypes); it != stubs_.end()) return Meta::PrefabAsset(it->second, pathInTypes);
        return FromPackage(pathInTypes);
    }
    // Matches the whole logged string: "ui|UnitCard/UnitCard" for a bundle lookup,
    // "UnitThumbnails/HERO_T3" for a one-argument one. The log grows over the whole test, so a hit
    // may come from an earlier step.
    bool Asked(const std::string& what) const { return std::find(asked.begin(), asked.end(), what) != asked.end(); }
    std::vector<std::string> asked;

private:
    // Expands a sub path to the package's full asset path: "UnitCard/UnitCard" becomes
    // "Assets/Editor/Resources/TypeB/UI/UnitCard/UnitCard.prefab". An absent asset, or one that is
    // not a scene object, fails the cast and gives nullopt.
    std::optional<Meta::PrefabAsset> FromPackage(const std::string& subPath) {
        auto asset = std::dynamic_pointer_cast<const Meta::SceneObjectAsset>(
            ui_->LoadAsset("Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"));
        if (!asset) return std::nullopt;
        return Meta::PrefabAsset(asset, "ui/" + subPath);
    }
    std::unique_ptr<Meta::AssetPackage> ui_;
    std::map<std::string, std::shared_ptr<Meta::SceneObjectAsset>> stubs_;
};

// The fixture heroes and these, by rarity: HERO_EPIC 3 (Epic), HERO_LEG 5 (Legendary, faction
// TYPE_B), HERO_T3 12 (Transcend3); and items of the card factory's categories.
inline std::string ExtraUnits() {
    // If the file cannot be read the text stays empty and the parse below throws, so the fixture
    // fails while it is being constructed.
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/gamedata/tables/Unit.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str());
    auto rows = doc.at("rows");
    auto hero = [&](const char* id, const char* stat, int rarity, const char* skin) {
        // Each hero starts as a copy of the table's first row, so every column not set below keeps
        // that row's value. Changing the first row of the fixture table changes these heroes too.
        nlohmann::json row = rows.at(0);
        row["id"] = id;
        row["unitStatID"] = stat;
        row["rarity"] = rarity;
        row["thumbnailPrefabPath"] = std::string("UnitThumbnails/") + id;
        row["SkinNameTextID"] = skin;
        rows.push_back(row);
    };
    hero("HERO_EPIC", "ST_KNIGHT", 3, "SKIN_EPIC");
    hero("HERO_LEG", "ST_ARCHER", 5, "SKIN_LEG");
    hero("HERO_T3", "ST_PRIEST", 12, "SKIN_T3");
    // Only the row array is returned, without the document around it.
    return rows.dump();
}

// Unlike the heroes, these rows are built from nothing: they hold an id, a category and the extra
// columns given, and no others.
inline std::string ExtraItems() {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/gamedata/tables/Item.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto rows = nlohmann::json::parse(text.str()).at("rows");
    auto item = [&](const char* id, const char* category, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json row = {{"id", id}, {"category", category}};
        // Merges the extra columns in; one named "id" or "category" would overwrite the value set
        // above.
        row.update(extra);
        rows.push_back(row);
    };
    item("fp_knight", "fampiece", {{"fpFamilyID", "KNIGHT"}});
    item("rp_royal", "regpiece", {{"rpRegionID", "ROYAL"}});
    item("mc_goblin", "enchant");
    item("up_knight", "unitpiece");
    item("gp_box", "gachapiece");
    item("gt_ticket", "gachaticket");
    item("sda_all", "stagedropall");
    item("vb_box", "valubox");
    item("sel_box", "selectable");
    item("gpoint", "gearpoint");
    // Two items of one category, with and without a set id, so that both cases can be tested.
    item("pot_crown", "material", {{"potSetID", "RLS_CROWN"}});
    item("pot_any", "material");
    return rows.dump();
}

// Declaration order matters here: the game data is loaded first, the area takes over its holder,
// and the World instance and event systems are built on the area's context. Members are destroyed
// in reverse, so the scene goes before the assets and the World it draws on.
struct CardFixture : ::testing::Test {
    CardFixture()
        : data({"gamedata/tables"}, {{"Unit", ExtraUnits()}, {"Item", ExtraItems()}}),
          area(WorldAreaTest::WithHolder{std::move(data.holder)}),
          inst(area.context),
          events(area.context) {
        area.holder->CustomizeTable();
        UI::RegisterTemplateTypes();
        area.context.isWorldListenerUI(true);
        events.Initialize();
        canvasRoot = &scene.Add(std::make_unique<Engine::SceneObject>("Canvas"));
        canvasRoot->AddComponent<Engine::Canvas>();
        canvasRoot->AddComponent<Engine::CanvasScaler>();
        auto& rt = canvasRoot->AddComponent<Engine::RectTransform>();
        // The same 1280 by 720 is used for the canvas fit below and in Centre; change them
        // together, or presses will miss their targets.
        rt.sizeDelta = {1280, 720};
        Engine::FitCanvasToScreen(*canvasRoot, {1280, 720});
        poolObject = &scene.Add(std::make_unique<Engine::SceneObject>("SPAPool"));
        poolObject->AddComponent<UI::Asset::StatelessPrefabAssetPool>();
        UI::Asset::StatelessPrefabAssetPool::BindAssets(&assets);
        // Only the canvas is a root for pointer events; the pool object stays outside it.
        eventSystem.roots = {canvasRoot};
        // Fixes the pixel distances of the pointer rules: at 96 dpi a tenth of an inch is 9.6
        // pixels, so a 3 pixel move still clicks and a 15 pixel one does not.
        eventSystem.screenDpi = 96;
        UI::CardEnv env;
        env.assets = &assets;
        env.world = &area.context;
        env.facade = area.facade.get();
        env.inst = &inst;
        env.gameData = area.holder.get();
        env.input = &input;
        env.events = &eventSystem;
        env.clock = &clock;
        // Kept as "id:skip", so id "KNIGHT" with skip 2 is logged as "KNIGHT:2". The lambda
        // captures the fixture, one more reason to unbind it in the destructor.
        env.openRequireUnlockToast = [this](const std::string& id, std::int32_t skip) { toasts.push_back(id + ":" + std::to_string(skip)); };
        UI::CardEnv::Bind(env);
    }
    ~CardFixture() override {
        // The objects go first, while the pool and the environment are still bound, so component
        // code that runs during these calls can still reach them.
        scene.Destroy(*canvasRoot);
        scene.Destroy(*poolObject);
        // Both bindings outlive the fixture; left in place, they would point at destroyed members
        // when the next test starts.
        UI::Asset::StatelessPrefabAssetPool::BindAssets(nullptr);
        UI::CardEnv::Bind({});
    }

    const GameData::JsonObject::Unit* Unit(const std::string& id) const {
        return area.holder->Get<GameData::JsonObject::Unit>(id);
    }
    // A World unit of a game-data unit with an id, guid, level and creation date.
    WorldEntity& MakeUnit(const std::string& unitID, double createDate = 0, std::int32_t level = 1) {
        WorldEntity* e = area.context.CreateEntity();
        // The id must be added before the guid, which is built from it: the entity with id 0 gets
        // "guid_0".
        e->AddId(nextId++);
        e->AddWorldGDUnit(Unit(unitID));
        e->AddWorldUnitGuid("guid_" + std::to_string(e->id().Value));
        e->AddWorldUnitFollowLevel(level);
        e->AddWorldCreateDate(createDate);
        return *e;
    }
    // Draws on the same counter as MakeUnit, so ids stay unique across both: a unit, a plain
    // entity and a unit get 0, 1 and 2.
    WorldEntity& MakeEntity() {
        WorldEntity* e = area.context.CreateEntity();
        e->AddId(nextId++);
        return *e;
    }
    // An instance of a "ui" template under the canvas (or a parent).
    Engine::SceneObject& Instance(const std::string& subPath, Engine::SceneObject* parent = nullptr) {
        // Goes through the recording service, so the instance itself leaves a "ui|" entry in the
        // log.
        auto prefab = assets.LoadAssetPrefabUI(subPath);
        if (!prefab) throw std::runtime_error("no template " + subPath);
        return prefab->CreateInst(parent ? *parent : *canvasRoot, false);
    }

    // One frame: the event system reads the input, the behaviours under the canvas run, the
    // World's events go out; then the frame's edges are cleared.
    void Frame(float dt = 1.0f / 60) {
        clock.Tick(dt);
        // Input is processed before the updates, so a card sees a press in the same frame. World
        // events go out after them, so what a listener changes is first seen by the next frame's
        // Update.
        eventSystem.Process(input);
        scene.Update();
        scene.LateUpdate();
        events.Execute();
        input.EndFrame();
    }
    // The screen centre of an object's rect (bottom-left origin).
    static Engine::Vector3 Centre(const Engine::SceneObject& o) {
        // Corners 0 and 2 are opposite, so their mean is the centre: (590, 310) and (690, 410)
        // give (640, 360). The object must have a RectTransform.
        Engine::Vector2 c[4];
        o.GetComponent<Engine::RectTransform>()->GetWorldCorners(c, {1280, 720});
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
    }
    // The down edge lasts for this one frame, while the held flag stays set until Release.
    void Press(Engine::Vector3 at) {
        input.mousePosition = at;
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Frame();
    }
    // Leaves the buttons alone, so after Press it drags or holds. A larger dt lets hold time pass
    // in a single frame.
    void MoveTo(Engine::Vector3 at, float dt = 1.0f / 60) {
        input.mousePosition = at;
        Frame(dt);
    }
    // The pointer goes up wherever it was last placed; move it first to release elsewhere.
    void Release() {
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Frame();
    }

    // Its holder is moved into the area during construction, so read game data through
    // area.holder.
    WorldTest::FixtureData data;
    WorldAreaTest::AreaFixture area;
    WorldTest::RecordingWorldInst inst;
    WorldEventSystems events;
    PackageAssets assets;
    Engine::Scene scene;
    // Both pointers are non-owning; the scene owns the objects.
    Engine::SceneObject* canvasRoot = nullptr;
    Engine::SceneObject* poolObject = nullptr;
    Engine::EventSystem eventSystem;
    Engine::InputState input;
    Engine::Clock clock;
    std::vector<std::string> toasts;
    std::int32_t nextId = 0;
};

}  // namespace CardsTest
