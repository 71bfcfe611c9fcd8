// The train station's popups over the fixture login. The pickup train's hero choice, initialised
// as the pickup train does with three epic candidates (a royal knight, a port archer, a baz
// priest): the region filter narrows the grid and keeps the choice, the select button sends a new
// choice and adopts it on the reply, sends nothing for the hero chosen already or for none, and
// the popup closes by itself at the end of the pickup window. The region train's region choice
// over a menu per region: the toggles' states by their rules, an open region chosen without a
// call, an inactive one asking first and opened with the call on the confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/gamedata/UnitRecords.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/base/gamedata/ShopRecords.h"
#include "game/ui/village/PickupSelectPopup.h"
#include "game/ui/village/RegionChangePopups.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::Village::TrainStation::TrainStationUnitSelectPopup;
using GameData::JsonObject::Unit;

class PickupSelect : public BattleScreenTest::ScreenFixture {
protected:
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::FrameEnv>([this](UI::FrameEnv& e) { e.world = rig.facade.get(); });
    }
    std::vector<std::string> chosen;
    TrainStationUnitSelectPopup* Open(double expiresIn = 3600) {
        Engine::SceneObject* o = hub->PushModal(TrainStationUnitSelectPopup::kTemplate);
        auto* p = o != nullptr ? o->GetComponent<TrainStationUnitSelectPopup>() : nullptr;
        if (p == nullptr) return nullptr;
        const auto* data = rig.f().GameData();
        std::vector<const Unit*> units;
        for (const char* id : {"KNIGHT_R3", "ARCHER_R1", "PRIEST_R1"}) units.push_back(data->Get<Unit>(id));
        p->Initialize(units, rig.f().GameTime() + expiresIn, 3, 5, [this](const std::string& id) { chosen.push_back(id); });
        Frame();
        AdvanceUnscaled(0.5f);
        return p;
    }
    TrainStationUnitSelectPopup* Popup() { return dynamic_cast<TrainStationUnitSelectPopup*>(hub->TopModal()); }
    std::vector<std::string> Shown(TrainStationUnitSelectPopup* p) {
        std::vector<std::string> out;
        for (auto* icon :
             p->gameObject()->Find("Main/GridArea/Grid")->GetComponentsInChildren<UI::Icons::UnitIcon>(false))
            out.push_back(icon->UnitID);
        std::sort(out.begin(), out.end());
        return out;
    }
    Engine::SceneObject* IconOf(TrainStationUnitSelectPopup* p, const std::string& unitID) {
        for (auto* icon :
             p->gameObject()->Find("Main/GridArea/Grid")->GetComponentsInChildren<UI::Icons::UnitIcon>(false))
            if (icon->UnitID == unitID) return icon->gameObject();
        return nullptr;
    }
    std::string Pickup() { return rig.w().hasWorldGachaPickup() ? rig.w().worldGachaPickup().UnitID : std::string(); }
    bool Filter(TrainStationUnitSelectPopup* p, const char* region) {
        const bool hit = Click(*p->gameObject()->Find(std::string("Main/RegionFilter/") + region));
        Frame();
        return hit;
    }
    std::string Toast() {
        Engine::SceneObject* toast = UI::FindDeep(*hub->gameObject(), "ToastMessage");
        auto* t = toast != nullptr ? toast->GetComponent<UI::ToastMessage>() : nullptr;
        return t != nullptr ? t->shownText() : std::string();
    }
};

