// Tooltips from the fixture "ui" package: quadrant pivots, fitting into the view, one open box
// at a time, closing by the back key and by a touch on the background, the text touch point
// and the zone-reward rows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/TemplateTypes.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetBundleService.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui//framework/AssetPools.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/boards/BoardTemplates.h"
#include "game/ui/framework/FrameworkComponents.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconTemplates.h"
#include "game/ui/tooltip/TooltipTemplates.h"
#include "game/ui/tooltip/UIIconInfoHelper.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/assembly/TooltipData.h"
#include "game/meta/TextService.h"
#include "game/meta/ValuQueries.h"
#include "game/ui/framework/LocalizedText.h"
#include "contexts/WorldEntity.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include "game/world/AreaFixture.h"
#include "platform/engine/FrameLoop.h"

namespace {

using namespace UI;
using namespace UI::Tooltip;

constexpr Engine::Vector2 kScreen{1280, 720};

class Tooltips : public UITest::HubFixture {
protected:
    // The hub's tooltip manager, and a canvas of the test's own over the hub's screens.
    TooltipManager* manager = nullptr;
    Engine::SceneObject* canvas = nullptr;
    // A World of a test's own, which goes after the hub's objects that listen on it.
    std::unique_ptr<WorldAreaTest::AreaFixture> testWorld;

    void SetUp() override {
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        manager = TooltipManager::Of(*hub);
        ASSERT_NE(manager, nullptr) << "the hub has no tooltip manager";
        bool onHub = false;
        for (const Engine::SceneObject* o = manager->gameObject(); o != nullptr; o = o->parent()) onHub = onHub || o == uiMainRoot;
        ASSERT_TRUE(onHub) << "the tooltip manager is not the hub's";
        manager->screenSize = kScreen;
        // The hub's view, narrowed to the screen less 20 pixels on each side, so that fitting a
        // box into the view differs from keeping it on the screen.
        auto* view = manager->m_kTooltipView.ResolveComponent<Engine::RectTransform>(*manager->gameObject());
        ASSERT_NE(view, nullptr);
        view->sizeDelta = {-40, -40};
        canvas = &uiMainRoot->AddChild(std::make_unique<Engine::SceneObject>("Canvas"));
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().sortingOrder = 1000;
        Frame();
    }
    void TearDown() override {
        HubFixture::TearDown();
        testWorld.reset();
    }
    bool BackgroundShown() const { return manager->CloseBackground()->activeSelf(); }
    // The placed box's corners in pixels (left, bottom, right, top).
    std::vector<float> BoxEdges() const {
        Engine::Vector2 c[4];
        UI::Place::Corners(*manager->OpenTooltip()->TooltipTransform(), c, kScreen);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
};

TEST(TooltipPlacement, QuadrantsPivotsAndButtonPoints) {
    const Engine::Vector2 screen{1080, 2160};
    const std::pair<Engine::Vector2, ETooltipPivotType> cases[] = {
        {{100, 1900}, ETooltipPivotType::TOP_LEFT},     {{540, 1080}, ETooltipPivotType::TOP_RIGHT},
        {{539, 1079}, ETooltipPivotType::BOTTOM_LEFT},  {{1080, 0}, ETooltipPivotType::BOTTOM_RIGHT},
        {{-1, 500}, ETooltipPivotType::CENTER},         {{0, 2160}, ETooltipPivotType::TOP_LEFT},
        {{1081, 500}, ETooltipPivotType::CENTER},       {{500, 2161}, ETooltipPivotType::CENTER},
    };
    for (auto [at, expected] : cases) EXPECT_EQ(GetTooltipPivotByScreenQuadrant(at, screen), expected) << at.x << "," << at.y;
    // An odd width: the half is rounded down.
    EXPECT_EQ(GetTooltipPivotByScreenQuadrant({540, 10}, {1081, 100}), ETooltipPivotType::BOTTOM_RIGHT);

    EXPECT_EQ(GetTooltipPivot(ETooltipPivotType::TOP_CENTER), (Engine::Vector2{0.5f, 1}));
    EXPECT_EQ(GetTooltipPivot(ETooltipPivotType::CENTER_RIGHT), (Engine::Vector2{1, 0.5f}));
    EXPECT_EQ(GetTooltipPivot(static_cast<ETooltipPivotType>(9)), (Engine::Vector2{0, 0}));

    Engine::RectTransform button;
    button.sizeDelta = {100, 40};
    button.anchoredPosition = {200, 50};
    EXPECT_EQ(GetTooltipPosition(button, ETooltipPivotType::TOP_LEFT), (Engine::Vector2{150, 70}));
    EXPECT_EQ(GetTooltipPosition(button, ETooltipPivotType::CENTER), (Engine::Vector2{200, 50}));
    EXPECT_EQ(GetTooltipPosition(button, ETooltipPivotType::BOTTOM_RIGHT), (Engine::Vector2{250, 30}));
    EXPECT_EQ(GetTooltipPosition(button, static_cast<ETooltipPivotType>(-1)), (Engine::Vector2{0, 0}));
}

TEST_F(Tooltips, ATextTooltipGrowsAwayFromTheNearestCorner) {
    EXPECT_FALSE(BackgroundShown());
    manager->ShowTextTooltip({300, 500}, "Gold", "Spent on upgrades");
    ASSERT_TRUE(manager->IsTooltipOpened());
    auto* box = dynamic_cast<UITextTooltip*>(manager->OpenTooltip());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), "Gold");
    EXPECT_EQ(box->Desc(), "Spent on upgrades");
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    // Upper left: the box hangs down and to the right of the finger.
    const auto e = BoxEdges();
    EXPECT_FLOAT_EQ(e[0], 300);
    EXPECT_FLOAT_EQ(e[3], 500);
    EXPECT_GT(e[2], 300);
    EXPECT_LT(e[1], 500);

