#pragma once
// What the card tests share: the interface hub built by the interface assembly over a World of
// the fixture login (WorldHubRig.h), whose game data is the fixture's with a few more heroes and
// items; a canvas of the test's above the hub's screens; the cards' asset service recording what
// the cards look up in front of the hub's packages (and answering the pictures a test stubs);
// and a frame in the client's order.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldListeners.h"
#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/meta/AssetService.h"
#include "game/contexts/ContextRecords.h"
#include "game/protocol/FuncRes.h"
#include "game/ui/WorldHubRig.h"
#include "game/world/AreaFixture.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/framework/AssetPools.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace CardsTest {

// The cards' asset service: every lookup goes to the hub's packages and is kept; a template a
// test stubs (a picture the packages lack) is answered first.
class RecordingAssets final : public Meta::IEngineAssetService {
public:
    RecordingAssets() : loader_(*this) {}
    void Over(Meta::IEngineAssetService& packages) { packages_ = &packages; }

    // A template of a bundle (an empty bundle: a one-argument path) that answers an empty object.
    void Stub(const std::string& bundle, const std::string& subPath) {
        auto root = std::make_unique<Engine::SceneObject>(subPath);
        root->AddComponent<Engine::RectTransform>().Stretch();
        stubs_[bundle + "|" + subPath] = std::make_shared<Meta::SceneObjectAsset>(subPath, std::move(root));
    }
    bool Asked(const std::string& what) const { return std::find(asked.begin(), asked.end(), what) != asked.end(); }
    std::vector<std::string> asked;  // "bundle|subPath", or the one-argument path

    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& bundle, const std::string& subPath) override {
        asked.push_back(bundle + "|" + subPath);
        if (auto it = stubs_.find(bundle + "|" + subPath); it != stubs_.end()) return Meta::PrefabAsset(it->second, bundle + "/" + subPath);
        return packages_ ? packages_->LoadAssetPrefab(bundle, subPath) : std::nullopt;
    }
    std::optional<Meta::PrefabAsset> LoadAssetPrefabUI(const std::string& subPath) override { return LoadAssetPrefab("ui", subPath); }
    std::optional<Meta::PrefabAsset> LoadAssetPrefab(const std::string& pathInTypes) override {
        asked.push_back(pathInTypes);
        if (auto it = stubs_.find("|" + pathInTypes); it != stubs_.end()) return Meta::PrefabAsset(it->second, pathInTypes);
        return packages_ ? packages_->LoadAssetPrefab(pathInTypes) : std::nullopt;
    }
    std::shared_ptr<Meta::PrefabLoadRequest> LoadAssetPrefabAsync(const std::string& bundle, const std::string& subPath) override {
        return packages_ ? packages_->LoadAssetPrefabAsync(bundle, subPath) : nullptr;
    }
    Meta::AssetPtr LoadAssetAny(const std::string& path, const std::string& ext) override {
        return packages_ ? packages_->LoadAssetAny(path, ext) : nullptr;
    }
    Meta::AssetPtr LoadAssetSOAny(const std::string& pathInTypes) override {
        return packages_ ? packages_->LoadAssetSOAny(pathInTypes) : nullptr;
    }
    void StartDownloadAssetsFromServerMulti(Meta::AssetUpdateMultiDownload, Meta::AssetFinishedMultiDownloadFile,
                                            Meta::AssetFinishedMultiDownload) override {}
    void StartLoadAssetBundles(int32_t, Meta::AssetLoading, Meta::AssetLoaded, bool) override {}
    void StartLoadAssetBundle(const std::string&, Meta::AssetLoaded) override {}
    void UnloadAssetBundleSync(const std::string&, bool) override {}
    void StartLoadAllAssetsInABs(int32_t, Meta::AssetLoading, Meta::AssetLoaded) override {}

protected:
    Meta::EngineStaticSOLoader& StaticSOLoader() override { return loader_; }

private:
    Meta::IEngineAssetService* packages_ = nullptr;
    Meta::EngineStaticSOLoader loader_;
    std::map<std::string, std::shared_ptr<Meta::SceneObjectAsset>> stubs_;
};

