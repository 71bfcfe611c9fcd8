// The village library over the fixture login, clicked through the event system: the general
// tab's covers and their states, a locked book's alarm, the opened book's chapter rows with the
// main-stream book's claim, an unlock whose book starts only when its animation ends (a second
// press meanwhile sends nothing), the back key per depth of the collection book, and the unit
// catalogue's family dot, tree slot and reward claim with its button states; the gear, relic and
// monster catalogues with their tabs and detail popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contexts/WorldMatcher.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/text/ZRInteger.h"
#include "game/meta/GameDataQueries.h"
#include "game/ui/battle/BattleScreenRig.h"
#include "game/ui/cards/CardEnv.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UnitInfoPorts.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/library/ItemCollectBooks.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/ui/library/StoryBooks.h"
#include "game/ui/library/UnitCollectBook.h"
#include "game/ui/library/VillageLibrary.h"
#include "game/ui/controls/HouseMaster.h"
#include "game/ui/story/StoryViews.h"
#include "game/ui/tooltip/TooltipManager.h"
#include "game/ui/unit/UnitBaseInfo.h"
#include "game/ui/unit/UnitStats.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldQuests.h"
#include "platform/engine/UIControls.h"

namespace {

using UI::CollectBook::ECollectBookType;
using UI::VillageLibrary::StoryBookCell;
using UI::VillageLibrary::VillageLibrary;
using GameEnums::StoryBookState;

// Opens the library over the battle screen's rig. The card and library environments point at the
// rig's world and assets, sounds and battle restarts are recorded in members, and the helpers
// press real objects through the hub. Server traffic is played by hand: a press fills Sent, the
// test inspects the call, and Answer supplies the reply or the refusal.
class Library : public BattleScreenTest::ScreenFixture {
protected:
    // The specialty icons of the gear catalogue come from the image package, the gear and relic
    // thumbnails from the interface's image package.
    std::vector<std::string> ExtraPackages() const override { return {"images", "ui_image"}; }
    // Filled by the playSound port in playing order. Tests that compare the whole list clear it
    // just before the press; the others look at its last entry.
    std::vector<std::string> sounds;
    int restarts = 0;
    // What the restart port hands back to the library. No test in this fixture changes it, so a
    // restart reports true.
    bool mainFighting = true;

    void BindPorts() override {
        // The base binds its ports first and the overrides below then adjust the card and library
        // environments. Their lambdas and pointers refer to the fixture's rig and assets, so they
        // must not be used after the fixture has gone.
        ScreenFixture::BindPorts();
        Override<UI::CardEnv>([this](UI::CardEnv& cards) {
            cards.assets = assets.get();
            cards.world = &rig.w();
            cards.facade = rig.facade.get();
            cards.unitHelper = rig.helper.get();
            cards.inst = rig.worldInst.get();
            cards.gameData = rig.holder.get();
        });
        Override<UI::VillageLibrary::LibraryEnv>([this](UI::VillageLibrary::LibraryEnv& l) {
            l.contexts = &rig.contexts;
            l.world = rig.facade.get();
            l.assets = assets.get();
            l.playSound = [this](const std::string& id) { sounds.push_back(id); };
            l.logEvent = [](const std::string&, const std::string&) {};
            l.isPublishEdition = [] { return false; };
            l.storyPlayer = [] { return nullptr; };
            l.playMainBattleMusic = [] {};
            l.restartMainBattle = [this] {
                ++restarts;
                return mainFighting;
            };
        });
    }

    // Throws where the tests would assert, because a fatal gtest assertion needs a function
    // returning void and this one returns a reference. The frame and the 0.3 s of unscaled time
    // let the opening run on before a test presses anything.
    VillageLibrary& Open() {
        Engine::SceneObject* root = hub->PushMenu(std::string(VillageLibrary::kTemplate));
        VillageLibrary* library = root != nullptr ? root->GetComponent<VillageLibrary>() : nullptr;
        if (library == nullptr) throw std::runtime_error("the library template holds no library");
        Frame();
        AdvanceUnscaled(0.3f);
        return *library;
    }
    // The cover shown for a book, or none.
    static StoryBookCell* Cover(VillageLibrary& l, const std::string& id) {
        // Searches the cells that the grid of the current tab holds now. A book of another tab
        // therefore gives null, and a cell has to be looked up again after the tab changes.
        for (const auto& [index, cell] : l.Tab()->Grid()->GetAllStoryBookCell())
            if (cell->StoryBookID() == id) return cell;
        return nullptr;
    }
    // Takes null as a failed press, so a lookup can be nested in the call and an absent path fails
    // the assertion instead of crashing. Otherwise it reports whether the click reached the
    // object, and runs 0.3 s of unscaled time for whatever the press started.
    bool PressObject(Engine::SceneObject* o) {
        if (o == nullptr) return false;
        const bool reached = Click(*o);
        AdvanceUnscaled(0.3f);
        return reached;
    }
    // Paths start at the library's own object. Popups are modals of the hub, so the tests search
    // those from the popup's own root instead.
    static Engine::SceneObject* Child(VillageLibrary& l, const std::string& path) { return l.gameObject()->Find(path); }
    // Reads the world's entity and not the cover, which lets a test tell the moment the model
    // changes from the moment the cell looks different. The id must belong to a book with an
    // entity, as the result is used unchecked.
    StoryBookState BookState(const std::string& id) {
        return World::GetStoryBookEntity(*rig.facade, id)->worldStoryBookState().Value;
    }
    // Null both when no modal is open and when the top one is of another type; a message lying
    // under another modal is not found.
    UI::MsgPopup* TopMessage() const {
        UI::ModalUI* top = hub->TopModal();
        return top != nullptr ? dynamic_cast<UI::MsgPopup*>(top) : nullptr;
    }
};

// The achievement is put into the world before the library opens, so the covers and rows are built
// from it. From there the test follows one claim through: the row's look, the call sent, the
// reply, the world's new values and the row's look again, and last the order in which the back key
// closes things.
TEST_F(Library, GeneralCoversShowTheirStatesAndTheMainStreamBookClaimsAtOnce) {
    // The main-stream book's first chapter is done.
    World::GetAchieveCompleteEntity(*rig.facade, "SB_MAINSTREAM")->ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::done, 1, 1);
    VillageLibrary& l = Open();
    EXPECT_EQ(l.Tab()->Category(), "general");
    StoryBookCell* main = Cover(l, "SB_MAINSTREAM");
    StoryBookCell* royal = Cover(l, "SB_ROYAL_TALES");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(royal, nullptr);
    EXPECT_EQ(Cover(l, "SB_ARCHER"), nullptr) << "a character book is not on the general tab";
    // The cover is its book's cover template: its cover component holds the title, which names the book.
    auto* cover =
        main->CoverPanel.Resolve(*main->gameObject())->GetComponentInChildren<UI::Story::StoryBookCover>(true);
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->TitleText, nullptr);
    EXPECT_EQ(cover->TitleText->text()->text, rig.facade->Text("SBN_SB_MAINSTREAM"));
    // The UnlockableCover panel also serves a locked book, through its Looks/Locked child. The
    // playing book hides the whole panel.
    EXPECT_FALSE(main->UnlockableCover.Resolve(*main->gameObject())->activeSelf());
    EXPECT_TRUE(royal->UnlockableCover.Resolve(*royal->gameObject())->activeSelf());
    EXPECT_TRUE(royal->gameObject()->Find("UnlockableCover/Looks/Locked")->activeSelf());

    // A locked book only says so.
    ASSERT_TRUE(PressObject(royal->Button.Resolve(*royal->gameObject())));
    ASSERT_NE(TopMessage(), nullptr);
    // The message has to go before the next press, since a modal on top could take the click meant
    // for the cover.
    TopMessage()->CloseModal();
    Frame();

    // The playing book opens with its chapters: the first one's mission is done.
    ASSERT_TRUE(PressObject(main->Button.Resolve(*main->gameObject())));
    EXPECT_EQ(sounds.back(), "UI_TOUCH");
    UI::VillageLibrary::OpenedStoryBook* book = l.Book();
    ASSERT_TRUE(book->gameObject()->activeSelf());
    ASSERT_EQ(book->Rows().size(), 3u);
    auto* content = book->ContentRectTransform.ResolveComponent<Engine::RectTransform>(*book->gameObject());
    ASSERT_NE(content, nullptr);
    EXPECT_FLOAT_EQ(content->width(), book->RowSize.x + book->Padding.left + book->Padding.right)
        << "one row wide with its padding";
    UI::VillageLibrary::StoryBookChapterRow* first = book->Rows()[0];
    {
        // The reward card is scaled into its slot: its name and amount stay inside the row.
        Engine::SceneObject* slot = first->Slot.Resolve(*first->gameObject());
        ASSERT_NE(slot, nullptr);
        ASSERT_FALSE(slot->children().empty());
        const auto* card = slot->children().front()->GetComponent<Engine::RectTransform>();
        const auto* place = slot->GetComponent<Engine::RectTransform>();
        ASSERT_NE(card, nullptr);
        // The card keeps its own size and is shrunk through localScale, so the size has to be
        // multiplied by the scale before it is compared with the slot. The 0.01 absorbs float
        // rounding.
        EXPECT_LE(card->size().x * card->localScale.x, place->size().x + 0.01f);
        EXPECT_LE(card->size().y * card->localScale.y, place->size().y + 0.01f);
    }
    // Nothing has been claimed yet, so row 0 is the current chapter and its done mission gives
    // "Done". Row 1 lies beyond the current chapter and reads "None", whatever the mission's
    // state.
    EXPECT_STREQ(first->Look(), "Done");
    EXPECT_STREQ(book->Rows()[1]->Look(), "None");

    // A chapter not open yet offers no reward button; the ready one does.
    EXPECT_FALSE(book->Rows()[1]->ReceiveRewardButton.Resolve(*book->Rows()[1]->gameObject())->activeInHierarchy());
    EXPECT_TRUE(first->ReceiveRewardButton.Resolve(*first->gameObject())->activeInHierarchy());

    // The main-stream book claims without its story.
    ASSERT_TRUE(PressObject(first->ReceiveRewardButton.Resolve(*first->gameObject())));
    // Comparing the whole list also catches a second call. Together with the restart count of 0
    // below it shows that the press led straight to the claim.
    ASSERT_EQ(Sent(), (std::vector<std::string>{"storybook/finishStoryAsmt"}));
    EXPECT_EQ(SentCall(0).request["asmtID"], "SB_MAINSTREAM_1");
    EXPECT_EQ(restarts, 0);
    // The reply carries the new start value and the gold, but no count of claimed chapters. The
    // rise of worldAchieveLastRewardNo to 1 is therefore the client's own step on a successful
    // reply.
    Answer(R"({"startVal": 4, "addValuResults": [{"valuObj": {"category": "CRN", "CRN": {"type": "gold", "amount": 300}}}]})");
    Frame();
    WorldEntity* group = World::GetAchieveCompleteEntity(*rig.facade, "SB_MAINSTREAM");
    EXPECT_EQ(group->worldAchieveLastRewardNo().Value, 1);
    EXPECT_EQ(World::GetStoryBookEntity(*rig.facade, "SB_MAINSTREAM")->worldStoryBookStartVal().Value, 4);
    // Whether the claimed chapter can be replayed depends on the story found for it, so the test
    // asks the same question as the row and accepts "Replay" or "Finish" accordingly.
    const bool playable = UI::VillageLibrary::HasPlayableStory(first->gameObject(), "SB_MAINSTREAM", 0);
    EXPECT_STREQ(first->Look(), playable ? "Replay" : "Finish");

    // The back key closes the book before anything else, then leaves the library.
    int backs = 0;
    l.BackEvent.AddListener([&backs] { ++backs; });
    // Popups left by the claim would take the back key first. They are closed here so that the two
    // presses below meet the open book and then the library itself.
    while (hub->TopModal() != nullptr) {
        hub->TopModal()->CloseModal();
        Frame();
    }
    PressBack();
    EXPECT_FALSE(book->gameObject()->activeSelf());
    EXPECT_EQ(backs, 0);
    PressBack();
    EXPECT_EQ(backs, 1);
}

