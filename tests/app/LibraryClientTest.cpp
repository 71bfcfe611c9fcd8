// The library in the client against the local game server: the village tab's library building
// (the fixture account has opened it) shows the library; the main-stream book's
// first chapter is claimed ("storybook/finishStoryAsmt") and replayed (its stories start on the
// story player); the collection book's unit catalogue takes a hero's one-time reward
// ("colbook/takeUnitOpenReward"), and the taken set follows; the relic, gear and monster
// catalogues lay their pooled card slots out cell by cell. Every press goes through the
// interface's event system, as a player's.
#include "ClientApp.h"
#include "ClientInterface.h"
#include "FakeGameServer.h"
#include "ScriptedPlayer.h"
#include "app/support/FramePress.h"
#include "app/support/LocalServerRun.h"
#include "app/support/ScreenWalk.h"

#include "contexts/WorldContext.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/cards/ItemCardSlots.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/library/ItemCollectBooks.h"
#include "game/ui/library/StoryBooks.h"
#include "game/ui/library/UnitCollectBook.h"
#include "game/ui/library/VillageLibrary.h"
#include "game/ui/story/StoryPlayer.h"
#include "game/ui/village/VillageUI.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldUnlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Used for the presses as well as for measuring slot centres, so both work in the same screen
// size.
constexpr Engine::Vector2 kScreen{1280, 720};

struct LibraryInClient : LocalServerRun {};

// Null as long as the hub, its tab panel or the village tab is missing. The step conditions ask
// again as the run goes on, so null reads as "not yet" there.
UI::Village::VillageUI* Village(UI::UIBattle* hub) {
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}

UI::VillageLibrary::VillageLibrary* Library(UI::UIBattle* hub) {
    UI::Village::VillageUI* v = Village(hub);
    return v != nullptr ? v->gameObject()->GetComponentInChildren<UI::VillageLibrary::VillageLibrary>(true) : nullptr;
}

// Finding the library object is not enough: its canvas must be enabled and the grid must hold book
// cells, because the next press looks for a cover among those cells.
bool LibraryShown(UI::UIBattle* hub) {
    UI::VillageLibrary::VillageLibrary* l = Library(hub);
    const auto* canvas = l != nullptr ? l->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
    return canvas != nullptr && canvas->enabled && l->Tab() != nullptr && l->Tab()->Grid() != nullptr &&
           !l->Tab()->Grid()->GetAllStoryBookCell().empty();
}

// Looks the book up by its id, not by its place in the grid, so the order of the books does not
// matter. With no such cell it returns null, and the step has no target.
Engine::SceneObject* Cover(UI::UIBattle* hub, const std::string& id) {
    UI::VillageLibrary::VillageLibrary* l = Library(hub);
    if (l == nullptr || l->Tab() == nullptr || l->Tab()->Grid() == nullptr) return nullptr;
    for (const auto& [index, cell] : l->Tab()->Grid()->GetAllStoryBookCell())
        if (cell->StoryBookID() == id) return cell->Button.Resolve(*cell->gameObject());
    return nullptr;
}

// Null until the book is open. The row is picked by its chapter index, not by its position in
// Rows().
UI::VillageLibrary::StoryBookChapterRow* FirstRow(UI::UIBattle* hub) {
    UI::VillageLibrary::VillageLibrary* l = Library(hub);
    if (l == nullptr || !l->Book()->gameObject()->activeSelf()) return nullptr;
    for (auto* row : l->Book()->Rows())
        if (row->ChapterIndex() == 0) return row;
    return nullptr;
}

// Asks the World's data, not the screen, whether the building is unlocked; a missing world counts
// as not open.
bool BuildingOpen(UI::UIBattle* hub) {
    World::WorldFacade* w = UI::FrameEnv::Of(*hub).world;
    return w != nullptr && World::IsVillageBuildingOpen(*w, "village_library");
}

// A scripted walk: each step waits for its condition, then presses what it names (or the back
// key); the run ends after the last step or when a step's target is missing.
using Walk = AppTest::ScreenWalk;

// All four are passed by reference, and the tests read walk.at and walk.stuck after the run.
// Declare them before the client so that they are still alive while it runs.
App::ClientOptions Walked(LocalServerRun& run, Walk& walk, AppTest::FramePress& tap, int& frames) {
    return walk.Options(run, tap, frames, kScreen);
}