    // Lower right: up and to the left.
    manager->ShowTextTooltip({1000, 100}, "", "x");
    const auto f = BoxEdges();
    EXPECT_FLOAT_EQ(f[2], 1000);
    EXPECT_FLOAT_EQ(f[1], 100);
}

TEST_F(Tooltips, BoxesAreMovedBackInsideTheViewRightAndTopWinning) {
    // The view spans x 20 .. 1260, y 20 .. 700; the text box is 360 wide.
    manager->ShowTextTooltip({1000, 600}, "", "x");  // upper right: grows left, fits
    const auto inside = BoxEdges();
    EXPECT_FLOAT_EQ(inside[2], 1000);

    auto* box = manager->OpenTooltip();
    auto* rt = box->TooltipTransform();
    // A box 30 pixels beyond the right edge moves 30 pixels left.
    rt->pivot = {0, 1};
    UI::Place::SetPivotPoint(*rt->gameObject(), {1260 - 360 + 30, 600}, kScreen);
    manager->FitTooltipInView(*box);
    EXPECT_FLOAT_EQ(BoxEdges()[2], 1260);
    EXPECT_FLOAT_EQ(BoxEdges()[0], 1260 - 360);

    // Sticking out below moves up exactly by the overlap; z becomes 0.
    rt->gameObject()->SetLocalPosition({rt->gameObject()->localPosition().x, rt->gameObject()->localPosition().y, 5});
    const float height = BoxEdges()[3] - BoxEdges()[1];
    UI::Place::SetPivotPoint(*rt->gameObject(), {500, 20 + height - 12}, kScreen);
    rt->gameObject()->SetLocalPosition({rt->gameObject()->localPosition().x, rt->gameObject()->localPosition().y, 5});
    manager->FitTooltipInView(*box);
    EXPECT_FLOAT_EQ(BoxEdges()[1], 20);
    EXPECT_FLOAT_EQ(rt->gameObject()->localPosition().z, 0);

    // A box wider and taller than the view, out on every side: aligned to the right and the
    // top edges.
    rt->sizeDelta = {1400, 800};
    UI::Place::SetPivotPoint(*rt->gameObject(), {0, 750}, kScreen);
    manager->FitTooltipInView(*box);
    EXPECT_FLOAT_EQ(BoxEdges()[2], 1260);
    EXPECT_FLOAT_EQ(BoxEdges()[3], 700);
}

