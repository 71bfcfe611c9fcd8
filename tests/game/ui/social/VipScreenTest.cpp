// The VIP window over the hub: the current level's points panel, the preview paged by the next and
// previous buttons within the view rows' limit and the table's end, the cover of levels reached;
// and the VIP level-up popup's icons and merged rewards.
#include "game/ui/UITestSupport.h"

#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/types/Valu.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/social/SocialEnv.h"
#include "game/ui/social/VipScreen.h"
#include "game/world/support/WorldRig.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace {

// Levels 0 to `top`, each needing 100 points a level and giving `level` diamonds (level 0 none);
// level 1 and up have the double speed, level 2 and up the idle gold bonus.
std::string LevelRows(int top) {
    std::string rows = "[";
    for (int level = 0; level <= top; ++level) {
        if (level > 0) rows += ",";
        // Icon names stop at vip4, so levels 4 to 6 share one; level 3, for example, needs 300
        // points, shows vip3 and gives 3 diamonds.
        rows += R"({"level":)" + std::to_string(level) + R"(,"vipPoint":)" + std::to_string(level * 100) + R"(,"icon":"vip)" +
                std::to_string(std::min(level, 4)) + "\"";
        if (level >= 1) rows += R"(,"f_BattleSpeedx2":true)";
        if (level >= 2) rows += R"(,"f_IdleRewardBonus_Gold":)" + std::to_string(level * 5);
        rows += R"(,"rewardValus":)";
        rows += level > 0 ? R"([{"category":"CRN","CRN":{"type":"diamond","amount":)" + std::to_string(level) + "}}]" : std::string("[]");
        rows += "}";
    }
    return rows + "]";
}

// Opens the VIP window over a hub whose world is built from small tables. ConfigureHub builds the
// world and points the hub's environment at its facade, BindPorts hands the same facade to the
// window and the popup, and Open sets the account's level and points before it pushes the window.
// The tests then read the window back through the object references it exposes.
class VipWindow : public UITest::HubFixture {
protected:
    // Last level of the table. ConfigureHub reads it when it builds the world, so a subclass has
    // to change it before the base SetUp runs.
    int top = 6;
    WorldTest::WorldRig* world = nullptr;
    std::unique_ptr<WorldTest::WorldRig> ownWorld;
    std::vector<std::string> sounds;

    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }
    void ConfigureHub(UI::UIBattle::Env& e) override {
        ownWorld = std::make_unique<WorldTest::WorldRig>(std::map<std::string, std::string>{
            {"VipLevel", LevelRows(top)},
            {"VipView", R"([{"index":1,"min":0,"max":1,"value":2},{"index":2,"min":2,"max":99,"value":-1}])"},
            {"VipEffect", R"([{"id":"BattleSpeedx2","index":1,"descTextID":"D_X2"},{"id":"IdleRewardBonus_Gold","index":2,"descTextID":"D_GOLD"}])"},
            {"Constant", R"([{"key":"VIP_VIEW_NEXT_BENEFIT","value":"2"}])"}});
        world = ownWorld.get();
        // GetList hands out const rows, so the cast is what lets Customize work on the holder's
        // own rows instead of on copies.
        for (const auto* row : world->data.holder->GetList<GameData::JsonObject::VipLevel>())  // the rows' benefit values
            const_cast<GameData::JsonObject::VipLevel*>(row)->Customize(*world->data.holder);
        // Open overwrites the VIP level and points for its test; a test that pushes a popup
        // without Open runs with these zeros.
        world->context.ReplaceWorldHeroShopVipLevel(0);
        world->context.ReplaceWorldHeroShopVipPoint(0);
        world->context.ReplaceWorldHeroGrowthLevel(7);
        world->context.ReplaceWorldHeroGrowthUILevel(7);
        world->context.ReplaceWorldAccountPower(1);
        e.world = &world->facade;
        e.loop = &loop;
    }
    void BindPorts() override {
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.world = &world->facade;
        });
        Override<UI::RewardPopupEnv>([&](UI::RewardPopupEnv& popup) {
            popup.world = &world->facade;
            popup.playSfx = [this](const std::string& id) { sounds.push_back(id); };
        });
        // The line break in the last text matters: the window splits there, which gives the two
        // effect lines expected at level 0.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"VIP_LEVEL", "VIP {0}"}, {"VIP_LEVEL_NEED_EXP", "{0} to go"}, {"POPUP_VIP_NO_EFFECT_DESC01", "Nothing yet\nBuy to earn"}})
            texts.Add(id, text);
    }
    // The hub goes first, because its environment and the overridden ports hold pointers to the
    // facade inside ownWorld, which would dangle if the world were reset earlier.
    void TearDown() override {
        HubFixture::TearDown();
        ownWorld.reset();
    }

    // The account is written before the push so that the window opens on these values. The result
    // is null when no window was pushed or it lacks the component, so callers assert on it before
    // use.
    UI::OptionVIP* Open(int level, int points) {
        world->context.ReplaceWorldHeroShopVipLevel(level);
        world->context.ReplaceWorldHeroShopVipPoint(points);
        Engine::SceneObject* w = hub->PushModal(UI::OptionVIP::kTemplatePath);
        AdvanceUnscaled(0.3f);
        return w != nullptr ? w->GetComponent<UI::OptionVIP>() : nullptr;
    }
    static Engine::SceneObject* At(UI::OptionVIP& w, const Engine::ObjectRef& ref) { return ref.Resolve(*w.gameObject()); }
    static std::string TextOf(UI::OptionVIP& w, const Engine::ObjectRef& ref) {
        auto* t = ref.ResolveComponent<Engine::Text>(*w.gameObject());
        return t != nullptr ? t->text : "<none>";
    }
    // Reads the object's own active flag, whatever its parents do, and needs a reference that
    // resolves. The int lets it be compared with the columns of the step table.
    static int Shown(UI::OptionVIP& w, const Engine::ObjectRef& ref) { return At(w, ref)->activeSelf() ? 1 : 0; }
    static int Rewards(UI::OptionVIP& w) {
        return w.m_kValuIconGrid.ResolveComponent<UI::IconGrids::ValuIconGrid>(*w.gameObject())->GetTotalIconCount();
    }
};

