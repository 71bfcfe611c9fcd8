/*
 * Implements a valuable: a category text, one optional sub-record for each category, and optional
 * key and value props. The category decides which sub-record the methods look at; reads fall back
 * to a default record when it is missing, while writes create it. The factories fill the category
 * and its matching sub-record together, and the list helpers use IsMergableWith and then AddInto
 * to join stacks. The last part fills a valuable directly from the words of a parsed JSON tape and
 * returns false as soon as it meets a value it does not handle, which leaves the object to the
 * general reader.
 */
#include "game/base/types/Valu.h"

#include "game/base/json/RecordFields.h"

#include <cstring>
#include <limits>

#include "game/base/ZRException.h"
#include "game/base/encoding/NumberParse.h"

namespace ZR::Types::Valu {
namespace {

// For writing: a missing sub-record is created first, so a count can be set on a valuable that has
// only its category.
template <class T>
T& Sub(std::optional<T>& sub) {
    if (!sub) sub.emplace();
    return *sub;
}

// For reading: a missing sub-record reads as a default one and the valuable stays unchanged. The
// default is one shared constant for each type, so the returned reference remains valid.
template <class T>
const T& SubOrDefault(const std::optional<T>& sub) {
    static const T empty{};
    return sub ? *sub : empty;
}

// Sets the category alone; the caller has to fill the sub-record of the same category, or the
// getters read defaults.
ValuPtr Make(Category category) {
    auto valu = std::make_shared<ValuObj>();
    valu->category = EnumToString(category);
    return valu;
}

}  // namespace

CrnType ValuCRN::Type() const { return ParseEnum<CrnType>(type); }

Category ValuObj::GetCategory() const { return ParseEnum<Category>(category); }

bool ValuObj::IsCurrencyWithAmt(CrnType crnT) const {
    // The category is tested first, so Type() does not parse the currency text of a valuable of
    // another category.
    return GetCategory() == Category::CRN && SubOrDefault(CRN).Type() == crnT && SubOrDefault(CRN).amount > 0;
}

// The id that tells valuables of one category apart. HXP has no such id and gives an empty text.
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

// Units and relics carry no count and stand for one each; for HXP the xp itself is the count.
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
    // Only a currency keeps all 64 bits. For the other counts 4294967301, which is 2^32 + 5, is
    // stored as 5.
    switch (GetCategory()) {
        case Category::CRN: Sub(CRN).amount = value; return;
        case Category::ITM: Sub(ITM).count = narrow; return;
        case Category::GER: Sub(GER).count = narrow; return;
        case Category::HXP: Sub(HXP).xp = narrow; return;
        case Category::UNT:
        case Category::RLC: throw ZRException("SetCount for " + category + " not implemented.");
    }
}

// The first prop with the key decides. If that prop has no value the result is nullopt and not
// def; def is for a key that is absent.
std::optional<std::string> ValuObj::GetValuPropText(std::string_view key, std::optional<std::string> def) const {
    if (!props) return def;
    for (const ValuProp& prop : *props) {
        if (prop.key == key) return prop.val;
    }
    return def;
}

// Unlike the text getter, a prop without a value gives def here. A value that does not parse as a
// 32-bit integer throws instead of falling back.
std::int32_t ValuObj::GetValuPropInt(std::string_view key, std::int32_t def) const {
    if (!props) return def;
    for (const ValuProp& prop : *props) {
        if (prop.key != key) continue;
        if (!prop.val) return def;
        if (auto parsed = Q407::Helper::ParseInvariantInt32(*prop.val)) return *parsed;
        throw ZRException("Input string '" + *prop.val + "' was not in a correct format.");
    }
    return def;
}

std::optional<std::string> ValuObj::GetPropBuffSrc() const { return GetValuPropText(ValuProp::KeyBuffSrc, std::nullopt); }

std::int32_t ValuObj::GetUNTPropLevel() const { return GetValuPropInt("level", 1); }

// The first prop with the key is overwritten in place and a new key goes to the end, so the order
// of the props stays as it was and no second entry for a key is added.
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

// Compares the category and the id within it, ignoring counts and props. Two HXP valuables are the
// same type whatever their xp.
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

// Stricter than IsSameTypeWith: the valuable must be stackable and both must have the same buff
// source, where two without one match but one with and one without do not. Other props are not
// compared. UNT, RLC and HXP do not merge.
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