TEST_F(Tooltips, OneBoxAtATimeClosedByBackKeyAndBackgroundTouch) {
    manager->OpenRoleTooltip(7, {0, 0}, {400, 300, 0});
    auto* role = dynamic_cast<Tooltip::RoleTooltip*>(manager->OpenTooltip());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->_unitEid, 7);
    // Placed at the caller's position with the caller's pivot.
    auto* roleObject = role->gameObject();
    EXPECT_FLOAT_EQ(BoxEdges()[0], 400);
    EXPECT_FLOAT_EQ(BoxEdges()[1], 300);

    manager->ShowTextTooltip({300, 500}, "", "Next");
    EXPECT_TRUE(manager->IsTooltipOpened());
    EXPECT_NE(dynamic_cast<UITextTooltip*>(manager->OpenTooltip()), nullptr);
    EXPECT_FALSE(roleObject->activeSelf()) << "the role box went back to the pool";
    EXPECT_NE(roleObject->parent(), manager->gameObject());

    // The back key closes only the tooltip.
    PressBack();
    EXPECT_FALSE(manager->IsTooltipOpened());
    EXPECT_FALSE(BackgroundShown());
    manager->CloseCurrentOpenedTooltip();  // nothing open: nothing happens

    // A touch that begins on the background closes the open box; one outside it does not.
    manager->OpenSkillTooltip(3, {1, 0}, {640, 360, 0});
    input.touches = {{0, {10, 10, 0}, Engine::TouchPhase::Moved}};
    Frame();
    EXPECT_TRUE(manager->IsTooltipOpened());
    input.touches = {{0, {10, 10, 0}, Engine::TouchPhase::Began}};
    Frame();
    EXPECT_FALSE(manager->IsTooltipOpened());

    // The same template is reused from the pool.
    manager->OpenRoleTooltip(8, {0, 0}, {400, 300, 0});
    EXPECT_EQ(manager->OpenTooltip()->gameObject(), roleObject);
    manager->CloseCurrentOpenedTooltip();
}

TEST_F(Tooltips, ATextTouchPointOpensItsTextThroughAClick) {
    auto& point = canvas->AddChild(std::make_unique<Engine::SceneObject>("HelpMark"));
    point.AddComponent<Engine::RectTransform>().sizeDelta = {40, 40};
    point.AddComponent<Engine::Image>();
    point.AddComponent<TextTooltipTouchListener>().m_strTooltipTextID = "TIP_TEXT_ID";
    Frame();
    ASSERT_TRUE(Click(point));
    ASSERT_TRUE(manager->IsTooltipOpened());
    auto* box = dynamic_cast<UITextTooltip*>(manager->OpenTooltip());
    EXPECT_EQ(box->Title(), "");
    EXPECT_EQ(box->Desc(), "TIP_TEXT_ID");
    manager->CloseCurrentOpenedTooltip();
}

// The reward boxes read the account through the data the interface assembly hands the hub's
// tooltip manager (the World data of the client); here that data over a World of the test's own
// takes the place of the assembly's, whose World no login filled.
class RewardTooltips : public Tooltips {
protected:
    const ITooltipData* assemblyData = nullptr;
    std::unique_ptr<UI::Assembly::WorldTooltipData> data;

