#pragma once
// The icon of a shop VIP level: the pooled icon image "BlessingIcon/" + the level's icon name,
// its child text holding the level.
#include <cstdint>

namespace Engine {
class SceneObject;
}
namespace GameData::JsonObject {
class IGameData;
}

namespace UI::Icons {

class IconImage;

// Takes the icon of a level from the icon pool under a slot and shows it; none when the level has
// no VipLevel row, the package lacks the icon or there is no pool.
IconImage* TakeVipIcon(const GameData::JsonObject::IGameData& gameData, std::int32_t level, Engine::SceneObject* slot);
// Gives an icon taken above back to its pool and clears the pointer.
void ReturnVipIcon(IconImage*& icon);

}  // namespace UI::Icons
