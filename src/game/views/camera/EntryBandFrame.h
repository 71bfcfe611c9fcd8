#pragma once
// Where an entered battle's band lies on the screen, and how close its camera may come, so that
// the units of both sides with their HP bars stand in the part of the band the battle screens
// leave free: under the top bar with the stage title and the counters below it, over the row of
// hero cards.
//
// The entry camera keeps its view's bottom edge on the field's ground line (y = 0) up to size 3.7
// and takes its largest size from the band's shape, so the band's height fixes how many pixels a
// field unit takes. A battle whose units stand high on the field (the main battle's rows) would
// reach over the top bar at the band's home place: its band slides down, under the bottom panel,
// until the top row's bars clear the top of the free part, and on to the screen's bottom edge
// while its lowest row's feet still clear the hero cards there (no strip of the field's lower
// edge shows under the bench). A band never rises above its home place, which keeps the field's
// ground behind the hero cards. Zooming in grows the picture away from the bottom edge, so the
// camera's starting size and its closest zoom are held where the top row's bars still clear the
// top bar.
#include "game/viewdata/FieldConfig.h"

namespace Views::Camera {

// The heights of a battle's units on the field: the feet of its lowest row and the top of the HP
// bars over its highest.
struct FieldStand {
    float low = 0;
    float high = 0;
};

// A body stands one field unit tall; its HP bar rides over its head.
inline constexpr float kStandHeightWithBar = 1.45f;

// The stand of a battle from its position asset and the enemy group formation: the user rows
// span the centre height plus and minus `DistYPlayer`, lone enemies `DistYEnemy`, groups their
// formation's offsets.
FieldStand StandOf(const ::Battle::BattlePositionConfig& positions, const ::Battle::EnemyGroupPositionConfig& groups);

// Where the free part of a screen lies: between the heights `bottom` (the hero cards' top) and
// `top` (under the title and counters), in pixels from the screen's bottom edge.
struct FreePart {
    float bottom = 0;
    float top = 0;
};

struct EntryBandFrame {
    // The band's bottom edge in pixels from the screen's bottom edge.
    float bandBottom = 0;
    // The camera's size at combat start and its closest zoom as a share of its largest.
    float initialSize = 0;
    float minSizeRate = 0;
};

// The frame of a battle standing at `stand` in a band `width` x `height` pixels whose home bottom
// edge is `homeBottom` (pixels from the screen's bottom edge). The camera's own starting size and
// closest zoom rate are kept where they already frame the stand.
EntryBandFrame FrameEntryBand(float width, float height, float homeBottom, FreePart free, FieldStand stand,
                              float initialSize, float minSizeRate);

}  // namespace Views::Camera