    // The game data of the test's World (none: the fixture's whole game data).
    virtual std::optional<WorldAreaTest::Tables> Tables() const { return std::nullopt; }
    void SetUp() override {
        const auto tables = Tables();
        testWorld = tables ? std::make_unique<WorldAreaTest::AreaFixture>(*tables)
                           : std::make_unique<WorldAreaTest::AreaFixture>(WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()});
        testWorld->context.SetWorldMainDungeonZone(1);
        Tooltips::SetUp();
        if (HasFatalFailure()) return;
        assemblyData = manager->Data();
        ASSERT_NE(assemblyData, nullptr) << "the assembly gives the manager no data";
        data = std::make_unique<UI::Assembly::WorldTooltipData>(testWorld->facade.get(), &texts);
        manager->SetData(data.get());
    }
    void TearDown() override {
        if (manager) manager->SetData(assemblyData);
        Tooltips::TearDown();
    }
    // A touch point of the test's canvas with that listener on it.
    template <class Listener>
    Listener& TouchPoint(const std::string& name, Engine::Vector2 at) {
        auto& point = canvas->AddChild(std::make_unique<Engine::SceneObject>(name));
        auto& rt = point.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {40, 40};
        rt.anchoredPosition = at;
        point.AddComponent<Engine::Image>();
        return point.AddComponent<Listener>();
    }
};

// Two zones of area 1 and one of area 2; the second zone's buffed-looking drop is fractional.
class ZoneRewardTooltip : public RewardTooltips {
protected:
    std::optional<WorldAreaTest::Tables> Tables() const override {
        return WorldAreaTest::Tables{
            {"FieldZoneV2", R"([{"zone": 1, "area": 1, "order": 0, "idleRewardDrop": "RD1"},
                                {"zone": 2, "area": 1, "order": 1, "idleRewardDrop": "RD2"},
                                {"zone": 3, "area": 2, "order": 0, "idleRewardDrop": "RD3"}])"},
            {"RewardDrop", R"([{"id": "RD1", "gold": 1, "crystal": 1, "essence": 1},
                               {"id": "RD2", "gold": 10.5, "crystal": 3, "essence": 7},
                               {"id": "RD3", "gold": 99, "crystal": 99, "essence": 99}])"},
            {"FieldArea", R"([{"area": 1}, {"area": 2}])"},
            {"Constant", R"([{"key": "IDLE_REW_CLEAR_TIME", "value": "5"}])"}};
    }
};

TEST_F(ZoneRewardTooltip, ATapOnAZoneAheadShowsItsIdleRewardPerMinute) {
    texts.Add("NEGLECT_REWARD_GOLD", "{0} gold / min");
    texts.Add("NEGLECT_REWARD_CRYSTAL", "{0} crystal / min");
    texts.Add("NEGLECT_REWARD_ESSENCE", "{0} essence / min");
    auto& next = TouchPoint<UI::ZoneRewardTooltipTouchListener>("NextZone", {-300, 100});
    next.m_eZoneOrder = UI::EZoneFlagOrder::LAST_CLEAR_ZONE_NEXT_ONE;
    auto& nextArea = TouchPoint<UI::ZoneRewardTooltipTouchListener>("NextArea", {0, 100});
    nextArea.m_eZoneOrder = UI::EZoneFlagOrder::LAST_CLEAR_ZONE_NEXT_TWO;
    auto& past = TouchPoint<UI::ZoneRewardTooltipTouchListener>("PastTheTable", {300, 100});
    past.m_eZoneOrder = UI::EZoneFlagOrder::LAST_CLEAR_ZONE_NEXT_THREE;
    Frame();

    ASSERT_TRUE(Click(*next.gameObject()));
    auto* box = dynamic_cast<UIZoneRewardInfoTooltip*>(manager->OpenTooltip());
    ASSERT_NE(box, nullptr);
    // (60 / 5) x 10.5 = 126: the drop is not cut before it is multiplied.
    EXPECT_EQ(box->RowText(0), "126 gold / min");
    EXPECT_EQ(box->RowText(1), "36 crystal / min");
    EXPECT_EQ(box->RowText(2), "84 essence / min");

    // A zone of the next area, or one past the table: the touch closes the open box (on its
    // close background) and nothing opens.
    for (auto* point : {&nextArea, &past}) {
        ASSERT_TRUE(Click(*point->gameObject()));
        EXPECT_EQ(manager->OpenTooltip(), nullptr) << point->gameObject()->name();
    }

    // Cut towards zero; a clear time of 0 gives 0 rather than a division by zero.
    EXPECT_EQ(UIZoneRewardInfoTooltip::PerMinute(7, 10), 85);
    EXPECT_EQ(UIZoneRewardInfoTooltip::PerMinute(7, -10), -85);
    EXPECT_EQ(UIZoneRewardInfoTooltip::PerMinute(0, 10), 0);
}

