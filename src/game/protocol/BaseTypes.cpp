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
    auto fail = [this]() -> std::string {
        throw ZRException("Valuable " + category + " has no " + category + " part");
    };
    std::string sub;
    switch (GetCategory()) {
        case Category::CRN: sub = CRN ? CRN->type + "/" + std::to_string(CRN->amount) : fail(); break;
        case Category::ITM: sub = ITM ? ITM->itemID + "/" + std::to_string(ITM->count) : fail(); break;
        case Category::UNT: sub = UNT ? UNT->unitID : fail(); break;
        case Category::GER: sub = GER ? GER->gearID + "/" + std::to_string(GER->count) : fail(); break;
        case Category::RLC: sub = RLC ? RLC->typeID : fail(); break;
        case Category::HXP: sub = HXP ? "HXP/" + std::to_string(HXP->xp) : fail(); break;
    }
    std::string text = category + "/" + sub;
    if (props && !props->empty()) {
        text += "/";
        for (size_t i = 0; i < props->size(); ++i) {
            if (i > 0) text += "&";
            text += (*props)[i].key + "=" + (*props)[i].val.value_or("");
        }
    }
    return text;
}

}  // namespace ZR::Proto::Interim
