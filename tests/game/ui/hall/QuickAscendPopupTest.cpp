// The quick ascend popup over the fixture login, its sets given by a stand-in ascension service:
// the quick sets when there are any, else the recommended ones, all selected; the rows' toggles;
// the refusal with nothing selected; the growth question; the ascension of the selected rows
// only, after which the popup closes, the ascension tab starts again and the reward popup lists
// the new heroes before the returned gear.
#include <gtest/gtest.h>

#include "game/base/types/Valu.h"
#include "game/protocol/UnitReplies.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/HallRig.h"
#include "game/ui/hall/QuickAscendPopup.h"

namespace {

using UI::HallComponent::AscensionTabPanel;
using UI::QuickAscendPopup;
using World::Ascension::AscendableUnitSet;

// The sets a test gives; the ascensions asked for, answered by the test.
struct Sets {
    std::vector<AscendableUnitSet> quick, recommended;
    // One entry for each Ascend call, holding that call's whole list of sets. Its size therefore
    // counts requests, not rows: two rows ascended together still add one entry.
    std::vector<std::vector<AscendableUnitSet>> asked;
    // The reply handler of the latest Ascend. Each call overwrites it, so a test has to answer one
    // ascension before it asks for the next.
    World::Ascension::IAscensionService::Callback pending;
};

class StandInService final : public World::Ascension::IAscensionService {
public:
    explicit StandInService(World::WorldFacade& world, Sets& sets) : world_(world), sets_(sets) {}
    std::vector<AscendableUnitSet> GetQuickAscendableUnitSets(const std::vector<int32_t>&) override { return sets_.quick; }
    std::vector<AscendableUnitSet> GetRecommandAscendableUnitSets(const std::vector<int32_t>&) override { return sets_.recommended; }
    // Joins the materials in the order of the sets and leaves the base units out; an eid named by
    // two sets appears twice.
    std::vector<int32_t> GetMaterialUnitEids(const std::vector<AscendableUnitSet>& sets) override {
        std::vector<int32_t> out;
        for (const auto& s : sets) out.insert(out.end(), s.MaterialUnitEids.begin(), s.MaterialUnitEids.end());
        return out;
    }
    // Grown means a follow level above 1, checked on the materials and not on the base. An eid
    // without a living entity is passed over rather than counted as grown. With u-d02 at follow
    // level 3, the set {u-0001; u-d01, u-d02} gives true, while one whose materials are all at 1
    // gives false.
    bool IsGrownUnitInMaterialUnits(const std::vector<AscendableUnitSet>& sets) override {
        for (int32_t eid : GetMaterialUnitEids(sets))
            if (WorldEntity* e = ContextsExtensions::GetEntityWithId(world_.Context(), eid); e != nullptr && e->worldUnitFollowLevel().Value > 1)
                return true;
        return false;
    }
    void Ascend(const AscendableUnitSet& set, Callback callback) override { Ascend(std::vector<AscendableUnitSet>{set}, std::move(callback)); }
    // Changes nothing in the world and does not reply. The ascension stays open until the test
    // runs the kept callback, which lets it look at the popup and the request in between. The
    // single-set overload comes through here too, as a list of one.
    void Ascend(const std::vector<AscendableUnitSet>& sets, Callback callback) override {
        sets_.asked.push_back(sets);
        sets_.pending = std::move(callback);
    }

private:
    World::WorldFacade& world_;
    // Borrowed from the test fixture, so whatever a test puts in the lists is seen at the next
    // call, and whatever is asked can be read without reaching the service.
    Sets& sets_;
};

class QuickAscend : public HallTest::HallFixture {
protected:
    Sets sets;
    // The fixture's hook for supplying the service. The facade is dereferenced here, so the rig
    // must already have made it; the function passed in is not used.
    std::unique_ptr<World::Ascension::IAscensionService> MakeAscensionService(std::function<void()>) override {
        return std::make_unique<StandInService>(*rig.facade, sets);
    }
    std::int32_t Eid(const std::string& guid) { return Unit(guid).id().Value; }
    // Resolves the guids to eids at the moment of the call, so the three heroes must be in the
    // world by then.
    AscendableUnitSet Set(const char* base, const char* m0, const char* m1) { return {Eid(base), {Eid(m0), Eid(m1)}}; }
    // The popup from the ascension tab's quick-ascend button.
    QuickAscendPopup& Open(AscensionTabPanel*& tab) {
        // The tab is handed back through the parameter because the test still needs it once the
        // popup has closed.
        tab = &OpenTab<AscensionTabPanel>("Ascension");
        PressPart(*tab, "QuickAscendButton");
        auto* popup = dynamic_cast<QuickAscendPopup*>(hub->TopModal());
        // ASSERT macros need a function returning void, so a missing popup is reported by
        // throwing, which gtest turns into a failure of the running test.
        if (popup == nullptr) throw std::runtime_error("the quick ascend popup did not open");
        return *popup;
    }
    // Rows are parted by a space, and each material is followed by a comma, the last one included,
    // so a row reads "u-a01:u-a02,u-a03,on". A popup without rows gives an empty string.
    std::string Rows(QuickAscendPopup& popup) {
        std::string out;
        for (auto* row : popup.Rows()) {
            out += (out.empty() ? "" : " ") + GuidOf(row->BaseUnitEid()) + ":";
            for (std::int32_t m : row->MaterialUnitEids()) out += GuidOf(m) + ",";
            out += row->IsSelected() ? "on" : "off";
        }
        return out;
    }
};

TEST_F(QuickAscend, ShowsTheQuickSetsElseTheRecommendedOnesAllSelected) {
    struct Case {
        bool quick, recommended;
        const char* rows;
    };
    // In the first case both lists are filled, yet just the quick set is expected: the recommended
    // sets are a fallback and are not merged in.
    const Case cases[] = {
        {true, true, "u-a01:u-a02,u-a03,on"},
        {false, true, "u-0001:u-d01,u-d02,on u-a01:u-a02,u-a03,on"},
    };
    for (const Case& c : cases) {
        // Both lists are filled before the popup opens, and rewritten in each round so that
        // nothing is left from the round before.
        sets.quick = c.quick ? std::vector<AscendableUnitSet>{Set("u-a01", "u-a02", "u-a03")} : std::vector<AscendableUnitSet>{};
        sets.recommended = c.recommended ? std::vector<AscendableUnitSet>{Set("u-0001", "u-d01", "u-d02"), Set("u-a01", "u-a02", "u-a03")}
                                         : std::vector<AscendableUnitSet>{};
        AscensionTabPanel* tab = nullptr;
        QuickAscendPopup& popup = Open(tab);
        EXPECT_EQ(Rows(popup), c.rows) << c.quick;
        auto* row = popup.Rows().front();
        ASSERT_NE(row->BaseIcon(), nullptr);
        ASSERT_NE(row->ResultIcon(), nullptr);
        EXPECT_EQ(row->ResultIcon()->UnitID, "KNIGHT_R3") << "the recipe's result";
        EXPECT_EQ(row->MaterialIcons().size(), 2u);
        PressBack();
        Frame();
        EXPECT_EQ(hub->TopModal(), nullptr);
        // The next round opens the tab afresh, so the hall has to go as well as the popup.
        hub->ForceCloseAllMenusAndModals();
        Frame();
    }
}

TEST_F(QuickAscend, AscendsTheSelectedRowsOnlyAndListsTheNewHeroesBeforeTheGear) {
    sets.recommended = {Set("u-0001", "u-d01", "u-d02"), Set("u-a01", "u-a02", "u-a03")};
    // Makes the first set's materials count as grown, which is what brings up the growth question
    // below; the second set is left as it was.
    Unit("u-d02").ReplaceWorldUnitFollowLevel(3);
    AscensionTabPanel* tab = nullptr;
    QuickAscendPopup& popup = Open(tab);
    ASSERT_EQ(popup.Rows().size(), 2u);
    // Both rows off: nothing to ascend.
    for (auto* row : popup.Rows()) {
        ASSERT_TRUE(Click(*row->gameObject()->Find("Toggle")));
        AdvanceUnscaled(0.3f);
    }
    EXPECT_EQ(Rows(popup), "u-0001:u-d01,u-d02,off u-a01:u-a02,u-a03,off");
    toasts.clear();
    PressPart(popup, "Box/AscendButton");
    // The refusal is a toast, given before the service is reached, as the empty request list
    // confirms.
    EXPECT_EQ(toasts, std::vector<std::string>{"Ascension_SystemPopup_NeedBasecard"});
    EXPECT_TRUE(sets.asked.empty());
    // The first row (its material grown) asks first; the second alone does not.
    ASSERT_TRUE(Click(*popup.Rows().front()->gameObject()->Find("Toggle")));
    AdvanceUnscaled(0.3f);
    PressPart(popup, "Box/AscendButton");
    EXPECT_NE(dynamic_cast<UI::MsgPopup*>(hub->TopModal()), nullptr) << "the growth question";
    EXPECT_TRUE(sets.asked.empty());
    // Backing out of the question declines it: nothing is sent, and the popup below keeps its rows
    // with the first still on and the second off.
    PressBack();
    Frame();
    // Swaps the selection: the first row goes off and the second, off since the start, comes on.
    ASSERT_TRUE(Click(*popup.Rows().front()->gameObject()->Find("Toggle")));
    ASSERT_TRUE(Click(*popup.Rows().back()->gameObject()->Find("Toggle")));
    AdvanceUnscaled(0.3f);
    PressPart(popup, "Box/AscendButton");
    ASSERT_EQ(sets.asked.size(), 1u);
    EXPECT_EQ(sets.asked[0], std::vector<AscendableUnitSet>{Set("u-a01", "u-a02", "u-a03")});

    ZR::Res::UnitAscendV2 res;
    // The reply is made up freely and need not match the one set asked for. Two results are given
    // so that both heroes must come ahead of the gear in the reward list.
    res.results = {{"u-a01", "KNIGHT_R3", {}}, {"u-0001", "KNIGHT_R3", {}}};
    ZR::Res::AddValuResult gear;
    gear.valuObj = ZR::Types::Valu::ValuObj::CreateValuITM("GP_SMALL", 1);
    res.matUnitEquipGears = {gear};
    // Runs the popup's reply handler directly, in place of a server answer; the frame and the half
    // second after it let the popup close.
    sets.pending(res);
    Frame();
    AdvanceUnscaled(0.5f);
    EXPECT_NE(hub->TopModal(), static_cast<UI::ModalUI*>(&popup)) << "the popup closes";
    EXPECT_EQ(tab->GetBaseUnitEid(), -1) << "the tab starts again";
    ASSERT_EQ(rewards.popups.size(), 1u);
    std::vector<std::string> listed;
    // An entry without a value is listed as "?", so it shows up in the comparison instead of being
    // dereferenced.
    for (const auto& r : rewards.popups[0].results) listed.push_back(r.valuObj != nullptr ? r.valuObj->GetTypeNameInCategory() : "?");
    EXPECT_EQ(listed, (std::vector<std::string>{"KNIGHT_R3", "KNIGHT_R3", "GP_SMALL"}));
}

}  // namespace
