// The exploration page of the shop's adventure tab, driven by clicks: the first page shown
// follows the products bought, an area's reward is claimed only once the field has moved past it
// in a group bought, paging waits for every reward of the page, and the purchase popup splits
// the diamonds paid at once from those paid later; over the field the local run serves, every
// area's card counts that area's own zones.
#include "game/ui/shop/ShopRig.h"

#include <array>

#include "game/base/gamedata/SpawnRecords.h"
#include "game/world/AreaFixture.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/shop/Explore.h"

namespace {

using namespace ShopTest;
using UI::Shop::ExploreArea;
using UI::Shop::M3SubTab;
using UI::Shop::WorldExplorePopup;
namespace GD = GameData::JsonObject;

constexpr const char* kPage = "Tabs/AdventureTab/Pages/ExplorePage";

class Explore : public ShopScreen {
protected:
    Explore() = default;
    explicit Explore(std::unique_ptr<GD::GameDataSO> data) : ShopScreen(std::move(data)) {}
    // The track's display after `stepIdx` purchases of this period, `loops` times through.
    void Bought(std::int32_t stepIdx, std::int32_t loops) {
        ZR::Res::Shop::Display state;
        state.id = "SD_EXPLORE";
        state.openID = OpenIDOf("EXPLORE");
        state.stepIdx = stepIdx;
        state.loopCount = loops;
        World::UpdateShopDisplayEntity(rig.f(), state);
    }
    void Account(std::unordered_set<std::int32_t> unlocked, std::unordered_set<std::int32_t> taken) {
        rig.w().ReplaceWorldHeroShopSpeWorldUnlock(std::move(unlocked));
        rig.w().ReplaceWorldHeroShopSpeWorldTaken(std::move(taken));
    }
    // The field at zone 4, which now opens a second area: area 1 (zones 1 to 3) lies behind it.
    void FieldInAreaTwo() {
        const_cast<GD::FieldZoneV2*>(rig.holder->Get<GD::FieldZoneV2>(4))->area = 2;
        rig.w().ReplaceWorldMainDungeonZone(4);
    }
    M3SubTab* OpenExplore() {
        shop = OpenShop(MainTabType::Adventure, SubTabType::Daily);
        if (shop == nullptr) return nullptr;
        Settle();
        if (!Click(At(*shop, "Tabs/AdventureTab/SubToggles/Explore"))) return nullptr;
        Step(2);
        return At(*shop, kPage).GetComponent<M3SubTab>();
    }
    Engine::SceneObject& In(const std::string& path) { return At(*shop, std::string(kPage) + "/" + path); }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
    bool Tap(const std::string& path) {
        Settle();
        const bool ok = Click(In(path));
        Step();
        return ok;
    }
    UI::Shop::Market* shop = nullptr;
};

TEST_F(Explore, TheFirstPageIsTheLastGroupBought) {
    struct Case {
        const char* name;
        std::int32_t stepIdx, loops;
        std::int32_t shown, max;
        bool paging;
    };
    for (const Case& c : {Case{"nothing bought", 0, 0, 0, 0, false}, Case{"the first group bought", 1, 0, 0, 1, true},
                          Case{"every group bought", 0, 1, 1, 1, true}}) {
        SCOPED_TRACE(c.name);
        Bought(c.stepIdx, c.loops);
        Account({}, {});
        M3SubTab* page = OpenExplore();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ShownGroup(), c.shown);
        EXPECT_EQ(page->MaxGroup(), c.max);
        EXPECT_EQ(In("NextButton").activeSelf(), c.paging);
        EXPECT_EQ(In("Map").childCount(), 1u) << "the group's background";
        hub->ForceCloseAllMenusAndModals();
        Step(2);
    }
}

TEST_F(Explore, AnAreaIsClaimedOnceTheFieldHasPassedItInAGroupBought) {
    FieldInAreaTwo();
    Account({1}, {});
    M3SubTab* page = OpenExplore();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(In("Completed").activeSelf()) << "the group is bought";
    EXPECT_FALSE(In("Buy").activeSelf());
    EXPECT_EQ(TextAt(In("Areas/Area0"), "CountText"), "3/3") << "area 1: every zone behind the field";
    EXPECT_EQ(TextAt(In("Areas/Area1"), "CountText"), "3/4") << "area 2: the field plays its fourth zone";
    EXPECT_EQ(TextAt(In("Areas/Area0"), "Img/CountText"), "50");
    EXPECT_TRUE(In("Areas/Area0").GetComponent<ExploreArea>()->CheckClearArea());
    EXPECT_FALSE(In("Areas/Area1").GetComponent<ExploreArea>()->CheckClearArea());

    // The area being played: a toast, no call.
    ASSERT_TRUE(Tap("Areas/Area1"));
    EXPECT_EQ(Toast(), "World_Exploration_Text_09");
    EXPECT_TRUE(Calls("shop/claimSpeWorld").empty());

    ASSERT_TRUE(Tap("Areas/Area0"));
    EXPECT_EQ(Calls("shop/claimSpeWorld"), (std::vector<std::string>{R"({"area":1})"}));
    Answer("shop/claimSpeWorld", R"({"newShopSpeWorldTaken":[1]})");
    Step();
    EXPECT_FALSE(In("Areas/Area0").GetComponent<ExploreArea>()->CheckClearArea());
    EXPECT_NE(TextAt(In("Areas/Area0"), "ZoneTextBg/ZoneText"), TextAt(In("Areas/Area1"), "ZoneTextBg/ZoneText")) << "claimed";
    EXPECT_TRUE(In("RewardReceive").activeSelf());
    // A claimed area sends nothing again.
    ASSERT_TRUE(Tap("Areas/Area0"));
    EXPECT_EQ(Calls("shop/claimSpeWorld").size(), 1u);
}