class ItemQueries final : public Meta::ValuQueries {
public:
    explicit ItemQueries(const GameData::JsonObject::IGameData& data) : data_(data) { BuildQueryCaches(data); }

protected:
    const GameData::JsonObject::IGameData& QueryData() const override { return data_; }

private:
    const GameData::JsonObject::IGameData& data_;
};

TEST_F(Tooltips, AClickedValuableOpensItsTextTooltipOrItsPopup) {
    testWorld = std::make_unique<WorldAreaTest::AreaFixture>(WorldAreaTest::Tables{{"Item", R"([{"id": "SEL", "category": "selectable"}, {"id": "BOX", "category": "rewardbundle"},
                                                  {"id": "STONE", "category": "material"}])"}});
    WorldAreaTest::AreaFixture& world = *testWorld;
    ItemQueries queries(*world.f().GameData());
    Override<UI::Icons::IconEnv>([&](UI::Icons::IconEnv& env) { env.gameData = [&] { return world.f().GameData(); }; });
    std::vector<std::pair<std::string, bool>> pushed;
    std::vector<UIIconInfoHelper::Popup> initialised;
    Engine::SceneObject modal("Modal");
    // The helper as the assembly bound it, over the test's items, its pushes and popups recorded.
    Override<UIIconInfoHelper::Env>([&](UIIconInfoHelper::Env& helper) {
        helper.valuQueries = &queries;
        helper.pushModal = [&](const std::string& path, bool force) {
            pushed.push_back({path, force});
            return &modal;
        };
        helper.initPopup = [&](UIIconInfoHelper::Popup p, Engine::SceneObject&, const ZR::Types::Valu::ValuObj&) { initialised.push_back(p); };
    });

    auto valu = [](const std::string& category, const std::string& id) {
        ZR::Types::Valu::ValuObj v;
        v.category = category;
        if (category == "ITM") v.ITM = ZR::Types::Valu::ValuITM{id, 1};
        if (category == "RLC") v.RLC = ZR::Types::Valu::ValuRLC{id};
        if (category == "GER") v.GER = ZR::Types::Valu::ValuGER{id, 1};
        if (category == "CRN") v.CRN = ZR::Types::Valu::ValuCRN{id, 5};
        return v;
    };
    struct Case {
        ZR::Types::Valu::ValuObj v;
        std::string popup;  // empty: a text tooltip
        bool forceDestroy;
    };
    const Case cases[] = {
        {valu("ITM", "SEL"), "Inven/MultipleChoiceRewardBoxSingular", false},
        {valu("ITM", "BOX"), "Dungeon/DungeonRandomRewardPopup", false},
        {valu("RLC", "R1"), "Concert/ConcertScoreDetailPopup", true},
        {valu("GER", "G1"), "Gear/GearDetailInfoPopup", false},
        {valu("ITM", "STONE"), "", false},
        {valu("CRN", "GOLD"), "", false},
    };
    Engine::PointerEventData click;
    click.position = {300, 500};
    for (const Case& c : cases) {
        pushed.clear();
        manager->CloseCurrentOpenedTooltip();
        UIIconInfoHelper::OpenInfoTooltipOrPopup(&ui->Services(), click, c.v);
        if (c.popup.empty()) {
            EXPECT_TRUE(pushed.empty()) << c.v.category;
            EXPECT_NE(dynamic_cast<UITextTooltip*>(manager->OpenTooltip()), nullptr) << c.v.category;
        } else {
            EXPECT_EQ(pushed, (std::vector<std::pair<std::string, bool>>{{c.popup, c.forceDestroy}}));
            EXPECT_FALSE(manager->IsTooltipOpened());
        }
    }
    EXPECT_EQ(initialised.size(), 4u);
    manager->CloseCurrentOpenedTooltip();
}

// The fixture's quest point rewards: the first daily chest gives 500 gold, and 10 crystals
// more from zone 2 on.
TEST_F(RewardTooltips, MissionRewardsShowOneUntouchableIconPerPanelAndGiveThemBack) {
    WorldAreaTest::AreaFixture& world = *testWorld;
    Override<UI::Icons::IconEnv>([&](UI::Icons::IconEnv& env) {
        env.gameData = [&] { return world.f().GameData(); };
        env.world = world.facade.get();
    });
    // The assembly's icon pool.
    UI::Icons::IconPool* iconPool = UI::Icons::IconPool::Instance();
    ASSERT_NE(iconPool, nullptr);
    Engine::SceneObject& iconPoolObject = *iconPool->gameObject();

    manager->ShowMissionQuestRewardTooltip({900, 200}, "AQPR_DAILY_1");
    auto* one = dynamic_cast<UIMissionQuestRewardInfoTooltip*>(manager->OpenTooltip());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->IconCount(), 1u) << "below zone 2 the stage bonus is not reached";
    manager->CloseCurrentOpenedTooltip();
    manager->ShowMissionQuestRewardTooltip({900, 200}, "NO_SUCH_ROW");
    ASSERT_NE(manager->OpenTooltip(), nullptr);
    EXPECT_EQ(dynamic_cast<UIMissionQuestRewardInfoTooltip*>(manager->OpenTooltip())->IconCount(), 0u);
    manager->CloseCurrentOpenedTooltip();

    world.context.ReplaceWorldMainDungeonZone(2);
    manager->ShowMissionQuestRewardTooltip({900, 200}, "AQPR_DAILY_1");
    auto* box = dynamic_cast<UIMissionQuestRewardInfoTooltip*>(manager->OpenTooltip());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->IconCount(), 2u);
    std::vector<bool> shown;
    for (const auto& ref : box->m_listIconPanels) shown.push_back(ref.Resolve(*box->gameObject())->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    for (std::size_t i = 0; i < 2; ++i) {
        UI::Icons::Icon* icon = box->IconAt(i);
        EXPECT_EQ(icon->gameObject()->parent(), box->m_listIconPanels[i].Resolve(*box->gameObject()));
        if (Engine::SceneObject* touch = icon->TouchPanelObject()) {
            EXPECT_FALSE(touch->activeSelf()) << "icons take no touches";
        }
    }
    UI::Icons::Icon* first = box->IconAt(0);
    manager->CloseCurrentOpenedTooltip();
    EXPECT_EQ(box->IconCount(), 0u);
    EXPECT_EQ(first->gameObject()->parent(), &iconPoolObject) << "given back to the icon pool";
    for (const auto& ref : box->m_listIconPanels) EXPECT_FALSE(ref.Resolve(*box->gameObject())->activeSelf());
}

