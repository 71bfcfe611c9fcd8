#include "game/protocol/FuncRes.h"

namespace ZR::Res {

std::string WIChange::StrKeys() const {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += ",";
        text += keys[i];
    }
    return text;
}

const ValuPtr& AddValuBase::FinalValuObj() const {
    return Proto::IsValidValu(addedRes.replacedValuObj) ? addedRes.replacedValuObj : valuObj;
}

bool AddValuBase::IsMailSent(Proto::ValuCategory category) const {
    auto own = Proto::TryCategory(valuObj);
    return own && *own == category && addedRes.mailSent;
}

bool AddValuBase::IsMailSent(const std::string& type) const {
    return addedRes.mailSent && addedRes.mail.type == type;
}

bool AddValuBase::IsMailSent(Proto::ValuCategory category, const std::string& type) const {
    return IsMailSent(category) && IsMailSent(type);
}

std::string AddValuBase::ToString() const {
    std::string text = valuObj ? valuObj->ToString() : std::string();
    if (!addedRes.relicGuid.empty()) return text + "(RELIC_" + addedRes.relicGuid + ")";
    if (!addedRes.unitGuid.empty()) return text + "(UNIT_" + addedRes.unitGuid + ")";
    return text;
}

}  // namespace ZR::Res
