#include "game/base/gamedata/UnlockBase.h"

#include "game/base/json/RecordFields.h"

// The JSON readers and writers of the records of UnlockBase.h.
ZR_JSON_DEFINE(GameData::JsonObject::UnlockBase)
