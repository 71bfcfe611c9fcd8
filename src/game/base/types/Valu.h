/*
 * Models a reward, price or cost as a category text, one optional payload per kind, and a loose
 * list of key and value properties. The category text decides what a ValuObj counts as: the short
 * predicates compare it directly, while GetCategory turns it into the enum. Objects travel as
 * shared pointers, in lists too, so a change made through one pointer is seen by every holder of
 * that object.
 */
#pragma once
// Valuables: the one unit in which the game counts every reward, price and cost.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/base/json/Record.h"

namespace ZR::Types::Valu {

// The numbers of the two enums do not line up: ITM is 1 in Category but 0 in Exceed, and Exceed
// has no CRN or HXP. Convert between them by name, not by casting the number.
enum class Category : std::int32_t { CRN = 0, ITM = 1, UNT = 2, GER = 3, RLC = 4, HXP = 5 };
enum class Exceed : std::int32_t { ITM = 0, UNT = 1, GER = 2, RLC = 3, NONE = 4 };

struct ValuCRN {
    std::string type;
    std::int64_t amount = 0;

    CrnType Type() const;  // fails on a text that names no currency type
    // Uses the text as it stands, without the check Type() makes, so an unknown type still yields
    // an id: "ABC" gives "CRN_NAME_ABC".
    std::string GetNameTextID() const { return "CRN_NAME_" + type; }
    ZR_JSON_FIELDS(ValuCRN, type, amount)
};
struct ValuITM {
    std::string itemID;
    std::int32_t count = 0;
    ZR_JSON_FIELDS(ValuITM, itemID, count)
};
struct ValuUNT {
    std::string unitID;
    ZR_JSON_FIELDS(ValuUNT, unitID)
};
struct ValuGER {
    std::string gearID;
    std::int32_t count = 0;
    ZR_JSON_FIELDS(ValuGER, gearID, count)
};
struct ValuRLC {
    std::string typeID;
    ZR_JSON_FIELDS(ValuRLC, typeID)
};
struct ValuHXP {
    std::int32_t xp = 0;
    ZR_JSON_FIELDS(ValuHXP, xp)
};
struct ValuProp {
    static constexpr std::string_view KeyBuffSrc = "buffSrc";
    std::string key;
    // Held as text even for numbers. A property may be present without a value, which is a
    // different state from its key being absent.
    std::optional<std::string> val;
    ZR_JSON_FIELDS(ValuProp, key, val)
};

class ValuObj;
using ValuPtr = std::shared_ptr<ValuObj>;
using ValuList = std::vector<ValuPtr>;

class ValuObj {
public:
    // Nothing in the declaration ties this text to the payloads below, so code that fills an
    // object by hand must set the text and the matching payload together.
    std::string category;
    std::optional<ValuCRN> CRN;
    std::optional<ValuITM> ITM;
    std::optional<ValuUNT> UNT;
    std::optional<ValuGER> GER;
    std::optional<ValuRLC> RLC;
    std::optional<ValuHXP> HXP;
    std::optional<std::vector<ValuProp>> props;

    ZR_JSON_FIELDS(ValuObj, category, CRN, ITM, UNT, GER, RLC, HXP, props)
    // A valuable reads with the game-data rule for nulls wherever it appears.
    static constexpr bool ZrNullIsValue = true;
    // A valuable just made, read from an object on a simdjson tape in one pass when every
    // member holds its usual value (false otherwise: the general reader then reads it).
    static bool ZrReadFreshTape(ValuObj& fresh, const ::ZR::JsonLayer::detail::SimdRef& object);

    // Run-time flag, never part of the JSON form.
    bool IsIconNumberHidden() const { return iconNumberHidden_; }
    void SetIconNumberHidden(bool hidden) { iconNumberHidden_ = hidden; }

    Category GetCategory() const;  // fails on a text that names no category
    // Tests only that a category is set: an unknown text passes here and still fails in
    // GetCategory.
    bool IsValid() const { return !category.empty(); }
    bool IsConsumable() const { return category == "CRN" || category == "ITM"; }
    // Gear is stackable but not consumable, so the two predicates are not interchangeable.
    bool IsStackable() const { return category == "CRN" || category == "ITM" || category == "GER"; }
    bool IsCurrencyWithAmt(CrnType crnT) const;
    std::string GetTypeNameInCategory() const;
    std::int64_t GetCount() const;
    void SetCount(std::int64_t value);

    std::optional<std::string> GetValuPropText(std::string_view key, std::optional<std::string> def) const;
    std::int32_t GetValuPropInt(std::string_view key, std::int32_t def) const;
    std::optional<std::string> GetPropBuffSrc() const;
    std::int32_t GetUNTPropLevel() const;
    void SetValuProp(std::string_view key, std::string_view val);
    // Stores the number as decimal text, so 300 is kept as "300".
    void SetValuProp(std::string_view key, std::int64_t val) { SetValuProp(key, std::to_string(val)); }

    bool IsSameTypeWith(const ValuObj& other) const;
    bool IsMergableWith(const ValuObj& other) const;
    bool IsStringEqual(const ValuObj& other) const { return ToString() == other.ToString(); }

    void AddInto(const ValuObj& valuToAdd);
    ValuPtr MultiplyConsumable(std::int32_t count) const;
    ValuPtr CreateCopy() const;
    // Accepts a null pointer and hands null back, unlike the member form, which needs an object.
    static ValuPtr CreateCopy(const ValuPtr& valuObj) { return valuObj ? valuObj->CreateCopy() : nullptr; }

    std::string ToString() const;

    static ValuPtr CreateValuCRN(CrnType crnT, std::int64_t amount, bool numberHidden = false);
    static ValuPtr CreateValuITM(std::string itemID, std::int32_t count, bool numberHidden = false);
    static ValuPtr CreateValuGER(std::string gearID, std::int32_t count);
    static ValuPtr CreateValuUNT(std::string unitID);
    static ValuPtr CreateValuRLC(std::string relicID);
    static ValuPtr CreateValuHXP(std::int32_t xp);
    static ValuPtr CreateValuCrnOrItem(std::string_view key, std::int64_t amount);

private:
    bool iconNumberHidden_ = false;
};

// List merging.
struct ValuObjUtil {
    static void AddValuIntoListMergingMUTABLE(ValuList& valuObjs, const ValuPtr& valuToAdd);
    static void AddValuIntoListMergingMUTABLE(ValuList& valuObjs, const ValuList& valusToAdd);
    static void AddValuIntoListMergingIMMUTABLE(ValuList& valuObjs, const ValuPtr& valuToAdd);
    static void AddValuIntoListMergingIMMUTABLE(ValuList& valuObjs, const ValuList& valusToAdd);
};

}  // namespace ZR::Types::Valu

ZR_ENUM_NAMES(ZR::Types::Valu::Category, CRN, ITM, UNT, GER, RLC, HXP)
ZR_ENUM_NAMES(ZR::Types::Valu::Exceed, ITM, UNT, GER, RLC, NONE)