// The village tab, then the library building until the library shows.
void ToLibrary(Walk& w) {
    // Holds a press back while a menu, a modal or a loading window is up, since that could take
    // the press in place of the target.
    auto quiet = [](UI::UIBattle* hub) { return !hub->IsAnyMenuUIOpen() && !hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); };
    w.steps.push_back({"village tab", quiet, [](UI::UIBattle* hub) -> Engine::SceneObject* {
                           Engine::SceneObject* bar = UI::FindDeep(*hub->gameObject(), "BottomMenu_02");
                           return bar != nullptr ? bar->Find("Village/Btn/TogglePanel/Toggle") : nullptr;
                       }});
    // The steps run long after this function has returned, so its lambdas capture nothing by
    // reference; `quiet` is copied into the step below.
    auto building = [](UI::UIBattle* hub) -> Engine::SceneObject* {
        UI::Village::VillageUI* v = Village(hub);
        return v != nullptr ? v->BuildingButton(GameEnums::VillageBuildings::village_library) : nullptr;
    };
    w.steps.push_back(
        {"library building", [quiet](UI::UIBattle* hub) { return BuildingOpen(hub) && quiet(hub); }, building});
}

TEST_F(LibraryInClient, TheMainStreamBooksFirstChapterIsClaimedAndReplayed) {
    Walk walk;
    ToLibrary(walk);
    // Written by the replay step's condition. If it is still empty at the end, the run never got
    // as far as reading the row after the claim.
    std::string lookAfterClaim;
    bool storyStarted = false;
    walk.steps.push_back({"main-stream cover", LibraryShown, [](UI::UIBattle* hub) { return Cover(hub, "SB_MAINSTREAM"); }});
    // "Done" is the look of a chapter whose reward can be claimed. Look() may be null, so that is
    // tested before a string is made from it. The press target uses FirstRow without a check and
    // relies on this condition having held.
    walk.steps.push_back({"claim", [](UI::UIBattle* hub) {
                              auto* row = FirstRow(hub);
                              return row != nullptr && row->Look() != nullptr && std::string(row->Look()) == "Done";
                          },
                          [](UI::UIBattle* hub) { return FirstRow(hub)->ReceiveRewardButton.Resolve(*FirstRow(hub)->gameObject()); }});
    // The reward popup over the book goes by the back key.
    walk.steps.push_back({"reward popup", [](UI::UIBattle* hub) { return hub->IsAnyModalUIOpen() && !hub->IsAnyLoadingWindowOpened(); }, nullptr});
    // Notes the look on each try once the popup is gone, so a failed run reports the last one
    // seen. A row still at "Done" keeps the step waiting; "Replay" lets it go on.
    walk.steps.push_back({"replay", [&lookAfterClaim](UI::UIBattle* hub) {
                              auto* row = FirstRow(hub);
                              if (hub->IsAnyModalUIOpen() || row == nullptr || row->Look() == nullptr) return false;
                              lookAfterClaim = row->Look();
                              return lookAfterClaim == "Replay";
                          },
                          [](UI::UIBattle* hub) { return FirstRow(hub)->ReplayButton.Resolve(*FirstRow(hub)->gameObject()); }});
    // The cast tells the question popup from any other modal on top, which would keep the step
    // waiting.
    walk.steps.push_back({"yes", [](UI::UIBattle* hub) { return dynamic_cast<UI::MsgPopup*>(hub->TopModal()) != nullptr; },
                          [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              auto* msg = dynamic_cast<UI::MsgPopup*>(hub->TopModal());
                              return msg != nullptr && msg->_yesButton != nullptr ? msg->_yesButton->gameObject() : nullptr;
                          }});
    walk.steps.push_back({"story",
                          [&storyStarted](UI::UIBattle* hub) {
                              UI::Story::StoryPlayer* player = UI::Story::StoryPlayer::Of(*hub);
                              // Stays true once the player has been seen busy, so a story that
                              // ends quickly still counts.
                              storyStarted = storyStarted || (player != nullptr && player->IsBusy());
                              return storyStarted;
                          },
                          [](UI::UIBattle* hub) { return hub->gameObject(); }});
    AppTest::FramePress tap;
    int frames = 0;
    App::Client client(Walked(*this, walk, tap, frames));
    const auto result = client.Run();
    // Checked first, because without a login the walk cannot get anywhere and its message would
    // mislead.
    ASSERT_TRUE(result.loggedIn) << result.message;
    // walk.at is the index of the next step, so it equals the number of steps only after a
    // complete walk. The range test in the message keeps it from indexing past the end.
    EXPECT_EQ(walk.at, walk.steps.size()) << "stopped before: " << (walk.at < walk.steps.size() ? walk.steps[walk.at].name : "")
                                          << " " << walk.stuck;
    EXPECT_EQ(lookAfterClaim, "Replay");
    EXPECT_TRUE(storyStarted) << "the chapter's stories play once Yes is pressed";
    // The screen alone could change without a call, so the claim is also looked for among the
    // requests the server received.
    const auto& paths = server->Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/api/storybook/finishStoryAsmt"), paths.end());
}

