#include "game/base/types/Valu.h"

#include "game/base/json/RecordFields.h"

#include "game/base/ZRException.h"
#include "game/base/gamedata/Records.h"

namespace ZR::Types::Valu {
namespace {

template <class T>
T& Sub(std::optional<T>& sub) {
    if (!sub) sub.emplace();
    return *sub;
}

template <class T>
const T& SubOrDefault(const std::optional<T>& sub) {
    static const T empty{};
    return sub ? *sub : empty;
}

ValuPtr Make(Category category) {
    auto valu = std::make_shared<ValuObj>();
    valu->category = EnumToString(category);
    return valu;
}

}  // namespace

CrnType ValuCRN::Type() const { return ParseEnum<CrnType>(type); }

Category ValuObj::GetCategory() const { return ParseEnum<Category>(category); }

bool ValuObj::IsCurrencyWithAmt(CrnType crnT) const {
    return GetCategory() == Category::CRN && SubOrDefault(CRN).Type() == crnT && SubOrDefault(CRN).amount > 0;
}

std::string ValuObj::GetTypeNameInCategory() const {
    switch (GetCategory()) {
        case Category::CRN: return SubOrDefault(CRN).type;
        case Category::ITM: return SubOrDefault(ITM).itemID;
        case Category::UNT: return SubOrDefault(UNT).unitID;
        case Category::GER: return SubOrDefault(GER).gearID;
        case Category::RLC: return SubOrDefault(RLC).typeID;
        case Category::HXP: return {};
    }
    return {};
}

std::int64_t ValuObj::GetCount() const {
    switch (GetCategory()) {
        case Category::CRN: return SubOrDefault(CRN).amount;
        case Category::ITM: return SubOrDefault(ITM).count;
        case Category::GER: return SubOrDefault(GER).count;
        case Category::HXP: return SubOrDefault(HXP).xp;
        case Category::UNT:
        case Category::RLC: return 1;
    }
    return 1;
}

void ValuObj::SetCount(std::int64_t value) {
    // Narrowing to 32 bits keeps the low bits, as the server's own records do.
    const auto narrow = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    switch (GetCategory()) {
        case Category::CRN: Sub(CRN).amount = value; return;
        case Category::ITM: Sub(ITM).count = narrow; return;
        case Category::GER: Sub(GER).count = narrow; return;
        case Category::HXP: Sub(HXP).xp = narrow; return;
        case Category::UNT:
        case Category::RLC: throw ZRException("SetCount for " + category + " not implemented.");
    }
}

std::optional<std::string> ValuObj::GetValuPropText(std::string_view key, std::optional<std::string> def) const {
    if (!props) return def;
    for (const ValuProp& prop : *props) {
        if (prop.key == key) return prop.val;
    }
    return def;
}

std::int32_t ValuObj::GetValuPropInt(std::string_view key, std::int32_t def) const {
    if (!props) return def;
    for (const ValuProp& prop : *props) {
        if (prop.key != key) continue;
        if (!prop.val) return def;
        if (auto parsed = GameData::JsonObject::ParseInvariantInt32(*prop.val)) return *parsed;
        throw ZRException("Input string '" + *prop.val + "' was not in a correct format.");
    }
    return def;
}

std::optional<std::string> ValuObj::GetPropBuffSrc() const { return GetValuPropText(ValuProp::KeyBuffSrc, std::nullopt); }

std::int32_t ValuObj::GetUNTPropLevel() const { return GetValuPropInt("level", 1); }

void ValuObj::SetValuProp(std::string_view key, std::string_view val) {
    if (!props) props.emplace();
    for (ValuProp& prop : *props) {
        if (prop.key == key) {
            prop.val = std::string(val);
            return;
        }
    }
    props->push_back(ValuProp{std::string(key), std::string(val)});
}

bool ValuObj::IsSameTypeWith(const ValuObj& other) const {
    const Category mine = GetCategory();
    if (mine != other.GetCategory()) return false;
    switch (mine) {
        case Category::CRN: return SubOrDefault(CRN).type == SubOrDefault(other.CRN).type;
        case Category::ITM: return SubOrDefault(ITM).itemID == SubOrDefault(other.ITM).itemID;
        case Category::UNT: return SubOrDefault(UNT).unitID == SubOrDefault(other.UNT).unitID;
        case Category::GER: return SubOrDefault(GER).gearID == SubOrDefault(other.GER).gearID;
        case Category::RLC: return SubOrDefault(RLC).typeID == SubOrDefault(other.RLC).typeID;
        case Category::HXP: return true;
    }
    return false;
}

bool ValuObj::IsMergableWith(const ValuObj& other) const {
    if (!IsStackable()) return false;
    if (GetPropBuffSrc() != other.GetPropBuffSrc()) return false;
    const Category mine = GetCategory();
    if (mine != other.GetCategory()) return false;
    switch (mine) {
        case Category::CRN: return SubOrDefault(CRN).type == SubOrDefault(other.CRN).type;
        case Category::ITM: return SubOrDefault(ITM).itemID == SubOrDefault(other.ITM).itemID;
        case Category::GER: return SubOrDefault(GER).gearID == SubOrDefault(other.GER).gearID;
        default: return false;
    }
}

void ValuObj::AddInto(const ValuObj& valuToAdd) {
    // Sums wrap like the 32- and 64-bit sums they stand for instead of overflowing.
    auto add32 = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    };
    switch (GetCategory()) {
        case Category::CRN:
            Sub(CRN).amount = static_cast<std::int64_t>(static_cast<std::uint64_t>(Sub(CRN).amount) +
                                                        static_cast<std::uint64_t>(SubOrDefault(valuToAdd.CRN).amount));
            return;
        case Category::ITM: Sub(ITM).count = add32(Sub(ITM).count, SubOrDefault(valuToAdd.ITM).count); return;
        case Category::GER: Sub(GER).count = add32(Sub(GER).count, SubOrDefault(valuToAdd.GER).count); return;
        default: return;
    }
}