// The unit detail boxes over the fixture game data and texts: a knight of the World at a hero
// level, opened through the manager as the unit screens open them.
class UnitBoxes : public Tooltips {
protected:
    std::unique_ptr<WorldAreaTest::AreaFixture> world;
    std::unique_ptr<ItemQueries> queries;

    void SetUp() override {
        Tooltips::SetUp();
        world = std::make_unique<WorldAreaTest::AreaFixture>(WorldAreaTest::WithHolder{WorldAreaTest::FixtureHolder()});
        queries = std::make_unique<ItemQueries>(*world->f().GameData());
        nlohmann::json file;
        std::ifstream(ZR_FIXTURES_DIR + "/gamedata/texts.json") >> file;
        // The hub's texts: the fixture's.
        for (const auto& row : file["Text"]) texts.Add(row["key"].get<std::string>(), row["value"].get<std::string>());
        // The boxes as the assembly bound them, over the test's World and its queries.
        Override<UI::Tooltip::UnitTooltipEnv>([this](UI::Tooltip::UnitTooltipEnv& env) {
            env.world = world->facade.get();
            env.queries = [this]() -> const Meta::GameDataQueries* { return queries.get(); };
        });
    }
    void TearDown() override {
        if (manager) manager->CloseCurrentOpenedTooltip();
        Tooltips::TearDown();
    }
    // A World knight at the hero level; its entity id.
    std::int32_t Knight(std::int32_t heroLevel) {
        WorldEntity* e = world->Make();
        e->AddId(static_cast<std::int32_t>(e->creationIndex()) + 100);
        e->AddWorldGDUnit(world->holder->Get<GameData::JsonObject::Unit>("KNIGHT_R1"));
        e->AddWorldUnitFollowLevel(heroLevel);
        return e->id().Value;
    }
    std::string TextAt(const std::string& path) const {
        const UITooltip* box = manager->OpenTooltip();
        const Engine::SceneObject* o = box ? box->gameObject()->Find(path) : nullptr;
        const auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) const {
        const UITooltip* box = manager->OpenTooltip();
        const Engine::SceneObject* o = box ? box->gameObject()->Find(path) : nullptr;
        return o && o->activeSelf();
    }
};

