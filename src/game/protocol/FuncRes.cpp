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

const ValuObj& AddValuBase::FinalValuObj() const {
    return addedRes.replacedValuObj.IsValid() ? addedRes.replacedValuObj : valuObj;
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
    if (!addedRes.relicGuid.empty()) return valuObj.ToString() + "(RELIC_" + addedRes.relicGuid + ")";
    if (!addedRes.unitGuid.empty()) return valuObj.ToString() + "(UNIT_" + addedRes.unitGuid + ")";
    return valuObj.ToString();
}

}  // namespace ZR::Res