// The reply and the change of state are two separate moments. The cell keeps the start pending
// while its animation plays, with the world still at UNLOCKABLE, and at the end the book turns to
// PLAYING with the start value 3 that the reply brought.
TEST_F(Library, AnUnlockStartsTheBookOnlyWhenItsAnimationEnds) {
    VillageLibrary& l = Open();
    ASSERT_TRUE(PressObject(l.TabBButton.Resolve(*l.gameObject())));
    EXPECT_EQ(l.Tab()->Category(), "character");
    StoryBookCell* priest = Cover(l, "SB_PRIEST");
    ASSERT_NE(priest, nullptr);
    ASSERT_EQ(BookState("SB_PRIEST"), StoryBookState::UNLOCKABLE);
    EXPECT_TRUE(priest->BadgeDotUnlockable.Resolve(*priest->gameObject())->activeSelf());

    // This book sends its start at the press, unlike the archer's further down, which puts a
    // question first.
    ASSERT_TRUE(PressObject(priest->Button.Resolve(*priest->gameObject())));
    ASSERT_EQ(Sent(), (std::vector<std::string>{"storybook/beginStoryBook"}));
    EXPECT_EQ(SentCall(0).request["storyBookID"], "SB_PRIEST");
    Answer(R"({"startVal": 3})");
    Frame();
    EXPECT_TRUE(priest->IsUnlockPending());
    EXPECT_EQ(BookState("SB_PRIEST"), StoryBookState::UNLOCKABLE) << "not before the animation's end";
    // The dot is off while the start is pending, although the book's state alone would still call
    // for it.
    EXPECT_FALSE(priest->BadgeDotUnlockable.Resolve(*priest->gameObject())->activeSelf());
    // A second press while the animation plays sends nothing.
    Click(*priest->Button.Resolve(*priest->gameObject()));
    // One Click and one frame are used instead of PressObject, whose 0.3 s would eat into the
    // animation that has to be running here.
    Frame();
    EXPECT_EQ(Sent().size(), 1u);
    // Long enough for the rest of the animation. Nothing is sent or answered in between, so the
    // change to PLAYING comes from the animation's end alone.
    AdvanceUnscaled(0.7f);
    EXPECT_FALSE(priest->IsUnlockPending());
    EXPECT_EQ(BookState("SB_PRIEST"), StoryBookState::PLAYING);
    EXPECT_EQ(World::GetStoryBookEntity(*rig.facade, "SB_PRIEST")->worldStoryBookStartVal().Value, 3);

    // A refused start changes nothing.
    StoryBookCell* archer = Cover(l, "SB_ARCHER");
    ASSERT_NE(archer, nullptr);
    ASSERT_TRUE(PressObject(archer->Button.Resolve(*archer->gameObject())));
    // Its unlock stories ask first; Yes sends the start.
    UI::MsgPopup* ask = TopMessage();
    ASSERT_NE(ask, nullptr);
    // A message without a Yes button becomes a null object and so a failed press, not a null
    // dereference.
    ASSERT_TRUE(PressObject(ask->_yesButton != nullptr ? ask->_yesButton->gameObject() : nullptr));
    ASSERT_EQ(Sent().size(), 2u);
    // The second argument turns the reply into a refusal. Afterwards the pending flag, the book's
    // state and the loading window must all be as they were before the press, or the book could
    // not be tried again.
    Answer("{}", "STORYBOOK_LOCKED");
    Frame();
    EXPECT_FALSE(archer->IsUnlockPending());
    EXPECT_EQ(BookState("SB_ARCHER"), StoryBookState::UNLOCKABLE);
    EXPECT_FALSE(hub->IsAnyLoadingWindowOpened());
}

