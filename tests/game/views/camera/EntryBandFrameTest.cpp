#include "game/views/camera/EntryBandFrame.h"

#include <gtest/gtest.h>

#include "game/views/camera/SpreadZoomCamera.h"

namespace ViewsTest::Camera {
namespace {

using Views::Camera::EntryBandFrame;
using Views::Camera::FieldStand;
using Views::Camera::FrameEntryBand;
using Views::Camera::FreePart;
using Views::Camera::SpreadZoomCamera;
using Views::Camera::StandOf;

// A band as large as its 1920 x 1080 screen, at home from 144 up, whose screen leaves the field
// free from 288 (the hero cards' top) to 840 (under the title and counters).
constexpr float kWidth = 1920, kHeight = 1080, kHome = 144, kFreeTop = 840, kCardsTop = 288;
constexpr FreePart kFree{kCardsTop, kFreeTop};

// Where a field height lies on the screen (pixels from the bottom) through a band laid by the
// frame, with the camera at `size` and its height by the camera's own rule.
float ScreenHeightOf(float fieldY, const EntryBandFrame& frame, float size) {
    const float bottomEdge = SpreadZoomCamera::HeightForSize(size) - size;
    return frame.bandBottom + (fieldY - bottomEdge) * kHeight / (2.0f * size);
}

TEST(EntryBandFrame, TheStandReachesFromTheLowestFeetToTheBarsOverTheHighestRow) {
    Battle::BattlePositionConfig positions;
    positions.SpawnCenterY = 3.0f;
    positions.UnitSpawnYCorrection = 0.25f;
    Battle::EnemyGroupPositionConfig groups;
    const FieldStand stand = StandOf(positions, groups);
    EXPECT_FLOAT_EQ(stand.low, 2.25f);
    EXPECT_FLOAT_EQ(stand.high, 4.25f + Views::Camera::kStandHeightWithBar);
    // A formation that reaches further than the rows widens the stand on its side only.
    groups.SpawnPos = {{0, -1.5f}, {0, 0.5f}};
    positions.DistYEnemy = 0.2f;
    const FieldStand wide = StandOf(positions, groups);
    EXPECT_FLOAT_EQ(wide.low, 1.75f);
    EXPECT_FLOAT_EQ(wide.high, 4.25f + Views::Camera::kStandHeightWithBar);
}

TEST(EntryBandFrame, AHighStandSlidesTheBandDownUntilItsTopClearsTheFreePart) {
    const FieldStand stand{2.25f, 5.7f};
    const EntryBandFrame frame = FrameEntryBand(kWidth, kHeight, kHome, kFree, stand, 2.5f, 0.6f);
    const float largest = SpreadZoomCamera::MaxSizeForShape(kWidth, kHeight);
    // It goes on to the screen's bottom edge, its lowest row's feet still over the cards.
    EXPECT_FLOAT_EQ(frame.bandBottom, 0);
    EXPECT_LE(ScreenHeightOf(stand.high, frame, largest), kFreeTop);
    EXPECT_GT(ScreenHeightOf(stand.low, frame, largest), kCardsTop);
    // The camera starts, and zooms in no closer than, where the top row's bars stay clear.
    const float closest = largest * frame.minSizeRate;
    EXPECT_LE(ScreenHeightOf(stand.high, frame, frame.initialSize), kFreeTop + 0.01f);
    EXPECT_LE(ScreenHeightOf(stand.high, frame, closest), kFreeTop + 0.01f);
    EXPECT_LE(frame.initialSize, largest);
}

TEST(EntryBandFrame, ABandSlidesOnlyAsFarAsTheTopNeedsWhereTheScreensBottomWouldHideTheLowestRow) {
    const FieldStand stand{1.9f, 5.7f};
    const EntryBandFrame frame = FrameEntryBand(kWidth, kHeight, kHome, kFree, stand, 2.5f, 0.6f);
    const float largest = SpreadZoomCamera::MaxSizeForShape(kWidth, kHeight);
    EXPECT_GT(frame.bandBottom, 0);
    EXPECT_LT(frame.bandBottom, kHome);
    EXPECT_NEAR(ScreenHeightOf(stand.high, frame, largest), kFreeTop, 0.01f);
}

TEST(EntryBandFrame, ALowStandKeepsTheBandAtHomeAndHoldsTheZoomWhereItsTopStaysClear) {
    const FieldStand stand{1.0f, 4.45f};
    const EntryBandFrame frame = FrameEntryBand(kWidth, kHeight, kHome, kFree, stand, 2.5f, 0.6f);
    const float largest = SpreadZoomCamera::MaxSizeForShape(kWidth, kHeight);
    EXPECT_FLOAT_EQ(frame.bandBottom, kHome);
    EXPECT_LT(ScreenHeightOf(stand.high, frame, largest), kFreeTop);
    EXPECT_GT(ScreenHeightOf(stand.low, frame, largest), kCardsTop);
    EXPECT_GT(frame.initialSize, 2.5f);
    EXPECT_GT(frame.minSizeRate, 0.6f);
    EXPECT_LT(frame.minSizeRate, 1.0f);
    EXPECT_NEAR(ScreenHeightOf(stand.high, frame, frame.initialSize), kFreeTop, 0.01f);
    EXPECT_NEAR(ScreenHeightOf(stand.high, frame, largest * frame.minSizeRate), kFreeTop, 0.01f);
}

TEST(EntryBandFrame, AStandTheCamerasOwnSizesFrameKeepsThemAndABandWithoutAreaKeepsItsHome) {
    const FieldStand low{0.5f, 2.0f};
    const EntryBandFrame frame = FrameEntryBand(kWidth, kHeight, kHome, kFree, low, 2.5f, 0.6f);
    EXPECT_FLOAT_EQ(frame.bandBottom, kHome);
    EXPECT_FLOAT_EQ(frame.initialSize, 2.5f);
    EXPECT_FLOAT_EQ(frame.minSizeRate, 0.6f);
    const EntryBandFrame none = FrameEntryBand(kWidth, 0, kHome, kFree, FieldStand{2.25f, 5.7f}, 2.5f, 0.6f);
    EXPECT_FLOAT_EQ(none.bandBottom, kHome);
    EXPECT_FLOAT_EQ(none.initialSize, 2.5f);
    EXPECT_FLOAT_EQ(none.minSizeRate, 0.6f);
}

}  // namespace
}  // namespace ViewsTest::Camera
