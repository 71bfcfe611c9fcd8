/*
 * Lets cards ask for an entity, a text or the frame time without checking first that the service
 * behind it is present.
 */
#include "game/ui/cards/CardEnv.h"

#include "contexts/WorldEntityIndices.h"
#include "game/meta/TextService.h"
#include "platform/engine/Clock.h"

// Every card header compiles on its own.
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/ValuCardGrid.h"

namespace UI {

WorldEntity* CardEnv::Entity(std::int32_t id) const {
    // A negative id counts as no entity and is never looked up.
    if (!world || id < 0) return nullptr;
    return ContextsExtensions::GetEntityWithId(*world, id);
}

std::string CardEnv::Text(const std::string& textID) const { return text ? text->Get(textID) : textID; }

// Without a text service the id and value are joined by a space: "A" and "5" give "A 5".
std::string CardEnv::TextFormat(const std::string& textID, const std::string& value) const {
    const ZR::Text::FormatArg args[] = {ZR::Text::FormatArg(value)};
    return text ? text->Get(textID, args) : textID + " " + value;
}

float CardEnv::UnscaledDeltaTime() const { return clock ? clock->UnscaledDeltaTime() : 0.0f; }

}  // namespace UI
