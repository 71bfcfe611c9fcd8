#pragma once
// A row of region buttons as a screen of another family reaches it (the embassy's region row is
// the gear family's region board): the region it shows and a listener for the player's choice.
#include <cstdint>
#include <functional>

#include "game/base/GameEnums.h"

namespace UI {

class IRegionButtonBoard {
public:
    virtual ~IRegionButtonBoard() = default;
    virtual GameEnums::Region CurrentRegion() const = 0;
    // Marks the region's button; the listeners hear it.
    virtual void SelectRegion(GameEnums::Region region) = 0;
    // Called with each region the board is set to (a button, a swipe, SelectRegion).
    virtual void AddRegionChangedListener(std::function<void(GameEnums::Region)> listener) = 0;
};

}  // namespace UI
