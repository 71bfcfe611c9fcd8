#pragma once
// The shared value types that the records carry. The records name them through the aliases
// below only, so that they follow the shared types of the base layer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/Json.h"

namespace ZR::Proto {

// The valuable as the server writes it: a category text and one sub-record per category.
namespace Interim {

enum class Category : int32_t { CRN = 0, ITM = 1, UNT = 2, GER = 3, RLC = 4, HXP = 5 };

std::optional<Category> ParseCategory(const std::string& text);

struct ValuCRN {
    std::string type;
    int64_t amount = 0;
    ZR_PROTO_RECORD(ValuCRN, type, amount)
};
struct ValuITM {
    std::string itemID;
    int32_t count = 0;
    ZR_PROTO_RECORD(ValuITM, itemID, count)
};
struct ValuUNT {
    std::string unitID;
    ZR_PROTO_RECORD(ValuUNT, unitID)
};
struct ValuGER {
    std::string gearID;
    int32_t count = 0;
    ZR_PROTO_RECORD(ValuGER, gearID, count)
};
struct ValuRLC {
    std::string typeID;
    ZR_PROTO_RECORD(ValuRLC, typeID)
};
struct ValuHXP {
    int32_t xp = 0;
    ZR_PROTO_RECORD(ValuHXP, xp)
};
struct ValuProp {
    std::string key;
    std::optional<std::string> val;
    ZR_PROTO_RECORD(ValuProp, key, val)
};

// Only the sub-record that `category` names is meaningful; a valuable built in code carries
// only that one.
struct ValuObj {
    std::string category;
    std::optional<ValuCRN> CRN;
    std::optional<ValuITM> ITM;
    std::optional<ValuUNT> UNT;
    std::optional<ValuGER> GER;
    std::optional<ValuRLC> RLC;
    std::optional<ValuHXP> HXP;
    std::optional<std::vector<ValuProp>> props;

    bool IsValid() const { return !category.empty(); }
    // The category by name; fails with ZRException when the text names none.
    Category GetCategory() const;
    // "CRN/gold/100", "RLC/r01", "HXP/HXP/50", with "/key=val&..." when it has properties.
    std::string ToString() const;

    ZR_PROTO_RECORD(ValuObj, category, CRN, ITM, UNT, GER, RLC, HXP, props)
};

}  // namespace Interim

using ValuObj = Interim::ValuObj;
using ValuCategory = Interim::Category;
// Valuables are shared objects: records hold them by pointer; none when the reply has none.
using ValuPtr = std::shared_ptr<ValuObj>;
using ValuList = std::vector<ValuPtr>;

// Tries the category of a valuable without failing: none for no valuable or for an empty or
// unknown category text.
inline std::optional<ValuCategory> TryCategory(const ValuPtr& v) {
    if (!v) return std::nullopt;
    return Interim::ParseCategory(v->category);
}
inline bool IsValidValu(const ValuPtr& v) { return v && v->IsValid(); }

// State of a friendship, as the server stores it.
enum class FriendConnState : int32_t {
    None = 0,
    CancelBy1 = 1,
    CancelBy2 = 2,
    RejectBy1 = 3,
    RejectBy2 = 4,
    UnfriendBy1 = 5,
    UnfriendBy2 = 6,
    ReqBy1 = 100,
    ReqBy2 = 101,
    Connected = 200,
    NULL_VAL = 9999,
};

}  // namespace ZR::Proto
