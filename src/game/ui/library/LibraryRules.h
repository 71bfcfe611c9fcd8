#pragma once
// The library's rules as plain functions: the arithmetic of its virtualised grids and lists
// (columns, content size, the visible index range, a slot's place) and the display states of
// the story-book covers and chapter rows. The screens read them; the tests pin them as tables.
#include <cstdint>
#include <optional>
#include <string>

#include "game/world/WorldEnums.h"
#include "platform/engine/UIControls.h"

namespace UI::VillageLibrary::Rules {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A grid of equal cells laid out left to right, top to bottom, in a content whose pivot is at
// its top centre.
struct CellLayout {
    Engine::Vector2 cellSize{100, 100};
    Engine::Vector2 spacing;
    Padding padding;
};

// An inclusive index range; empty when last < first.
struct Range {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool empty() const { return last < first; }
    bool contains(std::int32_t i) const { return i >= first && i <= last; }
    bool operator==(const Range&) const = default;
};

// The columns that fit a viewport of that width; at least one, so that a viewport narrower
// than one cell still shows its cells in one column.
std::int32_t Columns(const CellLayout& l, float viewportWidth);
// The content's size for `count` cells in `columns` columns.
Engine::Vector2 ContentSize(const CellLayout& l, std::int32_t columns, std::int32_t count);
// The cells a viewport shows, from its top and bottom edges in the content's own space (0 at
// the content's top, negative below). Covers: the top padding does not shift the rows.
Range CoverRange(const CellLayout& l, std::int32_t columns, std::int32_t count, float top, float bottom);
// Collection-book grids: both edges are taken past the top padding.
Range CardRange(const CellLayout& l, std::int32_t columns, std::int32_t count, float top, float bottom);
// A cell's local position in the content (x from the content's pivot, y down from its top).
Engine::Vector2 CellPosition(const CellLayout& l, std::int32_t columns, std::int32_t index, Engine::Vector2 cellPivot,
                             float contentPivotX, float contentWidth);

// The chapter list: rows of one height with a gap, below a top padding. A viewport whose top
// lies inside the top padding starts at row 0.
Range RowRange(float rowHeight, float gap, float paddingTop, std::int32_t count, float top, float bottom);

// ----- story books -----
// How a cover shows a book's state: open (playing or finished), unlockable or locked.
enum class CoverLook { Open, Unlockable, Locked };
CoverLook CoverLookOf(GameEnums::StoryBookState state);
// The cover's progress text: "<claimed>/<chapters>" while playing a chapter, cleared when not
// playing or when every chapter is done; none: left as it is (a chapter not started yet).
std::optional<std::string> ProgressText(GameEnums::StoryBookState state, GameEnums::AsmtState mission,
                                        std::int32_t lastRewardNo, std::int32_t chapters);
// The pending-reward dot: none for a locked or unlockable book (left as it is); else on
// exactly when a chapter is left and its mission is done.
std::optional<bool> PendingRewardDot(GameEnums::StoryBookState state, GameEnums::AsmtState mission,
                                     std::int32_t lastRewardNo, std::int32_t chapters);
// The trigger of a chapter row: "None", "Doing", "Done", "Replay", "Finish"; none: no trigger.
const char* ChapterTrigger(std::int32_t index, std::int32_t lastRewardNo, GameEnums::AsmtState mission, bool playableStory);

}  // namespace UI::VillageLibrary::Rules
