#include "game/protocol/BaseTypes.h"

namespace ZR::Proto::Interim {

std::optional<Category> ParseCategory(const std::string& text) {
    static const char* const names[] = {"CRN", "ITM", "UNT", "GER", "RLC", "HXP"};
    for (int32_t i = 0; i < 6; ++i)
        if (text == names[i]) return static_cast<Category>(i);
    return std::nullopt;
}

Category ValuObj::GetCategory() const {
    auto c = ParseCategory(category);
    if (!c) throw ZRException("Invalid valuable category [" + category + "]");
    return *c;
}

std::string ValuObj::ToString() const {
    std::string sub;
    switch (GetCategory()) {
        case Category::CRN: sub = CRN.type + "/" + std::to_string(CRN.amount); break;
        case Category::ITM: sub = ITM.itemID + "/" + std::to_string(ITM.count); break;
        case Category::UNT: sub = UNT.unitID; break;
        case Category::GER: sub = GER.gearID + "/" + std::to_string(GER.count); break;
        case Category::RLC: sub = RLC.typeID; break;
        case Category::HXP: sub = "HXP/" + std::to_string(HXP.xp); break;
    }
    std::string text = category + "/" + sub;
    if (!props.empty()) {
        text += "/";
        for (size_t i = 0; i < props.size(); ++i) {
            if (i > 0) text += "&";
            text += props[i].key + "=" + props[i].val;
        }
    }
    return text;
}

}  // namespace ZR::Proto::Interim
