/*
 * Computes the map's zoom, view and scroll geometry, flag states, friend order and gate assignment
 * from plain values, keeping no state between calls. Geometry works in content units measured from
 * the content's centre, so screen sizes are divided by the map scale first, and a scale of 0 or
 * less gets a fixed answer instead of a division.
 */
#include "game/ui/worldmap/WorldMapRules.h"

#include <algorithm>
#include <numeric>

namespace UI::WorldMap {

// From scale 1.0, a delta of -100 at rate 0.002 gives 0.8.
float PinchZoom(float currentScale, float distanceDelta, float pinchZoomRate) {
    return std::clamp(currentScale + distanceDelta * pinchZoomRate, kPinchZoomMin, kPinchZoomMax);
}

// At position 0.75, scrollMax 400 and scale 0.5 an axis gives 0.25 * 2 * 400 / 0.5 = 400.
Engine::Vector2 ViewCentre(Engine::Vector2 normalizedPosition, Engine::Vector2 scrollMax, float mapScale) {
    if (mapScale <= 0) return {};
    return {(normalizedPosition.x - 0.5f) * 2 * scrollMax.x / mapScale, (normalizedPosition.y - 0.5f) * 2 * scrollMax.y / mapScale};
}

bool IsInView(Engine::Vector2 viewSize, float mapScale, Engine::Vector2 centre, Engine::Vector2 point) {
    if (mapScale <= 0) return false;
    // The margin is not divided by the scale: a view 1000 wide at scale 0.5 tests 2000 + 100
    // units.
    const float w = viewSize.x / mapScale + viewSize.x * 0.1f;
    const float h = viewSize.y / mapScale + viewSize.y * 0.1f;
    const Engine::Rect view{centre.x - w / 2, centre.y - h / 2, w, h};
    return view.Contains(point);
}

Engine::Vector2 EdgePoint(Engine::Vector2 viewSize, float mapScale, Engine::Vector2 centre, Engine::Vector2 point) {
    if (mapScale <= 0) return centre;
    const float w = viewSize.x / mapScale, h = viewSize.y / mapScale;
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    const float edgeY = dy > 0 ? h / 2 : -h / 2;
    Engine::Vector2 at;
    if (dx == 0 && dy == 0) {
        at = {0, 0};
    } else if (dx == 0) {
        // Straight above or below: the middle of that edge (no slope to divide by).
        at = {0, edgeY};
    } else if (dy == 0) {
        // Level with the centre: the middle of the side the point lies on.
        at = {dx > 0 ? w / 2 : -w / 2, 0};
    } else {
        const float slope = dy / dx;
        // Extends the line to the upper or lower edge, then falls back to a side if that lands too
        // far out. With w 200, h 100 and an offset of (200, 50), x0 is 200, beyond 100, so the
        // point is (100, 25).
        const float x0 = edgeY / slope;
        if (x0 > w / 2) at = {w / 2, slope * w / 2};
        else if (x0 < -w / 2) at = {-w / 2, slope * -w / 2};
        else at = {x0, edgeY};
    }
    return {at.x + centre.x, at.y + centre.y};
}

namespace {
float NormalizedAxis(float p, float content, float view, float mapScale) {
    // Content 2000, view 800 and scale 0.5 leave a travel of 400, so p = 100 gives 0.75.
    const float travel = content - view / mapScale;
    if (travel <= 0) return 0.5f;
    return std::clamp(p / travel + 0.5f, 0.0f, 1.0f);
}
}  // namespace

Engine::Vector2 NormalizedPositionOf(Engine::Vector2 point, Engine::Vector2 contentSize, Engine::Vector2 viewSize, float mapScale) {
    if (mapScale <= 0) return {0.5f, 0.5f};
    return {NormalizedAxis(point.x, contentSize.x, viewSize.x, mapScale), NormalizedAxis(point.y, contentSize.y, viewSize.y, mapScale)};
}

FlagState FlagStateOf(std::int32_t areaIndex, std::int32_t currentArea) {
    if (areaIndex > currentArea) return FlagState::Peaceful;
    if (areaIndex < currentArea) return FlagState::Cleared;
    return FlagState::Attacking;
}

const char* FlagTrigger(FlagState state) {
    switch (state) {
        case FlagState::Cleared: return "Clear";
        case FlagState::Attacking: return "Attack";
        case FlagState::Peaceful: break;
    }
    // Peaceful and any value outside the enum end here, so the result is never null.
    return "MakePeace";
}

std::vector<std::size_t> FriendOrder(const std::vector<FriendKey>& friends) {
    std::vector<std::size_t> order(friends.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, leaving the caller's list untouched.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const FriendKey &x = friends[a], &y = friends[b];
        if (x.wave != y.wave) return x.wave > y.wave;
        if (x.heroLevel != y.heroLevel) return x.heroLevel > y.heroLevel;
        return x.nickname < y.nickname;
    });
    return order;
}

std::vector<std::string> AssignGates(const std::vector<std::string>& gateRegions, std::vector<GateOpening> openings) {
    // Sorts the by-value copy; the order is textual, so "a10" comes before "a2".
    std::stable_sort(openings.begin(), openings.end(), [](const GateOpening& a, const GateOpening& b) { return a.instID < b.instID; });
    std::vector<std::string> shown(gateRegions.size());
    for (const GateOpening& o : openings) {
        // An inactive opening is skipped and does not clear a gate already taken.
        if (o.region.empty() || !o.active) continue;
        const auto gate = std::find(gateRegions.begin(), gateRegions.end(), o.region);
        if (gate != gateRegions.end()) shown[static_cast<std::size_t>(gate - gateRegions.begin())] = o.instID;
    }
    return shown;
}

}  // namespace UI::WorldMap
