// The step guides over the client's hub and the fixture account: every path the guides name
// resolves in the fixture interface; each guide of the host's list starts on its own condition;
// the world-map guide walks from the bottom menu into the incident dungeons one step at a time,
// each step recorded once when it ends; when two guides could start, the later registered one
// shows; and the newbie package opener waits for a calm lobby after its offer starts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/GameRecords.h"
#include "game/meta/AssetPackage.h"
#include "game/tutorial/GuideHost.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/ui/TemplateTypes.h"
#include "game/tutorial/LobbyGuides.h"
#include "game/tutorial/guides/GuidePattern.h"
#include "game/tutorial/guides/Guides.h"
#include "game/ui/dungeon/IncidentScreens.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/village/buildings/VillageMarket.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldShop.h"
#include "game/world/WorldProgress.h"
#include "game/world/AreaFixture.h"
#include "game/contexts/ContextRecords.h"
#include "support/HubTutorialRig.h"

namespace {

using namespace ZR::Guide;
using TutorialHubTest::HubTutorialRig;

// Whether a guide's hand points at the control: the hand turns about its tip, so its picture lies
// beside the control, its middle as far from the control's pivot as from the hand's own tip,
// and the control's pivot outside the picture.
::testing::AssertionResult HandPointsAt(const Engine::SceneObject& hand, const Engine::SceneObject& target) {
    const auto* rect = hand.GetComponent<Engine::RectTransform>();
    if (!rect) return ::testing::AssertionFailure() << "the hand has no rect";
    Engine::Vector2 c[4];
    UI::Place::Corners(*rect, c);
    const Engine::Vector2 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}, tip = UI::Place::PivotPoint(hand),
                                                                             on = UI::Place::PivotPoint(target);
    const float toTip = std::hypot(tip.x - mid.x, tip.y - mid.y), toTarget = std::hypot(on.x - mid.x, on.y - mid.y);
    const bool inside = on.x > std::min(c[0].x, c[2].x) && on.x < std::max(c[0].x, c[2].x) &&
                        on.y > std::min(c[0].y, c[2].y) && on.y < std::max(c[0].y, c[2].y);
    if (std::abs(toTip - toTarget) > 0.5f || inside)
        return ::testing::AssertionFailure() << "the hand's middle is " << toTarget << " from the control, " << toTip
                                             << " from its tip" << (inside ? ", over the control's middle" : "");
    return ::testing::AssertionSuccess();
}

// ---- the paths, over the fixture packages ----

std::map<std::string, std::string> Package(const std::string& name) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::map<std::string, std::string> out;
    for (const auto& e : Meta::ReadAssetPackage(bytes.str())) out[e.name] = e.payload;
    return out;
}

// The hub's template with the screens the hub puts below it: the tabs and the bottom menu, and
// below a window stack the window whose template root has the step's name.
struct FixtureHub {
    FixtureHub() {
        UI::RegisterTemplateTypes();
        ZR::Tutorial::RegisterTutorialTemplateTypes();
        for (const char* package : {"ui", "worldmap"})
            for (auto& [name, payload] : Package(package)) {
                if (name.find(".prefab") == std::string::npos) continue;
                const std::string root = nlohmann::json::parse(payload).value("name", "");
                byRootName.emplace(root, payload);
            }
    }
    Engine::SceneObject* Load(const std::string& name) {
        if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
        auto p = byRootName.find(name);
        if (p == byRootName.end()) return nullptr;
        return (loaded[name] = Meta::SceneObjectFromJson(nlohmann::json::parse(p->second))).get();
    }
    bool Resolves(const std::string& path) {
        Engine::SceneObject* at = Load("BattleSceneUI");
        std::stringstream steps(path);
        std::string step;
        while (at && std::getline(steps, step, '/')) {
            Engine::SceneObject* next = at->Find(step);
            const std::string& here = at->name();
            if (!next && (here == "MenuWinBase" || here == "ModalWinBase" || here == "Tabs" || here == "SafeAreaPanel2")) next = Load(step);
            // A kept window (the unit detail) shows below the menu base while it is open.
            if (!next && here == "MenuWinBase") next = Load("BattleSceneUI")->Find("KeptWindows/" + step);
            at = next;
        }
        return at != nullptr;
    }
    std::map<std::string, std::string> byRootName;
    std::map<std::string, std::unique_ptr<Engine::SceneObject>> loaded;
};

