// The tutorial's hero-card step over the hero inventory of the hub's manage tab, opened through
// the bottom menu as a player opens it, with the hub's own tutorial: the card it lifts, what a
// press on it does, and what it gives back however the chapter ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/hall/BoutiqueInventory.h"
#include "game/ui/hall/HallEnv.h"
#include "game/ui/hall/HeroCards.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace TutorialHubTest;
using UI::Boutique::BoutiqueInventory;

class HeroCardStep : public HubTutorialRig {
protected:
    struct DetailCall {
        std::string partyID;
        std::int32_t eid = -1;
    };
    std::vector<DetailCall> details;

    // The unit detail the cards open, recorded.
    void BindPorts() override {
        HubTutorialRig::BindPorts();
        Override<UI::Hall::HallEnv>([this](UI::Hall::HallEnv& h) {
            h.openUnitDetail = [this](const std::string& party, std::int32_t eid, const std::vector<std::int32_t>&) {
                details.push_back({party, eid});
            };
        });
    }

    // The manage tab through the bottom menu's tab, as a player selects it.
    BoutiqueInventory& OpenTab() {
        AdvanceUnscaled(0.5f);  // past the buttons' shared block
        Engine::SceneObject* bar = UI::FindDeep(*uiMainRoot, "BottomMenu_02");
        Engine::SceneObject* toggle = bar != nullptr ? bar->Find("Unit/Btn/TogglePanel/Toggle") : nullptr;
        EXPECT_TRUE(toggle != nullptr && Click(*toggle)) << "the manage tab's button is reached";
        AdvanceUnscaled(0.3f);
        auto* panel = dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel());
        auto* inv = panel != nullptr ? dynamic_cast<BoutiqueInventory*>(panel->ManageTab()) : nullptr;
        if (inv == nullptr) throw std::runtime_error("the manage tab holds no hero inventory");
        return *inv;
    }
    WorldEntity& Unit(const std::string& guid) { return HeroCards::Unit(rig.w(), guid); }
    std::int32_t Eid(const std::string& guid) { return Unit(guid).id().Value; }
    std::vector<std::string> GridGuids(const UI::CardSlots::UnitCardSlotGrid& grid) {
        return HeroCards::GridGuids(rig.w(), grid);
    }
    // The card of a unit as the grid shows it.
    Engine::SceneObject& CardOf(const UI::CardSlots::UnitCardSlotGrid& grid, const std::string& guid) {
        return HeroCards::CardOf(rig.w(), grid, guid);
    }
    void AddUnit(const std::string& guid, const std::string& typeID) { HeroCards::AddUnit(*rig.worldInst, guid, typeID); }
};

// Over the rarity-5 knights, whose cards the grid shows first: the first card of the hero in
// grid order is lifted over the chapter's board with the hand on it, its press runs the card's
// own action and puts the cell back at its index in the grid before the step goes on; a hero
// without a card aborts with its id.
TEST_F(HeroCardStep, LiftsTheFirstCardOfItsHeroAndPutsItBackAtThePress) {
    AddUnit("u-tut1", "KNIGHT_R5");
    AddUnit("u-tut2", "KNIGHT_R5");
    BoutiqueInventory& inv = OpenTab();
    Step();
    UI::CardSlots::UnitCardSlotGrid& grid = *inv.Grid();
    const std::vector<std::string> order = GridGuids(grid);
    const auto first = std::find_if(order.begin(), order.end(), [&](const std::string& g) {
        const WorldEntity& u = Unit(g);
        return u.worldGDUnit().GDUnit->id == "KNIGHT_R5";
    });
    ASSERT_NE(first, order.end());
    Engine::SceneObject* found = nullptr;
    for (const auto& [index, slot] : grid.GetCells())
        if (slot->GetUnitCard() && slot->GetUnitCard()->gameObject() == &CardOf(grid, *first)) found = slot->gameObject();
    ASSERT_NE(found, nullptr);
    Engine::SceneObject& cell = *found;
    Engine::SceneObject* cellParent = cell.parent();
    const std::size_t cellIndex = cell.GetSiblingIndex();

    struct Case {
        const char* unitID;
        std::string abort;  // empty: the step points
        bool endEarly;      // the chapter ends while the card is lifted
    };
    const std::vector<Case> cases = {
        {"KNIGHT_R5", "", false},
        {"KNIGHT_R5", "", true},
        {"NO_SUCH_UNIT", "Failed to find target unit card.\nTargetUnitID : NO_SUCH_UNIT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unitID) + (c.endEarly ? " ended early" : ""));
        // On the tutorial's board, on top of every screen of the hub.
        Engine::SceneObject& chapterObject = Child(ChapterBoard(), "Chapter");
        auto& chapter = chapterObject.AddComponent<ZR::Tutorial::M2TutorialChapter>();
        Engine::SceneObject& board = Child(chapterObject, "Board");
        Engine::SceneObject& step = Child(chapterObject, "Step", false);
        Engine::SceneObject& hand = step.AddChild(std::make_unique<Engine::SceneObject>("Hand"));
        hand.AddComponent<Engine::RectTransform>();
        hand.SetActive(false);
        auto& section = step.AddComponent<ZR::Tutorial::SelectUnitCardSection>();
        section.TargetBoard = Ref("../Board");
        section.Pointer = Ref("Hand");
        section.TargetUnitID = c.unitID;
        chapter.TutorialSections.push_back(Ref("Step"));
        std::vector<std::string> reasons;
        std::vector<bool> finished;
        chapter.Init("TUT_X", Toolkit());
        section.AbortedEvent.AddListener([&](const void*, const ZR::Tutorial::AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        chapter.ChapterFinishedEvent.AddListener([&](const void*, bool aborted) { finished.push_back(aborted); });
        chapter.Proceed();
        if (c.abort.empty()) {
            EXPECT_EQ(reasons, std::vector<std::string>{});
        }
        if (!c.abort.empty()) {
            EXPECT_EQ(reasons, std::vector<std::string>{c.abort});
            EXPECT_EQ(Errors(), std::vector<std::string>{c.abort}) << "the host shows the reason";
            EXPECT_EQ(cell.parent(), cellParent);
        } else if (c.endEarly) {
            EXPECT_EQ(cell.parent(), &board);
            chapter.TriggerChapterFinishedEvent(true);
            EXPECT_EQ(cell.parent(), cellParent) << "an early end gives the card back";
            EXPECT_EQ(cell.GetSiblingIndex(), cellIndex);
            ASSERT_TRUE(Click(CardOf(grid, *first)));
            EXPECT_EQ(finished, std::vector<bool>{true}) << "a later press reaches no step";
        } else {
            EXPECT_EQ(cell.parent(), &board);
            EXPECT_TRUE(hand.activeSelf());
            details.clear();
            ASSERT_TRUE(Click(CardOf(grid, *first)));
            EXPECT_EQ(finished, std::vector<bool>{false});
            EXPECT_EQ(cell.parent(), cellParent);
            EXPECT_EQ(cell.GetSiblingIndex(), cellIndex) << "the grid keeps its order";
            ASSERT_EQ(details.size(), 1u) << "the card's own action ran";
            EXPECT_EQ(details[0].eid, Eid(*first));
        }
        ChapterBoard().DestroyChild(chapterObject);
        Step();
    }
}

}  // namespace
