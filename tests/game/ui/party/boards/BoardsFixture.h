#pragma once
// The party boards over the interface hub, with a World of heroes given by their synergy lists
// and families, and the region icons and talent cells of the fixture "ui" package.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/world/AreaFixture.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"

namespace BoardsTest {

struct Hero {
    const char* unitID;
    std::vector<std::string> synergies;
    const char* family;
};

// The rows of every fixture game-data table, by table name.
inline WorldAreaTest::Tables FixtureTables() {
    WorldAreaTest::Tables tables;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZR_FIXTURES_DIR) + "/gamedata/tables")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in);
        tables[doc.at("table").get<std::string>()] = doc.at("rows").dump();
    }
    return tables;
}

// Tables for heroes: one stat row each with its synergy ids, the regions, the synergies with
// their effects (count list per synergy; overlap off, so only the highest reached is active).
inline WorldAreaTest::Tables HeroTables(const std::vector<Hero>& heroes, const std::map<std::string, std::vector<int>>& synergies) {
    std::string units = "[", stats = "[";
    for (const Hero& h : heroes) {
        std::string ids;
        for (const auto& s : h.synergies) ids += (ids.empty() ? "\"" : ",\"") + s + "\"";
        units += std::string(units.size() > 1 ? "," : "") + R"({"id":")" + h.unitID + R"(","unitStatID":"S_)" + h.unitID +
                 R"(","family":")" + h.family + R"(","ownable":true,"rarity":1})";
        stats += std::string(stats.size() > 1 ? "," : "") + R"({"id":"S_)" + h.unitID + R"(","specialty":"TNK","subspecialty":"TNK","faction":"TYPE_A","region":"ROYAL","monType":"NONE","moveType":"NORMAL","synergyIDs":[)" + ids + "]}";
    }
    std::string families = "[";
    std::vector<std::string> seen;
    for (const Hero& h : heroes) {
        if (std::string(h.family).empty() || std::find(seen.begin(), seen.end(), h.family) != seen.end()) continue;
        seen.push_back(h.family);
        families += std::string(families.size() > 1 ? "," : "") + R"({"id":")" + h.family + R"("})";
    }
    std::string syn = "[", eff = "[", pe = "[";
    for (const auto& [id, counts] : synergies) {
        syn += std::string(syn.size() > 1 ? "," : "") + R"({"id":")" + id + R"(","overlap":false,"iconPrefabPath":"Common/RegionIcon/ROYAL"})";
        for (int c : counts) {
            const std::string eid = id + "_" + std::to_string(c);
            eff += std::string(eff.size() > 1 ? "," : "") + R"({"id":")" + eid + R"(","synergyID":")" + id + R"(","count":)" +
                   std::to_string(c) + R"(,"effectIDs":["PE_)" + eid + R"("]})";
            pe += std::string(pe.size() > 1 ? "," : "") + R"({"effectID":"PE_)" + eid + R"(","_effTextID":"TXT_)" + eid +
                  R"(","contentType":"ANY","useType":"SELF","targetType":"ANY","familyType":"","familyTypeTeam":"ANY","effApplyType":"SELF","effApplyCount":1,"rangeType":"CIRCLE","rangeValue":1000,"stat":"AD","applyType":"RATE","value":)" +
                  std::to_string(c) + "}";
        }
    }
    // Over the fixture game data, so that every table the unit rows link to is there; the
    // heroes, synergies and regions are the test's own.
    WorldAreaTest::Tables tables = FixtureTables();
    auto append = [&](const char* table, const std::string& rows) {
        std::string& have = tables[table];
        if (rows.size() <= 2) return;
        if (have.size() <= 2) have = rows;
        else have = have.substr(0, have.rfind(']')) + "," + rows.substr(1);
    };
    append("Unit", units + "]");
    append("UnitStat", stats + "]");
    append("Synergy", syn + "]");
    append("SynergyEffect", eff + "]");
    append("Region", R"([{"id":"NOICON"}])");
    append("UnitFamily", families + "]");
    append("PassiveEffect_STAT", pe + "]");
    return tables;
}

// The party boards on a canvas of their own over the interface hub the interface assembly
// builds (its reward hub opens the boards' popups and tooltips, its cards make their cards),
// with the test's heroes in a World of their own given to the boards' environment, and the
// boards' sounds recorded.
class BoardsHub : public UITest::HubFixture {
protected:
    std::unique_ptr<WorldAreaTest::AreaFixture> worldHolder;
    Engine::SceneObject* canvas = nullptr;  // above the hub's canvases
    std::vector<WorldEntity*> units;
    std::vector<std::string> sounds;

    WorldAreaTest::AreaFixture& World() { return *worldHolder; }

    void SetUp() override {
        UI::RegisterTemplateTypes();
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("BoardsCanvas"));
        canvas->AddComponent<Engine::RectTransform>().Stretch();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 500;
        Engine::FitCanvasToScreen(*canvas, screenSize);
        Override<UI::Party::BoardsEnv>([this](UI::Party::BoardsEnv& env) {
            env.playSfx = [this](const std::string& id) { sounds.push_back(id); };
        });
    }
    void TearDown() override {
        // The boards leave their World listeners before the World goes.
        HubFixture::TearDown();
        worldHolder.reset();
    }

    // The World of the heroes (World ids from 0, as the world build gives them), the boards'.
    void Heroes(const std::vector<Hero>& heroes, const std::map<std::string, std::vector<int>>& synergies) {
        worldHolder = std::make_unique<WorldAreaTest::AreaFixture>(HeroTables(heroes, synergies));
        std::int32_t id = 0;
        for (const Hero& h : heroes) {
            WorldEntity* e = World().Make();
            e->AddId(id++);
            e->AddWorldUnitGuid(std::string("g-") + h.unitID);
            e->AddWorldGDUnit(World().holder->Get<GameData::JsonObject::Unit>(h.unitID));
            e->AddWorldUnitFollowLevel(10 + id);
            units.push_back(e);
        }
        Override<UI::Party::BoardsEnv>([this](UI::Party::BoardsEnv& env) { env.world = &World().f(); });
    }
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> out;
        for (WorldEntity* e : units) out.push_back(e->id().Value);
        return out;
    }
    // The title and message of each message popup the hub shows.
    std::vector<std::pair<std::string, std::string>> Messages() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (UI::MsgPopup* popup : uiMainRoot->GetComponentsInChildren<UI::MsgPopup>(false))
            out.push_back({UI::ObjectText(UI::FindDeep(*popup->gameObject(), "TitleText")),
                           UI::ObjectText(UI::FindDeep(*popup->gameObject(), "MessageText"))});
        return out;
    }
};

// An interface box under a parent, with a raycast target and, when asked, a button.
inline Engine::SceneObject& Box(Engine::SceneObject& parent, const std::string& name, float x, float y, bool button = false) {
    auto& o = parent.AddChild(std::make_unique<Engine::SceneObject>(name));
    auto& r = o.AddComponent<Engine::RectTransform>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {100, 60};
    o.AddComponent<Engine::Image>();
    if (button) o.AddComponent<Engine::Button>();
    return o;
}

}  // namespace BoardsTest