TEST_F(UnitBoxes, TheRoleBoxShowsTheSpecialtyItsFamilysDescriptionAndTheAttackSpeed) {
    manager->OpenRoleTooltip(Knight(1), {0, 0}, {300, 300, 0});
    ASSERT_NE(dynamic_cast<UI::Tooltip::RoleTooltip*>(manager->OpenTooltip()), nullptr);
    EXPECT_EQ(TextAt("Box/SpecialtyNameText"), "Role: Tank");
    EXPECT_EQ(TextAt("Box/SpecialtyDescText"), "Holds the front line and guards the heroes behind.");
    EXPECT_EQ(TextAt("Box/AttackSpeedText"), "Attacks every 1 s");
    // The knight's second role is filled, but its block stays hidden.
    EXPECT_FALSE(Shown("Box/SubspecialtyPanel"));
    EXPECT_EQ(TextAt("Box/SubspecialtyPanel/SubspecialtyNameText"), "Second role: Tank");
    EXPECT_EQ(TextAt("Box/SubspecialtyPanel/SubspecialtyDescText"), "Takes hits for the party.");
}

TEST_F(UnitBoxes, TheRegionBoxShowsTheFirstSynergyAndEveryTiersEffects) {
    manager->OpenRegionTooltip(Knight(1), {0.5f, 0}, {300, 300, 0});
    ASSERT_NE(dynamic_cast<UI::Tooltip::RegionTooltip*>(manager->OpenTooltip()), nullptr);
    EXPECT_EQ(TextAt("Box/SynergyNameText"), "Royal guard");
    EXPECT_EQ(TextAt("Box/SynergyDescText"), "Royal units together.");
    const auto* synergy = world->holder->Get<GameData::JsonObject::Synergy>("SYN_ROYAL");
    ASSERT_EQ(synergy->SynergyEffects.size(), 1u);
    const auto line = synergy->SynergyEffects[0]->Effects.at(0)->GetEffectTextFull();
    ASSERT_TRUE(line.has_value());
    ASSERT_FALSE(line->empty());
    // The lines pass the text service, which trims the line break after the last one.
    EXPECT_EQ(TextAt("Box/SynergyDetailDescText"), *line);
}