// Walks down main list, unit view, family tree and detail popup, claims a reward at the bottom,
// and walks back up. The way back matters as much as the claim: the tree's and the grid's dots are
// refreshed when the popup closes and the unit view reopens, not when the reply arrives.
TEST_F(Library, TheCollectionBookStepsBackOneViewAtATimeAndTheUnitRewardIsTakenOnce) {
    VillageLibrary& l = Open();
    auto& manager = l.CollectBookManager();
    int backs = 0;
    l.BackEvent.AddListener([&backs] { ++backs; });
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::COLLECT_BOOK_MAIN_ENTRY);
    EXPECT_FALSE(l.Tab()->gameObject()->activeSelf());
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Unit")));
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::UNIT_COLLECT_BOOK);

    // One card per family; REDEDED_CLASSIC was obtained and not rewarded: its family's card has
    // the dot; the knights' has none (KNIGHT_R1's reward was taken, the others never obtained).
    auto* grid = Child(l, "CollectBook/UnitCollectBook/Scroll/Viewport/Grid")->GetComponent<UI::CollectBook::UICollectBookUnitCardSlotGrid>();
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->ViewingSlots().empty());
    UI::CollectBook::UICollectBookUnitCardSlot* knights = nullptr;
    // The variable knights holds the slot of the REDEDED family here; the KNIGHT family is looked
    // at in the loop that follows.
    for (auto* slot : grid->ViewingSlots())
        if (slot->GetUnitCard()->UnitTreeInfo()->family == "REDEDED") knights = slot;
    ASSERT_NE(knights, nullptr);
    EXPECT_TRUE(knights->IsBadgeOn());
    for (auto* slot : grid->ViewingSlots())
        if (slot->GetUnitCard()->UnitTreeInfo()->family == "KNIGHT") {
            EXPECT_FALSE(slot->IsBadgeOn());
        }

    // The family view: the base slot (RARITY_0) waits for its reward; the family has no other.
    ASSERT_TRUE(PressObject(knights->GetUnitCard()->gameObject()));
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::UNIT_COLLECT_BOOK_TREE);
    // The variable slot1 points at Slot0, the tree's base slot. Slot1 in the next check is the
    // neighbour without a unit.
    Engine::SceneObject* slot1 = Child(l, "CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot0");
    ASSERT_NE(slot1, nullptr);
    EXPECT_TRUE(slot1->Find("BadgeDot")->activeSelf());
    EXPECT_FALSE(Child(l, "CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot1/BadgeDot")->activeSelf())
        << "a slot without a unit has no dot";
    ASSERT_TRUE(PressObject(slot1->Find("Touch")));
    auto* popup = dynamic_cast<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UnitID(), "REDEDED_CLASSIC");
    Engine::SceneObject& box = *popup->gameObject();
    // Resolves the reference on each call, so the same helper reads the buttons afresh after every
    // reply.
    auto shown = [&box](const Engine::ObjectRef& r) { return r.Resolve(box)->activeSelf(); };
    // One of the three buttons is shown at a time: claimable, not obtained or already taken. A
    // successful claim moves the popup from the first to the third, and a refusal leaves it on the
    // first.
    EXPECT_TRUE(shown(popup->m_kAcquiredButton));
    EXPECT_FALSE(shown(popup->m_kUnacquiredButton));
    EXPECT_FALSE(shown(popup->m_kAlreadyAcquiredButton));
    EXPECT_EQ(popup->m_kRewardAmount.Resolve(box)->GetComponent<Engine::Text>()->text, "50");
    // The icons open the hero's base information over the popup.
    ASSERT_TRUE(PressObject(box.Find("Box/Info/BaseInfoButton")));
    ASSERT_NE(dynamic_cast<UI::Unit::UnitBaseInfo*>(hub->TopModal()), nullptr);
    // The base information is a second modal over the popup, so this back press removes that one
    // and must leave the popup on top.
    PressBack();
    Frame();
    ASSERT_EQ(hub->TopModal(), popup);

    // A refusal keeps the claimable button; the OK reply shows the taken one.
    ASSERT_TRUE(PressObject(popup->m_kAcquiredButton.Resolve(box)));
    ASSERT_EQ(Sent(), (std::vector<std::string>{"colbook/takeUnitOpenReward"}));
    EXPECT_EQ(SentCall(0).request["unitID"], "REDEDED_CLASSIC");
    Answer("{}", "COLBOOK_REWARD_ALREADY_TAKEN");
    Frame();
    EXPECT_TRUE(shown(popup->m_kAcquiredButton));
    EXPECT_FALSE(World::IsColBookUnitRewardTaken(*rig.facade, "REDEDED_CLASSIC"));
    ASSERT_TRUE(PressObject(popup->m_kAcquiredButton.Resolve(box)));
    // The reply lists what was gained and does not name the unit. Marking REDEDED_CLASSIC as taken
    // is therefore up to the client, from the id it sent.
    Answer(R"({"addValuResults": [{"valuObj": {"category": "CRN", "CRN": {"type": "diamond", "amount": 50}}}]})");
    Frame();
    EXPECT_TRUE(World::IsColBookUnitRewardTaken(*rig.facade, "REDEDED_CLASSIC"));
    // KNIGHT_R1 was in the set before the claim; a client that replaced the set with the new id
    // instead of adding to it would fail here.
    EXPECT_TRUE(World::IsColBookUnitRewardTaken(*rig.facade, "KNIGHT_R1")) << "the taken set keeps what it held";
    EXPECT_FALSE(shown(popup->m_kAcquiredButton));
    EXPECT_TRUE(shown(popup->m_kAlreadyAcquiredButton));
    EXPECT_TRUE(slot1->Find("BadgeDot")->activeSelf()) << "the tree's dots are recomputed when the popup closes";
    // The reward popup on top first, then the detail popup by its back key.
    while (hub->TopModal() != nullptr && hub->TopModal() != popup) {
        hub->TopModal()->CloseModal();
        Frame();
    }
    PressBack();
    Frame();
    // Closing the popup is what makes the tree recompute its dots: the same dot was still on a
    // moment ago, with the reward already taken.
    EXPECT_FALSE(slot1->Find("BadgeDot")->activeSelf());

    // Back per depth: tree -> unit view -> main list -> out of the library.
    PressBack();
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::UNIT_COLLECT_BOOK);
    for (auto* slot : grid->ViewingSlots())
        if (slot->GetUnitCard()->UnitTreeInfo()->family == "REDEDED") {
            EXPECT_FALSE(slot->IsBadgeOn()) << "the unit view refreshes its grid as it opens again";
        }
    PressBack();
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::COLLECT_BOOK_MAIN_ENTRY);
    EXPECT_EQ(backs, 0);
    // BackEvent fires when no view is left to step back to. The presses from the tree and from the
    // unit view are used up inside the collection book, so the count goes from 0 to 1 at this last
    // one.
    PressBack();
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::NONE);
    EXPECT_EQ(backs, 1) << "the main list's back leaves the library, not the story-book tabs";
}