TEST_F(PickupSelect, TheFilterNarrowsTheGridAndKeepsTheChoiceWhichTheSelectButtonSendsAndAdopts) {
    TrainStationUnitSelectPopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Shown(p), (std::vector<std::string>{"ARCHER_R1", "KNIGHT_R3", "PRIEST_R1"}));
    EXPECT_EQ(p->SelectedUnitID(), "KNIGHT_R3") << "the fixture account's pickup hero";
    EXPECT_EQ(p->gameObject()->Find("Main/MainIconBase")->childCount(), 1u) << "the chosen hero's icon";
    ASSERT_TRUE(Click(*IconOf(p, "ARCHER_R1")));
    Frame();
    EXPECT_EQ(p->SelectedUnitID(), "ARCHER_R1");

    // A port filter keeps the archer; a filter no candidate belongs to empties the grid and keeps
    // the choice.
    ASSERT_TRUE(Filter(p, "PORT"));
    EXPECT_EQ(Shown(p), std::vector<std::string>{"ARCHER_R1"});
    ASSERT_TRUE(Filter(p, "DEL"));
    EXPECT_TRUE(Shown(p).empty());
    EXPECT_EQ(p->SelectedUnitID(), "ARCHER_R1");

    ASSERT_TRUE(Press(*p->gameObject()->Find("Main/SelectButton")));
    ASSERT_EQ(Sent(), std::vector<std::string>{"gacha/setPickupUnitID"});
    EXPECT_EQ(SentCall(0).request.at("unitID"), "ARCHER_R1");
    EXPECT_EQ(Popup(), p) << "open until the reply";
    Answer();
    Frame();
    EXPECT_EQ(Pickup(), "ARCHER_R1");
    EXPECT_EQ(chosen, std::vector<std::string>{"ARCHER_R1"});
    EXPECT_EQ(Popup(), nullptr);

    // The hero chosen already: closed, nothing sent.
    p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->SelectedUnitID(), "ARCHER_R1");
    ASSERT_TRUE(Press(*p->gameObject()->Find("Main/SelectButton")));
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PickupSelect, ARefusalKeepsThePopupNoChoiceToastsAndTheWindowsEndClosesIt) {
    TrainStationUnitSelectPopup* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Click(*IconOf(p, "PRIEST_R1")));
    Frame();
    ASSERT_TRUE(Press(*p->gameObject()->Find("Main/SelectButton")));
    ASSERT_EQ(Sent().size(), 1u);
    Answer("{}", "GACHA_PICKUP_INVALID_UNIT");
    Frame();
    EXPECT_EQ(Popup(), p) << "a refusal leaves the popup open";
    EXPECT_EQ(Pickup(), "KNIGHT_R3");
    EXPECT_TRUE(chosen.empty());
    PressBack();
    Frame();
    EXPECT_EQ(Popup(), nullptr);

    // No hero chosen: the toast, nothing sent.
    rig.w().ReplaceWorldGachaPickup("");
    p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Press(*p->gameObject()->Find("Main/SelectButton")));
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(Toast() == "TOASTMSG_GACHA_PICK_UP_NO_CHANGE" || Toast() == "No hero was chosen") << Toast();
    EXPECT_EQ(Popup(), nullptr);

    // A window that has ended closes the popup at its first frame.
    ASSERT_NE(Open(-1.0), nullptr);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(Toast() == "TOASTMSG_INFO_UPDATE_TIME" || Toast() == "The schedule changed.") << Toast();
}

// ---- the region train's region choice ----

using UI::Village::TrainStation::ERegionSelectState;
using UI::Village::TrainStation::TrainRegionChangeConfirmPopup;
using UI::Village::TrainStation::TrainRegionChangePopup;

TEST(StationRules, ARegionTogglesStateIsTheFirstRuleThatHolds) {
    using UI::Village::TrainStation::RegionToggleState;
    struct Case {
        const char *menu, *scheduled, *selected;
        bool opened;
        ERegionSelectState state;
    };
    const Case cases[] = {{"PORT", "PORT", "PORT", false, ERegionSelectState::ACTIVE_SELECT},
                          {"PORT", "PORT", "ROYAL", false, ERegionSelectState::ACTIVE_UNSELECT},
                          {"ROYAL", "PORT", "ROYAL", false, ERegionSelectState::ACTIVE_SELECT},
                          {"DEL", "PORT", "ROYAL", true, ERegionSelectState::ACTIVE_UNSELECT},
                          {"DEL", "PORT", "ROYAL", false, ERegionSelectState::INACTIVE}};
    for (const Case& c : cases) EXPECT_EQ(RegionToggleState(c.menu, c.scheduled, c.selected, c.opened), c.state) << c.menu;
}

class RegionChange : public PickupSelect {
protected:
    std::vector<std::unique_ptr<GameData::JsonObject::GachaMenu>> menus;
    std::vector<std::string> finished;
    ZR::GameOpera::JsonObject::ContOpenInst inst;
    void SetUp() override {
        PickupSelect::SetUp();
        // A menu per region, listed out of order.
        for (const char* r : {"OUTLAW", "ROYAL", "PORT", "UNDERDOG", "DEL", "BAZ", "GOLDENDRAGON"}) {
            auto m = std::make_unique<GameData::JsonObject::GachaMenu>();
            m->id = std::string("GM_R_") + r;
            m->trainType = "REGION_TRAIN";
            m->region = r;
            menus.push_back(std::move(m));
        }
        inst.openID = "GDGachaRegionOpen@r#2";
        inst.edT = rig.f().GameTime() + 3600;
    }
    TrainRegionChangePopup* Open() {
        Engine::SceneObject* o = hub->PushModal(TrainRegionChangePopup::kTemplate);
        auto* p = o != nullptr ? o->GetComponent<TrainRegionChangePopup>() : nullptr;
        if (p == nullptr) return nullptr;
        std::vector<const GameData::JsonObject::GachaMenu*> list;
        for (const auto& m : menus) list.push_back(m.get());
        p->Initialize(inst, nullptr, list, "ROYAL", [this](const std::string& r) { finished.push_back(r); });
        Frame();
        AdvanceUnscaled(0.5f);
        return p;
    }
    static ERegionSelectState StateOf(TrainRegionChangePopup* p, GameEnums::Region r) { return p->Toggle(r)->m_eSelectState; }
    bool Tap(TrainRegionChangePopup* p, const char* region) {
        const bool hit = Click(*p->gameObject()->Find(std::string("Box/Toggles/") + region));
        Frame();
        AdvanceUnscaled(0.5f);
        return hit;
    }
};

