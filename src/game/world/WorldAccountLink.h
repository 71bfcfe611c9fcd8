#pragma once
// The account link call of the World: linking the session's account to a provider sign-in.
#include <functional>
#include <string>

namespace ZR::Res {
struct AccountConnect;
}

namespace World {

class WorldFacade;

// "account/connect". An OK reply applies its changes and adds the one-time reward it names (if
// any) to the account's taken rewards before `onReply`; a refused one reaches `onReply` with its
// fec and changes nothing.
void CallAccountConnect(WorldFacade& f, const std::string& connType, const std::string& connToken,
                        std::function<void(const ZR::Res::AccountConnect&)> onReply);

}  // namespace World