TEST_F(UnitBoxes, TheSkillBoxShowsTheCurrentLevelAndTheNextUntilTheLast) {
    // Hero level 1: skill level 1 of 2; level 2 opens at hero level 10.
    manager->OpenSkillTooltip(Knight(1), {0, 0}, {300, 300, 0});
    ASSERT_NE(dynamic_cast<UI::Tooltip::SkillTooltip*>(manager->OpenTooltip()), nullptr);
    EXPECT_EQ(TextAt("Box/NameText"), "Guard");
    EXPECT_EQ(TextAt("Box/SkillCooltimeText"), "Cool time 10 s");
    EXPECT_EQ(TextAt("Box/LevelText"), "Lv. 1");
    EXPECT_FALSE(TextAt("Box/DescText").empty());
    EXPECT_TRUE(Shown("Box/NextSkillLevelDescPanel"));
    EXPECT_EQ(TextAt("Box/NextSkillLevelDescPanel/NextLevelText"), "Lv. 2");
    const std::string next = TextAt("Box/NextSkillLevelDescPanel/NextLevelDescText");
    EXPECT_TRUE(next.ends_with("\nOpens at level 10")) << next;
    // Hero level 10: the last level, its mark on a line of its own, no next level.
    manager->OpenSkillTooltip(Knight(10), {0, 0}, {300, 300, 0});
    EXPECT_EQ(TextAt("Box/LevelText"), "Lv. 2\nHighest level");
    EXPECT_FALSE(Shown("Box/NextSkillLevelDescPanel"));
}

TEST_F(UnitBoxes, APassiveSlotBelowItsOpenLevelShowsLevelOneGreyedWithWhenItOpens) {
    // The knight's second slot: level 1 opens at hero level 1, and the slot counts two levels
    // (its second opens at hero level 5) though the knight has a record of level 1 only.
    manager->OpenPassiveSkillTooltip(Knight(0), "PS_KNIGHT_2_LV1", {0, 0}, {300, 300, 0});
    auto* box = dynamic_cast<UI::Tooltip::UnitDetailInfoPassiveSkillTooltip*>(manager->OpenTooltip());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSkillLevel(), 0);
    EXPECT_EQ(TextAt("Box/NameText"), "Plate");
    EXPECT_EQ(TextAt("Box/LevelText"), "<color=#8C8C8CFF>Lv. 1</color>");
    const std::string desc = TextAt("Box/DescText");
    EXPECT_TRUE(desc.starts_with("<color=#8C8C8CFF>")) << desc;
    EXPECT_TRUE(desc.ends_with("Opens at level 1</color>")) << desc;
    EXPECT_TRUE(Shown("Box/LockedPanel"));
    EXPECT_FALSE(Shown("Box/NextSkillLevelDescPanel")) << "the knight has no record of level 2";
    // Open: its own level in the active colour, below the slot's last level.
    manager->OpenPassiveSkillTooltip(Knight(1), "PS_KNIGHT_2_LV1", {0, 0}, {300, 300, 0});
    box = dynamic_cast<UI::Tooltip::UnitDetailInfoPassiveSkillTooltip*>(manager->OpenTooltip());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSkillLevel(), 1);
    EXPECT_FALSE(box->IsSkillLevelMax(1));
    EXPECT_EQ(TextAt("Box/LevelText"), "<color=#FFFFFFFF>Lv. 1</color>");
    EXPECT_TRUE(TextAt("Box/DescText").starts_with("<color=#FFFFFFFF>"));
    EXPECT_FALSE(Shown("Box/LockedPanel"));
    EXPECT_FALSE(Shown("Box/NextSkillLevelDescPanel"));
}

}  // namespace
