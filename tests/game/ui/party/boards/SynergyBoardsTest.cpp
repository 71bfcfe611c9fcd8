// Region effect boards (top effects by count, icon grades, the description on a click) and the
// talent synergy board and icon list.
#include "game/ui/party/boards/SynergyBoards.h"

#include <gtest/gtest.h>

#include "game/ui/party/boards/BoardsFixture.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using namespace BoardsTest;
using UI::Party::RegionEffectBoard;
using UI::Party::RegionEffectPanel;

// Heroes with chosen synergies are counted against thresholds, and the tests read back which
// panels, cells or icons result. Heroes sets up the units and the threshold lists, Ids gives the
// unit ids that go into a board's Init, and every further Init refills the same board. This struct
// builds a region effect board with a chosen number of panels and turns the visible ones into
// values that can be compared; the canvas owns the objects, so it must outlive the struct. The
// talent board and the icon list are built directly in their tests.
struct RegionBoard {
    explicit RegionBoard(Engine::SceneObject& canvas, int panels) {
        Engine::SceneObject& root = Box(canvas, "RegionEffectBoard", 0, 0);
        board = &root.AddComponent<RegionEffectBoard>();
        for (int i = 0; i < panels; ++i) {
            Engine::SceneObject& p = Box(root, "Panel" + std::to_string(i), -300.0f + 200.0f * static_cast<float>(i), 0, true);
            auto& panel = p.AddComponent<RegionEffectPanel>();
            // The panel looks its parts up by name, so "Slot" and "Count" must match the children
            // added below.
            panel.IconSlot = {"Slot", true};
            panel.Count = {"Count", true};
            // The count replaces {0}, so six heroes read "x6".
            panel.CountFormat = "x{0}";
            p.AddChild(std::make_unique<Engine::SceneObject>("Slot")).AddComponent<Engine::RectTransform>();
            auto& count = p.AddChild(std::make_unique<Engine::SceneObject>("Count"));
            count.AddComponent<Engine::RectTransform>();
            count.AddComponent<Engine::Text>();
            // The order of this list is the index that Panel(i) takes.
            board->RegionEffectPanels.push_back({"Panel" + std::to_string(i), true});
        }
    }
    struct Shown {
        std::string region;
        std::string count;
        int grade;  // -1: no icon
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> Panels() const {
        std::vector<Shown> out;
        // Panel returns null past the last one, which ends the loop without a separate count.
        for (std::size_t i = 0; RegionEffectPanel* p = board->Panel(i); ++i) {
            // Hidden panels are left out, so an index in the result is not always the index of the
            // panel.
            if (!p->gameObject()->activeSelf()) continue;
            // A visible panel without a region reads "?", so it fails a comparison instead of
            // throwing on an empty optional.
            out.push_back({p->_region.value_or("?"), p->gameObject()->Find("Count")->GetComponent<Engine::Text>()->text,
                           p->_icon ? p->_icon->_effectGrade : -1});
        }
        return out;
    }
    RegionEffectBoard* board = nullptr;
};

// Three empty classes over one fixture, so each board's tests run under their own suite name.
class RegionEffectBoardTest : public BoardsHub {};
class SynergyEffectBoardTest : public BoardsHub {};
class SynergyIconListTest : public BoardsHub {};

TEST_F(RegionEffectBoardTest, ShowsTheHighestCountsWithTheirGrades) {
    // Six heroes: ROYAL gathers 6, PORT 5, BAZ 4, DEL 3, UNDERDOG 2; TAL is no region.
    std::vector<Hero> heroes;
    const char* names[] = {"H1", "H2", "H3", "H4", "H5", "H6"};
    for (int i = 0; i < 6; ++i) {
        // TAL gathers six heroes, as many as ROYAL, so it would take a panel if the board did not
        // keep to regions.
        std::vector<std::string> syn = {"ROYAL", "TAL"};
        if (i < 5) syn.push_back("PORT");
        if (i < 4) syn.push_back("BAZ");
        if (i < 3) syn.push_back("DEL");
        if (i < 2) syn.push_back("UNDERDOG");
        heroes.push_back({names[i], syn, "F"});
    }
    const std::vector<int> tiers = {2, 3, 4, 5, 6};
    Heroes(heroes, {{"ROYAL", tiers}, {"PORT", tiers}, {"BAZ", tiers}, {"DEL", tiers}, {"UNDERDOG", tiers}, {"TAL", tiers}});
    // One panel fewer than there are active regions: UNDERDOG, with the lowest count, must be the
    // one left out.
    RegionBoard four(*canvas, 4);
    four.board->Init(Ids());
    // The tiers start at 2, so a count of 3 reaches index 1, 4 reaches 2 and 5 reaches 3, which
    // are the grades expected here. The count of 6 reaches the fifth tier, and its icon is
    // expected with grade 0.
    EXPECT_EQ(four.Panels(), (std::vector<RegionBoard::Shown>{{"ROYAL", "x6", 0}, {"PORT", "x5", 3}, {"BAZ", "x4", 2}, {"DEL", "x3", 1}}));
    auto* icon = four.board->Panel(2)->_icon;
    ASSERT_NE(icon, nullptr);
    // The icon's animator is driven by a trigger named after the grade, here 2 for BAZ.
    EXPECT_TRUE(icon->gameObject()->GetComponent<Engine::ParamAnimator>()->IsTriggerSet("2"));
    EXPECT_EQ(icon->gameObject()->GetSiblingIndex(), 0u) << "the icon is the slot's first child";

    // Empty places and a smaller party: refilled, old icons replaced. Five effects of equal
    // count for four panels: any four of them.
    four.board->Init({-1, units[0]->id().Value, units[1]->id().Value, -1});
    ASSERT_EQ(four.Panels().size(), 4u);
    for (const auto& p : four.Panels()) EXPECT_EQ(p.count + " " + std::to_string(p.grade), "x2 0") << p.region;
    // More than one child would mean that the icon of the earlier fill stayed in the slot.
    EXPECT_EQ(four.board->Panel(0)->gameObject()->Find("Slot")->childCount(), 1u);
    // One hero gives every region a count of 1, below the first tier of 2.
    four.board->Init({units[0]->id().Value});
    EXPECT_TRUE(four.Panels().empty()) << "no active effect hides every panel";
}

// A region whose icon cannot be made must still take its panel; only the icon is absent, which
// Panels reports as grade -1.
TEST_F(RegionEffectBoardTest, ARegionWithoutAnIconShowsItsCountOnly) {
    Heroes({{"H1", {"NOICON"}, "F"}, {"H2", {"NOICON"}, "F"}}, {{"NOICON", {2}}});
    RegionBoard board(*canvas, 2);
    board.board->Init(Ids());
    EXPECT_EQ(board.Panels(), (std::vector<RegionBoard::Shown>{{"NOICON", "x2", -1}}));
}

TEST_F(RegionEffectBoardTest, AClickDescribesTheEffectsTheCountReaches) {
    std::vector<Hero> heroes;
    for (const char* n : {"H1", "H2", "H3", "H4"}) heroes.push_back({n, {"BAZ"}, "F"});
    // Four heroes reach the thresholds 2 and 4 but not 6, so the popup must list two effects and
    // leave out the third.
    Heroes(heroes, {{"BAZ", {2, 4, 6}}});
    RegionBoard board(*canvas, 2);
    Frame();  // the board binds its panels' clicks before its first frame
    board.board->Init(Ids());
    ASSERT_EQ(board.Panels().size(), 1u);
    ASSERT_TRUE(Click(*board.board->Panel(0)->gameObject()));
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "SYNERGY_POPUP_TITLE");
    const std::string& message = messages[0].second;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(message.rfind("[SYN_BAZ]\n\n", 0), 0u) << message;
    // The effect ids are made of the synergy and its threshold, so the expected texts come from
    // the same World data as the popup's.
    const std::string e2 = *World().holder->GetPE("PE_BAZ_2")->GetEffectTextFull();
    const std::string e4 = *World().holder->GetPE("PE_BAZ_4")->GetEffectTextFull();
    const std::string e6 = *World().holder->GetPE("PE_BAZ_6")->GetEffectTextFull();
    // If the effects had the same text, the comparison below could not tell which of them were
    // listed.
    ASSERT_NE(e2, e6);
    // The popup shows the lines without the last line break.
    EXPECT_EQ(message, "[SYN_BAZ]\n\n" + e2 + "\n" + e4);
    // A panel with nothing set ignores clicks (shown here, so that the click reaches it).
    board.board->Panel(1)->gameObject()->SetActive(true);
    Click(*board.board->Panel(1)->gameObject());
    // Still the one message of the first click; a second entry would mean that the empty panel
    // opened a popup.
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(SynergyEffectBoardTest, CountsTheSecondSynergyAgainstTheFirstThreshold) {
    // Only the second synergy of a hero counts here. ROYAL comes first for six heroes, far above
    // its threshold of 2, and still must get no cell. TAL_A reaches 3 and TAL_B 4, each shown
    // against a first threshold of 3.
    Heroes({{"A1", {"ROYAL", "TAL_A"}, "F"},
                    {"A2", {"PORT", "TAL_A"}, "F"},
                    {"A3", {"BAZ", "TAL_A"}, "F"},
                    {"B1", {"ROYAL", "TAL_B"}, "F"},
                    {"B2", {"ROYAL", "TAL_B"}, "F"},
                    {"B3", {"ROYAL", "TAL_B"}, "F"},
                    {"B4", {"ROYAL", "TAL_B"}, "F"},
                    {"SOLO", {"ROYAL"}, "F"}},
                   {{"TAL_A", {3, 5}}, {"TAL_B", {3}}, {"ROYAL", {2}}});
    Engine::SceneObject& root = Box(*canvas, "SynergyBoard", 0, 0);
    auto& board = root.AddComponent<UI::Party::SynergyEffectBoard>();
    const std::vector<std::int32_t> all = Ids();
    // B1 first: talent synergies keep the order in which they are first met.
    board.Init({all[3], all[0], all[1], all[2], all[4], all[5], all[6], all[7], -1});
    ASSERT_EQ(board.ShownCells().size(), 2u);
    struct Cell {
        std::string id, text, trigger;
        bool operator==(const Cell&) const = default;
    };
    // Reads the cells afresh on each call, so it can be used again after every Init.
    auto cells = [&] {
        std::vector<Cell> out;
        for (auto* c : board.ShownCells()) {
            auto* animator = c->gameObject()->GetComponent<Engine::ParamAnimator>();
            out.push_back({c->GetSynergyID(), c->gameObject()->Find("Count")->GetComponent<Engine::Text>()->text,
                           animator->IsTriggerSet("1") ? "1" : animator->IsTriggerSet("0") ? "0" : "-"});
        }
        return out;
    };
    // TAL_B leads because B1 came first in the list. Trigger "1" goes with a count equal to the
    // threshold; 4 of 3 is expected with "0", just like the 2 of 3 further down.
    EXPECT_EQ(cells(), (std::vector<Cell>{{"TAL_B", "4/3", "0"}, {"TAL_A", "3/3", "1"}}));
    EXPECT_TRUE(root.activeSelf());
    // Kept so that the next fill can be checked for the same cell object and not merely the same
    // id.
    UI::Party::SynergyEffectCell* tal = board.ShownCells()[1];

    // Refilling reuses the hidden cell of an id.
    board.Init({all[0], all[1]});
    ASSERT_EQ(board.ShownCells().size(), 1u);
    EXPECT_EQ(board.ShownCells()[0], tal);
    // A talent below its threshold keeps its cell: two heroes read "2/3".
    EXPECT_EQ(cells(), (std::vector<Cell>{{"TAL_A", "2/3", "0"}}));
    board.Init({all[7]});
    EXPECT_TRUE(board.ShownCells().empty()) << "a hero with a single synergy adds nothing";
    // With no cell to show, the board hides its whole object.
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(SynergyIconListTest, ShowsTheSecondIdAndKeepsSpares) {
    // No heroes are needed, as the list is fed ids directly; this only puts the two talents with
    // their thresholds into the World.
    Heroes({}, {{"TAL_A", {3}}, {"TAL_B", {3}}});
    Engine::SceneObject& root = Box(*canvas, "Icons", 0, 0);
    auto& list = root.AddComponent<UI::SynergyIconList>();
    list.Init();
    // Given a list of ids it takes the second, so ROYAL is passed over and TAL_A gets an icon.
    list.Add(std::vector<std::string>{"ROYAL", "TAL_A"});
    list.Add(std::vector<std::string>{"TAL_B"});
    EXPECT_TRUE(list.Exists("TAL_A"));
    EXPECT_FALSE(list.Exists("TAL_B")) << "a single id adds nothing";
    // A single string is taken as the id itself, unlike a list with one entry.
    list.Add("TAL_B");
    ASSERT_EQ(list.ShownCount(), 2u);
    EXPECT_EQ(root.childCount(), 2u);
    list.Init();
    EXPECT_EQ(list.ShownCount(), 0u);
    // Init puts the shown icons aside instead of destroying them, so both are spares now.
    EXPECT_EQ(list.SpareCount(), 2u);
    list.Add("TAL_B");
    // The children count shown and spare icons together: one of each makes 2, and a newly made
    // icon would make 3.
    EXPECT_EQ(root.childCount(), 2u) << "the spare icon is used again";
    EXPECT_EQ(list.SpareCount(), 1u);
}

}  // namespace