// The unit detail's passive skill rows open the skill's box over a background that closes it,
// and its stat detail button the stat popup over the hero's own base stats.
TEST_F(Library, TheUnitDetailOpensItsSkillBoxAndItsStatDetail) {
    // Gives the format a known wording before the popup is built, so that the row's label can be
    // compared exactly, such as "Lv. 5" for a level of 5.
    texts.Add("UNIT_DETAIL_INFO_PASSIVE_SKILL_LEVEL_FORMAT", "Lv. {0}");
    VillageLibrary& l = Open();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Unit")));
    auto* grid = Child(l, "CollectBook/UnitCollectBook/Scroll/Viewport/Grid")->GetComponent<UI::CollectBook::UICollectBookUnitCardSlotGrid>();
    ASSERT_NE(grid, nullptr);
    UI::CollectBook::UICollectBookUnitCardSlot* knights = nullptr;
    for (auto* slot : grid->ViewingSlots())
        if (slot->GetUnitCard()->UnitTreeInfo()->family == "KNIGHT") knights = slot;
    ASSERT_NE(knights, nullptr);
    ASSERT_TRUE(PressObject(knights->GetUnitCard()->gameObject()));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot1/Touch")));
    auto* popup = dynamic_cast<UI::CollectBook::UICollectBookUnitCardDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    // The id is read from the popup instead of being written down here, so the checks below hold
    // for whichever unit the slot shows.
    const GameData::JsonObject::Unit* unit = rig.f().GameData()->Get<GameData::JsonObject::Unit>(popup->UnitID());
    ASSERT_NE(unit, nullptr);
    Engine::SceneObject& box = *popup->gameObject();
    // Each of the region, specialty and active-skill texts has its icon beside it.
    ASSERT_NE(popup->RegionIcon(), nullptr);
    EXPECT_EQ(popup->RegionIcon()->parent(), box.Find("Box/Info/RegionIconPanel"));
    auto* specialty = box.Find("Box/Info/SpecialtyIcon")->GetComponent<UI::UnitCard::UnitSpecialtyIcon>();
    ASSERT_NE(specialty, nullptr);
    ASSERT_NE(specialty->Icon(), nullptr) << unit->specialty_s();
    EXPECT_EQ(specialty->Icon()->parent(), specialty->gameObject());
    ASSERT_NE(popup->ActiveSkillIcon(), nullptr);
    EXPECT_EQ(popup->ActiveSkillIcon()->parent(), box.Find("Box/Info/ActiveSkillIconPanel"));
    Engine::SceneObject* tip = box.Find("ToolTip");
    Engine::SceneObject* cover = box.Find("ToolTipBackground");
    ASSERT_TRUE(tip != nullptr && cover != nullptr);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(cover->activeSelf());

    // The first row's skill: its name in the box, which the background closes again.
    ASSERT_FALSE(popup->PassiveSkillIDs().empty()) << unit->id << " has passive skills";
    // The row shows the skill's icon and the highest level of its slot (the fixture's slots have
    // one level each); a row given a maximum level shows that level whatever its record's.
    {
        const auto* first = rig.f().GameData()->Get<GameData::JsonObject::PassiveSkill_V3>(popup->PassiveSkillIDs()[0]);
        ASSERT_NE(first, nullptr);
        // A skill slot may have several records that share a skillNo and differ in skillLv. The
        // row must show the highest: records of levels 1, 2 and 3 would leave top at 3.
        std::int32_t top = 0;
        for (const auto* row : rig.f().Queries()->GetV3PassiveSkillsByUnit(unit->id))
            if (row->skillNo == first->skillNo) top = std::max(top, row->skillLv);
        const Engine::Text* level = box.Find("Box/PassiveSkills/Row0/SkillLevelText")->GetComponent<Engine::Text>();
        EXPECT_EQ(level->text, "Lv. " + std::to_string(top));
        auto* row = box.Find("Box/PassiveSkills/Row0")->GetComponent<UI::IPassiveSkillRow>();
        ASSERT_NE(row, nullptr);
        row->Init(first->id, 5);
        EXPECT_EQ(level->text, "Lv. 5");
        EXPECT_FALSE(box.Find("Box/PassiveSkills/Row0/SkillIconPanel")->children().empty());
    }
    ASSERT_TRUE(PressObject(box.Find("Box/PassiveSkills/Row0/Button")));
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(cover->activeSelf());
    auto* skillBox = tip->GetComponent<UI::Tooltip::UICollectBookPassiveSkillTooltip>();
    ASSERT_NE(skillBox, nullptr);
    EXPECT_EQ(skillBox->_passiveSkillID, popup->PassiveSkillIDs()[0]);
    // Compares pointers, so the box has to show the very record that game data returns and not a
    // copy of it.
    EXPECT_EQ(skillBox->UnitInfo(), unit);
    EXPECT_FALSE(tip->Find("Box/NameText")->GetComponent<Engine::Text>()->text.empty());
    EXPECT_FALSE(tip->Find("Box/DescText")->GetComponent<Engine::Text>()->text.empty());
    EXPECT_TRUE(tip->Find("Box/LockedPanel")->activeSelf()) << "a hero of the book has no level: the first level is still to open";
    // The background lies behind the box and takes the press beside it. One press has to switch
    // off both objects, or an invisible cover would go on catching clicks.
    ASSERT_TRUE(PressObject(cover));
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(cover->activeSelf());

    // The stat detail: the hero's base stats, the first row its HP.
    EXPECT_EQ(popup->StatInfo().HP, static_cast<std::int32_t>(unit->hp_s()));
    ASSERT_TRUE(PressObject(box.Find("Box/StatDetailButton")));
    auto* detail = dynamic_cast<UI::Unit::UnitDetailStatInfo*>(hub->TopModal());
    ASSERT_NE(detail, nullptr);
    ASSERT_FALSE(detail->StatRows.empty());
    Engine::SceneObject* hpRow = detail->StatRows[0].Resolve(*detail->gameObject());
    ASSERT_NE(hpRow, nullptr);
    // Joining the texts lets one search find the label wherever it sits in the row, and prints the
    // whole row when the check fails.
    std::string rowText;
    for (auto* t : hpRow->GetComponentsInChildren<Engine::Text>(true)) rowText += t->text + "|";
    EXPECT_NE(rowText.find("STAT_TYPE_HP"), std::string::npos) << rowText;
    EXPECT_EQ(detail->GetUnitEid(), -1) << "filled from the record: the book's hero is no unit of the account";
    // The book's own 15 rows: the rates with one decimal and "%", the restore, speed, attack
    // speed and cooldown last; a later row keeps what the template shows.
    auto texts = [&](std::size_t i) {
        // Gives an empty list for an index past the rows or a row that does not resolve, so the
        // check fails as a plain mismatch and not with a crash. In this scope the lambda hides the
        // fixture's member texts, used at the start of the test.
        std::vector<std::string> out;
        if (Engine::SceneObject* row =
                i < detail->StatRows.size() ? detail->StatRows[i].Resolve(*detail->gameObject()) : nullptr)
            for (auto* t : row->GetComponentsInChildren<Engine::Text>(true)) out.push_back(t->text);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    // Row 15 is the sixteenth. Its checks below expect texts to be absent and would also pass on a
    // row that does not exist, so its presence is settled first.
    ASSERT_GE(detail->StatRows.size(), 16u);
    const auto& stats = popup->StatInfo();
    EXPECT_TRUE(has(texts(0), Utilities::ZRInteger::FormattedStr(stats.HP)));
    EXPECT_TRUE(has(texts(5), UI::Unit::StatFormat::Percent(stats.AdHit))) << "hit rate, one decimal and %";
    EXPECT_TRUE(has(texts(11), "STAT_TYPE_HP_RESTORE"));
    EXPECT_TRUE(has(texts(12), "STAT_TYPE_MSPD"));
    EXPECT_TRUE(has(texts(13), "STAT_TYPE_ADLY"));
    EXPECT_TRUE(has(texts(14), "STAT_TYPE_COOL"));
    const auto row15 = texts(15);
    EXPECT_FALSE(has(row15, "STAT_TYPE_AD_RES") || has(row15, "STAT_TYPE_AP_IG_DEF"))
        << "rows from 15 on are not written";
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopModal(), popup);
}

