#pragma once
// Everything of the protocol layer: the JSON record mapping, every request and reply record,
// and the catalogue of the game server's functions.
#include "game/protocol/AccountReplies.h"
#include "game/protocol/BattleSpawn.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/DungeonReplies.h"
#include "game/protocol/EmbassyReplies.h"
#include "game/protocol/EventReplies.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/FuncRes.h"
#include "game/protocol/Json.h"
#include "game/protocol/ProfileRecords.h"
#include "game/protocol/Requests.h"
#include "game/protocol/ShopReplies.h"
#include "game/protocol/SocialReplies.h"
#include "game/protocol/UnitReplies.h"
