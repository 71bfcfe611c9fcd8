// The hall's tab toggles over the fixture login: the hall opens on its ascension tab, a press on
// each toggle shows that tab's panel alone and puts its title in the subtitle, and the back key closes
// the hall.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/hall/Hall.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Hall::Hall;

class HallTabs : public BattleScreenTest::ScreenFixture {
protected:
    Hall& Open() {
        Engine::SceneObject* root = hub->PushMenu(std::string(Hall::kTemplate));
        Hall* hall = root != nullptr ? root->GetComponent<Hall>() : nullptr;
        if (hall == nullptr) throw std::runtime_error("the hall template holds no hall");
        Frame();
        AdvanceUnscaled(0.5f);
        return *hall;
    }
    static bool On(Hall& hall, const Engine::ObjectRef& ref) {
        Engine::SceneObject* o = ref.Resolve(*hall.gameObject());
        return o != nullptr && o->activeInHierarchy();
    }
    static std::string SubTitle(Hall& hall) {
        // The rig's texts are their ids.
        return hall.SubTitleText.Resolve(*hall.gameObject())->GetComponent<Engine::Text>()->text;
    }
    // The panels shown, in the order ascension, reset, decomposition, soul extraction.
    static std::string Shown(Hall& hall) {
        std::string out;
        for (const Engine::ObjectRef* p :
             {&hall.AscensionTabPanel, &hall.ResetTabPanel, &hall.DecompositionTabPanel, &hall.SoulExtractionTabPanel})
            out += On(hall, *p) ? '1' : '0';
        return out;
    }
};

TEST_F(HallTabs, EachToggleShowsItsPanelAloneAndNamesItTheBackKeyCloses) {
    Hall& hall = Open();
    EXPECT_EQ(Shown(hall), "1000");
    EXPECT_EQ(SubTitle(hall), "Ascension_Name_Combination");

    struct Case {
        Engine::ObjectRef Hall::* toggle;
        const char* shown;
        const char* title;
    };
    // The ascension tab last: coming back to the first tab after the others.
    const Case cases[] = {{&Hall::ResetTabToggle, "0100", "Ascension_Name_Reset"},
                          {&Hall::DecompositionTabToggle, "0010", "ASCENSION_DISASSEMBLE_TITLE"},
                          {&Hall::SoulExtractionTabToggle, "0001", "ASCENSION_LEGEND_DISASSEMBLE_TITLE"},
                          {&Hall::AscensionTabToggle, "1000", "Ascension_Name_Combination"}};
    for (const Case& c : cases) {
        Engine::SceneObject* toggle = (hall.*c.toggle).Resolve(*hall.gameObject());
        ASSERT_NE(toggle, nullptr);
        const Engine::SceneObject* touch = toggle->Find("TogglePanel/Touch");
        ASSERT_TRUE(Click(touch != nullptr ? *touch : *toggle)) << c.title;
        AdvanceUnscaled(0.3f);
        EXPECT_EQ(Shown(hall), c.shown) << c.title;
        EXPECT_EQ(SubTitle(hall), c.title);
    }

    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr) << "the back key closes the hall";
}

}  // namespace