TEST_F(Library, TheUnitGridBuildsOnlyVisibleSlotsAndReusesThemWhenScrolled) {
    VillageLibrary& l = Open();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Unit")));
    auto* grid = Child(l, "CollectBook/UnitCollectBook/Scroll/Viewport/Grid")->GetComponent<UI::CollectBook::UICollectBookUnitCardSlotGrid>();
    ASSERT_NE(grid, nullptr);
    // Remembered before scrolling, as the base for telling reused slots from newly made ones.
    const std::size_t made = grid->MadeSlots();
    EXPECT_GE(made, static_cast<std::size_t>(UI::CollectBook::UICollectBookUnitCardSlotGrid::kSlotsAhead));
    const std::size_t visible = grid->ViewingSlots().size();
    ASSERT_GT(visible, 0u);
    const std::int32_t firstBefore = grid->ViewingSlots().front()->SlotIndex();
    EXPECT_EQ(firstBefore, 0);
    // Scroll down by two rows: the slots of the rows that left are reused for the new ones.
    auto* content = grid->gameObject()->GetComponent<Engine::RectTransform>();
    // Raising the content's y moves it up and so scrolls the view down. Two rows are twice the
    // cell height plus the gap: a cell of 100 with a gap of 10 would give 220. The grid picks up
    // the new position in the next frame.
    content->anchoredPosition.y += 2 * (grid->Layout.cellSize.y + grid->Layout.spacing.y);
    Frame();
    // A start value far above a real slot index, so the first slot compared replaces it. A lowest
    // index above 0 then shows that the first card has left the view.
    std::int32_t lowest = 1 << 30;
    for (auto* s : grid->ViewingSlots()) lowest = std::min(lowest, s->SlotIndex());
    EXPECT_GT(lowest, 0);
    // The slots of the rows that left serve the rows that came; only a view that now shows more
    // cards than before makes the difference.
    EXPECT_EQ(grid->MadeSlots(), std::max(made, grid->ViewingSlots().size())) << "the slots that left are reused";
}

// These rules are plain functions, so they are checked without the screen fixture. Inputs outside
// the mapping, such as entry type NONE or grades -1 and 5, give an empty optional, which a caller
// has to test before using the value.
TEST(ItemCollectBookRules, EntriesPartsSameGradeStatTextAndGradeIcons) {
    using namespace UI::CollectBook;
    using UI::CollectBook::ItemRules::SpecialtyFor;
    EXPECT_EQ(SpecialtyFor(ECollectBookGearEntryType::DEFENSE), GameEnums::Specialty::TNK);
    EXPECT_EQ(SpecialtyFor(ECollectBookGearEntryType::OFFENSE), GameEnums::Specialty::FLEX);
    EXPECT_EQ(SpecialtyFor(ECollectBookGearEntryType::SUPPORT), GameEnums::Specialty::SPT);
    EXPECT_FALSE(SpecialtyFor(ECollectBookGearEntryType::NONE));
    EXPECT_EQ(ItemRules::PartFor(ECollectBookGearToggleType::WEAPON), GameEnums::GearPart::GA);
    EXPECT_EQ(ItemRules::PartFor(ECollectBookGearToggleType::ARMOR), GameEnums::GearPart::GB);
    EXPECT_EQ(ItemRules::PartFor(ECollectBookGearToggleType::ACCESSORIES), GameEnums::GearPart::GC);
    // The id is cut where "_L" begins, dropping the level and what follows it, so "_L3_2" goes as
    // a whole and ids that differ after that point share one base.
    EXPECT_EQ(ItemRules::SameGradeBase("GEAR_TNK_GA_SWORD_L3_2"), "GEAR_TNK_GA_SWORD");
    EXPECT_EQ(ItemRules::SameGradeBase("GEAR_TNK_GA_SWORD_2"), "GEAR_TNK_GA_SWORD_2") << "no _L: the whole id";
    const std::tuple<std::string, float, std::string> values[] = {
        {"{0}", 12.0f, "12"}, {"{0}", 12.34f, "12.3"}, {"+{0}%", 5.0f, "+5%"}, {"{0}", 0.0f, "0"}, {"{x}", 3.0f, "3"}};
    // Values show at most one decimal and drop it when it is zero: 12.34 becomes "12.3" and 12.0
    // becomes "12". A format without {0}, such as "{x}", is given up in favour of the bare number.
    for (const auto& [format, value, text] : values) EXPECT_EQ(ItemRules::StatValueText(format, value), text) << format << " " << value;
    EXPECT_EQ(ItemRules::GradeIconName(0), "Common");
    EXPECT_EQ(ItemRules::GradeIconName(4), "Legend");
    EXPECT_FALSE(ItemRules::GradeIconName(5)) << "grade 5 or more has no icon";
    EXPECT_FALSE(ItemRules::GradeIconName(-1));
}