TEST(StepGuideTargets, EveryPathTheGuidesNameResolvesInTheFixtureInterface) {
    std::set<std::string> paths = {GuideView::kWorldMapPath, GuideView::kVillagePath, GuideView::kVillageScrollPath};
    std::vector<GuideRow> rows = HostGuideRows();
    for (GuideRow& row : UnlistedGuideRows()) rows.push_back(std::move(row));
    for (const GuideRow& guide : rows)
        for (const StepRow& step : guide.steps) {
            for (const StepRow::Target* t : {&step.pointer, &step.highlight})
                if (!t->path.empty()) paths.insert(t->path);
            paths.insert(step.watched.begin(), step.watched.end());
        }
    ASSERT_GT(paths.size(), 30u);
    FixtureHub hub;
    std::set<std::string> missing;
    for (const std::string& p : paths)
        if (!hub.Resolves(p)) missing.insert(p);
    EXPECT_EQ(missing, std::set<std::string>{}) << "every step finds its control in its screen";
}

TEST(StepGuideCatalogue, TheHostListsItsTwelveGuidesInOrderAndStepIdsAreUniqueWithinEach) {
    std::vector<std::string> ids;
    for (const GuideRow& row : HostGuideRows()) {
        ids.push_back(row.id);
        std::set<std::string> steps;
        for (const StepRow& s : row.steps) EXPECT_TRUE(steps.insert(s.id).second) << row.id << " " << s.id;
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"WorldMapGuide", "HashtagGuide", "SoulExtractionGuide", "UpperPassiveSkillGuide", "AssaultGuide",
                                             "AbyssGuide", "NextAbyssGuide", "ResetIncidentGuide", "ClashGuide", "DungeonMarketGuide",
                                             "RegionMarketGuide", "NightmareGuide"}));
    std::vector<std::string> unlisted;
    for (const GuideRow& row : UnlistedGuideRows()) unlisted.push_back(row.id);
    EXPECT_EQ(unlisted, (std::vector<std::string>{"ChattingGuide", "FieldBattleGuide", "FieldPartyGuide", "InventoryGuide", "MarketGuide",
                                                  "TakeIdleAndLevelUpGuide", "UserInfoGuide"}));
}

// ---- on the hub ----

// The fixture game data with the guides' further unlock keys opening at zones past the
// account's (14): the hall's soul extraction at 20, the expedition market at 22 and the region
// market at 23. The world map, the abyss and the nightmare open at zone 0, the assault and the
// clash at 5, and the incident refill comes with the account's VIP level.
std::unique_ptr<GameData::JsonObject::GameDataSO> LaterUnlocks() {
    return WorldAreaTest::FixtureHolderEdited([](GameData::FileObj& file) {
        if (file.name != "StageUnlock") return;
        nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
        const std::vector<std::pair<int, const char*>> later = {
            {20, "hall_legend_unit_disassem"}, {22, "market_dungeon"}, {23, "market_region"}};
        for (const auto& [zone, key] : later)
            doc["rows"].push_back({{"area", 5}, {"wave", 1}, {"zoneV2", zone}, {"unlockIDs", {key}}});
        file.jsonstr = doc.dump();
    });
}