// Level 0 falls in the first view row, whose value 2 is the last level the preview may reach. With
// 40 of the 100 points for level 1, 60 remain and the gauge stands at 40/100 = 0.4.
TEST_F(VipWindow, AVipZeroPlayerSeesTheNoEffectLinesAndPagesUpToTheViewLimit) {
    UI::OptionVIP* w = Open(0, 40);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->LevelIcon(), nullptr);
    EXPECT_EQ(w->LevelIcon()->name(), "vip0");
    EXPECT_EQ(TextOf(*w, w->m_kVIPPointText), "40/100");
    EXPECT_EQ(TextOf(*w, w->m_kRemainText), "60 to go");
    EXPECT_FLOAT_EQ(At(*w, w->m_kVIPPointAnimator)->GetComponent<Engine::ParamAnimator>()->GetFloat("Gauge"), 0.4f);
    EXPECT_EQ(w->EffectLines(), (std::vector<std::string>{"Nothing yet", "Buy to earn"}));
    EXPECT_EQ(Shown(*w, w->m_kPreviousButton), 0);
    EXPECT_EQ(Shown(*w, w->m_kCover), 1) << "level 0 is reached";
    EXPECT_EQ(Rewards(*w), 0);

    // Each press: the preview level, its grade text, its lines, its reward icons, the buttons.
    struct Step {
        bool next;
        int level;
        std::size_t lines;
        int prev, nextShown, cover;
    };
    // Up to level 2 and back to 0. Level 1 has the speed line, level 2 adds the gold line, and
    // level 0 has the two no-effect lines again. The next button goes at the limit 2, the previous
    // one at 0, and only level 0 is covered because the player has reached no other.
    const Step steps[] = {{true, 1, 1, 1, 1, 0}, {true, 2, 2, 1, 0, 0}, {false, 1, 1, 1, 1, 0}, {false, 0, 2, 0, 1, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        ASSERT_TRUE(Click(*At(*w, s.next ? w->m_kNextButton : w->m_kPreviousButton)));
        EXPECT_EQ(w->PreviewLevel(), s.level);
        EXPECT_EQ(TextOf(*w, w->m_kVIPGradeText), "VIP " + std::to_string(s.level));
        EXPECT_EQ(w->EffectLines().size(), s.lines);
        EXPECT_EQ(Rewards(*w), s.level > 0 ? 1 : 0);
        EXPECT_EQ(Shown(*w, w->m_kPreviousButton), s.prev);
        EXPECT_EQ(Shown(*w, w->m_kNextButton), s.nextShown);
        EXPECT_EQ(Shown(*w, w->m_kCover), s.cover);
    }
}

TEST_F(VipWindow, ANegativeViewLetsThePreviewGoTheConstantBeyondTheLevel) {
    // VIP 3 with view -1 and 2 more levels: up to 5 of a table that reaches 6; levels 1 to 3 covered.
    UI::OptionVIP* w = Open(3, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Levels().viewLimit, 5);
    EXPECT_EQ(TextOf(*w, w->m_kVIPPointText), "300/400") << "a level's own points when the account's are fewer";
    std::vector<int> levels, covers;
    // The cap of 10 ends the loop even if the next button never hides.
    while (At(*w, w->m_kNextButton)->activeSelf() && levels.size() < 10) {
        ASSERT_TRUE(Click(*At(*w, w->m_kNextButton)));
        levels.push_back(w->PreviewLevel());
        covers.push_back(Shown(*w, w->m_kCover));
    }
    EXPECT_EQ(levels, (std::vector<int>{4, 5}));
    EXPECT_EQ(covers, (std::vector<int>{0, 0}));
    ASSERT_TRUE(Click(*At(*w, w->m_kPreviousButton)));
    ASSERT_TRUE(Click(*At(*w, w->m_kPreviousButton)));
    EXPECT_EQ(w->PreviewLevel(), 3);
    EXPECT_EQ(Shown(*w, w->m_kCover), 1);
    // BindPorts adds no text for D_X2, so the line is expected to show the id itself.
    EXPECT_EQ(w->EffectLines().front(), "D_X2") << "the effects kept from level 2 follow the new ones (none here)";
}

