// The area pass page of the shop's adventure tab, driven by clicks: the grow-up pass lists the
// chapters of both books with their state (locked without the key item), claims the current done
// chapter and moves on when the reply is OK, changes nothing on a refusal, and recycles its rows as
// it scrolls; the local clear pass lists book one's chapters current first; the cards show whether
// the key items are owned and lock the second pass until the first book is claimed. The rules
// underneath are pinned as tables.
#include "game/ui/shop/ShopRig.h"

#include <gtest/gtest.h>

#include "game/ui/framework/MsgPopup.h"
#include "game/ui/shop/AreaPass.h"
#include "game/ui/shop/ShopRules.h"
#include "game/world/WorldQuests.h"

namespace {

using namespace ShopTest;
using GameEnums::AsmtState;
using UI::Shop::GrowUpPass;
using UI::Shop::GrowUpPassRow;
using UI::Shop::LocalClearPassList;
using UI::Shop::LocalClearPassRow;

// ---- the rules

TEST(AreaPassRules, RowWindowCountsTheTopPaddingInAndStopsAtTheLastRow) {
    // Each case gives the view's top and bottom in the content's own coordinates, which run
    // negative downwards, the number of rows, and the first and last row index expected, both
    // inclusive.
    struct Case {
        float top, bottom;
        std::int32_t count;
        UI::Shop::RowWindow window;
    };
    // Rows 96 high with a gap of 4 (a step of 100) below a top padding of 10.
    const Case cases[] = {
        {0, -390, 10, {0, 3}},     // at the top: rows 0..3
        {50, -340, 10, {0, 3}},    // pulled down past the top: still from row 0
        {-250, -640, 10, {2, 6}},  // scrolled: |-250 + 10| / 100 = 2.4 -> 2; ceil(6.4) - 1 = 6
        {-800, -1190, 10, {7, 9}}, // at the end: the last row is the last one there is
        {0, -390, 0, {0, -1}},     // no rows: nothing
    };
    // The padding counts towards the first row but the last row ignores it. With the top at -800,
    // 790 / 100 gives row 7, which spans 710 to 806 and so is still partly in view; without the
    // padding it would be row 8. The bottom at -1190 gives ceil(11.9) - 1 = 11, held to 9 for ten
    // rows. For an empty list, {0, -1} puts the last index before the first, so an inclusive loop
    // runs zero times.
    for (const Case& c : cases)
        EXPECT_EQ(UI::Shop::PassRowWindow(96, 4, 10, c.count, c.top, c.bottom), c.window) << c.top << " " << c.bottom;
    // Three rows have two gaps between them, hence three steps less one gap: 296, plus the
    // paddings 10 and 6, makes 312.
    EXPECT_FLOAT_EQ(UI::Shop::PassContentHeight(96, 4, 10, 6, 3), 3 * 100 - 4 + 16);
    // Row 2 starts below the padding, two rows and two gaps, at 10 + 192 + 8 = 210; the 0.5 adds
    // half a row, 48, giving -258.
    EXPECT_FLOAT_EQ(UI::Shop::PassRowY(96, 4, 10, 2, 0.5f), -(192 + 10 + 8) - 48);
}

// `claimed` is a count, so it is also the index of the current chapter: with 1 claimed, chapter 0
// is behind and chapter 1 is current.
TEST(AreaPassRules, GrowUpRowTriggers) {
    struct Case {
        bool owned, firstBook;
        std::int32_t chapter, claimed;
        AsmtState state;
        const char* trigger;
    };
    // The cases fix an order of checks. A missing key item wins over a done state, and the book
    // picks Lock0 or Lock1. Next, a chapter above `claimed` waits and one below it is obtained,
    // whatever the state says, since the state belongs to the current chapter. That state counts
    // when the two numbers are equal, and `locked` then yields no trigger.
    const Case cases[] = {
        {false, true, 0, 0, AsmtState::done, "Lock0"},       {false, false, 0, 0, AsmtState::done, "Lock1"},
        {true, true, 3, 1, AsmtState::done, "Waiting"},      {true, true, 0, 1, AsmtState::doing, "Obtained"},
        {true, true, 1, 1, AsmtState::none, "Progressing"},  {true, true, 1, 1, AsmtState::doing, "Progressing"},
        {true, true, 1, 1, AsmtState::done, "Obtainable"},   {true, true, 1, 1, AsmtState::finish, "Obtained"},
        {true, false, 1, 1, AsmtState::locked, nullptr},
    };
    for (const Case& c : cases) {
        const char* t = UI::Shop::GrowUpRowTrigger(c.owned, c.firstBook, c.chapter, c.claimed, c.state);
        EXPECT_EQ(t == nullptr ? std::string("<none>") : std::string(t), c.trigger == nullptr ? std::string("<none>") : std::string(c.trigger))
            << c.chapter << " of " << c.claimed;
    }
}

TEST(AreaPassRules, LocalClearRowsOrderAndLooks) {
    using V = std::vector<std::int32_t>;
    // The order starts at the claimed count, runs to the last chapter and then wraps to the
    // claimed ones. With all 4 of 4 claimed there is no current chapter, and the wrapped part
    // alone gives 0 to 3.
    EXPECT_EQ(UI::Shop::LocalClearChapterOrder(4, 0), (V{0, 1, 2, 3})) << "nothing claimed: ascending";
    EXPECT_EQ(UI::Shop::LocalClearChapterOrder(5, 2), (V{2, 3, 4, 0, 1})) << "current, later, claimed";
    EXPECT_EQ(UI::Shop::LocalClearChapterOrder(4, 4), (V{0, 1, 2, 3})) << "every chapter claimed: ascending";

    using L = UI::Shop::LocalClearRowLook;
    struct Case {
        bool owned;
        std::int32_t chapter, claimed;
        AsmtState state;
        L look;
    };
    // An empty optional does not equal one holding false, so these rows tell "no value given"
    // apart from "off". The last flag is true just for the owned chapter that is still to come (2
    // with 1 claimed); without the key item it stays empty.
    const Case cases[] = {
        {false, 2, 1, AsmtState::done, {"None", false, std::nullopt}},
        {true, 2, 1, AsmtState::done, {"Doing", true, true}},
        {true, 0, 1, AsmtState::doing, {"Finish", std::nullopt, false}},
        {true, 1, 1, AsmtState::doing, {"Doing", true, false}},
        {true, 1, 1, AsmtState::done, {"Done", std::nullopt, false}},
        {true, 1, 1, AsmtState::finish, {"Finish", std::nullopt, false}},
        {true, 1, 1, AsmtState::locked, {nullptr, std::nullopt, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(UI::Shop::LocalClearRowLookOf(c.owned, c.chapter, c.claimed, c.state), c.look) << c.chapter;
    // The count needs both the current chapter and a running mission: chapter 1 with 1 claimed and
    // `doing` reads 14/30, while `done` or a later chapter gives an empty text.
    EXPECT_EQ(UI::Shop::LocalClearCountText(1, 1, AsmtState::doing, 14, 30), "14/30");
    EXPECT_EQ(UI::Shop::LocalClearCountText(1, 1, AsmtState::done, 30, 30), "");
    EXPECT_EQ(UI::Shop::LocalClearCountText(2, 1, AsmtState::doing, 14, 30), "");
}

TEST(AreaPassRules, TheSecondPassCardWaitsForTheFirstPassAndItsBook) {
    using C = UI::Shop::GrowUpPassCardLook;
    // After the item come the counts of the first and second pass, then the chapters claimed and
    // the chapters in book one. The result holds whether the card looks purchased and, for the
    // second pass, whether it is locked; the first pass's card leaves the lock empty.
    EXPECT_EQ(UI::Shop::GrowUpPassCardLookOf("ITEM_AREA_PASS", 1, 0, 0, 4), (C{true, std::nullopt}));
    EXPECT_EQ(UI::Shop::GrowUpPassCardLookOf("ITEM_AREA_PASS", 0, 1, 4, 4), (C{false, std::nullopt}));
    EXPECT_EQ(UI::Shop::GrowUpPassCardLookOf("ITEM_AREA_PASS2", 1, 0, 4, 4), (C{false, false})) << "book one done: can be bought";
    // Holding the second pass is not enough to look purchased: with 3 of 4 chapters claimed the
    // card stays locked and unpurchased. All three conditions must hold, as in the {true, false}
    // case below.
    EXPECT_EQ(UI::Shop::GrowUpPassCardLookOf("ITEM_AREA_PASS2", 1, 1, 3, 4), (C{false, true})) << "book one not done";
    EXPECT_EQ(UI::Shop::GrowUpPassCardLookOf("ITEM_AREA_PASS2", 0, 1, 4, 4), (C{false, true})) << "the first pass missing";
    EXPECT_EQ(UI::Shop::GrowUpPassCardLookOf("ITEM_AREA_PASS2", 1, 1, 4, 4), (C{true, false}));
    EXPECT_FALSE(UI::Shop::GrowUpPassCardLookOf("OTHER", 1, 1, 4, 4).has_value());
}

// ---- the page

constexpr const char* kPage = "Tabs/AdventureTab/Pages/AreaPassPage";

// Fixture for the page tests. A test sets the account with Own and Book, opens the page with
// OpenAreaPass, then clicks and reads the rows back as text. Own and Book can also be called with
// the page open, followed by Step so that the page catches up.
class AreaPass : public ShopScreen {
protected:
    void Own(const std::string& item, std::int32_t count) { rig.f().GetItemEntity(item)->ReplaceWorldInvenItemCount(count); }
    // `claimed` is the number of chapters claimed, and `state`, `curr` and `max` describe the one
    // after them. Both parts are written together because a row's look depends on the pair.
    void Book(const std::string& book, std::int32_t claimed, AsmtState state, std::int64_t curr = 0, std::int64_t max = 0) {
        WorldEntity* g = World::GetAchieveCompleteEntity(rig.f(), book);
        g->ReplaceWorldAchieveLastRewardNo(claimed);
        g->ReplaceWorldAchieveAsmtState(state, curr, max);
    }
    std::int32_t Claimed(const std::string& book) {
        return World::GetAchieveCompleteEntity(rig.f(), book)->worldAchieveLastRewardNo().Value;
    }

    // The shop at its adventure tab, and the player taps the area pass tab.
    bool OpenAreaPass() {
        // Sets `shop`, `grow` and `local`, which the other helpers use without a null check, so a
        // test must assert that this returned true before calling them. It opens on another sub
        // tab first, so the area pass page is reached through a real click.
        shop = OpenShop(MainTabType::Adventure, SubTabType::Daily);
        if (shop == nullptr) return false;
        Settle();
        if (!Click(At(*shop, "Tabs/AdventureTab/SubToggles/AreaPass"))) return false;
        Step(2);
        grow = At(*shop, std::string(kPage) + "/GrowUp/GrowUpPass").GetComponent<GrowUpPass>();
        Engine::SceneObject& localList = At(*shop, std::string(kPage) + "/LocalClear/LocalClearPassList");
        local = localList.GetComponent<LocalClearPassList>();
        if (grow == nullptr || local == nullptr) return false;
        // The local clear list shows three of its four rows and scrolls to the fourth; these
        // tests read the order of all four, so its viewport is given room for them.
        if (auto* rt = localList.GetComponent<Engine::RectTransform>()) rt->sizeDelta.y += 300;
        // The rows in view depend on the viewport's height, so the content is updated again after
        // the resize and before any test reads the rows.
        local->UpdateContent();
        Step();
        return true;
    }
    // Looks up by display index across both books, and gives null for a row that is out of view.
    // Rows are recycled, so a pointer kept across scrolling may later stand for another chapter.
    GrowUpPassRow* GrowRow(std::int32_t index) {
        for (const auto& [i, row] : grow->Rows())
            if (i == index) return row;
        return nullptr;
    }
    // The grow-up rows shown: "<book>:<chapter> <look>" by display index.
    std::vector<std::string> GrowLooks() {
        // `auto` makes a copy, so sorting leaves the list's own rows alone. The sort matters
        // because recycling need not keep the rows in display order.
        auto rows = grow->Rows();
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (const auto& [i, row] : rows)
            out.push_back(row->StoryBookID + ":" + std::to_string(row->ChapterIndex) + " " + (row->Shown() ? row->Shown() : "<none>"));
        return out;
    }
    // The local clear rows shown: "<chapter> <look>" by display position.
    std::vector<std::string> LocalLooks() {
        auto rows = local->Rows();
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (const auto& [i, row] : rows) out.push_back(std::to_string(row->ChapterIndex) + " " + (row->Shown() ? row->Shown() : "<none>"));
        return out;
    }
    // Searches by chapter, not by position, because a chapter's position changes whenever the
    // claimed count does.
    LocalClearPassRow* LocalRowOf(std::int32_t chapter) {
        for (const auto& [i, row] : local->Rows())
            if (row->ChapterIndex == chapter) return row;
        return nullptr;
    }
    // Asks for the whole hierarchy, so a panel that is on under a hidden parent counts as not
    // active.
    bool Active(const std::string& path) { return At(*shop, std::string(kPage) + "/" + path).activeInHierarchy(); }
    std::string Toast() { return hub->GetToastMessage() != nullptr ? hub->GetToastMessage()->shownText() : std::string(); }

    UI::Shop::Market* shop = nullptr;
    GrowUpPass* grow = nullptr;
    LocalClearPassList* local = nullptr;
};

TEST_F(AreaPass, TheGrowUpPassClaimsTheCurrentDoneChapterAndMovesOn) {
    Own("ITEM_AREA_PASS", 1);
    Own("ITEM_AREA_PASS2", 0);
    Book("SB_AREA_PASS", 1, AsmtState::done);
    ASSERT_TRUE(OpenAreaPass());
    // The list holds both books, but the rows in view at the top are the four of book one, so no
    // row of book two appears here.
    EXPECT_EQ(GrowLooks(), (std::vector<std::string>{"SB_AREA_PASS:0 Obtained", "SB_AREA_PASS:1 Obtainable", "SB_AREA_PASS:2 Waiting",
                                                     "SB_AREA_PASS:3 Waiting"}));
    GrowUpPassRow* row = GrowRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt(*row->gameObject(), "Area/AreaNumberText"), "1") << "the area of the chapter's zone";
    EXPECT_EQ(TextAt(*row->gameObject(), "Rewards/Reward0/RewardCountText"), "40");
    EXPECT_FALSE(row->gameObject()->Find("Rewards/Reward1")->activeSelf()) << "a chapter with one reward hides the second panel";
    EXPECT_TRUE(GrowRow(0)->gameObject()->Find("Rewards/Reward1")->activeSelf());

    // A claim on a row that is not the current done chapter is ignored.
    Settle();
    ASSERT_TRUE(Click(*GrowRow(0)->gameObject()->Find("ProgressButton")));
    Step();
    EXPECT_TRUE(Calls("storybook/finishStoryAsmt").empty());

    Settle();
    ASSERT_TRUE(Click(*row->gameObject()->Find("Looks/Obtainable/ReceiveRewardButton")));
    Step();
    // The id counts chapters from 1: chapter index 1 is sent as SB_AREA_PASS_2.
    ASSERT_EQ(Calls("storybook/finishStoryAsmt"), (std::vector<std::string>{R"({"asmtID":"SB_AREA_PASS_2"})"}));
    EXPECT_STREQ(row->Shown(), "Obtained") << "pending while the claim is out";
    Answer("storybook/finishStoryAsmt", R"({"startVal":0,"addValuResults":[]})");
    Step(2);
    // The claimed count moves with the OK reply, not with the click; the look checked before the
    // reply was the row's pending one.
    EXPECT_EQ(Claimed("SB_AREA_PASS"), 2);
    EXPECT_EQ(GrowLooks(), (std::vector<std::string>{"SB_AREA_PASS:0 Obtained", "SB_AREA_PASS:1 Obtained", "SB_AREA_PASS:2 Progressing",
                                                     "SB_AREA_PASS:3 Waiting"}));
    // The local clear pass moved on with it: the next chapter first.
    EXPECT_EQ(LocalLooks().front(), "2 Doing");
}

// Claims through the local clear list this time, which sends the same call as the grow-up list.
TEST_F(AreaPass, ARefusedClaimChangesNothing) {
    Own("ITEM_AREA_PASS", 1);
    Book("SB_AREA_PASS", 0, AsmtState::done);
    ASSERT_TRUE(OpenAreaPass());
    Settle();
    ASSERT_TRUE(Click(*LocalRowOf(0)->gameObject()->Find("Looks/Done/ReceiveRewardButton")));
    Step();
    ASSERT_EQ(Calls("storybook/finishStoryAsmt"), (std::vector<std::string>{R"({"asmtID":"SB_AREA_PASS_1"})"}));
    // The row looks finished as soon as the call is out, although the account still has 0 claimed.
    // The checks after the refusal show that neither the count nor the `done` state was touched.
    EXPECT_STREQ(LocalRowOf(0)->Shown(), "Finish");
    Answer("storybook/finishStoryAsmt", "{}", "STORYBOOK_LOCKED");
    Step(2);
    EXPECT_EQ(Claimed("SB_AREA_PASS"), 0);
    EXPECT_EQ(World::GetAchieveCompleteEntity(rig.f(), "SB_AREA_PASS")->worldAchieveAsmtState().AsmtState, AsmtState::done);
    EXPECT_EQ(hub->IsWindowOfTypeObject<UI::ModalUI>(), nullptr) << "no reward popup";
}

TEST_F(AreaPass, WithoutTheKeyItemTheRowsAreLockedAndTheirProgressButtonsToast) {
    Own("ITEM_AREA_PASS", 0);
    Own("ITEM_AREA_PASS2", 0);
    // The current chapter is done on purpose: if the missing key item were ignored, chapter 0
    // would show as claimable instead of locked.
    Book("SB_AREA_PASS", 0, AsmtState::done);
    ASSERT_TRUE(OpenAreaPass());
    // Lock0 is book one's lock, so this also says that the rows in view all belong to book one.
    for (const std::string& look : GrowLooks()) EXPECT_NE(look.find(" Lock0"), std::string::npos) << look;
    for (const std::string& look : LocalLooks()) EXPECT_NE(look.find(" None"), std::string::npos) << look;
    auto* progress = LocalRowOf(0)->gameObject()->Find("ProgressButton")->GetComponent<UI::AnimationButton>();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->Interactable());
    EXPECT_TRUE(Active("LocalClear/AreaPassCard/BuyButtonPanel"));
    EXPECT_TRUE(Active("GrowUp/Cards/Pass1/PurchasePanel"));
    EXPECT_FALSE(Active("GrowUp/Cards/Pass1/PurchasedPanel"));
    EXPECT_TRUE(Active("GrowUp/Cards/Pass2/LockPanel"));

    Settle();
    ASSERT_TRUE(Click(*GrowRow(0)->gameObject()->Find("ProgressButton")));
    Step();
    EXPECT_EQ(Toast(), "LOCAL_CLEAR_PASS_ROW_BUY_AREA_PASS");
    // Both buttons answer with the same text, so the first toast is put away before the second
    // click.
    hub->GetToastMessage()->gameObject()->SetActive(false);
    Settle();
    ASSERT_TRUE(Click(*progress->gameObject()));
    Step();
    EXPECT_EQ(Toast(), "LOCAL_CLEAR_PASS_ROW_BUY_AREA_PASS") << "the disabled progress button still answers with the toast";
    EXPECT_TRUE(Calls("storybook/finishStoryAsmt").empty());

    // The pass arrives: the rows, the cards and the buy panel follow at once.
    Own("ITEM_AREA_PASS", 1);
    Step(2);
    // Nothing but the item count changed, so the done chapter that was hidden behind the lock
    // becomes claimable in both lists.
    EXPECT_EQ(GrowLooks().front(), "SB_AREA_PASS:0 Obtainable");
    EXPECT_EQ(LocalLooks().front(), "0 Done");
    EXPECT_FALSE(Active("LocalClear/AreaPassCard/BuyButtonPanel"));
    EXPECT_FALSE(Active("GrowUp/Cards/Pass1/PurchasePanel"));
    EXPECT_TRUE(Active("GrowUp/Cards/Pass1/PurchasedPanel"));
}

TEST_F(AreaPass, TheSecondCardUnlocksOnceBookOneIsClaimed) {
    Own("ITEM_AREA_PASS", 0);
    Own("ITEM_AREA_PASS2", 1);
    Book("SB_AREA_PASS", 4, AsmtState::finish);
    ASSERT_TRUE(OpenAreaPass());
    EXPECT_TRUE(Active("GrowUp/Cards/Pass2/LockPanel")) << "the second pass without the first";
    // The second item is owned here, yet its card still offers the purchase, because looking
    // purchased also needs the first pass.
    EXPECT_TRUE(Active("GrowUp/Cards/Pass2/PurchasePanel"));

    Own("ITEM_AREA_PASS", 1);
    Own("ITEM_AREA_PASS2", 0);
    Step(2);
    EXPECT_FALSE(Active("GrowUp/Cards/Pass2/LockPanel")) << "book one claimed: the second pass can be bought";
    EXPECT_TRUE(Active("GrowUp/Cards/Pass2/PurchasePanel"));
    // Every chapter claimed: the local clear pass keeps ascending order, all finished.
    EXPECT_EQ(LocalLooks(), (std::vector<std::string>{"0 Finish", "1 Finish", "2 Finish", "3 Finish"}));
}

TEST_F(AreaPass, TheLocalClearPassListsTheCurrentChapterFirstWithItsCount) {
    Own("ITEM_AREA_PASS", 1);
    Book("SB_AREA_PASS", 1, AsmtState::done);
    ASSERT_TRUE(OpenAreaPass());
    // With 1 of 4 claimed the order starts at chapter 1, goes on to 2 and 3, and ends with the
    // claimed chapter 0.
    EXPECT_EQ(LocalLooks(), (std::vector<std::string>{"1 Done", "2 Doing", "3 Doing", "0 Finish"}));
    EXPECT_FALSE(LocalRowOf(1)->gameObject()->Find("UILock")->activeSelf());
    EXPECT_TRUE(LocalRowOf(2)->gameObject()->Find("UILock")->activeSelf()) << "a chapter still to come";
    EXPECT_FALSE(LocalRowOf(0)->gameObject()->Find("UILock")->activeSelf());
    EXPECT_NE(LocalRowOf(1)->ValuCard(), nullptr) << "the first reward's card";
    EXPECT_NE(TextAt(*LocalRowOf(1)->gameObject(), "MissionText"), "");
    EXPECT_EQ(TextAt(*LocalRowOf(1)->gameObject(), "MissionCountText"), "") << "done: no count";

    // The last chapter's mission runs: it comes first with its count.
    Book("SB_AREA_PASS", 3, AsmtState::doing, 3, 4);
    Step(3);
    EXPECT_EQ(LocalLooks(), (std::vector<std::string>{"3 Doing", "0 Finish", "1 Finish", "2 Finish"}));
    const std::string count = TextAt(*LocalRowOf(3)->gameObject(), "MissionCountText");
    // Pins the part from the slash on, which is the mission's maximum. Were the text empty, `find`
    // would return npos and `substr` would throw, which also fails the test.
    EXPECT_EQ(count.substr(count.find('/')), "/4") << "the mission's count as the account has it: " << count;
    EXPECT_EQ(TextAt(*LocalRowOf(0)->gameObject(), "MissionCountText"), "");
}

TEST_F(AreaPass, ScrollingRecyclesTheGrowUpRows) {
    Own("ITEM_AREA_PASS", 1);
    Own("ITEM_AREA_PASS2", 0);
    Book("SB_AREA_PASS", 0, AsmtState::doing);
    ASSERT_TRUE(OpenAreaPass());
    // The count at the top of the list is the measure for the reuse check at the end. The two
    // books make six rows in all, so fewer than six shows that the list builds what is in view.
    const std::size_t shown = grow->Rows().size();
    ASSERT_GE(shown, 3u);
    ASSERT_LT(shown, 6u) << "only the rows in view are made";
    // The player drags the list up to its end: book two's rows come into view.
    Engine::SceneObject& list = At(*shop, std::string(kPage) + "/GrowUp/GrowUpPass");
    Settle();
    const Engine::Vector2 c = CentreOf(list);
    // Dragging upwards by 600 moves the content up, far enough to bring the end of the list into
    // view.
    Drag(list, Engine::Vector2{c.x, c.y + 600});
    Step(3);
    const auto looks = GrowLooks();
    ASSERT_FALSE(looks.empty());
    // Book two's rows follow the four of book one, so its chapter 1 is the sixth and last row; it
    // shows Lock1 because the second pass is not owned.
    EXPECT_EQ(looks.back(), "SB_AREA_PASS2:1 Lock1") << "the last row of book two";
    // Rows in use plus rows in the pool are all the list keeps. One extra is allowed because a
    // view between two steps can touch one more row than at the top. With four shown at first the
    // limit is five, so keeping a separate object for each of the six rows would fail.
    EXPECT_LE(grow->Rows().size() + grow->PooledRows(), shown + 1) << "rows that left the view were reused";
}

}  // namespace