// The entry pressed fixes the specialty and the tab fixes the part, and the list is the gears
// matching both. The test goes through offence and defence, then opens one sword and moves its
// steppers to both ends.
TEST_F(Library, TheGearCatalogueOpensPerSpecialtyWithItsPartTabsAndTheDetailSteppers) {
    using namespace UI::CollectBook;
    VillageLibrary& l = Open();
    auto& manager = l.CollectBookManager();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Equipment")));
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::GEAR_COLLECT_ENTRY);
    sounds.clear();
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBookList/OffenseType")));
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::GEAR_COLLECT_BOOK);
    EXPECT_EQ(sounds, std::vector<std::string>{"UI_BLACKSMITH_MERGE_POPUP"});
    auto* view = dynamic_cast<UICollectBookGear*>(manager.Container().GetCollectBook(ECollectBookType::GEAR_COLLECT_BOOK));
    ASSERT_NE(view, nullptr);
    // Reads the view's list on each call, so the one helper follows changes of tab and of
    // specialty.
    const auto ids = [view] {
        std::vector<std::string> out;
        for (const auto* g : view->Shown()) out.push_back(g->id);
        return out;
    };
    EXPECT_EQ(ids(), std::vector<std::string>{"GEAR_FLEX_GA_DAGGER_3"}) << "offence: FLEX weapons";
    ASSERT_NE(view->Grid(), nullptr);
    EXPECT_EQ(view->Grid()->ViewingSlots().size(), 1u);
    ASSERT_NE(view->Grid()->ViewingSlots()[0]->Card(), nullptr) << "the slot holds the gear's card";
    sounds.clear();
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Armor")));
    EXPECT_EQ(ids(), std::vector<std::string>{"GEAR_FLEX_GB_BOW_2"});
    EXPECT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "UI_SELECT");
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Accessory")));
    EXPECT_TRUE(ids().empty()) << "no FLEX accessory in the data";

    // A gear without effects shows the empty stat panel.
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Armor")));
    ASSERT_TRUE(PressObject(view->Grid()->ViewingSlots()[0]->gameObject()));
    auto* bow = dynamic_cast<UICollectBookGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(bow, nullptr);
    EXPECT_TRUE(bow->m_kEmptyBasicStatPanel.Resolve(*bow->gameObject())->activeSelf());
    PressBack();
    Frame();
    // The back key was used up by the popup. The catalogue is still open under it and takes a
    // press of its own.
    EXPECT_EQ(hub->TopModal(), nullptr);

    // Back to the entry; the defence entry opens on the weapon tab again.
    PressBack();
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::GEAR_COLLECT_ENTRY);
    // The armour tab was on when the view was left and is off again before another entry is
    // opened, so the reset does not depend on which entry comes next.
    EXPECT_FALSE(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Armor")->GetComponent<Engine::Toggle>()->isOn());
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBookList/DefenseType")));
    // Neither id contains "_L", so each is its own base for the same-grade rule. That fits the
    // group of 1 found below, although both ids name a sword.
    EXPECT_EQ(ids(), (std::vector<std::string>{"GEAR_TNK_GA_SWORD_2", "GEAR_TNK_GA_SWORD_4"}));
    EXPECT_TRUE(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Weapon")->GetComponent<Engine::Toggle>()->isOn());

    // The detail: the stat at upgrade 0, then each upgrade step raises it; the level stepper does not move.
    ASSERT_EQ(view->FindSameGradeByGearID(*view->Shown()[0]).size(), 1u) << "same grade: the sword of grade 2 alone";
    ASSERT_TRUE(PressObject(view->Grid()->ViewingSlots()[0]->gameObject()));
    auto* popup = dynamic_cast<UICollectBookGearDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject& box = *popup->gameObject();
    const auto shown = [&box](const char* path) { return box.Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(shown("Box/BasicStat/TitleText"), rig.facade->Text("STAT_TYPE_AD"));
    // Kept as the reference: one upgrade step has to change this text, and going back to the
    // lowest upgrade has to restore it exactly.
    const std::string atZero = shown("Box/BasicStat/ValueText");
    EXPECT_NE(atZero.find("30"), std::string::npos) << atZero;
    EXPECT_TRUE(box.Find("Box/StatRows/Row0")->activeSelf());
    EXPECT_FALSE(box.Find("Box/StatRows/Row1")->activeSelf()) << "one effect, one row";
    EXPECT_FALSE(box.Find("Box/EmptyBasicStat")->activeSelf());
    // The gear's grade, specialty and part icons.
    const auto icon = [&box](const char* panel) {
        // Gives the name of the panel's single child, or "none" when the panel is absent, empty or
        // holds several. An old icon left beside the new one therefore fails the comparison too.
        Engine::SceneObject* p = box.Find(panel);
        return p != nullptr && p->childCount() == 1 ? p->children()[0]->name() : std::string("none");
    };
    // Grade 2 has the icon "Rare", on the scale that starts with "Common" at 0 and ends with
    // "Legend" at 4.
    EXPECT_EQ(icon("Box/GradeIconPanel"), "Rare");
    EXPECT_EQ(icon("Box/SpecialtyIconPanel"), "tnk");
    EXPECT_EQ(icon("Box/PartIconPanel"), "GA");
    ASSERT_TRUE(PressObject(box.Find("Box/UpgradeControl/Increase")));
    EXPECT_EQ(popup->UpgradeControl().CurrentValue(), 1);
    EXPECT_EQ(shown("Box/UpgradeControl/InfoValueText"), "+1");
    EXPECT_NE(shown("Box/BasicStat/ValueText"), atZero);
    // Jumps from 1 straight to the top of the range, 10, where the button beside it moves by
    // single steps.
    ASSERT_TRUE(PressObject(box.Find("Box/UpgradeControl/MaxIncrease")));
    EXPECT_EQ(popup->UpgradeControl().CurrentValue(), 10);
    // The press is accepted and changes nothing, because the lower and upper end of the level's
    // range are both 1.
    ASSERT_TRUE(PressObject(box.Find("Box/LevelControl/Increase")));
    EXPECT_EQ(popup->LevelControl().CurrentValue(), 1) << "the level runs from 1 to 1";
    ASSERT_TRUE(PressObject(box.Find("Box/UpgradeControl/MaxDecrease")));
    EXPECT_EQ(shown("Box/BasicStat/ValueText"), atZero);
}

TEST_F(Library, TheRelicCatalogueSlotsHoldTheirCardsAndFollowARelicEntityOnlyWhenAsked) {
    using namespace UI::CollectBook;
    VillageLibrary& l = Open();
    auto& manager = l.CollectBookManager();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Relic")));
    auto* relics =
        dynamic_cast<UICollectBookRelic*>(manager.Container().GetCollectBook(ECollectBookType::RELIC_COLLECT_BOOK));
    ASSERT_NE(relics, nullptr);
    ASSERT_FALSE(relics->Grid()->ViewingSlots().empty());
    for (UICollectBookItemCardSlot* slot : relics->Grid()->ViewingSlots()) {
        auto* relicSlot = slot->gameObject()->GetComponent<UI::Museum::RelicCardSlot>();
        ASSERT_NE(relicSlot, nullptr);
        // The relic slot and the catalogue slot sit on one object and must name the same card, or
        // marks and pictures could end up on different ones.
        EXPECT_EQ(relicSlot->GetRelicCard(), slot->Card()->GetComponent<UI::RelicCard>());
        EXPECT_FALSE(relicSlot->NewTag.Resolve(*slot->gameObject())->activeSelf()) << "a game-data relic has no mark";
    }

    // A slot asked to follow a relic entity shows its mark as it changes, and stops with the card.
    UICollectBookItemCardSlot* slot = relics->Grid()->ViewingSlots()[0];
    auto* relicSlot = slot->gameObject()->GetComponent<UI::Museum::RelicCardSlot>();
    auto* card = slot->Card()->GetComponent<UI::RelicCard>();
    const auto owned = rig.w().GetGroup(WorldMatcher::WorldRelicGuid()).GetEntities();
    ASSERT_FALSE(owned.empty());
    WorldEntity* relicE = owned.front();
    // Ties the card to a relic the account owns, by entity id. Until now it showed a game-data
    // record, which has no new mark to follow.
    card->Init(relicE->id().Value);
    relicE->ReplaceWorldConfNewAdded(true);
    Frame();
    // The screen and the rig are stepped separately. Both are run after a change to the entity, so
    // that the change has reached its listeners before the mark is read.
    rig.Frame();
    // The slot takes over the relic's present mark within this call: the tag is already on in the
    // check below, with no frame in between.
    relicSlot->SetRelicCard(card, false);
    Engine::SceneObject* tag = relicSlot->NewTag.Resolve(*slot->gameObject());
    EXPECT_TRUE(tag->activeSelf());
    relicE->ReplaceWorldConfNewAdded(false);
    Frame();
    rig.Frame();
    EXPECT_FALSE(tag->activeSelf()) << "the slot hears the mark";
    // The mark is then set to true while the tag is off. A slot still listening would switch the
    // tag on, so a tag that stays off shows that the listening has ended.
    relicSlot->UnsetRelicCard();
    relicE->ReplaceWorldConfNewAdded(true);
    Frame();
    rig.Frame();
    EXPECT_FALSE(tag->activeSelf()) << "and no longer once the card has gone";
    // Both panels can be switched with no card in the slot, as its card was taken away just above.
    relicSlot->SetActiveLockPanel(true);
    relicSlot->SetActiveSelectMarkPanel(true);
    EXPECT_TRUE(relicSlot->LockPanel.Resolve(*slot->gameObject())->activeSelf());
    EXPECT_TRUE(relicSlot->SelectedMarkPanel.Resolve(*slot->gameObject())->activeSelf());
}

TEST_F(Library, TheRelicAndMonsterCataloguesListTheirRecordsAndOpenTheirDetails) {
    using namespace UI::CollectBook;
    VillageLibrary& l = Open();
    auto& manager = l.CollectBookManager();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Relic")));
    auto* relics = dynamic_cast<UICollectBookRelic*>(manager.Container().GetCollectBook(ECollectBookType::RELIC_COLLECT_BOOK));
    ASSERT_NE(relics, nullptr);
    // Count is the number of records and ViewingSlots the number of slots in view. They agree here
    // because three cards fit without scrolling.
    ASSERT_EQ(relics->Grid()->Count(), 3u);
    ASSERT_EQ(relics->Grid()->ViewingSlots().size(), 3u);
    ASSERT_TRUE(PressObject(relics->Grid()->ViewingSlots()[0]->gameObject()));
    auto* relic = dynamic_cast<UICollectBookRelicDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(relic, nullptr);
    Engine::SceneObject& box = *relic->gameObject();
    const auto shown = [](Engine::SceneObject& root, const char* path) { return root.Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(shown(box, "Box/SetNameText"), rig.facade->Text("RLS_CROWN"));
    EXPECT_EQ(shown(box, "Box/MemberText"),
              rig.facade->Text("RELIC_CROWN_RA") + "," + rig.facade->Text("RELIC_CROWN_RB") + "," + rig.facade->Text("RELIC_CROWN_RC"))
        << "the members joined by commas without spaces";
    EXPECT_FALSE(shown(box, "Box/SetEffectText").empty());
    EXPECT_EQ(shown(box, "Box/SetEffectText").find('\n'), std::string::npos) << "one effect, one line";
    EXPECT_FALSE(box.Find("Box/CardPanel")->children().empty()) << "the relic's card";
    PressBack();
    Frame();
    PressBack();
    EXPECT_EQ(manager.NowOpenedCollectBookType(), ECollectBookType::COLLECT_BOOK_MAIN_ENTRY);

    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Monster")));
    auto* monsters = dynamic_cast<UICollectBookMonster*>(manager.Container().GetCollectBook(ECollectBookType::MONSTER_COLLECT_BOOK));
    ASSERT_NE(monsters, nullptr);
    EXPECT_EQ(monsters->Shown().size(), 6u) << "every monster card is common";
    EXPECT_EQ(monsters->Shown().front(), "MC_GOBLIN");
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/MonsterCollectBook/Tabs/BossMonster")));
    EXPECT_TRUE(monsters->Shown().empty());
    // The list and the grid are checked separately, since an empty list whose slots stayed in view
    // would still show the common monsters.
    EXPECT_TRUE(monsters->Grid()->ViewingSlots().empty()) << "the boss tab's grid is empty";
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/MonsterCollectBook/Tabs/CommonMonster")));
    ASSERT_EQ(monsters->Shown().size(), 6u);
    ASSERT_TRUE(PressObject(monsters->Grid()->ViewingSlots()[0]->gameObject()));
    auto* monster = dynamic_cast<UICollectBookMonsterCardDetailPopup*>(hub->TopModal());
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->ItemID(), "MC_GOBLIN");
    Engine::SceneObject& mbox = *monster->gameObject();
    // Two icons share the place and the card's kind selects one of them, so the second must be off
    // as well as the first on.
    EXPECT_TRUE(monster->m_kCommonMonsterIcon.Resolve(mbox)->activeSelf());
    EXPECT_FALSE(monster->m_kBossMonsterIcon.Resolve(mbox)->activeSelf());
    EXPECT_EQ(shown(mbox, "Box/TypeIcons/Text"), rig.facade->Text("Book_MonCard_mon"));
    PressBack();
    Frame();
    // The view reopens on the common tab.
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/MonsterCollectBook/Tabs/BossMonster")));
    // The view is left on the boss tab, whose list is empty. The six monsters after reopening can
    // then come from nothing but a return to the common tab.
    PressBack();
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Monster")));
    EXPECT_EQ(monsters->Shown().size(), 6u);
    EXPECT_TRUE(Child(l, "CollectBook/MonsterCollectBook/Tabs/CommonMonster")->GetComponent<Engine::Toggle>()->isOn());
}

}  // namespace

namespace {

// The catalogue cards are made with their slots once; a card leaving the view hands its
// pictures back to the grid, which lends the same objects to the next card of that entry.
TEST_F(Library, CatalogueCardsAreMadeOnceAndTheirPicturesMoveBetweenThem) {
    using namespace UI::CollectBook;
    VillageLibrary& l = Open();
    auto& manager = l.CollectBookManager();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Equipment")));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBookList/DefenseType")));
    auto* view =
        dynamic_cast<UICollectBookGear*>(manager.Container().GetCollectBook(ECollectBookType::GEAR_COLLECT_BOOK));
    ASSERT_NE(view, nullptr);
    UICollectBookGearCardSlotGrid& grid = *view->Grid();
    ASSERT_EQ(grid.ViewingSlots().size(), 2u);
    // Two gears are shown, yet kSlotsAhead slots exist: slots are made in advance, while
    // thumbnails are counted by the gears shown so far.
    EXPECT_EQ(grid.MadeSlots(), static_cast<std::size_t>(UICollectBookGearCardSlotGrid::kSlotsAhead))
        << "the slots are made ahead";
    EXPECT_EQ(grid.ThumbnailCount(), 2u) << "one thumbnail per gear of the pair shown";
    const auto cardOf = [](UICollectBookItemCardSlot* slot) {
        return slot->Card()->GetComponent<UICollectBookGearCard>();
    };
    std::vector<Engine::SceneObject*> swords, cards;
    for (UICollectBookItemCardSlot* slot : grid.ViewingSlots()) {
        UICollectBookGearCard* card = cardOf(slot);
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(slot->Card()->GetComponent<UI::GearCard>()->enabled) << "the template's own card gives way";
        // What the card holds is on loan. While lent, a picture hangs under the card's own panel;
        // when the card leaves the view, it moves back to the grid's store.
        const GearCardReuseElement& held = card->Held();
        ASSERT_NE(held.thumbnail, nullptr);
        EXPECT_EQ(held.thumbnail->parent(), card->ThumbnailPanel.Resolve(*slot->Card()));
        EXPECT_TRUE(held.thumbnail->activeSelf());
        ASSERT_NE(held.gradeIcon, nullptr);
        EXPECT_EQ(held.gradeIcon->parent(), card->GradeIconPanel.Resolve(*slot->Card()));
        EXPECT_NE(held.frame, nullptr);
        EXPECT_NE(held.specialtyIcon, nullptr);
        // The raw pointers are kept to compare identity later. They stay valid because the
        // pictures and cards are moved and hidden, not destroyed.
        swords.push_back(held.thumbnail);
        cards.push_back(slot->Card());
    }

    // Another part: the swords' thumbnails wait hidden below the scroll view.
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Armor")));
    // A returned thumbnail is both hidden and moved under the store object, whose name is compared
    // exactly as the code spells it.
    for (Engine::SceneObject* t : swords) {
        EXPECT_FALSE(t->activeSelf());
        EXPECT_EQ(t->parent()->name(), "GearCardThumnails");
    }
    const std::size_t withArmor = grid.ThumbnailCount();
    // The two swords stay in the count while they wait in the store, so each armour shown adds
    // one: with one armour the total is 2 + 1 = 3.
    EXPECT_EQ(withArmor, 2u + view->Shown().size());

    // Back on the weapons: the same thumbnails and cards again, nothing new made.
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/EquipmentCollectBook/Tabs/Weapon")));
    EXPECT_EQ(grid.ThumbnailCount(), withArmor);
    EXPECT_EQ(grid.MadeSlots(), static_cast<std::size_t>(UICollectBookGearCardSlotGrid::kSlotsAhead));
    std::vector<Engine::SceneObject*> again, againCards;
    for (UICollectBookItemCardSlot* slot : grid.ViewingSlots()) {
        again.push_back(cardOf(slot)->Held().thumbnail);
        againCards.push_back(slot->Card());
    }
    // A gear may come back in another slot, so the order can differ. Sorting both lists by address
    // compares them as sets of the same objects.
    std::sort(swords.begin(), swords.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, swords);
    // The slots may hand out the earlier cards in another order, so each card is looked up among
    // the first pair and not compared place by place.
    for (Engine::SceneObject* c : againCards)
        EXPECT_NE(std::find(cards.begin(), cards.end(), c), cards.end()) << "a pooled card";

    // The card's own button opens the detail of its gear.
    UICollectBookItemCardSlot* first = grid.ViewingSlots()[0];
    // A copy of the id, so the comparison with the popup does not depend on what the grid's card
    // holds once the detail is open.
    const std::string pressed = cardOf(first)->GearData()->id;
    ASSERT_TRUE(PressObject(first->Card()));
    ASSERT_NE(dynamic_cast<UICollectBookGearDetailInfoPopup*>(hub->TopModal()), nullptr);
    auto* detailCard = hub->TopModal()->gameObject()->GetComponentInChildren<UICollectBookGearCard>(true);
    ASSERT_NE(detailCard, nullptr) << "the detail shows the collection book's card";
    EXPECT_EQ(detailCard->GearData()->id, pressed);
    PressBack();
    Frame();
    // After the popup is closed, two more steps lead back from the gear catalogue and its list of
    // entries to the main list, where the relic button can be reached.
    PressBack();
    PressBack();

    // Relics: one thumbnail per relic, lent to the pooled cards; a reopening makes nothing.
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Relic")));
    auto* relics =
        dynamic_cast<UICollectBookRelic*>(manager.Container().GetCollectBook(ECollectBookType::RELIC_COLLECT_BOOK));
    ASSERT_NE(relics, nullptr);
    EXPECT_EQ(relics->Grid()->ThumbnailCount(), 3u);
    for (UICollectBookItemCardSlot* slot : relics->Grid()->ViewingSlots()) {
        auto* card = slot->Card()->GetComponent<UI::RelicCard>();
        Engine::SceneObject* panel = card->RelicIconPanel.Resolve(*slot->Card());
        // Exactly one child: none would mean that the loan failed, and two that an earlier card's
        // picture had been left in the panel.
        ASSERT_EQ(panel->childCount(), 1u) << "the lent thumbnail";
    }
    const std::size_t relicSlots = relics->Grid()->MadeSlots();
    PressBack();
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Relic")));
    // Closing and reopening the view leaves both counts as they were, so its slots and thumbnails
    // outlive the time it is hidden.
    EXPECT_EQ(relics->Grid()->MadeSlots(), relicSlots);
    EXPECT_EQ(relics->Grid()->ThumbnailCount(), 3u);
    PressBack();

    // Monsters: the common tab's portraits go back when the boss tab empties the grid.
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Monster")));
    auto* monsters =
        dynamic_cast<UICollectBookMonster*>(manager.Container().GetCollectBook(ECollectBookType::MONSTER_COLLECT_BOOK));
    ASSERT_NE(monsters, nullptr);
    ASSERT_FALSE(monsters->Grid()->ViewingSlots().empty());
    UI::MonsterCard* monster = monsters->Grid()->ViewingSlots()[0]->Card()->GetComponent<UI::MonsterCard>();
    Engine::SceneObject* portraitPanel = monster->ThumbnailPanel.Resolve(*monster->gameObject());
    ASSERT_EQ(portraitPanel->childCount(), 1u);
    // A plain pointer taken out of the owning one. The portrait changes parent when the grid
    // empties but lives on, so the checks below may still read it.
    Engine::SceneObject* portrait = portraitPanel->children()[0].get();
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/MonsterCollectBook/Tabs/BossMonster")));
    EXPECT_EQ(portraitPanel->childCount(), 0u);
    EXPECT_EQ(portrait->parent()->name(), "MonsterCardThumbNails");
    EXPECT_FALSE(portrait->activeSelf());
    // The portraits of the six common monsters stay counted while the grid shows none; they wait
    // in the store for the tab to come back.
    EXPECT_EQ(monsters->Grid()->ThumbnailCount(), 6u);
}

}  // namespace

