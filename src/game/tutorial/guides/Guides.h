#pragma once
// The step guides. The host runs the twelve guides of its list, in this order (the later one
// shows first when two could start together): the world map, hashtags, soul extraction, the
// upper passive skill, the assault, the abyss, the next abyss, the incident refill, the clash,
// the expedition market, the region market and the nightmare dungeon. Seven further guides (chat,
// field battle, field party, inventory, village market, idle reward and level-up, user info) are
// defined but not in the list: nothing makes them in the game.
#include <memory>
#include <vector>

#include "game/tutorial/GuideHost.h"

namespace ZR::Guide {

// The host's guides, in the list's order.
std::vector<GuideHost::Factory> HostGuideFactories();
// Puts the host's guides in the host's list (once; later calls change nothing).
void RegisterHostGuides();
// The guides outside the host's list, in the order above.
std::vector<GuideHost::Factory> UnlistedGuideFactories();

}  // namespace ZR::Guide
