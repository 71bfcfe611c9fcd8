/*
 * Copies a mail's value component into a message the mail box can read, and lends one shared empty
 * list when no valuables are attached.
 */
#include "game/contexts/world/MessageValue.h"

namespace World::Message {

ValueMessage::ValueMessage(const ValueComponent& value)
    : fromType_(value.FromType),
      title_(value.ContTitle),
      body_(value.ContBody),
      valuables_(value.ContValuables),
      noRcvAll_(value.NoRcvAll) {}

const ZR::Types::Valu::ValuList& ValueMessage::GetMessageValus() const {
    static const ZR::Types::Valu::ValuList none;
    return valuables_ ? *valuables_ : none;
}

}  // namespace World::Message
