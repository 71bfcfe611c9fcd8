#pragma once
// Each World step takes at most one received chat message into the World context: a message
// whose guid is already there is dropped; otherwise it gets its chat entity and its sender a
// social-user entity, whose profile the user-information system then asks for.
#include <functional>
#include <memory>

#include "platform/ecs/Systems.h"

namespace Q407::Backend::Chat::TcpFormat {
class ChatMsgInChannel;
}
namespace World {
class WorldFacade;
}

namespace World::Chat {

// The next received message with its channel (the first of the first non-empty channel
// queue), or none.
using ReceiveChatMessage = std::function<std::shared_ptr<Q407::Backend::Chat::TcpFormat::ChatMsgInChannel>()>;

class MessageReceiveSystem final : public Ecs::IExecuteSystem {
public:
    MessageReceiveSystem(WorldFacade& f, ReceiveChatMessage receive);
    void Execute() override;

private:
    WorldFacade& f_;
    ReceiveChatMessage receive_;
};

}  // namespace World::Chat
