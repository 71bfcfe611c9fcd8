// The dungeon lobbies' effect window and random reward popup on the hub: one row per row model
// up to the window's rows, the level panel only where asked, a row of an unknown icon pool with
// its texts and no icon, and the reward popup's name and rewards; the back key closes both.
#include <gtest/gtest.h>

#include "game/base/types/Valu.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/grids/IconGrids.h"
#include "platform/engine/UIControls.h"

namespace {

class DungeonCommons : public UITest::HubFixture {
protected:
    // The extra package is there for the row icons: the test expects an icon object for the row
    // with the ICONIMAGE pool.
    std::vector<std::string> ExtraPackages() const override { return {"ui_image"}; }
    void SetUp() override {
        // The text is a pattern whose {0} takes the row's level, so level 3 reads "Lv.3". It is
        // added before the base sets up the hub.
        texts.Add("LEVEL", "Lv.{0}");
        HubFixture::SetUp();
    }
    // Init fills the window right after the push, and time passes only then, so the rows are read
    // in their settled state. Returns null when the modal or its component is missing.
    UI::M1DungeonEffectWindow* OpenWindow(const UI::DungeonCommonModel& model) {
        Engine::SceneObject* o = hub->PushModal("Dungeon/DungeonBuffNuffPopupNew");
        auto* window = o != nullptr ? o->GetComponent<UI::M1DungeonEffectWindow>() : nullptr;
        if (window != nullptr) window->Init(model);
        AdvanceUnscaled(0.4f);
        return window;
    }
    // The path is relative to the row and has to lead to an object with a Text; neither step is
    // checked.
    static std::string TextOf(Engine::SceneObject& row, const char* path) { return row.Find(path)->GetComponent<Engine::Text>()->text; }
};

// Every row gets the same icon path, so the pool type alone decides whether an icon appears. The
// description follows from the name: "Fury" gives "Fury effect".
UI::DungeonRowModel Row(const std::string& name, const std::string& pool, int level, bool showLevel) {
    UI::DungeonRowModel r;
    r.EffectName = name;
    r.EffectDesc = name + " effect";
    r.PoolType = pool;
    r.EffectIconPrefabPath = "Unit/knight_a";
    r.EffectLevel = level;
    r.IsShowinLevelPanelRequired = showLevel;
    return r;
}

TEST_F(DungeonCommons, TheEffectWindowShowsOneRowPerModelUpToItsRows) {
    UI::DungeonCommonModel model;
    model.TitleName = "ABYSS_BUFF_LIST";
    // One model more than the window has rows, so "C" is left out without an error. "Ward" joins
    // an unknown pool with a hidden level panel.
    model.EffectRowModelViews = {Row("Fury", "ICONIMAGE", 3, true), Row("Ward", "NOPOOL", 1, false), Row("A", "ICONIMAGE", 1, true),
                                 Row("B", "ICONIMAGE", 1, true), Row("C", "ICONIMAGE", 1, true)};
    UI::M1DungeonEffectWindow* window = OpenWindow(model);
    ASSERT_NE(window, nullptr);
    const auto rows = window->Rows();
    ASSERT_EQ(rows.size(), 4u);
    for (auto* r : rows) EXPECT_TRUE(r->gameObject()->activeSelf()) << "five models for four rows: the first four";
    Engine::SceneObject& fury = *rows[0]->gameObject();
    EXPECT_EQ(TextOf(fury, "Title"), "Fury");
    EXPECT_EQ(TextOf(fury, "Desc"), "Fury effect");
    EXPECT_TRUE(fury.Find("LevelPanel")->activeSelf());
    EXPECT_EQ(TextOf(fury, "LevelPanel/Level"), "Lv.3");
    Engine::SceneObject& ward = *rows[1]->gameObject();
    EXPECT_FALSE(ward.Find("LevelPanel")->activeSelf());
    EXPECT_EQ(TextOf(ward, "Title"), "Ward") << "a row without a known pool still shows its texts";
    // Rows() gives a more general type, and the cast is valid as long as this window's rows are
    // M1EffectRow. The known pool on the next line shows that a null icon comes from the pool and
    // not from the path.
    EXPECT_EQ(static_cast<UI::DungeonEffectWindowComponents::M1EffectRow*>(rows[1])->IconObject(), nullptr);
    EXPECT_NE(static_cast<UI::DungeonEffectWindowComponents::M1EffectRow*>(rows[0])->IconObject(), nullptr);
    EXPECT_EQ(window->gameObject()->Find("Panel/TitleText")->GetComponent<Engine::Text>()->text, "ABYSS_BUFF_LIST");
    PressBack();
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

TEST_F(DungeonCommons, AModelWithoutRowsShowsTheTitleAlone) {
    UI::DungeonCommonModel model;
    model.TitleName = "CLASH_DEBUFF_LIST";
    UI::M1DungeonEffectWindow* window = OpenWindow(model);
    ASSERT_NE(window, nullptr);
    // The rows belong to the window and exist without models; those not needed are switched off,
    // not removed.
    for (auto* r : window->Rows()) EXPECT_FALSE(r->gameObject()->activeSelf());
}

TEST_F(DungeonCommons, TheRandomRewardPopupShowsTheBundlesNameAndRewards) {
    // Pushed and filled directly, so no item queries are needed; the way from a bundle's icon to
    // this popup is tested with the clash lobby.
    Engine::SceneObject* o = hub->PushModal("Dungeon/DungeonRandomRewardPopup");
    ASSERT_NE(o, nullptr);
    auto* popup = o->GetComponent<UI::DungeonCommon::DungeonRandomRewardPopup>();
    ASSERT_NE(popup, nullptr);
    ZR::Types::Valu::ValuObj gold, item;
    // The category names the member that is filled, so the two have to be set together.
    gold.category = "CRN";
    gold.CRN = ZR::Types::Valu::ValuCRN{"gold", 100};
    item.category = "CRN";
    item.CRN = ZR::Types::Valu::ValuCRN{"crystal", 5};
    popup->Initialized("ITMN_RBD_1", {gold, item});
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(o->Find("Panel/Name")->GetComponent<Engine::Text>()->text, "ITMN_RBD_1");
    auto* grid = o->Find("Panel/RewardIconGrid")->GetComponent<UI::IconGrids::ValuIconGrid>();
    ASSERT_NE(grid, nullptr);
    // Both rewards are of category CRN but stay two entries: they aren't merged by category.
    EXPECT_EQ(grid->ValuObjs().size(), 2u);
    PressBack();
    AdvanceUnscaled(0.4f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
