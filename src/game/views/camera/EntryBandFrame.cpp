#include "game/views/camera/EntryBandFrame.h"

#include <algorithm>

#include "game/views/camera/SpreadZoomCamera.h"

namespace Views::Camera {

FieldStand StandOf(const ::Battle::BattlePositionConfig& positions, const ::Battle::EnemyGroupPositionConfig& groups) {
    float above = std::max(positions.DistYPlayer, positions.DistYEnemy);
    float below = above;
    for (const ::Battle::Vector2& offset : groups.SpawnPos) {
        above = std::max(above, offset.y);
        below = std::max(below, -offset.y);
    }
    const float centre = positions.SpawnCenterY + positions.UnitSpawnYCorrection;
    return {centre - below, centre + above + kStandHeightWithBar};
}

EntryBandFrame FrameEntryBand(float width, float height, float homeBottom, FreePart free, FieldStand stand,
                              float initialSize, float minSizeRate) {
    EntryBandFrame frame{homeBottom, initialSize, minSizeRate};
    if (!(width > 0) || !(height > 0)) return frame;
    const float largest = SpreadZoomCamera::MaxSizeForShape(width, height);
    if (!(largest > 0)) return frame;
    // At the largest size the view's bottom edge lies at this field height, and a field unit
    // takes this many pixels.
    const float bottomEdge = SpreadZoomCamera::HeightForSize(largest) - largest;
    const float perUnit = height / (2.0f * largest);
    // Down, never up, until the top row's bars lie under the free part's top; a band that moves
    // goes on to the screen's bottom edge while the lowest row's feet clear the free part's bottom.
    frame.bandBottom = std::min(homeBottom, free.top - (stand.high - bottomEdge) * perUnit);
    if (frame.bandBottom < homeBottom && frame.bandBottom > 0 && (stand.low - bottomEdge) * perUnit >= free.bottom)
        frame.bandBottom = 0;
    // Up to size 3.7 the bottom edge stays on the ground line, and at size s the top row's bars
    // lie stand.high x height / (2 s) over the band's bottom: the closest size that keeps them
    // under the free part's top. Above 3.7 the bottom edge sinks below the ground line, and only
    // the largest size is known to frame them.
    const float room = free.top - frame.bandBottom;
    float closest = room > 0 ? stand.high * height / (2.0f * room) : largest;
    if (closest > SpreadZoomCamera::MIN_ORTHO_MAX) closest = largest;
    closest = std::min(closest, largest);
    frame.initialSize = std::max(initialSize, closest);
    frame.minSizeRate = std::clamp(closest / largest, minSizeRate, 1.0f);
    return frame;
}

}  // namespace Views::Camera