namespace {

// The relic detail's ability list stacks one row per text id from the top, every second board at
// the other alpha, and the list area takes the rows' height; the popup itself fills it from an
// empty list. A hashtag row shows its two texts over a background of the given alpha.
TEST_F(Library, AbilityRowsStackFromTheTopAndAHashTagRowShowsItsTexts) {
    using namespace UI::CollectBook;
    VillageLibrary& l = Open();
    ASSERT_TRUE(PressObject(l.CollectBookTabButton.Resolve(*l.gameObject())));
    ASSERT_TRUE(PressObject(Child(l, "CollectBook/CollectBookList/Relic")));
    auto* relics = dynamic_cast<UICollectBookRelic*>(
        l.CollectBookManager().Container().GetCollectBook(ECollectBookType::RELIC_COLLECT_BOOK));
    ASSERT_NE(relics, nullptr);
    ASSERT_TRUE(PressObject(relics->Grid()->ViewingSlots()[0]->Card()));
    auto* popup = dynamic_cast<UICollectBookRelicDetailInfoPopup*>(hub->TopModal());
    ASSERT_NE(popup, nullptr);
    Engine::SceneObject* root = popup->m_kAbilityRowRootTransform.Resolve(*popup->gameObject());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 0u) << "no source of abilities: no rows";
    EXPECT_EQ(root->GetComponent<Engine::RectTransform>()->sizeDelta.y, 0.0f);