// The fixture heroes and these, by rarity: HERO_EPIC 3 (Epic), HERO_LEG 5 (Legendary, faction
// TYPE_B), HERO_T3 12 (Transcend3), none with a thumbnail of its own; and items of the card
// factory's categories.
inline nlohmann::json ExtraUnits(nlohmann::json rows) {
    const nlohmann::json first = rows.at(0);
    auto hero = [&](const char* id, const char* stat, int rarity, const char* skin) {
        nlohmann::json row = first;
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
    return rows;
}

inline nlohmann::json ExtraItems(nlohmann::json rows) {
    auto item = [&](const char* id, const char* category, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json row = {{"id", id}, {"category", category}};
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
    item("pot_crown", "material", {{"potSetID", "RLS_CROWN"}});
    item("pot_any", "material");
    return rows;
}

// The fixture game data, loaded as the World's rig loads it, with those rows.
inline std::unique_ptr<GameData::JsonObject::GameDataSO> CardGameData() {
    return WorldAreaTest::FixtureHolderEdited([](GameData::FileObj& file) {
        if (file.name != "Unit" && file.name != "Item") return;
        nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
        doc["rows"] = file.name == "Unit" ? ExtraUnits(doc.at("rows")) : ExtraItems(doc.at("rows"));
        file.jsonstr = doc.dump();
    });
}

class CardRig : public UITest::WorldHubScreen {
protected:
    CardRig() : WorldHubScreen(CardGameData()) {}

    std::vector<std::string> ExtraPackages() const override { return {"ui_image", "images", "unit_thumbnails"}; }

    void SetUp() override {
        WorldHubScreen::SetUp();
        if (HasFatalFailure()) return;
        cardAssets.Over(*assets);
        // The level texts with their value (the fixture's texts are not loaded).
        texts.Add("LEVEL", "LEVEL {0}");
        Override<UI::CardEnv>([this](UI::CardEnv& e) {
            e.assets = &cardAssets;
            // The toasts the cards ask for are kept, then shown by the hub as bound.
            e.openRequireUnlockToast = [this, show = std::move(e.openRequireUnlockToast)](const std::string& id, std::int32_t skip) {
                toasts.push_back(id + ":" + std::to_string(skip));
                if (show) show(id, skip);
            };
        });
        eventSystem.screenDpi = 96;
        canvasRoot = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Canvas"));
        canvasRoot->AddComponent<Engine::RectTransform>().Stretch();
        canvasRoot->AddComponent<Engine::Canvas>().sortingOrder = 1000;
        Step();
    }
    void TearDown() override {
        Engine::TweenerRunner::Unscaled().KillTarget(nullptr);
        Engine::TweenerRunner::Default().KillTarget(nullptr);
        canvasRoot = nullptr;
        WorldHubScreen::TearDown();
    }

    const GameData::JsonObject::Unit* Unit(const std::string& id) const { return rig.holder->Get<GameData::JsonObject::Unit>(id); }
    // A unit of the account made as a grant makes it (a guid, a level, an acquire date), beside
    // the login's own.
    WorldEntity& MakeUnit(const std::string& unitID, double createDate = 0, std::int32_t level = 1) {
        ZR::Res::Unit u;
        u.meta.typeID = unitID;
        u.meta.guid = "card_guid_" + std::to_string(nextGuid++);
        u.growth.level = level;
        u.createDate = createDate;
        WorldEntity* e = rig.worldInst->CreateWorldInstUserUnit(u);
        if (!e) throw std::runtime_error("no unit row " + unitID);
        return *e;
    }
    WorldEntity& MakeEntity() { return *rig.w().CreateEntity(); }
    // The account's stack of an item, at a count it did not have (made when the account has none).
    WorldEntity& ItemStack(const std::string& itemID, std::int32_t count) {
        WorldEntity* stack = ContextsExtensions::GetEntityWithWorldInvenItemID(rig.w(), itemID);
        if (!stack) {
            stack = rig.w().CreateEntity();
            stack->AddWorldInvenItemID(itemID);
        }
        if (stack->hasWorldInvenItemCount() && stack->worldInvenItemCount().Value == count) ++count;
        stack->ReplaceWorldInvenItemCount(count);
        return *stack;
    }
    // The account's hero statistics of a unit (made when the account has none).
    WorldEntity& HeroStats(const std::string& unitID) { return *rig.f().GetHeroStatsUnitEntity(unitID); }

    // An instance of a "ui" template under the canvas (or a parent).
    Engine::SceneObject& Instance(const std::string& subPath, Engine::SceneObject* parent = nullptr) {
        auto prefab = cardAssets.LoadAssetPrefabUI(subPath);
        if (!prefab) throw std::runtime_error("no template " + subPath);
        return prefab->CreateInst(parent ? *parent : *canvasRoot, false);
    }

    // One frame in the client's order: the clock ticks, the World tree runs (its events reach
    // the listeners), the interface's behaviours and animations run on that frame's time, and at
    // the frame's end the frame's input goes through the event system. A press is so taken by
    // the event system at the end of one frame and seen by the cards' own update in the next,
    // with the time that passed since.
    void Step(float dt = kFrame) {
        loop.Step(dt);
        rig.Frame();
        ui->Update(clock.DeltaTime(), dt);
        Engine::TweenerRunner::Unscaled().Step(dt);
        Engine::TweenRunner::Unscaled().Step(dt);
        ui->ProcessInput(input, screenSize);
        input.EndFrame();
    }
    // The screen centre of an object's rect (bottom-left origin).
    Engine::Vector3 Centre(const Engine::SceneObject& o) const {
        const Engine::Vector2 c = CentreOf(o);
        return {c.x, c.y, 0};
    }
    // The pointer step by step, for the card's own pointer rules (a plain click is the hub
    // fixture's Click). The pointer goes down at a point: the event system presses what is there.
    void Press(Engine::Vector3 at) {
        input.mousePosition = at;
        input.mouseButtonDown = true;
        input.mouseButtonHeld = true;
        Step();
    }
    // The pointer, held, is at a point for a frame of that length.
    void MoveTo(Engine::Vector3 at, float dt = kFrame) {
        input.mousePosition = at;
        Step(dt);
    }
    // The pointer goes up, and the frame after, in which the cards see it.
    void Release() {
        input.mouseButtonUp = true;
        input.mouseButtonHeld = false;
        Step();
        Step();
    }

    RecordingAssets cardAssets;
    // Whether a listener is among those of a listener component's list.
    template <class Component, class Listener>
    static bool Listens(const Component& listeners, Listener* listener) {
        return std::find(listeners.value.begin(), listeners.value.end(), listener) != listeners.value.end();
    }

    // The test's canvas, the last of the hub's (its presses reach it over the hub's screens).
    Engine::SceneObject* canvasRoot = nullptr;
    // The requires-unlock toasts the cards asked the hub for ("id:skip"), in order.
    std::vector<std::string> toasts;
    int nextGuid = 0;
};

}  // namespace CardsTest
