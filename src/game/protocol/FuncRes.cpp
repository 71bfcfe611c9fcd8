/*
 * Answers questions about grant results, turns change keys and valuables into text, and defines
 * the JSON readers and writers of the shared reply records. The mail tests build on each other:
 * the combined one passes only when the category test and the type test both pass, and
 * AddValuExtension runs them over whole lists. The methods here only read their record.
 */
#include "game/protocol/FuncRes.h"

#include "game/base/json/RecordFields.h"

namespace ZR::Res {

std::string WIChange::StrKeys() const {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The comma goes in front of every key but the first, so one key gives "unit" and two give
        // "unit,add", with none trailing.
        if (i > 0) text += ",";
        text += keys[i];
    }
    return text;
}

const ValuPtr& AddValuBase::FinalValuObj() const {
    // Returns a reference to one of two members, so it must not outlive this record. The fallback
    // valuObj may itself be invalid, as in a result that stands for a gacha draw.
    return Proto::IsValidValu(addedRes.replacedValuObj) ? addedRes.replacedValuObj : valuObj;
}

bool AddValuBase::IsMailSent(Proto::ValuCategory category) const {
    // The category is taken from valuObj, not from the replacement, so a replaced grant still
    // matches by its original valuable. Without a category the test is false.
    auto own = Proto::TryCategory(valuObj);
    return own && *own == category && addedRes.mailSent;
}

bool AddValuBase::IsMailSent(const std::string& type) const {
    // The type alone is not enough: "slotFull" with mailSent false gives false.
    return addedRes.mailSent && addedRes.mail.type == type;
}

bool AddValuBase::IsMailSent(Proto::ValuCategory category, const std::string& type) const {
    return IsMailSent(category) && IsMailSent(type);
}

std::string AddValuBase::ToString() const {
    std::string text = valuObj ? valuObj->ToString() : std::string();
    // A relic guid wins when both guids are set: "r1" appends "(RELIC_r1)", even to the empty text
    // of a null valuObj.
    if (!addedRes.relicGuid.empty()) return text + "(RELIC_" + addedRes.relicGuid + ")";
    if (!addedRes.unitGuid.empty()) return text + "(UNIT_" + addedRes.unitGuid + ")";
    return text;
}

}  // namespace ZR::Res

// The JSON readers and writers of the records of FuncRes.h.
ZR_JSON_DEFINE(ZR::Proto::FuncParam)
ZR_JSON_DEFINE(ZR::Proto::L3FuncResBase)
ZR_JSON_DEFINE(ZR::Res::Unit::Meta)
ZR_JSON_DEFINE(ZR::Res::Unit::Growth)
ZR_JSON_DEFINE(ZR::Res::Unit::Gears)
ZR_JSON_DEFINE(ZR::Res::Unit::Hashtag)
ZR_JSON_DEFINE(ZR::Res::Unit::Conf)
ZR_JSON_DEFINE(ZR::Res::Unit)
ZR_JSON_DEFINE(ZR::Res::Gear)
ZR_JSON_DEFINE(ZR::Res::Relic::Conf)
ZR_JSON_DEFINE(ZR::Res::Relic)
ZR_JSON_DEFINE(ZR::Res::Message::From)
ZR_JSON_DEFINE(ZR::Res::Message::To)
ZR_JSON_DEFINE(ZR::Res::Message::Cont)
ZR_JSON_DEFINE(ZR::Res::Message)
ZR_JSON_DEFINE(ZR::Res::MsgState)
ZR_JSON_DEFINE(ZR::Res::Shop::Display)
ZR_JSON_DEFINE(ZR::Res::Shop::ShopPrd)
ZR_JSON_DEFINE(ZR::Res::Shop::Subscr)
ZR_JSON_DEFINE(ZR::Res::Shop::Pass)
ZR_JSON_DEFINE(ZR::Res::Shop::CRM)
ZR_JSON_DEFINE(ZR::Res::Shop)
ZR_JSON_DEFINE(ZR::Res::ContOpen::COInst::InstVal)
ZR_JSON_DEFINE(ZR::Res::ContOpen::COInst)
ZR_JSON_DEFINE(ZR::Res::ContOpen::QuestPoint)
ZR_JSON_DEFINE(ZR::Res::ContOpen::ShopPassReq)
ZR_JSON_DEFINE(ZR::Res::ContOpen)
ZR_JSON_DEFINE(ZR::Res::Badge::Alert)
ZR_JSON_DEFINE(ZR::Res::Badge)
ZR_JSON_DEFINE(ZR::Res::WIChange::Crn)
ZR_JSON_DEFINE(ZR::Res::WIChange::DeltaCrn)
ZR_JSON_DEFINE(ZR::Res::WIChange::Item)
ZR_JSON_DEFINE(ZR::Res::WIChange::DeltaItem)
ZR_JSON_DEFINE(ZR::Res::WIChange::DeltaColdGear)
ZR_JSON_DEFINE(ZR::Res::WIChange::DeltaColdRelic)
ZR_JSON_DEFINE(ZR::Res::WIChange::ValVIP)
ZR_JSON_DEFINE(ZR::Res::WIChange::LogData)
ZR_JSON_DEFINE(ZR::Res::WIChange)
ZR_JSON_DEFINE(ZR::FuncResBase)
ZR_JSON_DEFINE(ZR::Res::AddValuBase::AddedRes::Mail)
ZR_JSON_DEFINE(ZR::Res::AddValuBase::AddedRes)
ZR_JSON_DEFINE(ZR::Res::AddValuBase)
ZR_JSON_DEFINE(ZR::Res::AddValuResultByGacha)
ZR_JSON_DEFINE(ZR::Res::AddValuResult)
ZR_JSON_DEFINE(ZR::Res::FuncResWithAddValuRes)
