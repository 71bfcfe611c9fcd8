// The library's rules as tables: the virtualised grids' columns and visible ranges (with the top
// padding, a partial last row and no cards), the chapter list's range, and the story-book cover
// and chapter-row states.
#include <gtest/gtest.h>

#include "game/ui/library/LibraryRules.h"

namespace {

using namespace UI::VillageLibrary::Rules;
using GameEnums::AsmtState;
using GameEnums::StoryBookState;

CellLayout Cells() {
    CellLayout l;
    l.cellSize = {100, 100};
    l.spacing = {10, 10};
    l.padding = {20, 20, 30, 30};
    return l;
}

TEST(LibraryGrids, ColumnsContentSizeAndVisibleRanges) {
    const CellLayout l = Cells();
    // (10 + width - 40) / 110, at least one.
    EXPECT_EQ(Columns(l, 360), 3);
    EXPECT_EQ(Columns(l, 359), 2);
    EXPECT_EQ(Columns(l, 50), 1);
    const Engine::Vector2 size = ContentSize(l, 3, 7);  // three rows
    EXPECT_FLOAT_EQ(size.x, 110 * 3 - 10 + 40);
    EXPECT_FLOAT_EQ(size.y, 110 * 3 - 10 + 60);

    struct Case {
        const char* what;
        std::int32_t count;
        float top, bottom;
        Range cover, card;
    };
    // Rows are 110 high; the cards' edges are taken 30 further down (the top padding).
    const Case cases[] = {
        {"at the top", 7, 0, -200, {0, 5}, {0, 5}},
        {"top inside the top padding", 7, -20, -220, {0, 5}, {0, 5}},
        {"scrolled one row", 7, -120, -320, {3, 6}, {0, 6}},
        {"past the first row by the padding", 7, -150, -350, {3, 6}, {3, 6}},
        {"a partial last row is cut at the last card", 8, -230, -500, {6, 7}, {3, 7}},
        {"no cards", 0, 0, -300, {0, -1}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CoverRange(l, 3, c.count, c.top, c.bottom), c.cover);
        EXPECT_EQ(CardRange(l, 3, c.count, c.top, c.bottom), c.card);
    }
    EXPECT_TRUE(CardRange(l, 3, 0, 0, -300).empty());

    // A cell's place: column 1 of row 1 with a centred pivot in a 370-wide content pivoted at 0.5.
    const Engine::Vector2 p = CellPosition(l, 3, 4, {0.5f, 0.5f}, 0.5f, 370);
    EXPECT_FLOAT_EQ(p.x, 110 + 50 - 0.5f * (370 - 40));
    EXPECT_FLOAT_EQ(p.y, -(110 + 30) - 50);
}

TEST(LibraryGrids, TheChapterListStartsAtRowZeroWhileTheTopIsInsideThePadding) {
    struct Case {
        float paddingTop, top, bottom;
        Range rows;
    };
    // Rows 100 high with a gap of 10; five chapters.
    const Case cases[] = {
        {10, 0, -215, {0, 1}},
        {10, -5, -215, {0, 1}},
        {10, -125, -330, {1, 2}},
        // A padding taller than a row still shows the first row at the top.
        {150, 0, -100, {0, 0}},
        {10, -2000, -2200, {5, 4}},  // past the end: empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_EQ(RowRange(100, 10, c.paddingTop, 5, c.top, c.bottom), c.rows);
    }
}

TEST(LibraryStoryBooks, CoverProgressDotAndChapterStates) {
    EXPECT_EQ(CoverLookOf(StoryBookState::LOCKED), CoverLook::Locked);
    EXPECT_EQ(CoverLookOf(StoryBookState::UNLOCKABLE), CoverLook::Unlockable);
    EXPECT_EQ(CoverLookOf(StoryBookState::PLAYING), CoverLook::Open);
    EXPECT_EQ(CoverLookOf(StoryBookState::FINISHED), CoverLook::Open);

    struct Cover {
        StoryBookState state;
        AsmtState mission;
        std::int32_t claimed;
        std::optional<std::string> progress;
        std::optional<bool> dot;
    };
    const Cover covers[] = {
        {StoryBookState::LOCKED, AsmtState::done, 0, "", std::nullopt},
        {StoryBookState::UNLOCKABLE, AsmtState::doing, 0, "", std::nullopt},
        {StoryBookState::PLAYING, AsmtState::doing, 1, "1/3", false},
        {StoryBookState::PLAYING, AsmtState::done, 2, "2/3", true},
        {StoryBookState::PLAYING, AsmtState::finish, 3, "", false},
        {StoryBookState::PLAYING, AsmtState::none, 1, std::nullopt, false},
        {StoryBookState::PLAYING, AsmtState::locked, 1, std::nullopt, false},
        {StoryBookState::FINISHED, AsmtState::done, 3, "", false},
    };
    for (const Cover& c : covers) {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + static_cast<int>(c.mission));
        EXPECT_EQ(ProgressText(c.state, c.mission, c.claimed, 3), c.progress);
        EXPECT_EQ(PendingRewardDot(c.state, c.mission, c.claimed, 3), c.dot);
    }

    struct Row {
        std::int32_t index, claimed;
        AsmtState mission;
        bool playable;
        const char* trigger;
    };
    const Row rows[] = {
        {2, 1, AsmtState::done, true, "None"},    {0, 1, AsmtState::doing, true, "Replay"}, {0, 1, AsmtState::doing, false, "Finish"},
        {1, 1, AsmtState::none, true, "None"},    {1, 1, AsmtState::doing, true, "Doing"},  {1, 1, AsmtState::done, false, "Done"},
        {1, 1, AsmtState::finish, true, "Replay"}, {1, 1, AsmtState::finish, false, "Finish"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.trigger);
        EXPECT_STREQ(ChapterTrigger(r.index, r.claimed, r.mission, r.playable), r.trigger);
    }
    EXPECT_EQ(ChapterTrigger(1, 1, AsmtState::locked, true), nullptr);
}

}  // namespace