class StepGuidesOnHub : public HubTutorialRig {
protected:
    StepGuidesOnHub() : HubTutorialRig(LaterUnlocks()) {}
    // The world map's tab, which the map guides test and point into.
    std::vector<std::string> ExtraPackages() const override {
        auto packages = HubTutorialRig::ExtraPackages();
        packages.push_back("worldmap");
        return packages;
    }
    // Every chapter done: no chapter runs, and the pump ticks the guides every frame.
    void ConfigureTutorial(ZR::Tutorial::HubTutorial::Env&) override {
        std::unordered_set<std::string> all;
        for (const auto* row : rig.f().GameData()->GetList<GameData::JsonObject::Tutorial>()) all.insert(row->id);
        rig.w().ReplaceWorldFinishedTutorialIDSet(std::move(all));
    }
    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        guides = tutorial->Layer()->Find("GuideHost")->GetComponent<GuideHost>();
        ASSERT_NE(guides, nullptr);
    }
    // Only these guides of the host's list go live (by id), with their flags cleared (the
    // fixture account has finished the host's guides).
    void Live(const std::set<std::string>& ids) {
        for (const std::string& id : ids) {
            WorldEntity* flags = rig.f().GetTutoGuideEntity(id);
            flags->ReplaceWorldLearnGuideFinished(false);
            flags->ReplaceWorldLearnGuideStepIDs({});
        }
        std::vector<std::unique_ptr<GuidePlayer>> chosen;
        for (GuideHost::Factory& make : HostGuideFactories()) {
            auto guide = make();
            if (ids.contains(guide->GetTutorialID())) chosen.push_back(std::move(guide));
        }
        guides->SetUp(std::move(chosen));
    }
    // The guide control of a step, and its parts.
    Engine::SceneObject* Control(const std::string& guide, const std::string& step) {
        return tutorial->Layer()->Find("GuideHost/GuideControlPanel/" + guide + "." + guide + "_" + step);
    }
    bool PartShown(const std::string& guide, const std::string& step, const char* part) {
        Engine::SceneObject* c = Control(guide, step);
        Engine::SceneObject* p = c ? c->Find(part) : nullptr;
        return p && p->activeSelf();
    }
    std::vector<std::string> DoneCalls(std::size_t from) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < rig.server.calls.size(); ++i)
            if (rig.server.calls[i].cmd == "learn/addGuideStepDone") out.push_back(rig.server.calls[i].request.at("stepID").get<std::string>());
        return out;
    }
    std::string Shown() {
        for (const GuideRow& row : HostGuideRows())
            for (const StepRow& s : row.steps)
                if (PartShown(row.id, s.id, "Pointer") || PartShown(row.id, s.id, "GuideTextBox") || PartShown(row.id, s.id, "Highlight"))
                    return row.id + "/" + s.id;
        return "";
    }
    Engine::SceneObject& Hub() { return *uiMainRoot->Find("BattleSceneUI"); }

    GuideHost* guides = nullptr;
};

TEST_F(StepGuidesOnHub, EachGuideOfTheListStartsOnItsOwnCondition) {
    struct Case {
        std::int32_t zone;
        std::set<std::string> ready;
    };
    const std::set<std::string> open = {"WorldMapGuide", "AssaultGuide", "AbyssGuide", "ResetIncidentGuide", "ClashGuide", "NightmareGuide"};
    auto with = [&open](std::set<std::string> more) {
        more.insert(open.begin(), open.end());
        return more;
    };
    // The unit guides wait for a unit detail window of a high grade, the next abyss for the
    // abyss guide's last step: none of them starts on an unlock.
    const std::vector<Case> cases = {
        {14, open},
        {20, with({"SoulExtractionGuide"})},
        {22, with({"SoulExtractionGuide", "DungeonMarketGuide"})},
        {23, with({"SoulExtractionGuide", "DungeonMarketGuide", "RegionMarketGuide"})},
    };
    std::vector<std::unique_ptr<GuidePlayer>> all;
    for (GuideHost::Factory& make : HostGuideFactories()) all.push_back(make());
    for (auto& g : all) {
        g->SetHost(*guides);
        rig.f().GetTutoGuideEntity(g->GetTutorialID())->ReplaceWorldLearnGuideFinished(false);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("zone " + std::to_string(c.zone));
        rig.w().ReplaceWorldMainDungeonZone(c.zone);
        std::set<std::string> ready;
        for (auto& g : all)
            if (g->IsPlayerReady()) ready.insert(g->GetTutorialID());
        EXPECT_EQ(ready, c.ready);
    }
    rig.w().ReplaceWorldMainDungeonZone(14);
    // The next abyss starts once the abyss guide's last step is done and the player stands at
    // the start of the second abyss.
    GuidePlayer& nextAbyss = *all[6];
    ASSERT_EQ(nextAbyss.GetTutorialID(), "NextAbyssGuide");
    EXPECT_FALSE(nextAbyss.IsPlayerReady());
    rig.f().GetTutoGuideEntity("AbyssGuide")->ReplaceWorldLearnGuideFinished(true);
    EXPECT_EQ(nextAbyss.IsPlayerReady(), World::IsInAbyssNo(rig.f(), 2) && World::GetAbyssLevel(rig.f()) == 0);
}

