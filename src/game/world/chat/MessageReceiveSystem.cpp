/*
 * Moves at most one message per step from the injected source to TakeReceivedChatMessage, handing
 * over the pointer; an empty source function or a null message ends the step early.
 */
#include "game/world/chat/MessageReceiveSystem.h"

#include <utility>

#include "game/backend/chat/TcpFormat.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldFriends.h"

namespace World::Chat {

MessageReceiveSystem::MessageReceiveSystem(WorldFacade& f, ReceiveChatMessage receive)
    : f_(f), receive_(std::move(receive)) {}

void MessageReceiveSystem::Execute() {
    if (!receive_) return;
    auto message = receive_();
    if (!message) return;
    TakeReceivedChatMessage(f_, std::move(message));
}

}  // namespace World::Chat