ValuPtr ValuObj::MultiplyConsumable(std::int32_t count) const {
    auto mul32 = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    };
    switch (GetCategory()) {
        case Category::CRN: {
            auto valu = Make(Category::CRN);
            valu->CRN = ValuCRN{SubOrDefault(CRN).type,
                                static_cast<std::int64_t>(static_cast<std::uint64_t>(SubOrDefault(CRN).amount) *
                                                          static_cast<std::uint64_t>(static_cast<std::int64_t>(count)))};
            return valu;
        }
        case Category::ITM: {
            auto valu = Make(Category::ITM);
            valu->ITM = ValuITM{SubOrDefault(ITM).itemID, mul32(SubOrDefault(ITM).count, count)};
            return valu;
        }
        case Category::GER: {
            auto valu = Make(Category::GER);
            valu->GER = ValuGER{SubOrDefault(GER).gearID, mul32(SubOrDefault(GER).count, count)};
            return valu;
        }
        default: return nullptr;
    }
}

ValuPtr ValuObj::CreateCopy() const {
    auto copy = std::make_shared<ValuObj>(*this);  // sub-records and props are values: a deep copy
    copy->iconNumberHidden_ = false;
    return copy;
}

std::string ValuObj::ToString() const {
    std::string text = category + "/";
    switch (GetCategory()) {
        case Category::CRN: text += SubOrDefault(CRN).type + "/" + std::to_string(SubOrDefault(CRN).amount); break;
        case Category::ITM: text += SubOrDefault(ITM).itemID + "/" + std::to_string(SubOrDefault(ITM).count); break;
        case Category::GER: text += SubOrDefault(GER).gearID + "/" + std::to_string(SubOrDefault(GER).count); break;
        case Category::UNT: text += SubOrDefault(UNT).unitID; break;
        case Category::RLC: text += SubOrDefault(RLC).typeID; break;
        case Category::HXP: text += "HXP/" + std::to_string(SubOrDefault(HXP).xp); break;
    }
    if (props && !props->empty()) {
        text += "/";
        bool first = true;
        for (const ValuProp& prop : *props) {
            if (!first) text += "&";
            first = false;
            text += prop.key + "=" + prop.val.value_or("");
        }
    }
    return text;
}