// Adds by this valuable's own category without comparing it to the other's, so callers check
// IsMergableWith first. A mismatched valuable would add the default of its missing sub-record.
// Props are left as they are.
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

// Builds a new valuable and leaves this one unchanged; the props are not carried over. UNT, RLC
// and HXP give nullptr, which the caller has to expect.
ValuPtr ValuObj::MultiplyConsumable(std::int32_t count) const {
    auto mul32 = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    };
    switch (GetCategory()) {
        case Category::CRN: {
            auto valu = Make(Category::CRN);
            // The count is widened with its sign before the unsigned product, so an amount of 10
            // times -2 gives -20. Unsigned arithmetic makes an overflow wrap.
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
    // The copy constructor takes this flag along with the rest, so it is cleared to keep a
    // numberHidden choice from passing to the copy.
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
    // The props follow after one more slash and are joined by '&': a = 1 and b without a value add
    // "/a=1&b=". An empty list adds nothing, like a missing one.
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

// The currency is stored as the text of its enum value, which ValuCRN::Type() parses again when it
// is asked for.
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

// A key that parses as a currency becomes a CRN valuable, and any other key is taken as an item id
// without a check that such an item exists. An item count keeps just the low 32 bits of the
// amount.
ValuPtr ValuObj::CreateValuCrnOrItem(std::string_view key, std::int64_t amount) {
    if (auto crn = TryParseEnum<CrnType>(key)) return CreateValuCRN(*crn, amount);
    return CreateValuITM(std::string(key), static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(amount))));
}

// Null entries (a null in a list read from JSON) are passed over rather than dereferenced.
void ValuObjUtil::AddValuIntoListMergingMUTABLE(ValuList& valuObjs, const ValuPtr& valuToAdd) {
    if (!valuToAdd) return;
    for (const ValuPtr& entry : valuObjs) {
        // The first entry that fits takes the whole amount and the search ends, so later entries
        // that would also fit stay separate.
        if (entry && entry->IsMergableWith(*valuToAdd)) {
            entry->AddInto(*valuToAdd);
            return;
        }
    }
    // The list now shares the object with the caller: a later merge into this entry also changes
    // the caller's valuable. Use the IMMUTABLE variant when that must not happen.
    valuObjs.push_back(valuToAdd);
}

void ValuObjUtil::AddValuIntoListMergingMUTABLE(ValuList& valuObjs, const ValuList& valusToAdd) {
    // Added valuables can merge with one another too: new stacks of 2 and 3 of one item end as one
    // entry of 5, and the caller's first stack then also reads 5.
    for (const ValuPtr& valu : valusToAdd) AddValuIntoListMergingMUTABLE(valuObjs, valu);
}

// Differs from the MUTABLE variant in the append alone. Entries already in the list are still
// changed in place when something merges into them.
void ValuObjUtil::AddValuIntoListMergingIMMUTABLE(ValuList& valuObjs, const ValuPtr& valuToAdd) {
    if (!valuToAdd) return;
    for (const ValuPtr& entry : valuObjs) {
        if (entry && entry->IsMergableWith(*valuToAdd)) {
            entry->AddInto(*valuToAdd);
            return;
        }
    }
    // The list gets its own copy, so later merges add to that copy and not to the caller's
    // valuable.
    valuObjs.push_back(valuToAdd->CreateCopy());
}

void ValuObjUtil::AddValuIntoListMergingIMMUTABLE(ValuList& valuObjs, const ValuList& valusToAdd) {
    for (const ValuPtr& valu : valusToAdd) AddValuIntoListMergingIMMUTABLE(valuObjs, valu);
}

// ---- a valuable read straight from a simdjson tape ----

namespace {

using ::ZR::JsonLayer::detail::SetString;
using ::ZR::JsonLayer::detail::SimdRef;
using ::ZR::JsonLayer::detail::Tape;

// The words of a tape (laid out as Value.h tells), and the usual value of each kind of field a
// valuable has: true and the field set when the value is one (a string; a whole number in the
// field's range), false for any other value, which the general reader takes.
struct TapeWords {
    const Tape* tape;
    const std::uint64_t* words;
    const std::uint8_t* strings;