TEST_F(Explore, AGroupNotBoughtToastsAndThePopupSplitsItsDiamonds) {
    // The field plays area 1's last zone: its reward counts as paid at once, areas 2 and 3 later.
    rig.w().ReplaceWorldMainDungeonZone(4);
    Account({}, {});
    M3SubTab* page = OpenExplore();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(In("Buy").activeSelf());
    EXPECT_FALSE(In("Completed").activeSelf());
    EXPECT_EQ(TextAt(In("Buy"), "RewardCount"), "300");

    Settle();
    ASSERT_TRUE(Click(In("Buy/PurchaseButton")));
    Step();
    auto* popup = hub->IsWindowOfTypeObject<WorldExplorePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetWorldExploreRewardCount(true), 50);
    EXPECT_EQ(popup->GetWorldExploreRewardCount(false), 130);
    EXPECT_NE(popup->InstantIcon(), nullptr);
    EXPECT_NE(popup->ReleaseIcon(), nullptr);
    Settle();
    ASSERT_TRUE(Click(*popup->gameObject()->Find("PurchaseButton")));
    Step();
    ASSERT_EQ(Calls("shop/buyPrdV3").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Calls("shop/buyPrdV3")[0]),
              (nlohmann::json{{"pageOpenID", OpenIDOf("EXPLORE")}, {"shopPrdID", "SP_EXPLORE_1"}}));
    Answer("shop/buyPrdV3", R"({"newDisplay":{"id":"SD_EXPLORE","openID":")" + OpenIDOf("EXPLORE") +
                                R"(","stepIdx":1,"loopCount":0},"mailSent":false})");
    Step();
    EXPECT_EQ(page->MaxGroup(), 1) << "the next group can be paged to";
    EXPECT_TRUE(In("NextButton").activeSelf());
    hub->ForceCloseAllModals();
    Step();

    // Claims in a group not bought (the server has not unlocked it yet) toast instead.
    FieldInAreaTwo();
    page->OnFinish();
    ASSERT_TRUE(Tap("Areas/Area0"));
    EXPECT_EQ(Toast(), "String_Text_27");
    EXPECT_TRUE(Calls("shop/claimSpeWorld").empty());
    // Paging on past a page with rewards left toasts with the group's area.
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_EQ(page->ShownGroup(), 0);
    EXPECT_NE(Toast().find("World_Exploration_Text_03"), std::string::npos) << Toast();
}

// The fixture's game data with the rows of a table file the local run joins to it.
std::unique_ptr<GD::GameDataSO> FixtureWith(const std::string& tableFile) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + tableFile);
    const nlohmann::json extra = nlohmann::json::parse(in);
    return WorldAreaTest::FixtureHolderEdited([&](GameData::FileObj& file) {
        for (const auto& table : extra.at("tables")) {
            if (table.at("table") != file.name) continue;
            nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
            for (const auto& row : table.at("rows")) doc["rows"].push_back(row);
            file.jsonstr = doc.dump();
        }
    });
}

// The field of the local run, whose later areas (field/LaterAreas.json) hold zones of their own.
class ExploreOverLaterAreas : public Explore {
protected:
    ExploreOverLaterAreas() : Explore(FixtureWith("/field/LaterAreas.json")) {}
};

TEST_F(ExploreOverLaterAreas, EveryAreaCardCountsItsOwnZones) {
    Account({1}, {});
    struct Case {
        const char* name;
        std::int32_t zone;
        std::array<const char*, 3> counts;
        bool firstClaimable;
    };
    for (const Case& c : {Case{"the field's first zone", 1, {"0/4", "0/3", "0/3"}, false},
                          Case{"area 2's second zone", 12, {"4/4", "1/3", "0/3"}, true}}) {
        SCOPED_TRACE(c.name);
        rig.w().ReplaceWorldMainDungeonZone(c.zone);
        M3SubTab* page = OpenExplore();
        ASSERT_NE(page, nullptr);
        for (std::size_t i = 0; i < c.counts.size(); ++i)
            EXPECT_EQ(TextAt(In("Areas/Area" + std::to_string(i)), "CountText"), c.counts[i]) << "area " << i + 1;
        EXPECT_EQ(In("Areas/Area0").GetComponent<ExploreArea>()->CheckClearArea(), c.firstClaimable);
        EXPECT_FALSE(In("Areas/Area1").GetComponent<ExploreArea>()->CheckClearArea()) << "area 2 is being played";
        hub->ForceCloseAllMenusAndModals();
        Step(2);
    }
}

}  // namespace
