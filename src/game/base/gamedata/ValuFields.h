#pragma once
// Valuables as record fields. The generic list reader finds the reader of its element type by
// argument-dependent lookup, which for a list of shared valuables searches the valuables'
// namespace only; this reader there makes `ValuList` fields readable.
#include "game/base/gamedata/JsonFields.h"
#include "game/base/types/Valu.h"

namespace ZR::Types::Valu {

inline void ReadJsonValue(ValuPtr& out, const GameData::Json& value) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    auto made = std::make_shared<ValuObj>();
    GameData::ReadJsonValue(*made, value);
    out = std::move(made);
}

}  // namespace ZR::Types::Valu
