#include "game/protocol/BaseTypes.h"

#include "game/base/gamedata/JsonFields.h"

namespace ZR::Proto {

namespace {

template <class T, class F>
void WritePart(Json& out, const char* key, const std::optional<T>& part, F fill) {
    if (!part) {
        out[key] = nullptr;
        return;
    }
    Json j = Json::object();
    fill(j, *part);
    out[key] = std::move(j);
}

}  // namespace

std::optional<ValuCategory> TryCategory(const ValuPtr& v) {
    if (!v) return std::nullopt;
    static const char* const names[] = {"CRN", "ITM", "UNT", "GER", "RLC", "HXP"};
    for (int32_t i = 0; i < 6; ++i)
        if (v->category == names[i]) return static_cast<ValuCategory>(i);
    return std::nullopt;
}

void JsonAdapter<ValuObj>::Write(Json& out, const ValuObj& v) {
    using namespace ZR::Types::Valu;
    out = Json::object();
    out["category"] = v.category;
    WritePart(out, "CRN", v.CRN, [](Json& j, const ValuCRN& p) { j["type"] = p.type; j["amount"] = p.amount; });
    WritePart(out, "ITM", v.ITM, [](Json& j, const ValuITM& p) { j["itemID"] = p.itemID; j["count"] = p.count; });
    WritePart(out, "UNT", v.UNT, [](Json& j, const ValuUNT& p) { j["unitID"] = p.unitID; });
    WritePart(out, "GER", v.GER, [](Json& j, const ValuGER& p) { j["gearID"] = p.gearID; j["count"] = p.count; });
    WritePart(out, "RLC", v.RLC, [](Json& j, const ValuRLC& p) { j["typeID"] = p.typeID; });
    WritePart(out, "HXP", v.HXP, [](Json& j, const ValuHXP& p) { j["xp"] = p.xp; });
    if (!v.props) {
        out["props"] = nullptr;
        return;
    }
    Json props = Json::array();
    for (const auto& p : *v.props) {
        Json e = Json::object();
        e["key"] = p.key;
        e["val"] = p.val ? Json(*p.val) : Json(nullptr);
        props.push_back(std::move(e));
    }
    out["props"] = std::move(props);
}

void JsonAdapter<ValuObj>::Read(const Json& in, ValuObj& v) {
    if (in.is_null()) return;
    if (!in.is_object()) throw JsonReadError("", "expected an object, got " + JsonKindName(in));
    try {
        GameData::ReadJsonValue(v, GameData::Json(in));
    } catch (const GameData::FieldError& e) {
        throw JsonReadError(e.Path(), e.Message());
    }
}

}  // namespace ZR::Proto
