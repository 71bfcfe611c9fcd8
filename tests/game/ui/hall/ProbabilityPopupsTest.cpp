// The odds popups over the fixture game data (the rig's texts show their ids), opened by the guide buttons of the hall's tabs and
// of the train station: the percentages, the rows in grade order with each group's chance shared
// among its values, the combination rows of the random recipes only, a hero row's info (its unit
// made for it and gone with the info) and a soul row's item detail.
#include <gtest/gtest.h>

#include "contexts/WorldEntityIndices.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/hall/HallRig.h"
#include "game/ui/hall/ProbabilityPopups.h"
#include "game/ui/hall/SoulExtractionTab.h"
#include "game/ui/hall/TempleUpgrade.h"
#include "game/ui/icons/Icon.h"

namespace {

class ProbabilityPopups : public HallTest::HallFixture {
protected:
    std::vector<std::string> details;

    void BindPorts() override {
        HallFixture::BindPorts();
        Override<UI::Hall::HallEnv>([this](UI::Hall::HallEnv& h) {
            h.openItemDetail = [this](const ZR::Types::Valu::ValuObj& item) -> UI::ModalUI* {
                details.push_back(item.ITM ? item.ITM->itemID : "?");
                return nullptr;
            };
        });
    }
    // The popup a guide button of a hall tab opens.
    template <class Popup>
    Popup* Guide(const std::string& tab) {
        if (tab == "SoulExtraction") OpenTab<UI::HallComponent::SoulExtractionTabPanel>(tab);
        else OpenTab<UI::HallComponent::AscensionTabPanel>(tab);
        auto* hall = dynamic_cast<UI::Hall::Hall*>(hub->TopMenu());
        Engine::SceneObject* guide =
            hall != nullptr ? hall->gameObject()->Find(PanelPath(tab) + "/GuideButton") : nullptr;
        if (guide == nullptr || !Press(*guide)) return nullptr;
        AdvanceUnscaled(0.5f);
        return dynamic_cast<Popup*>(hub->TopModal());
    }
    // Each row as "<kind> <text>|<percentage>".
    static std::vector<std::string> Rows(const UI::ProbabilityPopupBase& popup) {
        std::vector<std::string> out;
        for (Engine::SceneObject* row : popup.Rows()) {
            auto text = [row](const char* path) {
                Engine::SceneObject* o = row->Find(path);
                auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr;
                return t != nullptr ? t->text : std::string("-");
            };
            if (row->GetComponent<UI::ProbabilityGradeRow>() != nullptr) out.push_back("grade " + text("GradeText") + "|" + text("ProbText"));
            else if (row->GetComponent<UI::AscensionProbabilityPopupWillRow>() != nullptr)
                out.push_back("will " + text("ItemNameText") + "|" + text("ProbText"));
            else if (row->GetComponent<UI::CombinationProbabilityPopupFamilyRow>() != nullptr) out.push_back("family " + text("UnitNameText"));
            else if (row->GetComponent<UI::CombinationProbabilityPopupTypeRow>() != nullptr)
                out.push_back("type " + text("TypeText") + "|" + text("ProbText"));
            else if (auto* unit = row->GetComponent<UI::CombinationProbabilityPopupRow>()) out.push_back("unit " + unit->Unit()->id);
            else if (auto* gacha = row->GetComponent<UI::GachaProbabilityPopupRow>())
                out.push_back("hero " + gacha->Unit()->id + "|" + text("ProbText"));
            else out.push_back("?");
        }
        return out;
    }
    // A click on the pooled icon of a row.
    bool ClickIcon(Engine::SceneObject& row, const char* slot) {
        Engine::SceneObject* s = row.Find(slot);
        auto* icon = s != nullptr ? s->GetComponentInChildren<UI::Icons::Icon>(false) : nullptr;
        Engine::SceneObject* touch = icon != nullptr ? icon->gameObject()->Find("TouchPanel") : nullptr;
        const bool reached = touch != nullptr && Click(*touch);
        AdvanceUnscaled(0.3f);
        return reached;
    }
};

TEST_F(ProbabilityPopups, APercentageHasAtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double fraction;
        const char* text;
    };
    const Case cases[] = {{0.025, "2.5%"}, {1.0, "100%"}, {1.0 / 3.0, "33.33%"}, {0.03, "3%"},     {0.03 / 4, "0.75%"},
                          {0.0, "0%"},     {0.88, "88%"},  {0.44, "44%"},       {0.00005, "0.01%"}, {0.00004, "0%"}};
    for (const Case& c : cases) EXPECT_EQ(UI::ProbabilityPercentText(c.fraction), c.text) << c.fraction;
}

