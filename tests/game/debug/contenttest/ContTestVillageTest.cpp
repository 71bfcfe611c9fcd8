// The console's embassy and gallery windows on the hub over the fixture account, their calls
// answered by the local game server: the region list and its labels, the pending units turned
// into points, a region levelled up, the skill level-up's checks in their order and its call,
// the skill reset's cost; the gallery's relics newest first, rows kept across rebuilds, and an
// undisplayed relic leaving the list before the reply.
#include "game/debug/contenttest/ConsoleWindowFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "contexts/WorldMatcher.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/contenttest/ContTestVillage.h"
#include "game/debug/contenttest/LocalServerBridge.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/world/WorldEmbassy.h"

namespace ContTestVillageTest {
namespace {

using namespace Debug::ContTest;

class ContTestVillage : public ContTestSupport::ConsoleWindowFixture {
protected:
    void AfterTools() override { rig.server.answered = rig.server.calls.size(); }
    Engine::SceneObject* ButtonLabelled(Engine::SceneObject& rows, const std::string& prefix) {
        for (const auto& c : rows.children())
            if (TextOf(*c, "Text").rfind(prefix, 0) == 0) return c.get();
        return nullptr;
    }
    std::string Toast() { return hub->GetToastMessage()->shownText(); }
};

TEST_F(ContTestVillage, TheEmbassyListsEveryRegionAndTurnsPendingUnitsIntoPoints) {
    auto* window = Open<ContTestVillageEmbassy>(ContTestVillageEmbassy::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& self = *window->gameObject();
    // The fixture's one pending hero, a rare archer, is worth its rarity's points.
    EXPECT_EQ(TextOf(self, "Window/UnitForERPInfo"), "New: 1 units (20 points)");
    Engine::SceneObject& rows = *self.Find("Window/RegionRows");
    EXPECT_EQ(rows.childCount(), 9u) << "every region, NONE and NULL_VAL included";
    ASSERT_NE(ButtonLabelled(rows, "ROYAL "), nullptr);
    EXPECT_EQ(TextOf(*ButtonLabelled(rows, "ROYAL "), "Text"), "ROYAL Lv.3 (250/MAX)");
    EXPECT_EQ(TextOf(*ButtonLabelled(rows, "UNDERDOG "), "Text"), "UNDERDOG Lv.0 (150/100)");
    EXPECT_NE(ButtonLabelled(rows, "NULL_VAL "), nullptr);

    // The pending list empties at once; the server's reply lists the archer's region.
    ASSERT_TRUE(Click(*self.Find("Window/UpdatePointsButton")));
    Step();
    EXPECT_EQ(TextOf(self, "Window/UnitForERPInfo"), "New: 0 units (0 points)");
    EXPECT_EQ(rig.server.calls.back().cmd, "embassy/updateRegionPoints");
    Answer();
    EXPECT_EQ(Toast(), kUpdatedText);
}

TEST_F(ContTestVillage, ARegionWindowLevelsTheRegionUpWithinItsPoints) {
    auto* window = Open<ContTestVillageEmbassy>(ContTestVillageEmbassy::kPath);
    ASSERT_NE(window, nullptr);
    Tap(*ButtonLabelled(*window->gameObject()->Find("Window/RegionRows"), "UNDERDOG "));
    auto* region = Top<ContTestVillageEmbassyRegionPopup>();
    ASSERT_NE(region, nullptr);
    Engine::SceneObject& self = *region->gameObject();
    EXPECT_EQ(TextOf(self, "Window/PointStatus"), "Lv.0 (150/100)");
    Engine::SceneObject& skills = *self.Find("Window/SkillRows");
    ASSERT_EQ(skills.childCount(), 6u);
    EXPECT_EQ(TextOf(*skills.child(0), "SkillName"), "UNDERDOG - ES1");
    EXPECT_EQ(TextOf(*skills.child(5), "SkillName"), "UNDERDOG - ES6");
    EXPECT_EQ(TextOf(*skills.child(0), "LevelUpButton/Text"), "LevelUp (10 coins)");

    const std::size_t calls = rig.server.calls.size();
    Tap(*self.Find("Window/RegionLevelUpButton"));
    ASSERT_EQ(rig.server.calls.size(), calls + 1);
    EXPECT_EQ(rig.server.calls.back().request.at("nextLevel"), 1);
    Answer();
    EXPECT_EQ(TextOf(self, "Window/PointStatus"), "Lv.1 (50/200)") << "the level's points spent at the server";
    // 50 points do not reach the next level: nothing is sent.
    Tap(*self.Find("Window/RegionLevelUpButton"));
    EXPECT_EQ(rig.server.calls.size(), calls + 1);

    // Region level 1, no skills: ES1 passes every check; then the sum of skills reaches the level.
    Tap(*skills.child(0)->Find("LevelUpButton"));
    EXPECT_TRUE(hub->IsLoadingWindowOpened(kSkillLevelUpLoading));
    EXPECT_EQ(rig.server.calls.back().cmd, "embassy/skillLevelUp");
    EXPECT_EQ(rig.server.calls.back().request.at("skillID"), "ES1");
    Answer();
    EXPECT_FALSE(hub->IsLoadingWindowOpened(kSkillLevelUpLoading));
    EXPECT_EQ(TextOf(*skills.child(0), "SkillLevel"), "Lv.1");
    EXPECT_EQ(rig.f().GetInvenItemCount("regioncoin"), 30);
    Tap(*skills.child(1)->Find("LevelUpButton"));
    EXPECT_EQ(Toast(), "Region UNDERDOG Level = 1, Sum of skill levels = 1");
    EXPECT_EQ(rig.server.calls.size(), calls + 2);
}

TEST_F(ContTestVillage, AMaxedRegionAndTheSkillResetCost) {
    auto* window = Open<ContTestVillageEmbassy>(ContTestVillageEmbassy::kPath);
    ASSERT_NE(window, nullptr);
    Tap(*ButtonLabelled(*window->gameObject()->Find("Window/RegionRows"), "ROYAL "));
    auto* region = Top<ContTestVillageEmbassyRegionPopup>();
    ASSERT_NE(region, nullptr);
    Engine::SceneObject& self = *region->gameObject();
    EXPECT_EQ(TextOf(self, "Window/PointStatus"), "Lv.3 (250/MAX)");
    const std::size_t calls = rig.server.calls.size();
    Tap(*self.Find("Window/RegionLevelUpButton"));
    EXPECT_EQ(rig.server.calls.size(), calls) << "the top level sends nothing";
    // The reset costs 100 diamonds; 300 are held.
    rig.f().PreSpendCurrency(CrnType::diamond, 250);
    Tap(*self.Find("Window/RegionSkillResetButton"));
    EXPECT_EQ(Toast(), "초기화 비용 CRN/diamond/100 부족.");
    EXPECT_EQ(rig.server.calls.size(), calls);
}

TEST(ContTestVillageRules, TheSkillLevelUpChecksInOrder) {
    struct Case {
        SkillLevelUpCheck c;
        std::string refusal;
    };
    const auto check = [](std::int32_t level, std::int32_t region, std::int32_t coins, std::int32_t sum, bool next) {
        SkillLevelUpCheck c;
        c.regionID = "ROYAL";
        c.level = level;
        c.regionLevel = region;
        c.heldCoins = coins;
        c.skillLevelSum = sum;
        c.hasNext = next;
        c.nextCoin = 20;
        c.nextUnlock = 2;
        return c;
    };
    const Case cases[] = {
        {check(3, 0, 0, 9, false), "Level 4 not found. (MAX)"},
        {check(1, 1, 0, 9, true), "Region ROYAL Level 1 < 2"},
        {check(1, 3, 19, 9, true), "not enough regioncoin 19 < 20"} /* before the sum check */,
        {check(1, 3, 20, 3, true), "Region ROYAL Level = 3, Sum of skill levels = 3"},
        {check(1, 3, 20, 2, true), ""} /* sum + 1 equals the region level: it goes out */,
    };
    for (const Case& c : cases) EXPECT_EQ(SkillLevelUpRefusal(c.c), c.refusal) << c.refusal;
    EXPECT_EQ(EmbassyRegionLabel("PORT", 2, 7, 300), "PORT Lv.2 (7/300)");
    EXPECT_EQ(EmbassyRegionStatus(2, 7, -1), "Lv.2 (7/MAX)");
}

TEST_F(ContTestVillage, TheGalleryListsRelicsNewestFirstAndUndisplaysThem) {
    WorldContext& world = rig.contexts.world();
    const auto relic = [&](const char* guid) { return ContextsExtensions::GetEntityWithWorldRelicGuid(world, guid); };
    ASSERT_NE(relic("r-0003"), nullptr);
    relic("r-0001")->ReplaceWorldCreateDate(100.0);
    relic("r-0002")->ReplaceWorldCreateDate(300.0);
    relic("r-0003")->ReplaceWorldCreateDate(200.0);
    auto* window = Open<ContTestVillageGallery>(ContTestVillageGallery::kPath);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& rows = *window->gameObject()->Find("Window/RelicRows");
    const auto guids = [&] {
        std::vector<std::string> out;
        for (const auto& r : rows.children())
            out.push_back(r->GetComponent<ContTestVillageGalleryRelic>()->RelicGuid());
        return out;
    };
    ASSERT_EQ(guids(), (std::vector<std::string>{"r-0002", "r-0003", "r-0001"}));
    EXPECT_EQ(TextOf(*rows.child(0), "RegionText"), "ROYAL");
    EXPECT_EQ(TextOf(*rows.child(0), "PartText"), "RA");
    Engine::SceneObject* oldest = rows.child(2);

    // A new guid on the oldest relic: it is listed again in its place, a new row; the others
    // keep their rows.
    Engine::SceneObject* newest = rows.child(0);
    relic("r-0001")->ReplaceWorldRelicGuid("r-0009");
    Step();
    EXPECT_EQ(guids(), (std::vector<std::string>{"r-0002", "r-0003", "r-0009"}));
    EXPECT_EQ(rows.child(0), newest);
    EXPECT_NE(rows.child(2), oldest);
    relic("r-0009")->ReplaceWorldRelicGuid("r-0001");
    Step();

    // Undisplay: the relic leaves the account at once, its row with the World's cleanup,
    // before the reply; a second press sends nothing.
    Engine::SceneObject& button = *rows.child(0)->Find("UndisplayButton");
    const std::size_t calls = rig.server.calls.size();
    Tap(button);
    Tap(button);
    ASSERT_EQ(rig.server.calls.size(), calls + 1);
    EXPECT_EQ(rig.server.calls.back().cmd, "gallery/undisplayRelicV2");
    EXPECT_EQ(rig.server.calls.back().request.at("relicGuid"), "r-0002");
    Step(2);
    EXPECT_EQ(guids(), (std::vector<std::string>{"r-0003", "r-0001"}));
    EXPECT_EQ(relic("r-0002"), nullptr);
    EXPECT_EQ(Answer(), std::vector<std::string>{"gallery/undisplayRelicV2"});
    EXPECT_TRUE(local.UnknownCommands().empty());
}

}  // namespace
}  // namespace ContTestVillageTest