    // The top 8 bits of a word hold the type character, and the lower 56 hold its payload.
    [[gnu::always_inline]] char Type(std::uint64_t i) const { return static_cast<char>(words[i] >> 56); }
    [[gnu::always_inline]] std::string_view String(std::uint64_t i) const {
        // The payload is an offset into the string buffer, where a 32-bit length stands before the
        // characters. It is copied out with memcpy because the address need not be aligned for a
        // 32-bit read. The view returned points into that buffer and is valid only as long as the
        // buffer is.
        const std::uint8_t* at = strings + (words[i] & 0x00FFFFFFFFFFFFFFu);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }
    // The index after the value at `i`.
    [[gnu::always_inline]] std::uint64_t After(std::uint64_t i) const {
        const char t = Type(i);
        // The low 32 bits of an opening word give the index just past its closing word, so a whole
        // nested value is skipped in one step.
        if (t == '{' || t == '[') return words[i] & 0xFFFFFFFFu;
        // Numbers take two words, the type word and then the value itself.
        if (t == 'l' || t == 'u' || t == 'd') return i + 2;
        return i + 1;
    }
    // The index of the closing word of the object or array at `i`.
    [[gnu::always_inline]] std::uint64_t End(std::uint64_t i) const { return (words[i] & 0xFFFFFFFFu) - 1; }

    // f(key, index of the value) for each member of the object at `i`, while f returns true.
    template <class F>
    [[gnu::always_inline]] bool Members(std::uint64_t i, F&& f) const {
        // A key is one word and its value follows at once. For {"xp":5} opening at 10, the key is
        // at 11, the number at 12 and 13 and the closing word at 14: After(12) is 14, which equals
        // End, and the walk stops. An empty object calls f not once.
        for (std::uint64_t at = i + 1, end = End(i); at < end; at = After(at + 1)) {
            if (!f(String(at), at + 1)) return false;
        }
        return true;
    }

