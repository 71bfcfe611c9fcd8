/*
 * Turns scroll positions into index ranges and cell places, and mission states into what covers
 * and chapter rows display. The range functions share two helpers: RowsOf turns an edge's distance
 * from the content's top into a row count, rounded down for the top edge and up for the bottom,
 * and FromRows turns row counts into cell indices. Nothing here keeps state, so a result depends
 * on the arguments alone.
 */
#include "game/ui/library/LibraryRules.h"

#include <algorithm>
#include <cmath>

namespace UI::VillageLibrary::Rules {

using GameEnums::AsmtState;
using GameEnums::StoryBookState;

namespace {

// The end of a visible range: `firstRow` and `endRow` (exclusive) in whole rows, cut at the
// last cell.
Range FromRows(std::int32_t columns, std::int32_t count, std::int64_t firstRow, std::int64_t endRow) {
    // Three columns, firstRow 2, endRow 6 and 10 cells give first 6 and last min(17, 9) = 9.
    // Scrolled past the end, first becomes count and last count - 1, which reads as empty.
    Range r;
    if (count <= 0 || columns <= 0) return r;
    r.first = static_cast<std::int32_t>(std::min<std::int64_t>(firstRow * columns, count));
    r.last = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(columns) * endRow - 1, count - 1));
    return r;
}

std::int64_t RowsOf(float distance, float rowHeight, bool up) {
    // The negated comparison also catches a NaN height. Returning zero rows for a bad height or
    // distance keeps the division and the integer cast defined.
    if (!(rowHeight > 0.0f) || !std::isfinite(distance)) return 0;
    const double rows = std::fabs(static_cast<double>(distance)) / rowHeight;
    return static_cast<std::int64_t>(up ? std::ceil(rows) : std::floor(rows));
}

}  // namespace

std::int32_t Columns(const CellLayout& l, float viewportWidth) {
    const float step = l.spacing.x + l.cellSize.x;
    if (!(step > 0.0f)) return 1;
    // One gap is added to the width because the last column needs none after it: cells of 100 with
    // gaps of 10 in a width of 430 give 440 / 110 = 4 columns.
    const float fit = std::floor((l.spacing.x + viewportWidth - (l.padding.left + l.padding.right)) / step);
    if (!std::isfinite(fit) || fit < 1.0f) return 1;
    return static_cast<std::int32_t>(std::min(fit, 10000.0f));
}

Engine::Vector2 ContentSize(const CellLayout& l, std::int32_t columns, std::int32_t count) {
    const std::int32_t c = std::max(columns, 1);
    const auto rows = static_cast<float>(std::ceil(static_cast<double>(std::max(count, 0)) / c));
    return {(l.cellSize.x + l.spacing.x) * c - l.spacing.x + l.padding.left + l.padding.right,
            (l.cellSize.y + l.spacing.y) * rows - l.spacing.y + l.padding.top + l.padding.bottom};
}

Range CoverRange(const CellLayout& l, std::int32_t columns, std::int32_t count, float top, float bottom) {
    const float h = l.cellSize.y + l.spacing.y;
    return FromRows(columns, count, RowsOf(std::min(top, 0.0f), h, false), RowsOf(std::min(bottom, 0.0f), h, true));
}

Range CardRange(const CellLayout& l, std::int32_t columns, std::int32_t count, float top, float bottom) {
    const float h = l.cellSize.y + l.spacing.y;
    return FromRows(columns, count, RowsOf(std::min(top + l.padding.top, 0.0f), h, false),
                    RowsOf(std::min(bottom + l.padding.top, 0.0f), h, true));
}

Engine::Vector2 CellPosition(const CellLayout& l, std::int32_t columns, std::int32_t index, Engine::Vector2 cellPivot,
                             float contentPivotX, float contentWidth) {
    const std::int32_t c = std::max(columns, 1);
    const std::int32_t row = index / c;
    const std::int32_t column = index % c;
    // Three columns of 100 with gaps of 10, no padding, a content width of 320 and centred pivots
    // put the cells at -110, 0 and 110.
    const float x = column * (l.cellSize.x + l.spacing.x) + cellPivot.x * l.cellSize.x -
                    contentPivotX * (contentWidth - l.padding.left - l.padding.right);
    const float y = -(row * (l.cellSize.y + l.spacing.y) + l.padding.top) - cellPivot.y * l.cellSize.y;
    return {x, y};
}

Range RowRange(float rowHeight, float gap, float paddingTop, std::int32_t count, float top, float bottom) {
    const float h = rowHeight + gap;
    // The top edge is taken past the padding and never above the first row, so that a top
    // padding of a row's height or more does not hide the first rows.
    const std::int64_t first = RowsOf(std::min(top + paddingTop, 0.0f), h, false);
    // The bottom edge keeps the padding in, so the range may run past what is visible but does not
    // fall short: with h 100, padding 50 and bottom -420 it ends at row 4, which starts at -450.
    const std::int64_t end = RowsOf(std::min(bottom, 0.0f), h, true);
    return FromRows(1, count, first, end);
}

CoverLook CoverLookOf(StoryBookState state) {
    switch (state) {
        case StoryBookState::PLAYING:
        case StoryBookState::FINISHED: return CoverLook::Open;
        case StoryBookState::UNLOCKABLE: return CoverLook::Unlockable;
        case StoryBookState::LOCKED: break;
    }
    return CoverLook::Locked;
}

std::optional<std::string> ProgressText(StoryBookState state, AsmtState mission, std::int32_t lastRewardNo, std::int32_t chapters) {
    if (state != StoryBookState::PLAYING) return std::string();
    switch (mission) {
        case AsmtState::doing:
        case AsmtState::done: return std::to_string(lastRewardNo) + "/" + std::to_string(chapters);
        case AsmtState::finish: return std::string();
        case AsmtState::none:
        case AsmtState::locked: break;
    }
    return std::nullopt;
}

std::optional<bool> PendingRewardDot(StoryBookState state, AsmtState mission, std::int32_t lastRewardNo, std::int32_t chapters) {
    if (state == StoryBookState::LOCKED || state == StoryBookState::UNLOCKABLE) return std::nullopt;
    return lastRewardNo < chapters && mission == AsmtState::done;
}

const char* ChapterTrigger(std::int32_t index, std::int32_t lastRewardNo, AsmtState mission, bool playableStory) {
    const char* past = playableStory ? "Replay" : "Finish";
    // index counts from 0 and lastRewardNo is the number claimed, so they are equal for the
    // current chapter: with 2 claimed, rows 0 and 1 are past, row 2 follows the mission and row 3
    // is "None".
    if (index > lastRewardNo) return "None";
    if (index < lastRewardNo) return past;
    switch (mission) {
        case AsmtState::none: return "None";
        case AsmtState::doing: return "Doing";
        case AsmtState::done: return "Done";
        case AsmtState::finish: return past;
        case AsmtState::locked: break;
    }
    return nullptr;
}

}  // namespace UI::VillageLibrary::Rules
