#pragma once
// Readers of authored template fields that several folders' registrations share.
#include "game/base/types/Valu.h"

namespace Meta {
class ComponentFields;
}

namespace UI {

// A currency type by name ("gold", "diamond", "crystal", "essence", "paiddia", "none") or by
// number; `fallback` when the field is absent. Anything else fails the template with the field's
// name.
CrnType ReadCrnType(const Meta::ComponentFields& f, const char* key, CrnType fallback);

}  // namespace UI