TEST_F(LibraryInClient, AHerosCollectionRewardIsTakenFromItsDetailPopup) {
    Walk walk;
    ToLibrary(walk);
    bool takenShown = false;
    // Finds an object by its path below the library, or null while the library is missing. Steps
    // that use the result directly depend on an earlier step having waited for it.
    auto library = [](UI::UIBattle* hub, const char* path) -> Engine::SceneObject* {
        auto* l = Library(hub);
        return l != nullptr ? l->gameObject()->Find(path) : nullptr;
    };
    walk.steps.push_back({"collection tab", LibraryShown, [library](UI::UIBattle* hub) { return library(hub, "Tabs/TabA"); }});
    // Nothing to wait for: the list is looked up as soon as the tab has been pressed.
    walk.steps.push_back({"heroes", [](UI::UIBattle*) { return true; }, [library](UI::UIBattle* hub) { return library(hub, "CollectBook/CollectBookList/Unit"); }});
    walk.steps.push_back({"REDEDED's family",
                          [library](UI::UIBattle* hub) { return library(hub, "CollectBook/UnitCollectBook") != nullptr && library(hub, "CollectBook/UnitCollectBook")->activeSelf(); },
                          [library](UI::UIBattle* hub) -> Engine::SceneObject* {
                              Engine::SceneObject* grid = library(hub, "CollectBook/UnitCollectBook/Scroll/Viewport/Grid");
                              auto* g = grid != nullptr ? grid->GetComponent<UI::CollectBook::UICollectBookUnitCardSlotGrid>() : nullptr;
                              if (g == nullptr) return nullptr;
                              // Searches only the slots in view, so the family's card has to be
                              // there without scrolling.
                              for (auto* slot : g->ViewingSlots())
                                  if (slot->GetUnitCard()->UnitTreeInfo()->family == "REDEDED") return slot->GetUnitCard()->gameObject();
                              return nullptr;
                          }});
    walk.steps.push_back({"base slot", [library](UI::UIBattle* hub) { return library(hub, "CollectBook/UnitCollectBookTree")->activeSelf(); },
                          [library](UI::UIBattle* hub) { return library(hub, "CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot0/Touch"); }});
    walk.steps.push_back({"take the reward",
                          [](UI::UIBattle* hub) { return dynamic_cast<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup*>(hub->TopModal()) != nullptr; },
                          [](UI::UIBattle* hub) -> Engine::SceneObject* {
                              auto* popup = dynamic_cast<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup*>(hub->TopModal());
                              Engine::SceneObject* b = popup->m_kAcquiredButton.Resolve(*popup->gameObject());
                              // The button counts as a target only while it is shown. If the
                              // reward had already been taken, the walk would stop at this step
                              // instead of pressing a hidden button.
                              return b != nullptr && b->activeSelf() ? b : nullptr;
                          }});
    // Goes through the whole modal stack, not just its top, so the detail popup is found even when
    // another modal lies over it.
    walk.steps.push_back({"taken", [&takenShown](UI::UIBattle* hub) {
                              if (hub->IsAnyLoadingWindowOpened()) return false;
                              for (Engine::SceneObject* m : hub->ModalStack())
                                  if (auto* popup = m->GetComponent<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup>())
                                      takenShown = popup->m_kAlreadyAcquiredButton.Resolve(*m)->activeSelf();
                              return takenShown;
                          },
                          [](UI::UIBattle* hub) { return hub->gameObject(); }});
    AppTest::FramePress tap;
    int frames = 0;
    bool taken = false;
    App::ClientOptions o = Walked(*this, walk, tap, frames);
    // The walk's own callback is kept by value, because the member is replaced on the next line
    // and the new callback still has to call it.
    auto inner = o.onFrameEnd;
    o.onFrameEnd = [inner, &taken](const App::FrameView& view) {
        // Frames without a screen or a world leave the value alone; every other frame overwrites
        // it, so after the run it holds the last known answer.
        if (World::WorldFacade* w = view.ui ? UI::FrameEnv::Of(&view.ui->Services()).world : nullptr)
            taken = World::IsColBookUnitRewardTaken(*w, "REDEDED_CLASSIC");
        return inner(view);
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    EXPECT_EQ(walk.at, walk.steps.size()) << "stopped before: " << (walk.at < walk.steps.size() ? walk.steps[walk.at].name : "")
                                          << " " << walk.stuck;
    // The popup and the World are checked separately: one could show the reward as taken without
    // the other having recorded it.
    EXPECT_TRUE(takenShown) << "the popup shows the reward taken";
    EXPECT_TRUE(taken) << "the World's taken set holds the hero";
}

// A catalogue of the collection book: the presses from the collection tab that open it, its
// grid, and what a shown slot of it holds: the object its slot scale is set on and whether it
// holds its own card, shown.
struct Catalogue {
    const char* name;
    // Pressed in order, each after its object has become visible. The path also serves as the
    // step's name in failure messages.
    std::vector<const char*> presses;
    const char* grid;
    // May return null when the slot is not of the catalogue's kind; the test then records a scale
    // of -1, which fails the comparison.
    std::function<Engine::SceneObject*(UI::CollectBook::UICollectBookItemCardSlot&)> scaled;
    std::function<bool(UI::CollectBook::UICollectBookItemCardSlot&)> holdsCard;
};

// The card a catalogue slot made with it, shown, held by its card slot.
bool Holds(UI::CollectBook::UICollectBookItemCardSlot& slot, const Engine::Component* card) {
    // It is not enough that a card exists: it must be the very object the slot has as its card,
    // and it must be active.
    return card != nullptr && card->gameObject() == slot.Card() && card->gameObject()->activeSelf();
}

// The entries differ in where the scale sits: a relic slot names a separate object for it, while
// gear and monster slots are scaled themselves. Gear needs two presses, because its list opens a
// second list of types.
const Catalogue kCatalogues[] = {
    {"Relics",
     {"CollectBook/CollectBookList/Relic"},
     "CollectBook/RelicCollectBook/Scroll/Viewport/Grid",
     [](UI::CollectBook::UICollectBookItemCardSlot& slot) -> Engine::SceneObject* {
         auto* s = slot.gameObject()->GetComponent<UI::Museum::RelicCardSlot>();
         return s != nullptr ? s->RectTransform.Resolve(*slot.gameObject()) : nullptr;
     },
     [](UI::CollectBook::UICollectBookItemCardSlot& slot) {
         auto* s = slot.gameObject()->GetComponent<UI::Museum::RelicCardSlot>();
         return s != nullptr && Holds(slot, s->GetRelicCard());
     }},
    {"DefenseGear",
     {"CollectBook/CollectBookList/Equipment", "CollectBook/EquipmentCollectBookList/DefenseType"},
     "CollectBook/EquipmentCollectBook/Scroll/Viewport/Grid",
     [](UI::CollectBook::UICollectBookItemCardSlot& slot) -> Engine::SceneObject* {
         return slot.gameObject()->GetComponent<UI::CardSlots::GearCardSlot>() != nullptr ? slot.gameObject() : nullptr;
     },
     [](UI::CollectBook::UICollectBookItemCardSlot& slot) {
         auto* s = slot.gameObject()->GetComponent<UI::CardSlots::GearCardSlot>();
         return s != nullptr && Holds(slot, s->GetGearCard());
     }},
    {"CommonMonsters",
     {"CollectBook/CollectBookList/Monster"},
     "CollectBook/MonsterCollectBook/Scroll/Viewport/Grid",
     [](UI::CollectBook::UICollectBookItemCardSlot& slot) -> Engine::SceneObject* {
         return slot.gameObject()->GetComponent<UI::CardSlots::MonsterCardSlot>() != nullptr ? slot.gameObject()
                                                                                             : nullptr;
     },
     [](UI::CollectBook::UICollectBookItemCardSlot& slot) {
         auto* s = slot.gameObject()->GetComponent<UI::CardSlots::MonsterCardSlot>();
         // A monster card must also carry an id, so a pooled card that was shown but never filled
         // does not pass.
         return s != nullptr && Holds(slot, s->GetMonsterCard()) && !s->GetMonsterCard()->GetMonsterID().empty();
     }},
};

// A catalogue prints as its name (in the test list too).
void PrintTo(const Catalogue& c, std::ostream* os) { *os << c.name; }

// TEST_P needs the parameter interface in addition to the server run, hence the second base.
struct LibraryCatalogueInClient : LocalServerRun, ::testing::WithParamInterface<Catalogue> {};

// Each item catalogue lays its pooled card slots (the relic, gear or monster card slots) out at
// their cells, row by row, each slot holding its own card at the grid's slot scale.
TEST_P(LibraryCatalogueInClient, LaysItsScaledCardSlotsOutCellByCell) {
    const Catalogue& c = GetParam();
    Walk walk;
    ToLibrary(walk);
    // The last step has no target, which would otherwise send the back key and leave the catalogue
    // before its slots are measured.
    walk.backKeyWithoutPress = false;
    auto library = [](UI::UIBattle* hub, const char* path) -> Engine::SceneObject* {
        auto* l = Library(hub);
        return l != nullptr ? l->gameObject()->Find(path) : nullptr;
    };
    walk.steps.push_back(
        {"collection tab", LibraryShown, [library](UI::UIBattle* hub) { return library(hub, "Tabs/TabA"); }});
    for (const char* press : c.presses)
        walk.steps.push_back({press,
                              [library, press](UI::UIBattle* hub) {
                                  // Asks for the whole chain of parents to be active. For
                                  // DefenseGear the second press thus waits until the first has
                                  // opened the list that holds it.
                                  Engine::SceneObject* o = library(hub, press);
                                  return o != nullptr && o->activeInHierarchy();
                              },
                              [library, press](UI::UIBattle* hub) { return library(hub, press); }});
    // Set anew each time the last step's condition is tried, and null again while the grid is
    // hidden. It points into the client's scene, so it is used only from the frame callback.
    UI::CollectBook::UICollectBookItemCardSlotGrid* grid = nullptr;
    walk.steps.push_back({"the grid",
                          [&](UI::UIBattle* hub) {
                              Engine::SceneObject* o = library(hub, c.grid);
                              grid = o != nullptr && o->activeInHierarchy()
                                         ? o->GetComponent<UI::CollectBook::UICollectBookItemCardSlotGrid>()
                                         : nullptr;
                              // Two slots at least, because the layout check compares the second
                              // with the first.
                              return grid != nullptr && grid->ViewingSlots().size() >= 2;
                          },
                          nullptr});
    AppTest::FramePress tap;
    int frames = 0;
    App::ClientOptions o = Walked(*this, walk, tap, frames);
    // Where each slot in view is drawn, by its index, and what it holds.
    std::map<std::int32_t, Engine::Vector2> centres;
    // Keyed by slot index and not by position in the list, since pooled slots need not come in
    // cell order.
    std::map<std::int32_t, float> scales;
    std::map<std::int32_t, bool> holdsCard;
    auto inner = o.onFrameEnd;
    o.onFrameEnd = [&, inner](const App::FrameView& view) {
        // The walk goes first here, because its answer tells whether this is the last frame. The
        // slots are measured only then, and only after a complete walk, while the scene is still
        // there.
        const bool go = inner(view);
        if (!go && grid != nullptr && walk.at == walk.steps.size())
            for (auto* slot : grid->ViewingSlots()) {
                centres[slot->SlotIndex()] = App::ScriptedPlayer::CentreOf(*slot->gameObject(), kScreen);
                Engine::SceneObject* scaled = c.scaled(*slot);
                auto* rt = scaled != nullptr ? scaled->GetComponent<Engine::RectTransform>() : nullptr;
                // -1 marks a slot without an object to scale or without a rect, so it fails the
                // check against 0.92 instead of being left out.
                scales[slot->SlotIndex()] = rt != nullptr ? rt->localScale.x : -1;
                holdsCard[slot->SlotIndex()] = c.holdsCard(*slot);
            }
        return go;
    };
    App::Client client(o);
    const auto result = client.Run();
    ASSERT_TRUE(result.loggedIn) << result.message;
    ASSERT_EQ(walk.at, walk.steps.size()) << "stopped before: " << walk.StoppedBefore();
    // These two checks must stop the test: reading a missing index with [] would insert a zero
    // position and compare that.
    ASSERT_GE(centres.size(), 2u);
    ASSERT_TRUE(centres.contains(0) && centres.contains(1));
    // Cells run left to right along a row, then down.
    EXPECT_FLOAT_EQ(centres[1].y, centres[0].y);
    // The centres must lie more than 100 apart: with the first at 300, the second has to be beyond
    // 400. Slots stacked on one spot fail.
    EXPECT_GT(centres[1].x, centres[0].x + 100) << "the second slot lies on the first";
    for (const auto& [index, at] : centres) {
        EXPECT_FLOAT_EQ(scales[index], 0.92f) << "slot " << index;
        EXPECT_TRUE(holdsCard[index]) << "slot " << index;
        // Lower rows have smaller y values, so no slot may lie above the first one. The half unit
        // absorbs rounding: with the first row at 500, 500.4 passes and 501 does not.
        EXPECT_LE(at.y, centres[0].y + 0.5f) << "slot " << index << " above the first row";
    }
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores and wants each one unique. Keep new catalogue names free of spaces.
INSTANTIATE_TEST_SUITE_P(Catalogues, LibraryCatalogueInClient, ::testing::ValuesIn(kCatalogues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