class VipWindowShortTable : public VipWindow {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, during which the table is built; set later, the table
        // would still reach level 6.
        top = 4;
        VipWindow::SetUp();
    }
};

TEST_F(VipWindowShortTable, TheTableEndStopsThePreviewAndTheTopLevelShowsAFullGauge) {
    UI::OptionVIP* w = Open(3, 350);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Click(*At(*w, w->m_kNextButton)));
    EXPECT_EQ(w->PreviewLevel(), 4);
    EXPECT_FALSE(At(*w, w->m_kNextButton)->activeSelf()) << "the table ends before the view limit 5";
    // The first window has to be gone before the second Open, since the window is opened on the
    // account's values and the level changes from 3 to 4.
    PressBack();
    AdvanceUnscaled(0.3f);
    EXPECT_EQ(hub->TopModal(), nullptr);

    w = Open(4, 900);
    ASSERT_NE(w, nullptr);
    // Level 4 has no row after it, so there is no target to count towards: the points text is
    // empty, the gauge full and the remainder 0, whatever the 900 points are.
    EXPECT_EQ(TextOf(*w, w->m_kVIPPointText), "");
    EXPECT_FLOAT_EQ(At(*w, w->m_kVIPPointAnimator)->GetComponent<Engine::ParamAnimator>()->GetFloat("Gauge"), 1.f);
    EXPECT_EQ(TextOf(*w, w->m_kRemainText), "0 to go");
    EXPECT_FALSE(At(*w, w->m_kNextButton)->activeSelf());
}

TEST(VipViewLimit, TheFirstRowHoldingTheLevelDecides) {
    WorldTest::WorldRig rig(std::map<std::string, std::string>{{"VipView", R"([{"index":1,"min":0,"max":1,"value":2},{"index":2,"min":1,"max":9,"value":-1},{"index":3,"min":20,"max":29,"value":0}])"},
                             {"Constant", R"([{"key":"VIP_VIEW_NEXT_BENEFIT","value":"3"}])"}});
    // Level 1 lies in the first two rows and the first one wins. A value of 0 or more is the limit
    // itself, so level 1 gives 2 and not 3; a negative one gives the level plus the constant, 2 +
    // 3 = 5 and 9 + 3 = 12. Level 15 is in no row and gives 0.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 5}, {9, 12}, {15, 0}, {20, 0}};
    for (const auto& [level, limit] : cases) EXPECT_EQ(UI::VipViewLimit(*rig.data.holder, level), limit) << level;
}

TEST_F(VipWindow, TheLevelUpPopupShowsBothIconsAndTheRewardsOfEveryLevelGained) {
    Engine::SceneObject* modal = hub->PushModal(UI::VipLevelUpPopup::TemplatePath);
    ASSERT_NE(modal, nullptr);
    auto* popup = modal->GetComponent<UI::VipLevelUpPopup>();
    // Both icons come from the levels passed here; the account itself is still at VIP 0.
    popup->Init(1, 3);
    AdvanceUnscaled(0.2f);
    ASSERT_NE(popup->BeforeIcon(), nullptr);
    ASSERT_NE(popup->AfterIcon(), nullptr);
    EXPECT_EQ(popup->BeforeIcon()->name(), "vip1");
    EXPECT_EQ(popup->AfterIcon()->name(), "vip3");
    EXPECT_EQ(sounds, std::vector<std::string>{UI::VipLevelUpPopup::kLevelUpSfx});
    EXPECT_EQ(modal->Find("LevelAfter")->GetComponent<Engine::Text>()->text, "3");
    // The starting level is left out and the final one counts: level 2 gives 2 diamonds and level
    // 3 gives 3, merged into a single entry of 5.
    const auto rewards = UI::VipLevelUpPopup::RewardsBetween(world->facade, 1, 3);
    ASSERT_EQ(rewards.size(), 1u) << "the diamonds of levels 2 and 3 in one";
    ASSERT_TRUE(rewards[0]->CRN.has_value());
    EXPECT_EQ(rewards[0]->CRN->amount, 5);
    EXPECT_EQ(popup->ValuIconGrid.ResolveComponent<UI::IconGrids::ValuIconGrid>(*modal)->GetTotalIconCount(), 1);
    EXPECT_TRUE(UI::VipLevelUpPopup::RewardsBetween(world->facade, 6, 9).empty()) << "levels without rows give nothing";
    ASSERT_TRUE(Click(*modal->Find("TouchArea")));
    AdvanceUnscaled(0.2f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
