#pragma once
// The world map's arithmetic, apart from its objects: the zoom of a pinch, the view's centre and
// the in-view test of a landmark, the point on the view's edge where a finder arrow stands, the
// scroll position of a point of the map, the state of an area flag, the order of the friends on
// a flag and which gate of a region an opening shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/UIControls.h"

namespace UI::WorldMap {

// The zoom range a pinch keeps to, whatever the slider's own range.
inline constexpr float kPinchZoomMin = 0.5f;
inline constexpr float kPinchZoomMax = 1.0f;

// The zoom after a pinch whose touches moved `distanceDelta` pixels apart (negative: together)
// from the content's current scale, kept within [0.5, 1].
float PinchZoom(float currentScale, float distanceDelta, float pinchZoomRate);

// The centre of the view in content space (content units from the content's centre, unscaled)
// for the scroll view's normalised position.
Engine::Vector2 ViewCentre(Engine::Vector2 normalizedPosition, Engine::Vector2 scrollMax, float mapScale);

// Whether a content-space point lies in the view (of `viewSize` screen units at `mapScale`,
// centred on `centre`) widened by a tenth of the view's unscaled size.
bool IsInView(Engine::Vector2 viewSize, float mapScale, Engine::Vector2 centre, Engine::Vector2 point);

// Where the line from the view's centre to a content-space point leaves the view (content
// space): on the upper or lower edge, or on the right or left edge when it meets those first.
// A point straight above or below the centre gives the middle of that edge; the centre itself
// gives the centre.
Engine::Vector2 EdgePoint(Engine::Vector2 viewSize, float mapScale, Engine::Vector2 centre, Engine::Vector2 point);

// The normalised scroll position that centres a content-space point, each axis within [0, 1];
// an axis along which the content does not exceed the view gives 0.5.
Engine::Vector2 NormalizedPositionOf(Engine::Vector2 point, Engine::Vector2 contentSize, Engine::Vector2 viewSize, float mapScale);

// The state of an area's flag against the area the player is in.
enum class FlagState : std::int32_t { Peaceful = 0, Cleared = 1, Attacking = 2 };
FlagState FlagStateOf(std::int32_t areaIndex, std::int32_t currentArea);
// The animator trigger of a state ("MakePeace", "Clear", "Attack").
const char* FlagTrigger(FlagState state);

// What orders one friend on a flag.
struct FriendKey {
    std::string nickname;
    std::int32_t heroLevel = 0;
    std::int32_t wave = 0;
};
// The indices of the friends in the order shown: furthest wave first, then highest hero level,
// then nickname ascending (byte order); equal friends keep their order.
std::vector<std::size_t> FriendOrder(const std::vector<FriendKey>& friends);

// One timed assault-and-clash opening as the gate managers see it.
struct GateOpening {
    std::string instID;
    std::string region;  // of its RoomAssaultClash record; empty when it has none
    bool active = false;
};
// For each gate (by its region, in list order) the instance id of the opening it shows, empty
// when it stays hidden: openings in ordinal instance-id order, each going to the first gate of
// its region when it is active; a later opening of the same region takes the gate over.
std::vector<std::string> AssignGates(const std::vector<std::string>& gateRegions, std::vector<GateOpening> openings);

}  // namespace UI::WorldMap
