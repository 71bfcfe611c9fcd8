#pragma once
// The few operations that World components have of their own, as free functions over the
// generated records: the message state's "actioned" test, the abyss buff queries and the
// storing of a server mail into the mail's value component.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"

namespace ZR::Res {
struct Message;
}  // namespace ZR::Res

class WorldEntity;

namespace World {

// The failure of a value the code does not handle (such as an unknown mail type).
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

namespace MsgMgr {
// Whether the player has received the message's attachments or deleted it; having read it
// does not count.
bool UserActioned(const MsgStateComponent& state);
}  // namespace MsgMgr

namespace Message {
// A mail type by its name (case-sensitive) or as a decimal number taken as the value;
// fails with "MsgType " and the text otherwise.
MsgType ParseMsgType(const std::string& text);

// Fills "{0}", "{1}", ... of `format` with `args` ("{{" and "}}" stand for braces). Fails
// with ZRException when a placeholder has no argument or a brace is unmatched.
std::string FormatIndexed(const std::string& format, const std::vector<std::string>& args);
}  // namespace Message

}  // namespace World

#include "game/base/gamedata/PassiveEffectRecords.h"
namespace World::PassiveEffect {
// The effect's game-data record as a STAT effect; none when there is no record or it is of
// another kind.
const GameData::JsonObject::PassiveEffect_STAT* GetAsPassiveEffect_STAT(const DataComponent& effect);
}  // namespace World::PassiveEffect

namespace World {

namespace InfiDgn {
// The level of the first buff, in list order, whose specialty key equals `spe` (ordinal);
// 0 when there is none or no list.
int32_t GetBuffLevel(const AbyssBuffComponent& buffs, const std::string& spe);
// The sum of the levels of all buffs; 0 for no list or an empty one.
int32_t GetBuffTotalLevel(const AbyssBuffComponent& buffs);
}  // namespace InfiDgn

namespace Message {
// Stores the server mail `message` as the WorldMessageValue of `e`. Its title and body
// arguments are replaced, in the record itself, by their texts (`text` returns the text of
// an id, or the id itself when there is none); the title and body texts are then formatted
// with them. A title that does not format leaves both texts unformatted; a body that does
// not format leaves the formatted title and the unformatted body. An unknown mail type
// fails with NotImplementedException and stores nothing.
void ReplaceFromMessage(WorldEntity& e, ZR::Res::Message& message,
                        const std::function<std::string(const std::string&)>& text);
}  // namespace Message

}  // namespace World