    const float width = root->GetComponent<Engine::RectTransform>()->sizeDelta.x;
    // Called directly with ids of the test's own, since the popup opened from an empty ability
    // list. Any rows it adds therefore come from this call.
    popup->UpdatePossibleAttachAbilityListText({"ABILITY_A", "ABILITY_B", "ABILITY_C"});
    ASSERT_EQ(root->childCount(), 3u);
    // Follows the expected top of each row, going down from 0. With rows 40 high they would sit at
    // 0, -40 and -80, y would end at -120 and the list area would have to be 120 high. Of the
    // three rows, i = 1 gets the alternate alpha.
    float y = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* row = root->child(i)->GetComponent<UICollectBookItemAbilityRow>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameObject()->localPosition().y, y) << i;
        y -= row->RowHeight();
        const float alpha = row->gameObject()->GetComponent<Engine::Image>()->color.a;
        EXPECT_EQ(alpha, i % 2 == 1 ? UICollectBookRelicDetailInfoPopup::kAlternateRowAlpha : 1.0f) << i;
    }
    EXPECT_GT(-y, 0.0f);
    EXPECT_EQ(root->GetComponent<Engine::RectTransform>()->sizeDelta.y, -y);
    EXPECT_EQ(root->GetComponent<Engine::RectTransform>()->sizeDelta.x, width) << "the width is kept";
    EXPECT_EQ(root->child(1)->Find("Text")->GetComponent<Engine::Text>()->text, rig.facade->Text("ABILITY_B"));
    // An empty list has to remove the old rows and also shrink the area to 0, otherwise it would
    // keep the height of three rows.
    popup->UpdatePossibleAttachAbilityListText({});
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(root->GetComponent<Engine::RectTransform>()->sizeDelta.y, 0.0f);

    // A row built by hand outside the hub. The component finds its background and texts by child
    // name, so the children need the names that the references below use.
    Engine::SceneObject rowObject("HashTag");
    for (const char* name : {"Bg", "Title", "Desc"}) rowObject.AddChild(std::make_unique<Engine::SceneObject>(name));
    auto& bg = rowObject.Find("Bg")->AddComponent<Engine::Image>();
    rowObject.Find("Title")->AddComponent<Engine::Text>();
    rowObject.Find("Desc")->AddComponent<Engine::Text>();
    auto& hashTag = rowObject.AddComponent<UICollectBookHashTagRow>();
    hashTag.m_kBackgrounImage = {"Bg", true};
    hashTag.m_kTitleText = {"Title", true};
    hashTag.m_kDescText = {"Desc", true};
    hashTag.SetHashTagRowTexts("TAG_TITLE", "TAG_DESC");
    EXPECT_EQ(rowObject.Find("Title")->GetComponent<Engine::Text>()->text, "TAG_TITLE");
    EXPECT_EQ(rowObject.Find("Desc")->GetComponent<Engine::Text>()->text, "TAG_DESC");
    // The alpha is set apart from the texts, so a list can shade its rows after filling them.
    hashTag.SetBackgroundAlphaColor(0.25f);
    EXPECT_EQ(bg.color.a, 0.25f);
}

// The keeper is added after the library has opened, so Show has to look for it when called. Hiding
// first makes the second call a real change from hidden to shown, and the check in between proves
// that neither adding the keeper nor hiding the library starts its run.
TEST_F(Library, ShowingTheLibraryStartsItsHouseKeepersRun) {
    VillageLibrary& l = Open();
    auto& keeper = l.gameObject()->AddChild(std::make_unique<Engine::SceneObject>("Keeper"));
    auto& master = keeper.AddComponent<UI::VillageMasterInHouse>();
    l.Show(false);
    EXPECT_FALSE(master.Rushing());
    l.Show(true);
    EXPECT_TRUE(master.Rushing());
}

}  // namespace
