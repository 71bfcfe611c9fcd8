// The tour's stops of the chat, the options menu and the account windows.
#include "TourKit.h"

#include "game/ui/account/AccountPopups.h"
#include "game/ui/boards/ValuBoard.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/social/Chat.h"
#include "game/ui/social/NicknameChange.h"
#include "game/ui/social/OptionMenu.h"
#include "game/ui/social/AccountLink.h"
#include "game/ui/social/OptionWindows.h"
#include "game/world/WorldMarket.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

// Appends the stops of the chat console, the options menu and the windows opened from that menu to
// the tour's table. The stops hold only lambdas that look the live window up again through the
// host when called, so no window pointer is kept from one stop to the next. Their order is a path
// through a stack of windows: the chat is left with the lobby's button back, the options menu is
// then opened and stays open, and the stops after it open a window over it and come back to it.
// The account window is opened a second time as the base of the link and load windows, and two
// back-key stops unwind it. The last stop closes the menu and expects the lobby.
void SocialStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The lobby's chat from its chat button, on a live channel of the chat server; its close
    // button gives the chat button back.
    auto console = [h]() -> Engine::SceneObject* { return Below(Lobby(h), "ChattingConsolePanel/ChattingConsole"); };
    stops.push_back({.templatePath = "MainLobby/ChattingConsole",
                     .opener = [h] { return Below(Lobby(h), "OpenChattingConsoleButton"); },
                     .shown =
                         [console] {
                             // The component lookup yields null when the console object is
                             // missing, so the one test on chat also guards the use of c. A
                             // console that is open but has no channel value yet does not count as
                             // shown.
                             Engine::SceneObject* c = console();
                             auto* chat = c != nullptr ? c->GetComponent<UI::Chat::ChatConsole>() : nullptr;
                             return chat != nullptr && c->activeInHierarchy() && chat->Channel.has_value();
                         },
                     .closer = [console] { return Below(console(), "MainPanel/GameObject/ChetOpen/TalkBtn/Close"); },
                     .left =
                         [h] {
                             // Leaving is judged by the opener and not by the console being gone:
                             // the button has to exist and be active in the hierarchy, so finding
                             // it while it is hidden is not enough.
                             Engine::SceneObject* opener = Below(Lobby(h), "OpenChattingConsoleButton");
                             return opener != nullptr && opener->activeInHierarchy();
                         }});

    // The options menu from the account board's button; its nickname panel opens the nickname
    // window and its stop-account button the deletion phrase popup over it (the back key leaves
    // each), and its close button leaves.
    auto options = [h] { return TopModalOf<UI::OptionMenu>(h); };
    // This stop has neither a closer nor a left test, so the menu stays up for the stops below,
    // which reach it through options(). That lookup answers null once another window is the top
    // modal, and the later shown and left tests rest on this.
    stops.push_back({.templatePath = "OptionMenu/OptionMenu",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         // Without a hub or its object there is no button to press, so the opener
                         // answers null like the other openers here.
                         if (hub == nullptr || hub->gameObject() == nullptr) return nullptr;
                         // The first board found serves as the opener's source, and an empty list
                         // gives null. The reference is named for a level-up reward, but it is the
                         // button that this stop takes to the options menu.
                         auto boards = hub->gameObject()->GetComponentsInChildren<UI::BoardAccountInfo>(false);
                         return boards.empty() ? nullptr
                                               : RefOf(boards.front(), boards.front()->accountLevelUpRewardButton);
                     },
                     .shown = [options] { return options() != nullptr; }});
    // The window counts as shown as soon as it is the top modal, with no wait for Settled as the
    // portrait and greeting popups have. Seeing the options menu as top modal again proves that
    // the back key closed the window.
    stops.push_back({.templatePath = "OptionMenu/OptionChangeNickname",
                     .opener = [options]() -> Engine::SceneObject* {
                         UI::OptionMenu* menu = options();
                         return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kNicknamePanelPath)
                                                : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::OptionChangeNickname>(h) != nullptr; },
                     .closeByBackKey = true,
                     .left = [options] { return options() != nullptr; }});
    // The portrait and greeting popups from the menu's account icon and greeting line.
    stops.push_back({.templatePath = "OptionMenu/AccountIconPopup",
                     .opener = [options]() -> Engine::SceneObject* {
                         // Each opener fetches the menu anew and tests it, because the menu is
                         // only found while no other modal lies over it.
                         UI::OptionMenu* menu = options();
                         return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kAccountIconPath) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::ChangeAccountIconPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [options] { return options() != nullptr; }});
    stops.push_back({.templatePath = "OptionMenu/SalutationChangePopup",
                     .opener = [options]() -> Engine::SceneObject* {
                         UI::OptionMenu* menu = options();
                         return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kGreetingPanelPath)
                                                : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::ChangeGreetingPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [options] { return options() != nullptr; }});
    // The language, community, account, chat-channel and game-server windows from the menu's
    // buttons (its VIP button opens the shop's blessing popup, which the shop's stop shows).
    for (const auto& [path, button] :
         {std::pair{"OptionMenu/OptionLanguage", UI::OptionMenu::kLanguagePath},
          std::pair{"OptionMenu/OptionCommunity", UI::OptionMenu::kCommunityPath},
          std::pair{"OptionMenu/OptionAccountManage", UI::OptionMenu::kAccountManagePath},
          std::pair{"OptionMenu/OptionChattingServerChange", UI::OptionMenu::kChatServerPath},
          std::pair{"OptionMenu/OptionServerChange", UI::OptionMenu::kServerPath}}) {
        // The path and the button are copied into locals of the loop body, and the lambda captures
        // opener by value. The pair list ends with the loop while the stops live on, so a captured
        // reference would dangle. Only the pointer is copied, so the button path must be text that
        // lasts as long as the stops, as a constant does.
        const std::string templatePath = path;
        const char* opener = button;
        stops.push_back({.templatePath = templatePath,
                         .opener = [options, opener]() -> Engine::SceneObject* {
                             UI::OptionMenu* menu = options();
                             return menu != nullptr ? Below(menu->gameObject(), opener) : nullptr;
                         },
                         .shown =
                             [h, options] {
                                 // One test serves all five windows: some modal is on top and it
                                 // is not the options menu, so no window type has to be named. It
                                 // does not tell the five apart; the stop's own opener decides
                                 // which one comes up.
                                 UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                                 return hub != nullptr && hub->TopModal() != nullptr && options() == nullptr &&
                                        Settled(h);
                             },
                         .closeByBackKey = true,
                         .left = [options] { return options() != nullptr; }});
    }
    // The account window again, left open: its link and load windows, each left by the back
    // key; the back key then leaves the account window.
    auto manage = [h] { return TopModalOf<UI::OptionAccountManage>(h); };
    // The loop above has already opened and left this window. Here it comes without a back key or
    // a left test, since the next stops find their buttons through manage(), which needs the
    // account window on top.
    stops.push_back({.opener = [options]() -> Engine::SceneObject* {
                         UI::OptionMenu* menu = options();
                         return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kAccountManagePath)
                                                : nullptr;
                     },
                     .shown = [h, manage] { return manage() != nullptr && Settled(h); },
                     .label = "tour: options: the account window"});
    // The link window links the account to the loopback Google sign-in and closes (the local
    // server's first-link reward grants nothing, so no reward popup follows); the load window
    // then finds that account, and its check popup is left by the back key, storing nothing.
    stops.push_back({.templatePath = "OptionMenu/OptionAMConnect",
                     .opener = [manage]() -> Engine::SceneObject* {
                         // The button path is searched from the account window's own object, so
                         // this opener gives null if the previous stop did not leave that window
                         // on top.
                         UI::OptionAccountManage* m = manage();
                         return m != nullptr ? Below(m->gameObject(), UI::OptionAccountManage::kConnectPath) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::OptionAMConnect>(h) != nullptr && Settled(h); }});
    // Pressing the button is both the act and the way out: the link window's own stop has no
    // closer, and this one is done when the account window is the top modal again and has settled.
    stops.push_back({.opener = [h]() -> Engine::SceneObject* {
                         auto* w = TopModalOf<UI::OptionAMConnect>(h);
                         return w != nullptr ? RefOf(w, w->buttonGoogle) : nullptr;
                     },
                     .shown = [h, manage] { return manage() != nullptr && Settled(h); },
                     .label = "tour: options: the account linked"});
    // This has to follow the link stop, as the load window looks for the account linked there. It
    // stays open because the next stop presses a button inside it.
    stops.push_back({.templatePath = "OptionMenu/OptionAMLoad",
                     .opener = [manage]() -> Engine::SceneObject* {
                         UI::OptionAccountManage* m = manage();
                         return m != nullptr ? Below(m->gameObject(), UI::OptionAccountManage::kLoadPath) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::OptionAMLoad>(h) != nullptr && Settled(h); }});
    // The stack is now options menu, account window, load window, check popup. The back key takes
    // off just the popup, so the left test looks for the load window and not for the options menu.
    stops.push_back({.templatePath = "OptionMenu/OptionAMLoadCheckPopup",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* w = TopModalOf<UI::OptionAMLoad>(h);
                         return w != nullptr ? RefOf(w, w->buttonGoogle) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::OptionAMLoadCheckPopup>(h) != nullptr && Settled(h); },
                     .closeByBackKey = true,
                     .left = [h] { return TopModalOf<UI::OptionAMLoad>(h) != nullptr; }});
    // The back key is the opener here, as the load window's stop does not leave it. This stop
    // takes the stack from the load window to the account window, and the next from there to the
    // options menu; swapping their tests would leave each waiting for the wrong window.
    stops.push_back({.openByBackKey = true,
                     .shown = [manage] { return manage() != nullptr; },
                     .label = "tour: options: back from the load window"});
    stops.push_back({.openByBackKey = true,
                     .shown = [options] { return options() != nullptr; },
                     .label = "tour: options: back from the account window"});
    // The stop only brings the popup up and leaves it by the back key; nothing here types the
    // phrase or confirms. It needs the options menu on top, so it comes after both back-key stops.
    stops.push_back({.templatePath = "OptionMenu/AccountStopPopup",
                     .opener = [options]() -> Engine::SceneObject* {
                         UI::OptionMenu* menu = options();
                         return menu != nullptr ? Below(menu->gameObject(), UI::OptionMenu::kStopAccountPath) : nullptr;
                     },
                     .shown = [h] { return TopModalOf<UI::AccountStopPopup>(h) != nullptr; },
                     .closeByBackKey = true,
                     .left = [options] { return options() != nullptr; }});
    // This must stay last among the menu's stops: once the menu is closed, options() gives null
    // and the openers built on it find nothing. The close button acts as the opener, and the lobby
    // being shown is the proof that the menu is gone.
    stops.push_back({.opener = [options]() -> Engine::SceneObject* {
                         UI::OptionMenu* menu = options();
                         return menu != nullptr ? RefOf(menu, menu->CloseButton) : nullptr;
                     },
                     .shown = lobbyShown});
}

}  // namespace App::Tour