TEST_F(ProbabilityPopups, TheSoulOddsListTheGroupsByGradeEachSharedAmongItsItems) {
    auto* popup = Guide<UI::AscensionProbabilityPopup>("SoulExtraction");
    ASSERT_NE(popup, nullptr);
    // The table lists the legendary group, then the transcendent one, then the mythic one.
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"grade GRADE_TRANSCEND0|3%", "will Transcendent soul|3%", "grade GRADE_MYTHIC|9%",
                                                       "will Mythic soul|9%", "grade GRADE_LEGENDARY|88%", "will Soul of valour|44%",
                                                       "will Soul of the bulwark|44%"}));
    EXPECT_FALSE(Shown(*popup, "Box/EmptyText"));
    // A soul row's icon opens the item's detail.
    ASSERT_TRUE(ClickIcon(*popup->Rows()[1], "ItemIconSlot"));
    EXPECT_EQ(details, std::vector<std::string>{"SOUL_TRANSCEND_A"});
    const std::size_t modals = hub->ModalStack().size();
    PressBack();
    Frame();
    EXPECT_EQ(hub->ModalStack().size(), modals - 1) << "the back key closes it";
}

TEST_F(ProbabilityPopups, TheCombinationOddsListOnlyTheRandomRecipesAndAHeroRowOpensItsInfo) {
    auto* popup = Guide<UI::CombinationProbabilityPopup>("Ascension");
    ASSERT_NE(popup, nullptr);
    // The knight's fixed recipe adds nothing; the priest's random one its two outcomes.
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"family FAMN_PRIEST", "type PROPENSITY_TYPE_A_NAME|75%", "unit KNIGHT_R3", "type PROPENSITY_TYPE_A_NAME|25%",
                                                       "unit KNIGHT_R5"}));
    ASSERT_TRUE(ClickIcon(*popup->Rows()[4], "UnitIconSlot"));
    auto* info = dynamic_cast<UI::Temple::UpgradeCompleted*>(hub->TopModal());
    ASSERT_NE(info, nullptr) << "the hero's info over the popup";
    WorldEntity* made = ContextsExtensions::GetEntityWithId(rig.w(), info->UnitEid());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->worldGDUnit().GDUnit->id, "KNIGHT_R5");
    EXPECT_FALSE(made->hasWorldUnitGuid()) << "a unit made for the info, not the player's";
    EXPECT_EQ(TextAt(*info, "Box/TitleText"), "POPUP_CHARACTER_INFO_TITLE");
    PressBack();
    Frame();
    EXPECT_TRUE(made->isWorldDestroyed()) << "closing the info destroys its unit";
    EXPECT_EQ(dynamic_cast<UI::CombinationProbabilityPopup*>(hub->TopModal()), popup);
}

TEST_F(ProbabilityPopups, ATrainsGuideShowsItsGroupsWithTheirHeroes) {
    Engine::SceneObject* station = hub->PushMenu("VillageStation/VillageStation");
    ASSERT_NE(station, nullptr);
    Frame();
    AdvanceUnscaled(0.5f);
    Engine::SceneObject* normal = station->Find("Trains/TrainNormal/GuideButton");
    ASSERT_NE(normal, nullptr);
    ASSERT_TRUE(normal->activeInHierarchy());
    ASSERT_TRUE(Click(*normal));
    AdvanceUnscaled(0.5f);
    auto* popup = dynamic_cast<UI::GachaProbabilityPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"grade GRADE_RARE|100%", "hero KNIGHT_R1|100%"}));
    EXPECT_FALSE(Shown(*popup, "Box/EmptyText"));
}

}  // namespace
