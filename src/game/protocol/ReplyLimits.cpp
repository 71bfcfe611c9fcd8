/*
 * Walks a parsed reply depth first and throws a ReadError at the first list that breaks a cap.
 * CheckReplyLists hands each top-level member to one ListWalk, whose running total therefore spans
 * the whole reply. Errors start with an empty path, and each level adds its own step while the
 * exception passes up.
 */
#include "game/protocol/ReplyLimits.h"

#include <string>

#include "game/base/json/Error.h"

namespace ZR::Proto {

namespace {

using ZR::JsonLayer::Kind;
using ZR::JsonLayer::ReadError;
using ZR::JsonLayer::Value;

class ListWalk {
public:
    // The lists below `value`, each against the cap of the key it sits under (an array inside an
    // array takes the default cap).
    void Walk(const Value& value, std::string_view key) {
        const Kind kind = value.GetKind();
        if (kind == Kind::Array) {
            const std::size_t size = value.Size();
            // An empty key means an array inside an array, or an object inside one.
            const std::size_t cap = key.empty() ? kDefaultReplyListCap : ReplyListCapOf(key);
            if (size > cap)
                throw ReadError("", "holds " + std::to_string(size) + " entries, more than the " + std::to_string(cap) +
                                        " a reply's list may hold");
            // Added only after the cap check, so a huge size cannot wrap the total.
            entries_ += size;
            if (entries_ > kReplyEntriesCap)
                throw ReadError("", "brings the reply's lists to more than the " + std::to_string(kReplyEntriesCap) +
                                        " entries a reply may hold");
            value.ForEachElement([&](std::size_t i, const Value& e) {
                const Kind k = e.GetKind();
                // Scalars hold no lists, so they are passed over.
                if (k != Kind::Array && k != Kind::Object) return;
                try {
                    Walk(e, {});
                } catch (const ReadError& err) {
                    throw err.AtIndex(i);
                }
            });
        } else if (kind == Kind::Object) {
            value.ForEachMember([&](std::string_view member, const Value& v) { Member(member, v); });
        }
    }

    void Member(std::string_view member, const Value& v) {
        const Kind k = v.GetKind();
        if (k != Kind::Array && k != Kind::Object) return;
        try {
            Walk(v, member);
        } catch (const ReadError& err) {
            throw err.Within(member);
        }
    }

private:
    std::size_t entries_ = 0;
};

}  // namespace

void CheckReplyLists(const Value& reply, std::string_view skip) {
    // A reply that is not an object passes unchecked, even a bare array.
    if (reply.GetKind() != Kind::Object) return;
    ListWalk walk;
    reply.ForEachMember([&](std::string_view member, const Value& v) {
        if (!skip.empty() && member == skip) return;
        walk.Member(member, v);
    });
}

}  // namespace ZR::Proto