ValuPtr ValuObj::CreateValuCRN(CrnType crnT, std::int64_t amount, bool numberHidden) {
    auto valu = Make(Category::CRN);
    valu->CRN = ValuCRN{EnumToString(crnT), amount};
    valu->iconNumberHidden_ = numberHidden;
    return valu;
}

ValuPtr ValuObj::CreateValuITM(std::string itemID, std::int32_t count, bool numberHidden) {
    auto valu = Make(Category::ITM);
    valu->ITM = ValuITM{std::move(itemID), count};
    valu->iconNumberHidden_ = numberHidden;
    return valu;
}

ValuPtr ValuObj::CreateValuGER(std::string gearID, std::int32_t count) {
    auto valu = Make(Category::GER);
    valu->GER = ValuGER{std::move(gearID), count};
    return valu;
}

ValuPtr ValuObj::CreateValuUNT(std::string unitID) {
    auto valu = Make(Category::UNT);
    valu->UNT = ValuUNT{std::move(unitID)};
    return valu;
}

ValuPtr ValuObj::CreateValuRLC(std::string relicID) {
    auto valu = Make(Category::RLC);
    valu->RLC = ValuRLC{std::move(relicID)};
    return valu;
}

ValuPtr ValuObj::CreateValuHXP(std::int32_t xp) {
    auto valu = Make(Category::HXP);
    valu->HXP = ValuHXP{xp};
    return valu;
}

ValuPtr ValuObj::CreateValuCrnOrItem(std::string_view key, std::int64_t amount) {
    if (auto crn = TryParseEnum<CrnType>(key)) return CreateValuCRN(*crn, amount);
    return CreateValuITM(std::string(key), static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(amount))));
}

// Null entries (a null in a list read from JSON) are passed over rather than dereferenced.
void ValuObjUtil::AddValuIntoListMergingMUTABLE(ValuList& valuObjs, const ValuPtr& valuToAdd) {
    if (!valuToAdd) return;
    for (const ValuPtr& entry : valuObjs) {
        if (entry && entry->IsMergableWith(*valuToAdd)) {
            entry->AddInto(*valuToAdd);
            return;
        }
    }
    valuObjs.push_back(valuToAdd);
}

void ValuObjUtil::AddValuIntoListMergingMUTABLE(ValuList& valuObjs, const ValuList& valusToAdd) {
    for (const ValuPtr& valu : valusToAdd) AddValuIntoListMergingMUTABLE(valuObjs, valu);
}

void ValuObjUtil::AddValuIntoListMergingIMMUTABLE(ValuList& valuObjs, const ValuPtr& valuToAdd) {
    if (!valuToAdd) return;
    for (const ValuPtr& entry : valuObjs) {
        if (entry && entry->IsMergableWith(*valuToAdd)) {
            entry->AddInto(*valuToAdd);
            return;
        }
    }
    valuObjs.push_back(valuToAdd->CreateCopy());
}

void ValuObjUtil::AddValuIntoListMergingIMMUTABLE(ValuList& valuObjs, const ValuList& valusToAdd) {
    for (const ValuPtr& valu : valusToAdd) AddValuIntoListMergingIMMUTABLE(valuObjs, valu);
}

}  // namespace ZR::Types::Valu

// The JSON readers and writers of the records of Valu.h.
ZR_JSON_DEFINE(ZR::Types::Valu::ValuCRN)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuITM)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuUNT)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuGER)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuRLC)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuHXP)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuProp)
ZR_JSON_DEFINE(ZR::Types::Valu::ValuObj)