    [[gnu::always_inline]] bool Str(std::uint64_t i, std::string& out) const {
        if (Type(i) != '"') return false;
        SetString(out, String(i));
        return true;
    }
    [[gnu::always_inline]] bool Int64(std::uint64_t i, std::int64_t& out) const {
        const char t = Type(i);
        // Reading this before the type is checked stays inside the tape: even a one-word value is
        // followed by the closing word of its object.
        const std::uint64_t n = words[i + 1];
        // An unsigned value is taken only if it fits the signed type. A number with a fraction or
        // exponent has the type 'd' and is refused.
        if (t != 'l' && !(t == 'u' && n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            return false;
        }
        out = static_cast<std::int64_t>(n);
        return true;
    }
    [[gnu::always_inline]] bool Int32(std::uint64_t i, std::int32_t& out) const {
        using L = std::numeric_limits<std::int32_t>;
        const char t = Type(i);
        const std::uint64_t n = words[i + 1];
        // A number out of range is refused and not narrowed: 3000000000 returns false, whereas
        // SetCount would keep its low bits.
        if (t == 'l') {
            const auto v = static_cast<std::int64_t>(n);
            if (v < L::min() || v > L::max()) return false;
        } else if (t != 'u' || n > static_cast<std::uint64_t>(L::max())) {
            return false;
        }
        out = static_cast<std::int32_t>(static_cast<std::int64_t>(n));
        return true;
    }
};

// Whether a key is the name `N - 1` bytes long: a length compare and one of a few bytes, in line.
template <std::size_t N>
[[gnu::always_inline]] inline bool Is(std::string_view key, const char (&name)[N]) {
    // N counts the terminating zero of the literal, so "xp" has N = 3 and compares 2 bytes. The
    // length test comes first, which keeps memcmp from reading past a shorter key.
    return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
}

// Each sub-record from its object at `i`; members of no field are passed over, as the general
// reader passes them.
bool ReadTape(const TapeWords& tw, std::uint64_t i, ValuCRN& out) {
    // A member that fails to read ends the walk with false, and the fields read before it stay set
    // in out. If a key occurs twice, the later value replaces the earlier one.
    return tw.Members(i, [&](std::string_view key, std::uint64_t v) {
        if (Is(key, "type")) return tw.Str(v, out.type);
        if (Is(key, "amount")) return tw.Int64(v, out.amount);
        return true;
    });
}
bool ReadTape(const TapeWords& tw, std::uint64_t i, ValuITM& out) {
    return tw.Members(i, [&](std::string_view key, std::uint64_t v) {
        if (Is(key, "itemID")) return tw.Str(v, out.itemID);
        if (Is(key, "count")) return tw.Int32(v, out.count);
        return true;
    });
}
bool ReadTape(const TapeWords& tw, std::uint64_t i, ValuUNT& out) {
    // Another key makes the first test true and is passed over; for the field itself the result is
    // that of Str.
    return tw.Members(i, [&](std::string_view key, std::uint64_t v) { return !Is(key, "unitID") || tw.Str(v, out.unitID); });
}
bool ReadTape(const TapeWords& tw, std::uint64_t i, ValuGER& out) {
    return tw.Members(i, [&](std::string_view key, std::uint64_t v) {
        if (Is(key, "gearID")) return tw.Str(v, out.gearID);
        if (Is(key, "count")) return tw.Int32(v, out.count);
        return true;
    });
}
bool ReadTape(const TapeWords& tw, std::uint64_t i, ValuRLC& out) {
    return tw.Members(i, [&](std::string_view key, std::uint64_t v) { return !Is(key, "typeID") || tw.Str(v, out.typeID); });
}
bool ReadTape(const TapeWords& tw, std::uint64_t i, ValuHXP& out) {
    return tw.Members(i, [&](std::string_view key, std::uint64_t v) { return !Is(key, "xp") || tw.Int32(v, out.xp); });
}
// The props from their array at `i`: each an object.
bool ReadTape(const TapeWords& tw, std::uint64_t i, std::vector<ValuProp>& out) {
    out.reserve(::ZR::JsonLayer::Value::FromSimd(tw.tape, i).Size());
    // Array elements have no keys, so After moves from one element straight to the next.
    for (std::uint64_t at = i + 1, end = tw.End(i); at < end; at = tw.After(at)) {
        if (tw.Type(at) != '{') return false;
        ValuProp& prop = out.emplace_back();
        const bool usual = tw.Members(at, [&](std::string_view key, std::uint64_t v) {
            if (Is(key, "key")) return tw.Str(v, prop.key);
            if (Is(key, "val")) {
                // A null val is refused as well, since this reader handles string values alone.
                if (tw.Type(v) != '"') return false;
                SetString(prop.val.emplace(), tw.String(v));
            }
            return true;
        });
        if (!usual) return false;
    }
    return true;
}

// A sub-record or the props set afresh from the value at `i` of the tape type `open`, as the
// general reader sets an optional field from its usual value.
template <class T>
[[gnu::always_inline]] inline bool ReadTapeInto(const TapeWords& tw, std::uint64_t i, char open, std::optional<T>& out) {
    // The type is tested before emplace, so a value of another type, null included, leaves the
    // optional untouched. The emplace drops a record read earlier under the same key, so no fields
    // of it linger.
    return tw.Type(i) == open && ReadTape(tw, i, out.emplace());
}

}  // namespace

// Returns true when the whole object was read. After false, fresh may be partly filled, so the
// caller must not take it as a result. It is meant for a newly made object, because members absent
// from the JSON keep what fresh already held.
bool ValuObj::ZrReadFreshTape(ValuObj& fresh, const SimdRef& object) {
    const TapeWords tw{object.tape, object.tape->words, object.tape->strings};
    if (tw.Type(object.index) != '{') return false;
    return tw.Members(object.index, [&](std::string_view key, std::uint64_t v) {
        // The length test sends three-letter keys to the six sub-record names and spares other
        // keys those compares. An unknown key of either kind is skipped without failing the read.
        if (key.size() == 3) {
            if (Is(key, "CRN")) return ReadTapeInto(tw, v, '{', fresh.CRN);
            if (Is(key, "ITM")) return ReadTapeInto(tw, v, '{', fresh.ITM);
            if (Is(key, "UNT")) return ReadTapeInto(tw, v, '{', fresh.UNT);
            if (Is(key, "GER")) return ReadTapeInto(tw, v, '{', fresh.GER);
            if (Is(key, "RLC")) return ReadTapeInto(tw, v, '{', fresh.RLC);
            if (Is(key, "HXP")) return ReadTapeInto(tw, v, '{', fresh.HXP);
            return true;
        }
        // The category is stored as plain text here; an unknown name does not show until
        // GetCategory parses it.
        if (Is(key, "category")) return tw.Str(v, fresh.category);
        if (Is(key, "props")) return ReadTapeInto(tw, v, '[', fresh.props);
        return true;
    });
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