TEST_F(RegionChange, AnOpenRegionIsChosenWithoutACallAndAnInactiveOneOpensOnTheConfirmation) {
    // The port menu was opened in this window, the baz menu in an earlier one.
    rig.w().ReplaceWorldGachaRegionOpen(inst.openID, std::vector<std::string>{"GM_R_PORT"}, "");
    TrainRegionChangePopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(StateOf(p, GameEnums::Region::ROYAL), ERegionSelectState::ACTIVE_SELECT);
    EXPECT_EQ(StateOf(p, GameEnums::Region::PORT), ERegionSelectState::ACTIVE_UNSELECT);
    EXPECT_EQ(StateOf(p, GameEnums::Region::DEL), ERegionSelectState::INACTIVE);
    Engine::SceneObject* del = p->gameObject()->Find("Box/Toggles/DEL");
    EXPECT_TRUE(del->Find("InactiveCover")->activeSelf());
    EXPECT_EQ(del->Find("InfoText")->GetComponent<Engine::Text>()->text, "100") << "the opening price";
    EXPECT_TRUE(p->gameObject()->Find("Box/Toggles/PORT/TimeIcon")->activeSelf());

    // An open region: chosen at once, nothing sent.
    ASSERT_TRUE(Tap(p, "PORT"));
    EXPECT_EQ(p->SelectedRegion(), "PORT");
    EXPECT_EQ(StateOf(p, GameEnums::Region::ROYAL), ERegionSelectState::ACTIVE_UNSELECT);
    EXPECT_EQ(StateOf(p, GameEnums::Region::PORT), ERegionSelectState::ACTIVE_SELECT);
    EXPECT_TRUE(Sent().empty());

    // An inactive one asks first; cancelling leaves it inactive.
    ASSERT_TRUE(Tap(p, "DEL"));
    auto* confirm = dynamic_cast<TrainRegionChangeConfirmPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopModal(), p);
    EXPECT_EQ(StateOf(p, GameEnums::Region::DEL), ERegionSelectState::INACTIVE);
    EXPECT_TRUE(Sent().empty());

    // Confirmed: the call, then the region is open and chosen.
    ASSERT_TRUE(Tap(p, "DEL"));
    confirm = dynamic_cast<TrainRegionChangeConfirmPopup*>(hub->TopModal());
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(Press(*confirm->gameObject()->Find("Box/ConfirmButton")));
    Frame();
    ASSERT_EQ(Sent(), std::vector<std::string>{"gacha/gachaOpenRegionMenu"});
    EXPECT_EQ(SentCall(0).request.at("regionOpenID"), inst.openID);
    EXPECT_EQ(SentCall(0).request.at("menuID"), "GM_R_DEL");
    Answer(R"({"regionOpenID": "GDGachaRegionOpen@r#2", "menuIDs": ["GM_R_PORT", "GM_R_DEL"], "lastSelMenuID": "GM_R_DEL"})");
    Frame();
    EXPECT_EQ(rig.w().worldGachaRegionOpen().MenuIDs, (std::vector<std::string>{"GM_R_PORT", "GM_R_DEL"}));
    EXPECT_EQ(p->SelectedRegion(), "DEL");
    EXPECT_EQ(StateOf(p, GameEnums::Region::DEL), ERegionSelectState::ACTIVE_SELECT);

    // Closing hands the chosen region to the train.
    PressBack();
    Frame();
    EXPECT_EQ(finished, std::vector<std::string>{"DEL"});
}

TEST_F(RegionChange, ARegionOpenedInAnEarlierWindowIsInactiveAgain) {
    rig.w().ReplaceWorldGachaRegionOpen("GDGachaRegionOpen@r#1", std::vector<std::string>{"GM_R_PORT"}, "");
    TrainRegionChangePopup* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(StateOf(p, GameEnums::Region::PORT), ERegionSelectState::INACTIVE);
}

}  // namespace