TEST_F(StepGuidesOnHub, TheWorldMapGuideWalksFromTheBottomMenuIntoTheIncidentDungeonsOneStepAtATime) {
    Live({"WorldMapGuide"});
    const std::size_t calls = rig.server.calls.size();
    Frame();
    EXPECT_EQ(Shown(), "WorldMapGuide/Tutsc_09_01");
    EXPECT_TRUE(guides->IsPlayingGuideExists());
    EXPECT_TRUE(guides->IsBlockingBackButton());
    Engine::SceneObject* toggle = Hub().Find("MainBase/SafeAreaPanel2/BottomMenu_02/Expedition/Btn/TogglePanel/Toggle");
    ASSERT_NE(toggle, nullptr);
    Engine::SceneObject* hand = Control("WorldMapGuide", "Tutsc_09_01")->Find("Pointer");
    // Where the rects lay them out: a rect's own position is laid out again from its anchors.
    EXPECT_TRUE(HandPointsAt(*hand, *toggle)) << "the hand points at the expedition button";

    // The player follows the hand: the map opens, the step ends and the map's explanation shows.
    EXPECT_TRUE(Click(*toggle));
    Frame();
    EXPECT_EQ(DoneCalls(calls), std::vector<std::string>{"Tutsc_09_01"});
    EXPECT_EQ(Shown(), "WorldMapGuide/Tutsc_09_02");
    EXPECT_TRUE(PartShown("WorldMapGuide", "Tutsc_09_02", "GuideTextBox/NextButton"));
    EXPECT_TRUE(PartShown("WorldMapGuide", "Tutsc_09_02", "TouchPanel")) << "a touch step waits for a touch";

    // A touch anywhere ends it; the hand then points at the incident dungeons on the map.
    EXPECT_TRUE(Click(*Control("WorldMapGuide", "Tutsc_09_02")->Find("TouchPanel")));
    Frame();
    EXPECT_EQ(DoneCalls(calls), (std::vector<std::string>{"Tutsc_09_01", "Tutsc_09_02"}));
    EXPECT_EQ(Shown(), "WorldMapGuide/Tutsc_09_03");

    // The incident menu opens over the map (a covering window): the menu's own steps follow.
    Engine::SceneObject* incident = Hub().Find(
        "MainBase/SafeAreaPanel1/Contents/Tabs/NewWorldMap/Scroll View/Viewport/Content/Map/Dungeons/BaseButton_Dungeon_Incedent");
    ASSERT_NE(incident, nullptr);
    ASSERT_NE(hub->PushMenu(UI::Incident::IncidentDungeonMenu::kTemplate), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(DoneCalls(calls), (std::vector<std::string>{"Tutsc_09_01", "Tutsc_09_02", "Tutsc_09_03"}));
    EXPECT_EQ(Shown(), "WorldMapGuide/Tutsc_09_04");
    // Closing the menu while its step waits records it: the next step waits for the menu again.
    hub->PopMenu(false);
    Frame();
    Frame();
    EXPECT_EQ(DoneCalls(calls).back(), "Tutsc_09_04");
    EXPECT_EQ(Shown(), "");
    ASSERT_NE(hub->PushMenu(UI::Incident::IncidentDungeonMenu::kTemplate), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(Shown(), "WorldMapGuide/Tutsc_09_05");
    Engine::SceneObject* row = Hub().Find("MenuWinBase/Dungeon/Main/List/DarkableButton");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(HandPointsAt(*Control("WorldMapGuide", "Tutsc_09_05")->Find("Pointer"), *row));
    const std::vector<std::string> done = DoneCalls(calls);
    EXPECT_EQ(std::count(done.begin(), done.end(), "Tutsc_09_01"), 1) << "each step is recorded once";
}

TEST_F(StepGuidesOnHub, WhenTwoGuidesCouldStartTheLaterRegisteredShowsAndTheOtherWaits) {
    Live({"WorldMapGuide", "NightmareGuide"});
    Frame();
    EXPECT_EQ(Shown(), "NightmareGuide/Tutsc_23_01");
    Frame();
    EXPECT_EQ(Shown(), "NightmareGuide/Tutsc_23_01") << "a shown step stays; the other guide does not start";
    // A loading window covers the lobby: the nightmare step ends and counts as done; the world-map
    // step may show only once nothing covers the lobby again.
    const std::size_t calls = rig.server.calls.size();
    hub->OpenLoadingWindow("test", false);
    Frame();
    EXPECT_EQ(DoneCalls(calls), std::vector<std::string>{"Tutsc_23_01"});
    EXPECT_EQ(Shown(), "");
    hub->CloseLoadingWindow("test");
    Frame();
    EXPECT_EQ(Shown(), "WorldMapGuide/Tutsc_09_01");
}

// The steps over the dungeon popups and lobbies, the hall and the village market find their
// controls in those screens: each case opens the window with the guide's earlier steps done and
// expects the step's hand or frame over the control the step names. (The nightmare popup closes
// itself without a running opening, which the fixture account has none of; the walk over the
// fixture templates above covers its button.)
TEST_F(StepGuidesOnHub, TheWindowStepsPointAtTheScreensOwnControls) {
    struct Case {
        const char* guide;
        std::vector<std::string> doneSteps;
        std::int32_t zone;   // the guide's unlock
        const char* window;  // the menu template opened
        const char* tab;     // a toggle clicked in it first, if any
        const char* step;
        const char* part;    // "Pointer" or "Highlight"
        const char* target;  // below the hub's object
    };
    const std::vector<Case> cases = {
        {"AssaultGuide",
         {"Tutsc_17_01", "Tutsc_17_02"},
         14,
         "Dungeon/AssaultDungeonPopup",
         nullptr,
         "Tutsc_17_03",
         "Pointer",
         "MenuWinBase/AssaultDungeonPopup/Main/Btn_Combination"},
        {"AssaultGuide",
         {"Tutsc_17_01", "Tutsc_17_02", "Tutsc_17_03"},
         14,
         "Dungeon/AssaultDungeonLobby",
         nullptr,
         "Tutsc_17_04",
         "Highlight",
         "MenuWinBase/AssaultDungeonLobby/Main/StageInfo/Crew/BuffNuff"},
        {"ClashGuide",
         {"Tutsc_19_01"},
         14,
         "Dungeon/ClashDungeonPopup",
         nullptr,
         "Tutsc_19_02",
         "Pointer",
         "MenuWinBase/ClashDungeonPopup/Main/Btn_Combination"},
        {"ClashGuide",
         {"Tutsc_19_01", "Tutsc_19_02"},
         14,
         "Dungeon/ClashDungeonLobby",
         nullptr,
         "Tutsc_19_03",
         "Highlight",
         "MenuWinBase/ClashDungeonLobby/Main/StageInfo/Crew/BuffNuff"},
        {"SoulExtractionGuide",
         {"Tutsc_25_01"},
         20,
         UI::Hall::Hall::kTemplate,
         nullptr,
         "Tutsc_25_02",
         "Pointer",
         "MenuWinBase/Hall/MainPanel/TabMenu/TabBtn/Necromantic"},
        {"DungeonMarketGuide",
         {"Tutsc_18_01"},
         22,
         UI::Village::Market::VillageMarket::kTemplate,
         "TabMenu/TabBtn/Expedition",
         "Tutsc_18_02",
         "Highlight",
         "MenuWinBase/VillageMarket/ExpeditionMarket/List/Main/RefreshCoolTime/ResetBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guide) + " " + c.step);
        rig.w().ReplaceWorldMainDungeonZone(c.zone);
        Live({c.guide});
        rig.f().GetTutoGuideEntity(c.guide)->ReplaceWorldLearnGuideStepIDs({c.doneSteps.begin(), c.doneSteps.end()});
        Engine::SceneObject* window = hub->PushMenu(c.window);
        ASSERT_NE(window, nullptr);
        // The market opens from its village building, which hands it its close callback.
        if (auto* market = window->GetComponent<UI::Village::Market::VillageMarket>()) market->Initialize([](bool) {});
        Frame();
        if (c.tab != nullptr) {
            Engine::SceneObject* toggle = window->Find(c.tab);
            ASSERT_NE(toggle, nullptr);
            ASSERT_TRUE(Click(*toggle));
        }
        Frame();
        Frame();
        EXPECT_EQ(Shown(), std::string(c.guide) + "/" + c.step);
        Engine::SceneObject* target = Hub().Find(c.target);
        ASSERT_NE(target, nullptr);
        Engine::SceneObject* control = Control(c.guide, c.step);
        ASSERT_NE(control, nullptr);
        Engine::SceneObject* mark = control->Find(c.part);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->activeSelf());
        if (std::string(c.part) == "Pointer") {
            EXPECT_TRUE(HandPointsAt(*mark, *target));
        } else {
            // The highlight frames the control, a few units past each of its edges, and
            // nothing beside it.
            Engine::Vector2 m[4], t[4];
            UI::Place::Corners(*mark->GetComponent<Engine::RectTransform>(), m);
            UI::Place::Corners(*target->GetComponent<Engine::RectTransform>(), t);
            for (int k : {0, 2}) {
                const float out = k == 0 ? 1.0f : -1.0f;  // the bottom left lies below and left of it
                EXPECT_GT((t[k].x - m[k].x) * out, 0.0f) << "the " << c.part << " holds the control";
                EXPECT_GT((t[k].y - m[k].y) * out, 0.0f);
                EXPECT_LT((t[k].x - m[k].x) * out, 20.0f) << "the " << c.part << " keeps close to the control";
                EXPECT_LT((t[k].y - m[k].y) * out, 20.0f);
            }
        }
        while (!hub->MenuStack().empty()) hub->PopMenu(false);
        Frame();
    }
}

// ---- the newbie package opener ----

// An account whose newbie package offer has not started yet when the lobby opens (the fixture
// account's has).
class NewbieOpenerOnHub : public StepGuidesOnHub {
protected:
    void ConfigureTutorial(ZR::Tutorial::HubTutorial::Env& e) override {
        StepGuidesOnHub::ConfigureTutorial(e);
        WorldEntity* offer = World::GetShopCRMEntity(rig.f(), "NewbiePack");
        if (offer->hasWorldShopCRM()) offer->RemoveWorldShopCRM();
    }
};

TEST_F(NewbieOpenerOnHub, OpensTheWindowOnceAtTheFirstCalmFrameAfterTheOfferStarts) {
    auto* opener = tutorial->Layer()->Find("NewbieEventWindowOpener")->GetComponent<NewbieEventWindowOpener>();
    ASSERT_NE(opener, nullptr);
    ASSERT_FALSE(World::IsShopCRMStarted(rig.f(), opener->ShopCrmID));
    ASSERT_FALSE(opener->IsDone()) << "the fixture account's offer has not started";
    EXPECT_FALSE(opener->enabled) << "it waits for a change of the offers";
    auto newbieWindows = [this] {
        int n = 0;
        for (Engine::SceneObject* m : hub->MenuStack())
            if (m->name() == "NewbieEventWindow") ++n;
        return n;
    };
    // The offer starts while a loading window is up: nothing opens until the lobby is calm.
    hub->OpenLoadingWindow("test", false);
    WorldEntity* offer = World::GetShopCRMEntity(rig.f(), opener->ShopCrmID);
    ASSERT_NE(offer, nullptr);
    auto record = std::make_shared<ContextRecord::ShopCRM>();
    record->startDate = rig.gameTime - 10;
    offer->ReplaceWorldShopCRM(record);
    rig.Frame();  // the World tells its listeners
    Frame();
    EXPECT_TRUE(opener->enabled);
    EXPECT_EQ(newbieWindows(), 0);
    hub->CloseLoadingWindow("test");
    Frame();
    EXPECT_EQ(newbieWindows(), 1);
    EXPECT_TRUE(opener->IsDone());
    offer->ReplaceWorldShopCRM(std::make_shared<ContextRecord::ShopCRM>(*record));
    rig.Frame();
    Frame();
    EXPECT_EQ(newbieWindows(), 1) << "it opens the window once";
}

}  // namespace
