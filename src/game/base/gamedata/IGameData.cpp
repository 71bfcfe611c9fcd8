#include "game/base/gamedata/IGameData.h"

#include "game/base/json/RecordFields.h"

// The JSON readers and writers of the records of IGameData.h.
ZR_JSON_DEFINE(GameData::JsonObject::Meta)
