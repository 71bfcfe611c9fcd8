#pragma once
// Enumerations of the account model that the World facade's areas answer in: assessment and
// story-book states, train types, village buildings, pass reward tracks and badge kinds.
// The assessment and story-book states complete the opaque declarations the component
// records store.
#include <cstdint>

#include "game/base/EnumNames.h"
#include "game/contexts/ContextTypes.h"

namespace GameEnums {

enum class AsmtState : int32_t { none = 0, locked = 1, doing = 2, done = 3, finish = 4 };
enum class StoryBookState : int32_t { LOCKED = 0, UNLOCKABLE = 1, PLAYING = 2, FINISHED = 3 };
enum class ETrainType : int32_t { FREE_TRAIN = 0, NORMAL_TRAIN = 1, REGION_TRAIN = 2, PICKUP_TRAIN = 3, NONE = 4 };
enum class VillageBuildings : int32_t {
    market = 0, village_library = 1, hall = 2, station = 3, concert = 4, embassy = 5, guild = 6, NULL_VAL = 7
};
enum class ShopPassRewardType : int32_t { Free = 0, Paid = 1, NULL_VAL = 99 };

}  // namespace GameEnums

ZR_ENUM_NAMES(GameEnums::AsmtState, none, locked, doing, done, finish)
ZR_ENUM_NAMES(GameEnums::StoryBookState, LOCKED, UNLOCKABLE, PLAYING, FINISHED)
ZR_ENUM_NAMES(GameEnums::ETrainType, FREE_TRAIN, NORMAL_TRAIN, REGION_TRAIN, PICKUP_TRAIN, NONE)
ZR_ENUM_NAMES(GameEnums::VillageBuildings, market, village_library, hall, station, concert, embassy, guild, NULL_VAL)
